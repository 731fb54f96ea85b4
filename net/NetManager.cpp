/*
 * Holds the calling thread's manager pointer and lends out pool blocks by index, the free flag of
 * each block being the only record of who may take it.
 */
#include "net/NetManager.h"

namespace {

thread_local NetManager* g_instance = nullptr;

}  // namespace

NetManager::~NetManager()
{
    // Destroying a manager that is not the installed one leaves the installed one in place.
    if (g_instance == this)
        g_instance = nullptr;
}

int NetManager::Startup()
{
    return 0;
}

void NetManager::Cleanup()
{
}

NetManager* NetManager::Instance()
{
    return g_instance;
}

void NetManager::SetInstance(NetManager* manager)
{
    g_instance = manager;
}

int NetManager::AcquireBuffer()
{
    for (int i = 0; i < kPoolSize; ++i) {
        if (pool_[i].IsFree()) {
            pool_[i].SetFree(false);
            return i;
        }
    }
    return -1;
}

void NetManager::ReleaseBuffer(int index)
{
    if (index >= 0 && index < kPoolSize)
        pool_[index].SetFree(true);
}

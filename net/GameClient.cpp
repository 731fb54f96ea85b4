/*
 * Keeps one process-wide client pointer without owning it, null until set.
 */
#include "net/GameClient.h"

namespace {

GameClient* g_client = nullptr;

}  // namespace

GameClient* GameClient::Instance()
{
    return g_client;
}

void GameClient::SetInstance(GameClient* client)
{
    g_client = client;
}

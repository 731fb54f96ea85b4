/*
 * Keeps the one process-wide draw list client, null until installed and not owned here.
 */
#include "engine/DrawListClient.h"

namespace Brisk {
namespace {

DrawListClient* installedClient = nullptr;

}  // namespace

void InstallDrawListClient(DrawListClient* client)
{
    installedClient = client;
}

DrawListClient* GetDrawListClient()
{
    return installedClient;
}

}  // namespace Brisk

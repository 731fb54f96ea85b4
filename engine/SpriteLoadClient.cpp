/*
 * Keeps the one process-wide sprite load client, null until installed and not owned here.
 */
#include "engine/SpriteLoadClient.h"

namespace Brisk {
namespace {

SpriteLoadClient* installedClient = nullptr;

}  // namespace

void InstallSpriteLoadClient(SpriteLoadClient* client)
{
    installedClient = client;
}

SpriteLoadClient* GetSpriteLoadClient()
{
    return installedClient;
}

}  // namespace Brisk

/*
 * Brings the client up in one pass: service slots and sound first, then the connection and its
 * sockets, then the draw list, planet tables and space sprites. The start times are taken midway,
 * and the wall time is passed to the startup step near the end.
 */
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/startup/ClientStartup.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "net/ClientServerUDPSocket.h"
#include "space/PlanetTables.h"
#include "space/SpaceSpriteSet.h"

void KVClient::Init()
{
    // The sound host must be in its slot before sound_->Init() runs, so that initialization can
    // already reach it. A client without sound skips only that call.
    Brisk::ServiceSlot<SoundHost>::Install(host_.get());
    if (sound_)
        sound_->Init();
    Brisk::ServiceSlot<Brisk::SpriteLoadClient>::Install(host_.get());
    Brisk::ServiceSlot<SpaceLoadClient>::Install(host_.get());
    connection_->Startup();

    connection_->RecreateGameSocket();
    connection_->MakeDatagramSocket();

    startWallTime_ = Brisk::GetUnixTime();
    startTickMs_ = Brisk::GetTickMs();
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    rootDrawList_ = std::make_unique<Brisk::DrawList>(layout.width, layout.height);
    planetTables_ = PlanetTables::Build();
    spaceSprites_ = std::make_unique<SpaceSpriteSet>();
    // Ships take their hull pictures from it as the server names their hulls.
    Brisk::ServiceSlot<const SpaceSpriteSet>::Install(spaceSprites_.get());

    // The intro switch, the first run's stamp and the machine's identifier.
    startup_->Init(startWallTime_);
    rootDrawList_->InvalidateAll();
}

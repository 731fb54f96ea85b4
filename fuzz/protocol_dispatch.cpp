// Drives the dispatcher, with every protocol handler attached, by whole messages: a
// u16 type and the body. Every subsystem the handlers tell is installed as a
// recording stand-in, so each message runs its handler's full path; an asset download
// may write one asked-for file inside the fuzzer's own work folder.
#include "fuzz/WorkFolder.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettings.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/AssetDownload.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/CharacterRoles.h"
#include "tests/protocol/GalaxyRoles.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/protocol/RecordingRoles.h"
#include "tests/protocol/RecordingScreens.h"
#include "tests/protocol/RecordingSpace.h"
#include "tests/protocol/SessionRoles.h"

#include <cstdint>
#include <vector>

// Turns one input into one dispatched message: the first two bytes pick the handler and the rest
// is what it reads. The catalog and the dispatcher are built on the first call and shared by later
// ones, while the player, settings, log and recorders are made anew for each input. The input's
// length also varies the world, setting the game mode flag and the current location. All of this
// must stand before the dispatch, since handlers reach it through installed services rather than
// arguments.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MessageCatalog catalog = ProtocolTest::MakeCatalog();
    static const MessageDispatcher dispatcher = [] {
        MessageDispatcher attached;
        ProtocolHandlers::AttachAll(attached);
        return attached;
    }();
    // The type needs both bytes; a shorter input would be read past its end. Exactly two bytes are
    // enough and give an empty body.
    if (size < 2)
        return 0;
    // Low byte first: bytes 0x34 0x12 give type 0x1234.
    const uint16_t type = static_cast<uint16_t>(data[0] | data[1] << 8);
    // An exactly sized copy, so that any read past the end is seen by the sanitizer.
    std::vector<uint8_t> body(data + 2, data + size);

    // Locals are destroyed in reverse order, so a scoped installation declared after its object
    // ends before that object does. Keep this order for the ones below.
    Brisk::ScopedService<const MessageCatalog> catalogInstalled(catalog);
    // Declared ahead of the recorders that take it, so it outlives them.
    ProtocolTest::Log log;
    ClientCharacter player;
    player.SetName("Vega");
    GameTest::RecordingClient client;
    client.character = &player;
    // Odd input lengths turn this on, even ones leave it off.
    client.blitzkrieg = (size & 1) != 0;
    GameTest::RecordingSession session;
    ProtocolTest::RecordingChatBar chat(log);
    ProtocolTest::RecordingSessionNotices notices(log);
    ProtocolTest::RecordingNoticeClient noticeClient(log);
    ProtocolTest::RecordingSounds sounds(log);
    ProtocolTest::RecordingNames names;
    ProtocolTest::RecordingNews news(log);
    ProtocolTest::RecordingStation station(log);
    ProtocolTest::RecordingSessionClient sessionClient(log);
    ProtocolTest::RecordingSessionState sessionState(log);
    ProtocolTest::RecordingGameClient game(log);
    ProtocolTest::RecordingSessionChannel channel(log);
    // Must precede the download, whose root is the relative path ".".
    WorkFolder folder;
    AssetDownload download(".");
    download.NoteRequested("data/Sounds/Money.wav");
    Brisk::ScopedService<AssetDownload> downloadInstalled(download);
    GalaxySettings settings;
    Brisk::ScopedService<GalaxySettings> settingsInstalled(settings);
    ClientColonyManager registry;
    Brisk::ScopedService<ClientColonyManager> registryInstalled(registry);
    ProtocolTest::RecordingGalaxyMap map(log);
    ProtocolTest::RecordingColonyScreens colonyScreens(log);
    ProtocolTest::RecordingShownPorts worldSession(log);
    worldSession.shown = 1;
    WorldTest::RecordingSystemRefresh systemRefresh;
    WorldTest::RecordingPlanetObjects planetObjects;
    Brisk::ScopedService<StarSystemRefresh> systemRefreshInstalled(systemRefresh);
    Brisk::ScopedService<PlanetObjects> planetObjectsInstalled(planetObjects);
    ProtocolTest::RecordingCorporations corporations(log);
    corporations.registerOpen = true;
    ProtocolTest::RecordingCharacterScreens characterScreens(log);
    characterScreens.shownId = 77;
    ProtocolTest::RecordingShipClient ships(log);
    ships.statusShown = 9;
    // The galaxy is not a local, so it is reset here and destroyed after the dispatch.
    ResetClientGalaxy().CreateStarSystems(8);
    ProtocolTest::RecordingSpaceClient spaceClient(log);
    ProtocolTest::RecordingSpace space(log);
    // The low three bits of the whole length, type bytes included, give 0 to 7: 13 bytes give 5.
    space.location = static_cast<uint32_t>(size & 7);
    ProtocolTest::RecordingScreens screens(log);
    ProtocolTest::RecordingRequestClient requestClient;

    PacketReader reader(body.data(), body.size());
    dispatcher.Dispatch(type, reader);
    DestroyClientGalaxy();
    return 0;
}

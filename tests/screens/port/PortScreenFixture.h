#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "net/PacketReader.h"
#include "protocol/roles/ShipClient.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/ShipFixtures.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// The set-up the port screens' tests share: a real 1024 x 768 window under SDL's dummy
// driver with the services a docked screen calls (sounds, the UI client, the graphics
// host, a registry of placeholder skins, the world holding the player's character and
// the channel that records each request sent), and the player's ship.
namespace PortTest {

// The player's ship as the screens ask for it, installed for the object's life; the
// screen's own requests about the ship view do nothing.
class DockedShip : public ShipClient {
public:
    ClientShip* PlayerShip() override { return &ship; }
    void RefreshShipView() override {}
    void ApplyShipAppearance(const ShipAppearance&) override {}
    int32_t ShipStatusShownId() const override { return -1; }
    void OpenShipStatus(int32_t) override {}
    void ShowShipInfo(int32_t, const ShipStatusInfo&, bool) override {}

    ClientShip ship;

private:
    Brisk::ScopedService<ShipClient> installed_ {*this};
};

// A Corporate Flagship (hull 3) with 15 of its 120 holds used (105 free) and a trade-in
// value of 1,230, read from a real ship record.
class RecordShip : public DockedShip {
public:
    RecordShip()
    {
        const std::vector<uint8_t> body = GameTest::Body([](BuildPacket& packet) { GameTest::WriteShipRecord(packet, GameTest::ShipFields {}); });
        PacketReader reader(body.data(), body.size());
        ship.ReadFromPacket(reader);
    }
};

// The frames, arrows, plasma panels and list rows every docked screen's layout names.
inline std::vector<UiTest::SkinSpec> DockedScreenSkins(const std::vector<UiTest::SkinSpec>& more)
{
    std::vector<UiTest::SkinSpec> skins {{"BackgroundLargeBluePlasma", 1, 840, 576},
                                         {"BorderSmallGrayMetal", 11, 50, 50},
                                         {"BlueXButton36", 4, 36, 36},
                                         {"BlueLeftArrowButton36", 4, 36, 36},
                                         {"BlueRightArrowButton36", 4, 36, 36},
                                         {"BluePlasma384", 1, 32, 32},
                                         {"BluePlasmaInset", 1, 16, 16},
                                         {"BluePlasmaListItem2", 2, 32, 30}};
    skins.insert(skins.end(), more.begin(), more.end());
    return skins;
}

// The window fixture (WindowBase) with the services above. A screen whose layout comes
// from the sample installation (UiTest::SampleFilesWindowFixture) works in a fresh
// folder of its own, entered before the services are made and left after they go.
template <class WindowBase>
class PortScreenFixture : public WindowBase {
protected:
    static constexpr bool kOwnFolder = std::is_base_of_v<UiTest::SampleFilesWindowFixture, WindowBase>;

    explicit PortScreenFixture(const std::vector<UiTest::SkinSpec>& skins) : WindowBase(1024, 768), skins_(skins)
    {
        world_.character = &character_;
    }

    // Hands the screen to the window list and attaches it, as its opener does.
    template <class Screen>
    Screen* Attach(Screen* wnd)
    {
        this->manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }

    std::optional<KvTest::TempDir> dir_ {kOwnFolder ? std::optional<KvTest::TempDir>(std::in_place, true) : std::optional<KvTest::TempDir>()};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_;
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    ProtocolTest::RecordingChannel channel_;
};

// A docked screen that reads its layout from a ".def" file of the sample installation,
// copied into the test's folder; the player has the given credits.
class DefinedScreenFixture : public PortScreenFixture<UiTest::SampleFilesWindowFixture> {
protected:
    DefinedScreenFixture(const std::string& defFile, int32_t credits, const std::vector<UiTest::SkinSpec>& skins)
        : PortScreenFixture(skins)
    {
        CopySampleFile(defFile);
        character_.SetCredits(credits);
    }
};

}  // namespace PortTest

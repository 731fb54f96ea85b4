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
#include "tests/screens/ScreenFixture.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

// The set-up the port screens' tests share: the screens' fixture with the world holding
// the player's character, and the player's ship.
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
    std::vector<UiTest::SkinSpec> skins = ScreenTest::FrameSkins({{"BluePlasma384", 1, 32, 32},
                                                                  {"BluePlasmaInset", 1, 16, 16},
                                                                  {"BluePlasmaListItem2", 2, 32, 30}});
    skins.insert(skins.end(), more.begin(), more.end());
    return skins;
}

// The screens' fixture (tests/screens/ScreenFixture.h) over a window base, with the
// world holding the player's character.
template <class WindowBase>
class PortScreenFixture : public ScreenTest::CharacterScreenFixture<WindowBase> {
protected:
    using ScreenTest::CharacterScreenFixture<WindowBase>::CharacterScreenFixture;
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

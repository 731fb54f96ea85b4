#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettingValues.h"
#include "hud/GameHud.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/TextInfoBar.h"
#include "net/PacketReader.h"
#include "protocol/messages/CharacterMessages.h"
#include "protocol/roles/CaptainsInSystem.h"
#include "protocol/roles/CharacterScreens.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionAdapter.h"
#include "space/ships/GOtherShip.h"
#include "screens/corporation/MyCorpWnd.h"
#include "screens/player/CharacterWnd.h"
#include "screens/port/JettisonWnd.h"
#include "shell/screens/CharacterScreensDesk.h"
#include "shell/services/ClientGameServices.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <bit>
#include <string>
#include <vector>

namespace FileCharacterScreensTest {
namespace {

using CharacterScreensTest = ShellTest::ClientFixture;

void AddCaptain(BuildPacket& p, uint32_t characterId, uint32_t objectId, const std::string& name, bool active = true)
{
    p.AddU32(characterId);
    p.AddU32(objectId);
    p.AddU32(12000);
    p.AddU32(5);
    p.AddString(name);
    p.AddBool(false);
    p.AddBool(active);
    p.AddU32(0);
    p.AddU32(0);
    p.AddU32(5);
}

// The player's own status update with the given figures.
std::vector<uint8_t> StatusUpdate(int32_t credits, uint16_t fuel, int32_t experience, int32_t reputation,
                                  uint8_t ceoFlag = 1)
{
    return GameTest::Body([&](BuildPacket& p) {
        GameTest::StatusFields status;
        status.ceoFlag = ceoFlag;
        status.credits = credits;
        status.warpFuel = fuel;
        // The client has no server version here: a build before the custom flag colours.
        status.withFlagColors = false;
        GameTest::CharacterFields fields;
        fields.name = "Orrin";
        fields.experience = experience;
        fields.reputation = reputation;
        GameTest::WriteStatusUpdate(p, status, fields);
    });
}

void Handle(void (*handler)(PacketReader&), const std::vector<uint8_t>& body)
{
    PacketReader reader(body.data(), body.size());
    handler(reader);
}

// A galaxy that is no team battle: names are coloured by standing, not by team.
class PeacefulGalaxy : public GalaxySettingValues {
public:
    bool FindWholeValue(int id, int& value) const override
    {
        value = 0;
        return id == 29;
    }
};

// Another ship's object record (kind 2) at a point, friend or foe by the relation.
SpaceObjectRecord ShipRecord(uint32_t id, float x, float relation)
{
    SpaceObjectRecord record;
    record.kind = 2;
    record.id = id;
    record.type = 1;
    record.values = {std::bit_cast<uint32_t>(x), 0, 0, 0, 0, 2000 + id, 0, std::bit_cast<uint32_t>(relation)};
    return record;
}

}  // namespace

// A ship that appears carries its captain's rank and name from the captains-in-system
// list; the captain's later rank takes the colour and team the message gives; a ship
// that leaves takes its captain off the list and the radar's rows.
TEST_F(CharacterScreensTest, CaptainsNameTheirShipsAndLeaveTheListWithThem)
{
    PeacefulGalaxy settings;
    Brisk::ScopedService<GalaxySettingValues> settingsInstalled(settings);
    client_->World().EnterWorld();
    CharacterScreensDesk* desk = client_->CharacterDesk();
    ArenaView* session = client_->World().Arena();
    ASSERT_TRUE(desk && session);
    Handle(CharacterMessages::HandleCaptainsInSystem, GameTest::Body([](BuildPacket& p) {
        p.AddU8(0);
        p.AddU32(2);
        AddCaptain(p, 90, 900, "Orrin");
        AddCaptain(p, 91, 901, "Pell", false);
    }));
    ASSERT_EQ(desk->Captains().Entries().size(), 2u);
    const std::string orrinTitle = desk->Captains().Entries()[0].rankTitle;

    session->Messages().CreateOrUpdate(ShipRecord(900, 100.0f, -1.0f));
    session->Messages().CreateOrUpdate(ShipRecord(901, 150.0f, 1.0f));
    session->Messages().CreateOrUpdate(ShipRecord(902, 200.0f, 1.0f));
    auto* orrin = dynamic_cast<GOtherShip*>(session->World().FindObjectById(900, false, false));
    auto* pell = dynamic_cast<GOtherShip*>(session->World().FindObjectById(901, false, false));
    auto* stranger = dynamic_cast<GOtherShip*>(session->World().FindObjectById(902, false, false));
    ASSERT_TRUE(orrin && pell && stranger);
    EXPECT_EQ(orrin->GetTypeName(), orrinTitle + " Orrin");
    EXPECT_EQ(orrin->GetLabelColor(), 0x0000B0u) << "a foe's name is red";
    EXPECT_EQ(stranger->GetTypeName(), "") << "no captain listed for the ship";
    EXPECT_EQ(stranger->GetLabelColor(), 0xB0B000u);
    // The entry's flag (the active captain's) shows the ship's damage smoke.
    EXPECT_TRUE(orrin->IsSmokeEnabled());
    EXPECT_FALSE(pell->IsSmokeEnabled()) << "an inactive captain's ship";
    EXPECT_FALSE(stranger->IsSmokeEnabled()) << "no entry to copy it from";

    // A new rank, good standing: the label is cyan and the corporation the ship's team.
    Handle(CharacterMessages::HandleCorpAffiliation, GameTest::Body([](BuildPacket& p) {
        p.AddU32(90);
        p.AddU32(5000000);
        p.AddU32(40);
        p.AddBool(false);
        p.AddU32(77);
        p.AddU32(0);
        p.AddU32(0);
    }));
    const std::string newTitle = desk->Captains().Entries()[0].rankTitle;
    EXPECT_EQ(orrin->GetTypeName(), newTitle + " Orrin");
    EXPECT_EQ(orrin->GetLabelColor(), 0xB0B000u);
    EXPECT_EQ(orrin->State().team, 77);

    Radar* radar = client_->Hud()->GetRadar();
    ASSERT_TRUE(radar && radar->GetCaptainRows());
    EXPECT_EQ(radar->GetCaptainRows()->GetRowCount(), 2);
    session->Messages().RemoveObject(900, 0);
    ASSERT_EQ(desk->Captains().Entries().size(), 1u);
    EXPECT_EQ(desk->Captains().Entries()[0].name, "Pell");
    EXPECT_EQ(radar->GetCaptainRows()->GetRowCount(), 1);
    // A ship no captain flies leaves the list as it is.
    session->Messages().RemoveObject(902, 0);
    EXPECT_EQ(desk->Captains().Entries().size(), 1u);
}

// With the game world the desk answers the character messages: the captains of the
// system fill its list and the radar's rows, and the open profile takes its record.
TEST_F(CharacterScreensTest, TheCaptainsReachTheRadarAndTheProfileItsRecord)
{
    EXPECT_EQ(Brisk::ServiceSlot<CharacterScreens>::Get(), nullptr);
    client_->World().EnterWorld();
    CharacterScreensDesk* desk = client_->CharacterDesk();
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(Brisk::ServiceSlot<CharacterScreens>::Get(), desk);
    ASSERT_EQ(Brisk::ServiceSlot<CaptainsInSystem>::Get(), desk);

    Handle(CharacterMessages::HandleCaptainsInSystem, GameTest::Body([](BuildPacket& p) {
        p.AddU8(0);
        p.AddU32(2);
        AddCaptain(p, 90, 900, "Orrin");
        AddCaptain(p, 91, 901, "Pell");
    }));
    ASSERT_EQ(desk->Captains().Entries().size(), 2u);
    EXPECT_EQ(desk->Captains().Entries()[1].name, "Pell");
    Radar* radar = client_->Hud()->GetRadar();
    ASSERT_NE(radar, nullptr);
    ASSERT_NE(radar->GetCaptainRows(), nullptr);
    EXPECT_EQ(radar->GetCaptainRows()->GetRowCount(), 2);

    // No profile open: the character record asked to open one opens it.
    EXPECT_EQ(desk->ShownCharacterId(), -1);
    const std::vector<uint8_t> record = GameTest::Body([](BuildPacket& p) {
        p.AddBool(true);
        p.AddU32(90);
        GameTest::CharacterFields fields;
        fields.name = "Orrin";
        fields.rankTitle = "Captain";
        GameTest::WriteCharacterRecord(p, fields);
    });
    Handle(CharacterMessages::HandleCharacterList, record);
    CharacterWnd* profile = desk->GetProfile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(desk->ShownCharacterId(), 90);
    EXPECT_TRUE(desk->IsShowingOtherPlayer());
    Handle(CharacterMessages::HandleCharacterList, record);
    EXPECT_NE(profile->GetNameText()->GetText().find("Orrin"), std::string::npos);
    EXPECT_EQ(profile->Record().GetName(), "Orrin");

    // A second profile replaces the first; the desk follows the one that is open.
    ASSERT_TRUE(client_->OpenCharacterProfile(91));
    client_->RootDrawList()->Update(0.0);
    ASSERT_NE(desk->GetProfile(), nullptr);
    EXPECT_EQ(desk->ShownCharacterId(), 91);
    desk->GetProfile()->Close();
    // The draw list deletes closed windows within a time budget a frame, so a loaded
    // machine may take more than one frame.
    for (int frame = 0; frame < 100 && desk->GetProfile() != nullptr; ++frame)
        client_->RootDrawList()->Update(0.0);
    EXPECT_EQ(desk->GetProfile(), nullptr);
}

// The player's record writes the HUD's bars: credits in digit groups, the warp fuel,
// experience and reputation with a font that shrinks for long figures, the titled
// name, and the corporation as the ship's team; suppressed HUD texts stay as they are.
TEST_F(CharacterScreensTest, ThePlayersRecordWritesTheHudsCharacterBars)
{
    client_->GameServices().SetOwnCharacterId(GameTest::StatusFields{}.id);
    client_->World().EnterWorld();
    GameHud& hud = *client_->Hud();
    const GameHud::CharacterBars bars = hud.GetCharacterBars();
    ASSERT_NE(bars.name, nullptr);
    ASSERT_NE(bars.expRep, nullptr);
    ASSERT_NE(bars.credits, nullptr);
    ASSERT_NE(bars.energy, nullptr);
    EXPECT_EQ(bars.credits->GetText(), "Credits") << "no figures before the record came";

    Handle(CharacterMessages::HandleCharacterUpdate, StatusUpdate(1234567, 150, 1234567, 12345));
    EXPECT_EQ(bars.credits->GetText(), "$   1,234,567");
    EXPECT_EQ(bars.energy->GetWarpFuel(), 150);
    EXPECT_EQ(bars.expRep->GetText(), "Exp: 1,234,567 / Rep: 12,345");
    EXPECT_EQ(bars.expRep->GetFontSize(), 18);
    const ClientCharacter* player = client_->GameServices().GetPlayerCharacter();
    ASSERT_NE(player, nullptr);
    ASSERT_FALSE(player->GetRankTitle().empty());
    EXPECT_EQ(bars.name->GetText(), player->GetRankTitle() + " Orrin");
    if (GObj* ship = client_->World().Arena()->World().PlayerShip())
        EXPECT_EQ(ship->State().team, GameTest::CharacterFields{}.corporation);

    Handle(CharacterMessages::HandleCharacterUpdate, StatusUpdate(-20, 40, 12345678, 1073741824));
    EXPECT_EQ(bars.credits->GetText(), "$   -20");
    EXPECT_EQ(bars.energy->GetWarpFuel(), 40);
    EXPECT_EQ(bars.expRep->GetText(), "Exp: 12,345,678 / Rep: 1,073,741,824");
    EXPECT_EQ(bars.expRep->GetFontSize(), 14);

    hud.SetHudTextSuppressed(true);
    Handle(CharacterMessages::HandleCharacterUpdate, StatusUpdate(5, 30, 1000, 1000));
    EXPECT_EQ(bars.expRep->GetText(), "Exp: 12,345,678 / Rep: 1,073,741,824");
    EXPECT_EQ(bars.credits->GetText(), "$   -20");
}

// After the player's status record an open jettison screen lists what the player holds
// now (the HUD's cargo list is marked for redrawing with it).
TEST_F(CharacterScreensTest, ThePlayersRecordRebuildsTheCargoLists)
{
    client_->GameServices().SetOwnCharacterId(GameTest::StatusFields{}.id);
    client_->World().EnterWorld();
    ScreenHistoryEntry jettisonEntry;
    jettisonEntry.kind = 6;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(jettisonEntry, false));
    JettisonWnd* jettison = nullptr;
    for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
        if (auto* open = dynamic_cast<JettisonWnd*>(element))
            jettison = open;
    ASSERT_NE(jettison, nullptr);
    ASSERT_NE(jettison->GetList(), nullptr);
    const int32_t rowsBefore = jettison->GetList()->GetRowCount();

    // An augment the list has not shown yet.
    ClientCharacter* player = World::PlayerCharacter();
    ASSERT_NE(player, nullptr);
    player->SetAugment(0, 3);
    ASSERT_EQ(jettison->GetList()->GetRowCount(), rowsBefore);
    Handle(CharacterMessages::HandleCharacterUpdate, StatusUpdate(100, 10, 10, 10));
    EXPECT_EQ(jettison->GetList()->GetRowCount(), rowsBefore + 1);
}

// The status update says whether the player is the CEO: the register's Form page asks
// it, an open own-corporation screen shows or hides its CEO controls as it changes, and
// leaving the galaxy forgets it.
TEST_F(CharacterScreensTest, TheStatusUpdatesCeoFlagLocksAndUnlocksTheCorporationControls)
{
    client_->GameServices().SetOwnCharacterId(GameTest::StatusFields{}.id);
    client_->World().EnterWorld();
    CorporationAnswers& corporations = client_->GameServices().Corporations();
    Handle(CharacterMessages::HandleCharacterUpdate, StatusUpdate(100, 10, 10, 10, 0));
    EXPECT_FALSE(corporations.IsPlayerCeo());

    ScreenHistoryEntry entry;
    entry.kind = NumberOf(ScreenKind::MyCorporation);
    entry.argument = GameTest::CharacterFields{}.corporation;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(entry, false));
    MyCorpWnd* corp = client_->Screens().OpenScreen<MyCorpWnd>(ScreenKind::MyCorporation);
    ASSERT_NE(corp, nullptr);
    ASSERT_NE(corp->GetMakeCeoButton(), nullptr);
    EXPECT_FALSE(corp->IsCeo());
    EXPECT_TRUE(corp->GetMakeCeoButton()->IsHidden());

    Handle(CharacterMessages::HandleCharacterUpdate, StatusUpdate(100, 10, 10, 10, 1));
    EXPECT_TRUE(corporations.IsPlayerCeo());
    EXPECT_TRUE(corp->IsCeo());
    EXPECT_FALSE(corp->GetMakeCeoButton()->IsHidden());

    Handle(CharacterMessages::HandleCharacterUpdate, StatusUpdate(100, 10, 10, 10, 0));
    EXPECT_FALSE(corporations.IsPlayerCeo());
    EXPECT_FALSE(corp->IsCeo());
    EXPECT_TRUE(corp->GetMakeCeoButton()->IsHidden());

    Handle(CharacterMessages::HandleCharacterUpdate, StatusUpdate(100, 10, 10, 10, 1));
    ASSERT_TRUE(corporations.IsPlayerCeo());
    client_->World().ResetGameGlobals();
    EXPECT_FALSE(corporations.IsPlayerCeo()) << "another galaxy's status update decides anew";
}

TEST(CharacterBarsTest, TheExperienceFontShrinksWithTheFiguresLength)
{
    struct Case {
        const char* experience;
        const char* reputation;
        int32_t size;
    };
    for (const Case& c : {Case{"1,234,567", "12,345", 18}, Case{"123,456,789", "123,456", 18},
                          Case{"1,234,567,890", "123,456", 16}, Case{"1,234,567,890", "1,234,567", 16},
                          Case{"12,345,678", "1,234,567,890", 14}})
        EXPECT_EQ(CharacterScreensDesk::ExpRepFontSize(c.experience, c.reputation), c.size)
            << c.experience << " / " << c.reputation;
}

}  // namespace FileCharacterScreensTest

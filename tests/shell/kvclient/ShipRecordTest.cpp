// The ship messages through the client's real implementers: the ship record reaches
// the player's ship record, the session's ship and shields, the cargo bar and the
// hardware-use bar the record makes; the appearance message reaches the player's ship
// and the other ships in view. Each message is the bytes the server sends, fed to the
// client's own handlers.
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientShip.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatLineStore.h"
#include "hud/panels/CargoInfoBar.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/UseWnd.h"
#include "net/BuildPacket.h"
#include "net/GameMessageType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/roles/ShipClient.h"
#include "screens/guide/NewsWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "screens/port/ColonistWnd.h"
#include "screens/port/EarthWnd.h"
#include "screens/port/JettisonWnd.h"
#include "shell/screens/DockedScreens.h"
#include "shell/screens/ScreenHost.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/widgets/ListWnd.h"
#include "space/arena/ArenaView.h"
#include "space/ships/GOtherShip.h"
#include "space/ships/GPlayerShip.h"
#include "tests/game/PacketFixture.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "shell/kvclient/KVClient.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>
#include "space/session/PlayerCondition.h"

namespace FileShipRecordTest {
namespace {

constexpr uint32_t kPlayerShip = 1000;
constexpr uint32_t kOtherShip = 101;

// The ship record (message 31): hull, shields, twelve cargo amounts, the bays whole
// (mode 1: a kind and no details per bay), the holds, the further value, the three
// trade-in parts, the duel-end byte and two more values.
std::vector<uint8_t> ShipRecord(uint8_t hull, int32_t shields, int32_t ore, const std::array<uint8_t, 4>& firstBays)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU8(hull);
        p.AddU32(uint32_t(shields));
        for (int kind = 0; kind < ClientShip::kCargoKinds; ++kind)
            p.AddU32(kind == 0 ? uint32_t(ore) : 0u);
        p.AddU8(1);
        for (int bay = 0; bay < ClientShip::kBays; ++bay) {
            p.AddU8(bay < 4 ? firstBays[size_t(bay)] : 0);
            p.AddU8(0);
        }
        p.AddU32(60);
        p.AddU32(0);
        for (uint32_t part : {1000u, 200u, 30u})
            p.AddU32(part);
        p.AddU8(0);
        p.AddU32(0);
        p.AddU32(0);
    });
}

struct Appearance {
    uint32_t id = 0;
    uint8_t hull = 0;
    float shields = 0.0f;
    uint32_t skill = 0;
    uint32_t duel = 0;
    std::vector<uint32_t> items{};
    std::vector<std::pair<uint32_t, uint8_t>> modules{};
    std::array<uint8_t, 6> paint{};
};

// The appearance (message 32): id, hull, shields, captain skill, duel opponent, the
// item codes, the module pairs, three special values and the six paint bytes.
std::vector<uint8_t> AppearanceMessage(const Appearance& a)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(a.id);
        p.AddU8(a.hull);
        p.AddFloat(a.shields);
        p.AddU32(a.skill);
        p.AddU32(a.duel);
        p.AddU32(uint32_t(a.items.size()));
        for (uint32_t code : a.items)
            p.AddU32(code);
        p.AddU32(uint32_t(a.modules.size()));
        for (const auto& [code, level] : a.modules) {
            p.AddU32(code);
            p.AddU8(level);
        }
        for (uint32_t special : {85u, 0u, 0u})
            p.AddU32(special);
        for (uint8_t byte : a.paint)
            p.AddU8(byte);
    });
}

// The ship information (message 98): the open flag, the character, the names, hull,
// shields, the three weapons with their grades, the twelve figures (the eighth counts
// the modules), the modules, the paint colour, the ship's object and the scanner.
std::vector<uint8_t> ShipInfo(bool open, uint32_t character, uint32_t shields, uint32_t objectId,
                              const std::array<uint8_t, 3>& colour)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddBool(open);
        p.AddU32(character);
        p.AddString("Far Reach");
        p.AddString("Ada");
        p.AddU8(2);
        p.AddU32(shields);
        p.AddU32(400);
        for (uint32_t item : {12u, 0u, 0u})
            p.AddU32(item);
        for (uint8_t grade : {1, 0, 0})
            p.AddU8(grade);
        for (uint32_t value : {5u, 40u, 300u, 90u, 20u, 7u, 0u, 1u, 4u, 1000u, 200u, 30u})
            p.AddU32(value);
        p.AddU32(13);
        p.AddU8(2);
        for (uint8_t byte : colour)
            p.AddU8(byte);
        p.AddU32(objectId);
        p.AddU32(0);
        p.AddU8(0);
    });
}

// A ship's object record (message 7) at rest.
std::vector<uint8_t> ShipObject(uint32_t id, uint16_t hull, float x, float y, float relation)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(0);
        p.AddU16(2);
        p.AddU32(id);
        p.AddU16(hull);
        for (float value : {x, y, 0.0f, 0.0f, 0.0f})
            p.AddFloat(value);
        p.AddU32(id);
        p.AddU32(0);
        p.AddFloat(relation);
        p.AddU32(0);
    });
}

class ShipRecordTest : public ShellTest::ClientFixture {
protected:
    void SetUp() override
    {
        ShellTest::ClientFixture::SetUp();
        ProtocolHandlers::AttachAll(dispatcher_);
        ClientGalaxy& galaxy = ResetClientGalaxy();
        ASSERT_TRUE(galaxy.CreateStarSystems(1));
        galaxy.GetStarSystem(0)->SetPlanetsLoaded(true);
    }
    void TearDown() override
    {
        client_->World().LeaveWorld();
        DestroyClientGalaxy();
    }

    void Send(GameMessage type, const std::vector<uint8_t>& body)
    {
        PacketReader reader(body.data(), body.size());
        ASSERT_TRUE(dispatcher_.Dispatch(uint16_t(type), reader));
        EXPECT_FALSE(reader.Failed());
        EXPECT_EQ(reader.Remaining(), 0u);
    }
    // Open space in system 0 with the player's ship and one other ship.
    void EnterWorld()
    {
        LocationChange change;
        change.kind = 0;
        change.c = 0;
        client_->World().OnLocationChanged(change);
        ASSERT_NE(client_->World().Arena(), nullptr);
        ASSERT_NE(client_->Hud(), nullptr);
        client_->World().Arena()->World().SetPlayerShipId(int32_t(kPlayerShip));
        Send(GameMessage::NewObject, ShipObject(kPlayerShip, 1, 600.0f, 300.0f, 0.0f));
        Send(GameMessage::NewObject, ShipObject(kOtherShip, 2, -800.0f, -200.0f, 1.0f));
        ASSERT_NE(PlayerShip(), nullptr);
    }
    ClientShip& Record() { return *Brisk::ServiceSlot<ShipClient>::Get()->PlayerShip(); }
    ShipPanels& Panels() { return *client_->Hud()->GetShipPanels(); }
    GPlayerShip* PlayerShip() { return dynamic_cast<GPlayerShip*>(client_->World().Arena()->World().PlayerShip()); }
    GOtherShip* OtherShip(uint32_t id)
    {
        return dynamic_cast<GOtherShip*>(client_->World().Arena()->World().FindObjectById(int32_t(id), false, false));
    }

    MessageDispatcher dispatcher_;
};

}  // namespace

TEST_F(ShipRecordTest, TheShipRecordReachesTheSessionTheCargoBarAndTheHardwareBar)
{
    EnterWorld();
    ASSERT_NE(client_->Hud()->GetShipPanels(), nullptr);
    EXPECT_EQ(Panels().GetUseBar(), nullptr) << "no bar before the ship's slot count is known";
    ASSERT_NE(Panels().GetCargoBar(), nullptr);

    // The first record: hull 1 has eight bays; the first bar of the run starts collapsed.
    Send(GameMessage::ShipRecord, ShipRecord(1, 250, 12, {1, 3, 0, 6}));
    EXPECT_TRUE(Record().WasReceived());
    EXPECT_EQ(Record().GetCargo(0), 12);
    EXPECT_EQ(Record().GetSlot(1), 3);
    EXPECT_FLOAT_EQ(client_->World().Arena()->Condition().GetShields(false), 250.0f);
    EXPECT_FLOAT_EQ(PlayerShip()->State().health, 250.0f);
    UseWnd* bar = Panels().GetUseBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(client_->World().Arena()->GetHudDrawList().Contains(bar));
    EXPECT_EQ(bar->GetSlotCount(), 8);
    EXPECT_EQ(bar->GetShownBays(), 0);
    EXPECT_EQ(bar->KindAt(3), 6) << "the bar reads the record's bays";

    // The same record again changes no bar and no cargo; the cargo bar is rebuilt at its
    // next tick only when the cargo changed.
    Panels().GetCargoBar()->Tick(0.016);
    ASSERT_FALSE(Panels().GetCargoBar()->IsDirty());
    Send(GameMessage::ShipRecord, ShipRecord(1, 250, 12, {1, 3, 0, 6}));
    EXPECT_EQ(Panels().GetUseBar(), bar);
    EXPECT_FALSE(Panels().GetCargoBar()->IsDirty());

    // A new hull: the ship object takes it and the bar is made again, open, for 16 slots.
    Send(GameMessage::ShipRecord, ShipRecord(3, 400, 20, {1, 3, 0, 6}));
    EXPECT_TRUE(Panels().GetCargoBar()->IsDirty()) << "the ore went from 12 to 20";
    EXPECT_EQ(PlayerShip()->GetHullType(), 3);
    EXPECT_EQ(Record().GetModel(), 3);
    UseWnd* rebuilt = Panels().GetUseBar();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, bar);
    EXPECT_EQ(rebuilt->GetSlotCount(), 16);
    EXPECT_TRUE(rebuilt->IsExpanded());
    EXPECT_EQ(Panels().HardwareBarSlots(), 16);
    EXPECT_FLOAT_EQ(client_->World().Arena()->Condition().GetShields(false), 400.0f);
}

// A new ship record reaches what shows the ship: the energy bar measures the shields
// against the new hull's maximum, and an open jettison screen lists the new cargo.
TEST_F(ShipRecordTest, ANewShipRecordReachesTheEnergyBarAndTheOpenJettisonScreen)
{
    EnterWorld();
    Send(GameMessage::ShipRecord, ShipRecord(1, 250, 12, {1, 3, 0, 6}));
    ScreenHistoryEntry jettison;
    jettison.kind = 6;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(jettison, true));
    const JettisonWnd* screen = nullptr;
    for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
        if (const auto* wnd = dynamic_cast<const JettisonWnd*>(element))
            screen = wnd;
    ASSERT_NE(screen, nullptr);
    const auto listed = [&] {
        int32_t ore = -1;
        // The first cargo kind's row is the first row: "<name>: <count>".
        if (!screen->GetRows().empty() && screen->GetRows()[0].index == 0)
            ore = screen->GetRows()[0].count;
        return std::pair(ore, screen->GetList()->GetRowCount());
    };
    EXPECT_EQ(listed().first, 12);

    EnergyBar& bar = *client_->Hud()->GetCharacterBars().energy;
    bar.Tick(0.016);
    const int32_t hullOneMaximum = bar.GetMaxShields();
    Send(GameMessage::ShipRecord, ShipRecord(3, 250, 20, {1, 3, 0, 6}));
    bar.Tick(0.016);
    EXPECT_EQ(bar.GetMaxShields(), client_->World().Arena()->Condition().GetMaxShields());
    EXPECT_NE(bar.GetMaxShields(), hullOneMaximum) << "the new hull holds other shields";
    EXPECT_EQ(listed().first, 20) << "the jettison screen lists the new cargo";
    EXPECT_EQ(listed().second, int32_t(screen->GetRows().size())) << "in its list's rows";
}

// A new ship record reaches the open Earth screen: the colonist pick-up offers as many
// colonists as the new record leaves holds free (60 holds, 12 and then 20 of ore).
TEST_F(ShipRecordTest, ANewShipRecordReachesEarthsColonistPickUp)
{
    EnterWorld();
    Send(GameMessage::ShipRecord, ShipRecord(1, 250, 12, {1, 3, 0, 6}));
    LocationChange earth;
    earth.kind = 4;
    client_->World().OnLocationChanged(earth);
    EarthWnd* screen = client_->Docked() ? client_->Docked()->GetEarth() : nullptr;
    ASSERT_NE(screen, nullptr);
    // The player picks the colonists on Earth's picture.
    screen->PreparePickUp();
    ColonistWnd& panel = *screen->GetPanel();
    const auto offered = [&] {
        panel.SetAmountToMaximum();
        return panel.GetAmountText();
    };
    EXPECT_EQ(offered(), "48");
    Send(GameMessage::ShipRecord, ShipRecord(1, 250, 20, {1, 3, 0, 6}));
    EXPECT_EQ(offered(), "40") << "eight more holds of ore";
}

// The galaxy's first ship record finds the player in the escape pod: the first news
// read after it says what happened, in the chat bar, once. A later record does not.
TEST_F(ShipRecordTest, TheFirstRecordInTheEscapePodLeavesANoticeForTheNews)
{
    EnterWorld();
    const auto linesAfterReadingTheNews = [&] {
        const uint64_t before = client_->ChatLines().EndSequence();
        ScreenHistoryEntry news;
        news.kind = 21;
        EXPECT_TRUE(client_->Screens().HandleWindowCommand(news, true));
        for (Brisk::DrawListElement* element : client_->RootDrawList()->Elements())
            if (auto* screen = dynamic_cast<NewsWnd*>(element); screen && !screen->IsClosed())
                screen->OnCloseButton();
        return client_->ChatLines().EndSequence() - before;
    };
    Send(GameMessage::ShipRecord, ShipRecord(0, 50, 0, {0, 0, 0, 0}));
    Send(GameMessage::ShipRecord, ShipRecord(0, 50, 0, {0, 0, 0, 0}));
    EXPECT_EQ(linesAfterReadingTheNews(), 1u) << "the escape pod's notice";
    EXPECT_EQ(linesAfterReadingTheNews(), 0u) << "once";
}

// A record that came before the session (the log-in sends it first) only stores; the
// HUD that comes with the session makes the bar from it.
TEST_F(ShipRecordTest, ARecordBeforeTheSessionIsStoredAndTheHudMakesItsBar)
{
    Send(GameMessage::ShipRecord, ShipRecord(10, 90, 0, {9, 0, 0, 0}));
    EXPECT_EQ(Record().GetModel(), 10);
    EXPECT_EQ(Record().GetSlotCount(), 24);
    EnterWorld();
    UseWnd* bar = Panels().GetUseBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetSlotCount(), 24);
    EXPECT_EQ(bar->GetBayCount(), 3);

    // Leaving the world takes the bar and the panels with the HUD; the record stays.
    client_->World().LeaveWorld();
    EXPECT_EQ(Brisk::ServiceSlot<ShipDisplays>::Get(), nullptr);
    EXPECT_EQ(Record().GetModel(), 10);
    Send(GameMessage::ShipRecord, ShipRecord(1, 90, 0, {0, 0, 0, 0}));
    EXPECT_EQ(Record().GetModel(), 1);
}

TEST_F(ShipRecordTest, TheAppearanceReachesThePlayersShipAndTheOtherShipsInView)
{
    EnterWorld();
    Send(GameMessage::ShipRecord, ShipRecord(1, 250, 0, {0, 0, 0, 0}));
    ArenaView& session = *client_->World().Arena();
    session.Condition().StartDuel(int32_t(kOtherShip));
    ASSERT_TRUE(session.Condition().IsDueling());

    // The player's ship: hull, shields, modules as weapon slots, the paint on record
    // and object; the duel opponent the server gives as 0 ends the duel.
    Send(GameMessage::PaintJob, AppearanceMessage({.id = kPlayerShip,
                                                   .hull = 3,
                                                   .shields = 300.0f,
                                                   .skill = 4,
                                                   .duel = 0,
                                                   .items = {12, 19},
                                                   .modules = {{12, 2}, {13, 1}},
                                                   .paint = {200, 40, 10, 255, 1, 2}}));
    EXPECT_EQ(Record().GetModel(), 3);
    EXPECT_FLOAT_EQ(Record().GetShields(), 300.0f);
    EXPECT_EQ(Record().GetEquipment(ClientShip::FirstWeapon).code, 12);
    EXPECT_EQ(Record().GetEquipment(ClientShip::FirstWeapon).grade, 2);
    EXPECT_EQ(Record().GetEquipment(ClientShip::SecondWeapon).code, 13);
    EXPECT_EQ(PlayerShip()->GetHullType(), 3);
    const std::array<uint8_t, 6> paint{200, 40, 10, 255, 1, 2};
    EXPECT_EQ(PlayerShip()->GetPaintJob().Bytes(), paint);
    EXPECT_EQ(Record().GetPaintJob().Bytes(), paint);
    EXPECT_FALSE(session.Condition().IsDueling());
    EXPECT_EQ(session.Condition().GetDuelOpponent(), 0);
    EXPECT_EQ(Panels().HardwareBarSlots(), 16);

    // Another ship: hull, health, equipment and paint; the "unchanged" shields keep
    // its health.
    GOtherShip* other = OtherShip(kOtherShip);
    ASSERT_NE(other, nullptr);
    Send(GameMessage::PaintJob, AppearanceMessage({.id = kOtherShip,
                                                   .hull = 5,
                                                   .shields = 80.0f,
                                                   .items = {19, 14},
                                                   .modules = {{12, 1}},
                                                   .paint = {1, 2, 3, 255, 0, 1}}));
    EXPECT_EQ(other->GetHullType(), 5);
    EXPECT_FLOAT_EQ(other->State().health, 80.0f);
    EXPECT_EQ(other->GetPrimaryWeapon(), 12);
    EXPECT_EQ(other->GetSecondaryWeapon(), 14);
    EXPECT_TRUE(other->GetEquipment().HasTacticalScanner());
    EXPECT_EQ(other->GetPaintJob().Bytes(), (std::array<uint8_t, 6>{1, 2, 3, 255, 0, 1}));
    Send(GameMessage::PaintJob, AppearanceMessage({.id = kOtherShip, .hull = 5, .shields = -4254.0f}));
    EXPECT_FLOAT_EQ(other->State().health, 80.0f);
    EXPECT_EQ(Record().GetModel(), 3) << "another ship's appearance leaves the player's record";

    // An id the session does not know changes nothing.
    Send(GameMessage::PaintJob, AppearanceMessage({.id = 555, .hull = 9, .shields = 10.0f}));
    EXPECT_EQ(other->GetHullType(), 5);
    EXPECT_EQ(PlayerShip()->GetHullType(), 3);
}

TEST_F(ShipRecordTest, TheShipInformationReachesTheOpenStatusScreen)
{
    EnterWorld();
    Send(GameMessage::ShipStatus, ShipInfo(false, 77, 250, kOtherShip, {0, 0, 0}));
    EXPECT_EQ(client_->GetShipStatus(), nullptr) << "an answer for no open screen opens nothing";
    EXPECT_EQ(Brisk::ServiceSlot<ShipClient>::Get()->ShipStatusShownId(), -1);

    // The server's open flag opens the screen of that character and fills it.
    Send(GameMessage::ShipStatus, ShipInfo(true, 77, 250, kOtherShip, {10, 20, 30}));
    ShipStatusWnd* status = client_->GetShipStatus();
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->GetShownId(), 77);
    EXPECT_EQ(Brisk::ServiceSlot<ShipClient>::Get()->ShipStatusShownId(), 77);
    EXPECT_EQ(status->GetShownObjectId(), kOtherShip);
    EXPECT_EQ(status->Figures().shields, 250);
    EXPECT_EQ(status->Figures().maxShields, 400);
    ASSERT_EQ(status->Figures().modules.size(), 1u);
    EXPECT_EQ(status->GetPaint().Red(), 10);

    // Later answers for the shown character update it; another's are ignored.
    Send(GameMessage::ShipStatus, ShipInfo(false, 77, 120, kOtherShip, {10, 20, 30}));
    EXPECT_EQ(status->Figures().shields, 120);
    Send(GameMessage::ShipStatus, ShipInfo(false, 88, 5, 102, {1, 1, 1}));
    EXPECT_EQ(status->GetShownId(), 77);
    EXPECT_EQ(status->Figures().shields, 120);

    // The shown ship's new paint in the game world reaches the preview; another
    // ship's does not.
    Send(GameMessage::PaintJob, AppearanceMessage({.id = kOtherShip, .hull = 2, .shields = 80.0f, .paint = {90, 80, 70, 255, 0, 1}}));
    EXPECT_EQ(status->GetPaint().Red(), 90);
    Send(GameMessage::PaintJob, AppearanceMessage({.id = kPlayerShip, .hull = 2, .shields = 80.0f, .paint = {5, 6, 7, 255, 0, 1}}));
    EXPECT_EQ(status->GetPaint().Red(), 90);

    // Closing forgets the screen: the next answer without the open flag opens nothing.
    status->Close();
    EXPECT_EQ(client_->GetShipStatus(), nullptr);
    Send(GameMessage::ShipStatus, ShipInfo(false, 77, 100, kOtherShip, {0, 0, 0}));
    EXPECT_EQ(client_->GetShipStatus(), nullptr);
}

}  // namespace FileShipRecordTest

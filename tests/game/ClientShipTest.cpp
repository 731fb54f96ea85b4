/*
 * Feeds ship records and bay updates to ClientShip and checks its cargo, bays, modules and derived
 * flight values. The first record fills the ship silently, and later ones are compared with the
 * stored state to decide on sounds, alerts and refreshes. Some values also depend on the captain,
 * the hull table or the session, which the tests supply through the recording objects.
 */
#include "game/records/ClientShip.h"

#include "game/records/ClientCharacter.h"
#include "game/tables/HullTypes.h"
#include "game/tables/ItemCode.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/ShipFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using GameTest::ShipFields;

constexpr int kFlak = 6;
constexpr int kMine = 3;
constexpr int kCompoundMine = 10;

std::vector<uint8_t> ShipBody(const ShipFields& fields)
{
    return GameTest::Body([&](BuildPacket& packet) { GameTest::WriteShipRecord(packet, fields); });
}

void Read(ClientShip& ship, const std::vector<uint8_t>& body)
{
    PacketReader reader(body.data(), body.size());
    ship.ReadFromPacket(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Remaining(), 0u);
}

// One cannon with details, two different kinds of mine and a kind number that has no hardware, so
// that counting, grouping and rejection show up in one ship.
ShipFields Loaded()
{
    ShipFields fields;
    fields.bays[0] = {kFlak, true};
    fields.bays[1] = {kMine, false};
    fields.bays[2] = {kCompoundMine, false};
    fields.bays[3] = {200, false};
    return fields;
}

TEST(ClientShipTest, ResetLeavesTheCargoUnknown)
{
    ClientShip ship;
    EXPECT_EQ(ship.GetFreeCargoSpace(), 0);
    EXPECT_EQ(ship.GetCargo(0), -1);
    // Place 9 is the shields, which start at 100 and not at the unknown mark of -1 seen in place
    // 0.
    EXPECT_EQ(ship.GetCargo(9), 100);
    // Lies past the last cargo kind and gives 0, not the unknown mark.
    EXPECT_EQ(ship.GetCargo(12), 0);
    EXPECT_EQ(ship.GetModeLevel(), 3.0f);
    EXPECT_FALSE(ship.WasReceived());
    EXPECT_EQ(ship.GetMaxSpeed(), 1900.0f);
    EXPECT_EQ(ship.GetWarpFuelEfficiency(), 10.0f);
}

TEST(ClientShipTest, DecodesTheShipRecord)
{
    GameTest::RecordingClient client;
    ClientShip ship;
    Read(ship, ShipBody(Loaded()));
    EXPECT_TRUE(ship.WasReceived());
    EXPECT_EQ(ship.GetModel(), 3);
    EXPECT_EQ(ship.GetShields(), 2500.0f);
    EXPECT_EQ(ship.GetCargo(0), 10);
    EXPECT_EQ(ship.GetCargo(10), 120);
    EXPECT_EQ(ship.GetFreeCargoSpace(), 105);
    EXPECT_EQ(ship.GetTradeInValue(), 1230);
    EXPECT_EQ(ship.GetSlot(0), kFlak);
    EXPECT_EQ(ship.GetSlot(3), 0);  // a kind without hardware is an empty bay
    // A bay number outside the ship reads as an empty bay.
    EXPECT_EQ(ship.GetSlot(64), 0);
    EXPECT_EQ(ship.GetHardwareCount(kFlak), 1);
    EXPECT_EQ(ship.GetHardwareCount(31), 0);
    EXPECT_EQ(ship.GetCannonCount(), 1);
    // Kinds 3 and 10 are counted together, one bay of each.
    EXPECT_EQ(ship.GetMineCount(), 2);
    GShipType hull;
    hull.FillHull(3);
    EXPECT_EQ(ship.GetEquipment(ClientShip::SpecialWeapon).code, SpecialWeaponIndexToItem(hull.SpecialWeapon()));
    // Bay 0 alone was written with details, so the client hears of one bay although several are
    // filled.
    ASSERT_EQ(client.bayDetails.size(), 1u);
    EXPECT_EQ(client.bayDetails[0].first, 0);
    EXPECT_EQ(client.bayDetails[0].second, (std::array<int32_t, 8> {1, 2, 3, 4, 5, 6, 7, 0}));

    // The hull as a trade-in offer; without a price table its base price stays unknown.
    const ClientCommodity hullOffer = ship.MakeHullCommodity();
    EXPECT_EQ(hullOffer.id, HullIndexToItem(3));
    EXPECT_EQ(hullOffer.grade, 0);
    EXPECT_EQ(hullOffer.price, 1000);
    EXPECT_EQ(hullOffer.amount, 1);
    EXPECT_EQ(hullOffer.basePrice, -1);
    EXPECT_EQ(hullOffer.limit, 100000);
}

TEST(ClientShipTest, ShieldsAreClampedAndUnchangedIsKept)
{
    ClientShip ship;
    struct Case {
        int32_t sent;
        float kept;
    };
    // Large negative codes such as -4237 are not clamped like -50, which becomes 0. They give the
    // 100 that a fresh ship starts with. At the other end, 20000000 is cut to 10000000.
    for (const Case& c : {Case {-4237, 100.0f}, Case {20000000, 10000000.0f}, Case {-50, 0.0f}, Case {700, 700.0f}}) {
        ShipFields fields;
        fields.shields = c.sent;
        ClientShip fresh;
        Read(fresh, ShipBody(fields));
        EXPECT_EQ(fresh.GetShields(), c.kept) << c.sent;
    }
    // The setter follows the same rule as the packet reader, here with a neighbouring code.
    ship.SetShields(-4235.0f);
    EXPECT_EQ(ship.GetShields(), 100.0f);
}

TEST(ClientShipTest, SoundsOnlyAfterTheFirstMessage)
{
    GameTest::RecordingClient client;
    GameTest::RecordingSounds sounds;
    GameTest::RecordingSession session;
    ClientShip ship;
    ShipFields fields = Loaded();
    Read(ship, ShipBody(fields));
    // The whole load is new to the ship at this point, yet nothing plays because there was no
    // earlier state to compare with.
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(session.barBuilds.front(), (std::pair<int, int>(ship.GetSlotCount(), 0)));
    EXPECT_EQ(session.hulls, std::vector<int> {3});

    // More cargo of two kinds and new hardware in two bays: one cargo and one bay sound.
    fields.cargo[0] = 20;
    fields.cargo[2] = 6;
    fields.bays[5] = {kMine, false};
    fields.bays[6] = {kMine, false};
    const int refreshes = session.cargoRefreshes;
    Read(ship, ShipBody(fields));
    // The two entries look the same because cargo and bays share one sound and volume. Several
    // changes of one sort in a record are merged.
    EXPECT_EQ(sounds.played, (std::vector<std::pair<int, int>> {{55, 150}, {55, 150}}));
    EXPECT_EQ(session.cargoRefreshes, refreshes + 1);
    EXPECT_TRUE(client.alerts.empty());

    // The last flak cannon gone: one alert for its item.
    sounds.played.clear();
    // A bay update can arrive without a ship record. It goes straight to ReadModules, which must
    // keep the counts in step with the bays itself.
    const std::vector<uint8_t> emptied = GameTest::Body([](BuildPacket& packet) { GameTest::WriteEmptiedBay(packet, 0, kFlak); });
    PacketReader reader(emptied.data(), emptied.size());
    ship.ReadModules(reader);
    ASSERT_EQ(client.alerts.size(), 1u);
    EXPECT_EQ(client.alerts[0].kind, 2);
    EXPECT_EQ(client.alerts[0].level, 0.25f);
    EXPECT_EQ(client.alerts[0].itemCode, ItemCode::FlakCannon);
    EXPECT_EQ(ship.GetSlot(0), 0);
    EXPECT_EQ(ship.GetCannonCount(), 0);
    EXPECT_EQ(client.bayDetails.back().second, (std::array<int32_t, 8> {0, -1, -1, 0, 0, 0, 0, 0}));
    // An emptied bay of a kind the ship has none of never counts below zero.
    PacketReader again(emptied.data(), emptied.size());
    // The same bytes need a new reader, since the first one has been used up.
    ship.ReadModules(again);
    EXPECT_EQ(ship.GetHardwareCount(kFlak), 0);
    EXPECT_EQ(ship.GetCannonCount(), 0);

    // A duel display suppresses the cargo sound and the cargo bar.
    session.hudSuppressed = true;
    fields.cargo[0] = 30;
    // The cannon is already gone from the ship. Sending it again would be new hardware and could
    // bring in a sound that has nothing to do with the cargo.
    fields.bays[0] = {};
    fields.duelEnd = 1;
    const int before = session.cargoRefreshes;
    Read(ship, ShipBody(fields));
    EXPECT_TRUE(sounds.played.empty());
    EXPECT_EQ(session.cargoRefreshes, before);
    EXPECT_EQ(session.duelEnds, 1);
}

TEST(ClientShipTest, EveryCutOfTheMessageReadsCleanly)
{
    GameTest::RecordingClient client;
    GameTest::RecordingSession session;
    const std::vector<uint8_t> body = ShipBody(Loaded());
    GameTest::ForEachPrefix(body, [](PacketReader& reader) {
        ClientShip ship;
        ship.ReadFromPacket(reader);
        EXPECT_TRUE(reader.Failed());
        // A ship that was cut short does not count as received, so its next complete record is
        // still treated as the first one.
        EXPECT_FALSE(ship.WasReceived());
    });
}

TEST(ClientShipTest, ModulesWeaponsAndFlightValues)
{
    GameTest::RecordingClient client;
    ClientCharacter captain;
    captain.SetStats(5, 5, 5);
    // The ship asks the client for the captain, whose dexterity enters the energy value below.
    client.character = &captain;
    ClientShip ship;
    ship.SetModules({{11, 0}, {17, 0}, {12, 1}, {13, 2}, {69, 0}, {69, 2}, {73, 1}, {73, 2}});
    ship.AssignWeaponSlots();
    EXPECT_EQ(ship.GetEquipment(ClientShip::FirstWeapon), (ClientShip::Equipment {11, 0}));
    EXPECT_EQ(ship.GetEquipment(ClientShip::SecondWeapon), (ClientShip::Equipment {12, 1}));
    EXPECT_EQ(ship.GetEquipment(ClientShip::Scanner), (ClientShip::Equipment {17, 0}));
    // The third weapon, 13, is counted although just the first two in module order get a weapon
    // entry.
    EXPECT_EQ(ship.CountWeapons(), 3);
    EXPECT_EQ(ship.CountScanners(), 1);
    EXPECT_TRUE(ship.HasScanner(ItemToScannerIndex(17)));
    EXPECT_EQ(ship.GetFreeModuleSlots(), 0);
    EXPECT_EQ(ship.GetModule(2), (ClientShip::Equipment {12, 1}));
    // An index past the end gives the last of the eight modules. With no modules at all there is
    // no last one, and an empty entry comes back instead.
    EXPECT_EQ(ship.GetModule(20), (ClientShip::Equipment {73, 2}));
    // The reductions multiply: 0.925 * 0.875 = 0.809375. Adding them up would give 0.8.
    EXPECT_FLOAT_EQ(ship.DamageFactor(), (1 - 0.075f) * (1 - 0.125f));
    EXPECT_FLOAT_EQ(ship.EnergyDynamoSum(), 8.0f + 22.0f);
    // Dexterity 5 gives 7.5; 65 is the base of every ship.
    GShipType hull;
    hull.FillHull(0);
    // The dynamo sum of 30 from above joins 7.5 and 65, which puts 102.5 on top of the hull's own
    // value.
    EXPECT_FLOAT_EQ(ship.GetEnergyRegen(), hull.BaseEnergy() + 7.5f + 65.0f + 30.0f);

    // Without the scanner module the scanner entry stays as it was.
    ship.SetModules({{11, 0}});
    ship.AssignWeaponSlots();
    EXPECT_EQ(ship.GetEquipment(ClientShip::Scanner), (ClientShip::Equipment {17, 0}));
    // Unlike the scanner, a weapon entry is cleared when its module is gone.
    EXPECT_EQ(ship.GetEquipment(ClientShip::SecondWeapon), (ClientShip::Equipment {}));
    ship.SetModules({});
    EXPECT_EQ(ship.GetModule(0), (ClientShip::Equipment {}));

    // The level has a lower limit of -4.
    ship.SetModeLevel(-10.0f);
    EXPECT_EQ(ship.GetModeLevel(), -4.0f);
}

TEST(ClientShipTest, SpeedFollowsTheSession)
{
    GameTest::RecordingClient client;
    GameTest::RecordingSession session;
    ClientShip ship;
    Read(ship, ShipBody(ShipFields {}));
    GShipType hull;
    hull.FillHull(3);
    EXPECT_EQ(ship.GetMaxSpeed(), hull.BaseTopSpeed());
    // This bit in the control flags raises the top speed by a quarter.
    session.controlFlags = 0x10;
    EXPECT_EQ(ship.GetMaxSpeed(), hull.BaseTopSpeed() * 1.25f);
    ship.SetModeLevel(1.0f);
    // One mode level is worth 100 and is added before the factor, so it gains 125 in the end.
    EXPECT_EQ(ship.GetMaxSpeed(), (hull.BaseTopSpeed() + 100.0f) * 1.25f);
    session.mode = 3;
    // In this mode the speed is fixed: the hull, the mode level and the flag that is still set no
    // longer matter.
    EXPECT_EQ(ship.GetMaxSpeed(), 9500.0f);
    EXPECT_EQ(ship.GetWarpFuelEfficiency(), std::max(2.0f, hull.BaseFuelFactor()));
}

TEST(ClientShipTest, PaintJobColorsFromTwoValues)
{
    ClientShip ship;
    ship.SetPaintJobColors(0x44332211u, 0x0605u);
    // The bytes are taken from the lowest up, four from the first value and then two from the
    // second.
    const auto& bytes = ship.GetPaintJob().Bytes();
    EXPECT_EQ(bytes, (std::array<uint8_t, 6> {0x11, 0x22, 0x33, 0x44, 0x05, 0x06}));
}

}  // namespace

/*
 * Feeds hand-written message bodies to the protocol handlers and checks what changes in the
 * galaxy, in the colony registry and in the log the recording roles share. Samples() is the common
 * table: the fixture runs it whole and cut at every length, and a last test runs it with no
 * service installed. ResetWorld() builds the same small galaxy before each sample, so no sample
 * depends on the one before it. The other tests cover what a single sample cannot show, such as
 * several messages in a row, the row limit or a system that is not on screen.
 */
#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/LocationId.h"
#include "game/settings/GalaxySettings.h"
#include "net/MessageDispatcher.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "tests/game/ColonyWriters.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/WorldWriters.h"
#include "tests/protocol/GalaxyRoles.h"
#include "tests/protocol/HandlerFixture.h"
#include "tests/protocol/SessionRoles.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace FileGalaxyMessagesTest {
namespace {

using GameTest::Body;
using ProtocolTest::Log;

constexpr int kSystems = 20;
constexpr int kHome = 3;

// Dereferences the global galaxy unchecked, so ResetWorld() must have run first. The test without
// subsystems never calls the samples' checks, which would come through here.
ClientGalaxy& Galaxy()
{
    return *GetClientGalaxy();
}

ClientStarSystem& Home()
{
    return *Galaxy().GetStarSystem(kHome);
}

void AddSystem(BuildPacket& p, int id, const std::string& name)
{
    WorldTest::SystemSpec spec;
    spec.id = id;
    spec.name = name;
    WorldTest::WriteSystemRecord(p, spec);
}

// The body ends in a four-byte word, and StationOfAShortMessageIsNotMade cuts into it, so a field
// added after it changes what that test drops.
void AddPort(BuildPacket& p)
{
    WorldTest::WritePortBase(p, WorldTest::PortSpec {});
    p.AddU32(1);
    WorldTest::WriteCommodity(p, 40, 0, 300, 5, 9);
    p.AddU32(0);
    p.AddU32(0);
}

// The owner is the fourth word; the defences sample passes 55 and finds it again as the planet's
// owner.
void AddDefences(BuildPacket& p, int owner)
{
    for (uint32_t value : {1u, 6u, 17u, static_cast<uint32_t>(owner)})
        p.AddU32(value);
    p.AddFloat(50.0f);
    p.AddU32(0);
    p.AddU32(0);
    p.AddU8(1);
    p.AddU8(2);
    p.AddU8(0);
    p.AddU32(0);
}

// Writes one holdings row with its leading 1, which says that a row follows; a 0 in that place
// ends the list. The location, the name and the closing "Vega IV" are the parts that show up in
// the log line.
void AddRow(BuildPacket& p, int location, const std::string& name)
{
    p.AddU8(1);
    p.AddU32(static_cast<uint32_t>(location));
    p.AddU8(2);
    p.AddString(name);
    p.AddFloat(1000.0f);
    p.AddFloat(5.0f);
    p.AddU32(1700000000);
    p.AddBool(false);
    p.AddU32(0);
    p.AddString("Founder");
    p.AddU32(500);
    p.AddFloat(1.0f);
    p.AddFloat(80.0f);
    p.AddU32(2);
    p.AddU32(42);
    p.AddBool(true);
    p.AddString("Vega IV");
}

using Sample = ProtocolTest::MessageSample;

// Planet 1 of system 3 with no moon: the same place that PackOrbitSlot(1, -1) names inside a
// message about that system.
const int kHomePlanet1 = MakeLocation(kHome, 1, -1, -1, false);

// Each entry holds a name, the message type, a writer for the body, the exact log lines expected
// and, where needed, a check of the model. An empty list of lines is a claim too: the handlers
// must tell the logging roles nothing.
std::vector<Sample> Samples()
{
    return {
        {"galaxy header", 12,
         [](BuildPacket& p) {
             // The first byte of a type 12 message picks its form, 0 to 5 in the samples here. In
             // this form the four words come back as system count 30, featured system 4, recession
             // on and map mode 2.
             p.AddU8(0);
             for (uint32_t value : {30u, 4u, 1u, 2u})
                 p.AddU32(value);
             p.AddU8(1);
             p.AddU8(0);
             p.AddU16(0);
         },
         {"galaxy flags on off"},
         [] {
             EXPECT_EQ(Galaxy().GetStarSystemCount(false), 30);
             EXPECT_EQ(Galaxy().GetFeaturedSystemId(), 4);
             EXPECT_TRUE(Galaxy().IsInRecession());
             EXPECT_EQ(Galaxy().GetMapMode(), 2);
         }},
        {"three systems from 10", 12,
         [](BuildPacket& p) {
             p.AddU8(1);
             // The count comes first, then the first id; each record carries its own id as well.
             p.AddU32(3);
             p.AddU32(10);
             for (int id : {10, 11, 12})
                 AddSystem(p, id, "S" + std::to_string(id));
         },
         {},
         [] {
             for (int id : {10, 11, 12}) {
                 ASSERT_NE(Galaxy().GetStarSystem(id), nullptr);
                 EXPECT_TRUE(Galaxy().GetStarSystem(id)->IsKnown());
                 EXPECT_EQ(Galaxy().GetStarSystem(id)->GetName(), "S" + std::to_string(id));
             }
         }},
        {"special item names", 12,
         [](BuildPacket& p) {
             p.AddU8(2);
             p.AddU32(2);
             // Names are numbered from 0 in the order sent, so "Idol" is number 1.
             p.AddString("Relic");
             p.AddString("Idol");
         },
         {}, [] { EXPECT_EQ(Galaxy().GetSpecialItemName(1), "Idol"); }},
        {"remove a system", 12,
         [](BuildPacket& p) {
             p.AddU8(3);
             p.AddU32(5);
         },
         {}, [] { EXPECT_EQ(Galaxy().GetStarSystem(5), nullptr); }},
        {"replace a system", 12,
         [](BuildPacket& p) {
             p.AddU8(4);
             // The id is followed by x, y, the third value, the star type and the star size. The
             // numbers all differ, so two swapped fields would fail the check.
             p.AddU32(6);
             p.AddFloat(-40.5f);
             p.AddFloat(12.0f);
             p.AddU32(9);
             p.AddU32(3);
             p.AddFloat(2.0f);
         },
         {},
         [] {
             const ClientStarSystem* system = Galaxy().GetStarSystem(6);
             ASSERT_NE(system, nullptr);
             EXPECT_EQ(system->GetX(), -40.5f);
             EXPECT_EQ(system->GetY(), 12.0f);
             EXPECT_EQ(system->GetThirdValue(), 9);
             EXPECT_EQ(system->GetStarType(), 3);
             EXPECT_EQ(system->GetStarSize(), 2.0f);
         }},
        {"one setting the table does not have", 12,
         [](BuildPacket& p) {
             p.AddU8(5);
             // With no line expected and no check, this sample asks only that an unknown setting
             // number is taken and told to nobody.
             p.AddU32(99);
         },
         {}},
        {"planets of a system", 13,
         [](BuildPacket& p) {
             p.AddU32(kHome);
             std::vector<WorldTest::PlanetSpec> planets = WorldTest::SamplePlanets();
             // ResetWorld() loads three planets, so a count of 2 afterwards shows that the new
             // list replaces the old one instead of adding to it.
             planets.resize(2);
             WorldTest::WritePlanetList(p, planets, nullptr, {});
         },
         {}, [] { EXPECT_EQ(Home().GetPlanetCount(), 2); }},
        {"one planet", 14,
         [](BuildPacket& p) {
             p.AddU32(kHome);
             p.AddU32(0);
             // All bits set is -1, meaning no moon: the body belongs to planet 0 itself.
             p.AddU32(0xFFFFFFFF);
             WorldTest::BodySpec body;
             body.planetType = 7;
             WorldTest::WriteBody(p, body);
         },
         {}, [] { EXPECT_EQ(Home().GetPlanet(0)->GetPlanetType(), 7); }},
        {"colony of a planet", 15,
         [](BuildPacket& p) {
             p.AddU32(kHome);
             // The low byte is the planet and the next byte the moon: 0xFF01 is planet 1 with moon
             // -1, the planet itself. The sample after this one sends 0x0001, which is moon 0 of
             // planet 1.
             p.AddU32(0x0000FF01);
             p.AddBool(false);
             WorldTest::WriteColonyRecord(p, WorldTest::ColonySpec {});
         },
         {"colony screens"},
         [] {
             ASSERT_NE(Home().GetPlanet(1)->GetColony(), nullptr);
             EXPECT_EQ(Home().GetPlanet(1)->GetColony()->Data().population, 1200);
             EXPECT_EQ(Home().GetMoon(1, 0)->GetColony(), nullptr);
         }},
        {"details of a moon's colony", 15,
         [](BuildPacket& p) {
             p.AddU32(kHome);
             p.AddU32(0x00000001);
             // True announces the details form of the colony, false in the sample above the full
             // record. The check also makes sure that the planet did not get the moon's colony.
             p.AddBool(true);
             WorldTest::WriteColonyDetails(p, WorldTest::ColonySpec {});
         },
         {"colony screens"},
         [] {
             ASSERT_NE(Home().GetMoon(1, 0)->GetColony(), nullptr);
             EXPECT_EQ(Home().GetPlanet(1)->GetColony(), nullptr);
         }},
        {"defences, moon 7 is the planet", 42,
         [](BuildPacket& p) {
             p.AddU32(kHome);
             p.AddU32(1);
             // Planet 1 has only two moons, so number 7 matches none and the defences go to the
             // planet.
             p.AddU32(7);
             AddDefences(p, 55);
         },
         {}, [] { EXPECT_EQ(Home().GetPlanet(1)->GetOwner(), 55); }},
        {"surface object of the current planet", 43,
         [](BuildPacket& p) {
             for (uint8_t byte : {3, 4, 1, 0})
                 p.AddU8(byte);
             p.AddU32(700);
             p.AddU32(42);
             p.AddU32(1);
             p.AddU32(0);
         },
         {}},
        {"holdings start", 47,
         [](BuildPacket& p) {
             p.AddU8(0);
             p.AddU32(0);
             p.AddU32(4);
             // False starts a new list and true, in the next sample, only updates the total of the
             // current one. The log says "keep" because the client is not a staff account here.
             p.AddBool(false);
         },
         {"holdings begin 4 keep"}},
        {"holdings appended", 47,
         [](BuildPacket& p) {
             p.AddU8(0);
             p.AddU32(0);
             p.AddU32(6);
             p.AddBool(true);
         },
         {"holdings total 6"}},
        {"holdings rows", 47,
         [](BuildPacket& p) {
             p.AddU8(1);
             // The log prints locations in decimal: 0x10203 is 65536 + 512 + 3 = 66051.
             AddRow(p, 0x10203, "Haven");
             AddRow(p, 0x10204, "Refuge");
             p.AddU8(0);
         },
         {"row 66051 Haven Vega IV", "row 66052 Refuge Vega IV"}},
        {"colony details", 47,
         [](BuildPacket& p) {
             p.AddU8(3);
             p.AddU32(kHome);
             p.AddU32(static_cast<uint32_t>(PackOrbitSlot(1, -1)));
             p.AddU8(1);
             WorldTest::WriteColonyRecord(p, WorldTest::ColonySpec {});
         },
         {"details " + std::to_string(kHomePlanet1)}},
        {"holding locations", 47,
         [](BuildPacket& p) {
             p.AddU8(5);
             p.AddU32(2);
             p.AddU32(7);
             p.AddU32(9);
         },
         {"holding 7", "holding 9"}},
        {"a new station", 61,
         [](BuildPacket& p) {
             // System 4 has no station after ResetWorld(), so the one found by the check was made
             // by this message.
             p.AddU32(4);
             AddPort(p);
         },
         {"ports 4"}, [] { EXPECT_TRUE(Galaxy().GetStarSystem(4)->HasWharfhold()); }},
        {"flags of two systems", 63,
         [](BuildPacket& p) {
             p.AddU32(3);
             // System 3 is the only one named. The second flags byte, 0x05, falls to the next
             // number, as the mark on system 4 shows.
             p.AddU32(kHome);
             p.AddU8(0x07);
             p.AddU32(5);
             WorldTest::WritePlanetList(p, WorldTest::SamplePlanets(), nullptr, {});
             p.AddU8(0x05);
             p.AddU8(0);
         },
         {},
         [] {
             EXPECT_TRUE(Home().ArePlanetsLoaded());
             EXPECT_EQ(Home().GetMapMark(), 1);
             EXPECT_EQ(Galaxy().GetStarSystem(4)->GetMapMark(), 1);
         }},
        {"ownership of the shown system", 77,
         [](BuildPacket& p) {
             p.AddU16(kHome);
             p.AddU8(1);
             p.AddU8(2);
             p.AddBool(true);
             // Two planets follow, each with an owner, a corporation and a count of moons. Planet
             // 0 has 50, 6 and no moon; planet 1 has 51, 7 and one moon, whose own pair is 52 and
             // 8.
             p.AddU8(2);
             p.AddU32(50);
             p.AddU32(6);
             p.AddU8(0);
             p.AddU32(51);
             p.AddU32(7);
             p.AddU8(1);
             p.AddU32(52);
             p.AddU32(8);
         },
         {"system data 3 1 2"},
         [] {
             EXPECT_EQ(Home().GetPlanet(0)->GetOwner(), 50);
             EXPECT_EQ(Home().GetPlanet(1)->GetOwnerCorporation(), 7);
             EXPECT_EQ(Home().GetMoon(1, 0)->GetOwner(), 52);
         }},
        {"note", 78,
         [](BuildPacket& p) {
             p.AddU16(8);
             p.AddString("pirates");
         },
         {"note 8 pirates"}},
        {"clear flags", 85, [](BuildPacket& p) { p.AddU32(255); }, {"clear flags 255"}},
        {"surface of an unknown planet", 87,
         [](BuildPacket& p) {
             p.AddU32(kHome);
             // The home system has three planets, so 9 matches none; the check guards against the
             // surface landing on planet 0 instead.
             p.AddU32(9);
             p.AddU32(0xFFFFFFFF);
             p.AddBlob(std::vector<uint8_t>(16, 1));
             p.AddU32(2);
             p.AddU32(3);
         },
         {}, [] { EXPECT_FALSE(Home().GetPlanet(0)->HasSurface()); }},
        {"keep the featured system", 93, [](BuildPacket&) {}, {},
         [] {
             EXPECT_EQ(Galaxy().GetStarSystemCount(false), 1);
             EXPECT_EQ(Galaxy().GetStarSystem(0)->GetId(), kHome);
         }},
        {"commodity of the shown station", 103, [](BuildPacket& p) { WorldTest::WriteCommodity(p, 40, 0, 777, 3, 9); },
         {"ports 3 item 40 grade 0 at 777"}, [] { EXPECT_EQ(Home().GetWharfhold()->GetCommodities()[0].price, 777); }},
        {"price of the shown station", 105,
         [](BuildPacket& p) {
             p.AddU32(2);
             p.AddU32(999);
         },
         {"ports 3"}, [] { EXPECT_EQ(Home().GetWharfhold()->GetPrice(2), 999); }},
        {"route table", 120,
         [](BuildPacket& p) {
             p.AddU32(kHome);
             p.AddU32(kSystems);
             // One hop count for each of the 20 systems, in order; system 6 gets 6 % 4 = 2.
             for (int i = 0; i < kSystems; ++i)
                 p.AddU32(static_cast<uint32_t>(i % 4));
         },
         {}, [] { EXPECT_EQ(Home().GetHopCount(6), 2); }},
    };
}

// A galaxy of 20 systems whose system 3, shown by the session, has three planets, the
// second with two moons, and a station.
class GalaxyMessagesTest : public ProtocolTest::HandlerFixture {
protected:
    GalaxyMessagesTest()
    {
        // Messages that name no system or planet of their own depend on these two values.
        session_.shown = kHome;
        session_.location = kHomePlanet1;
    }
    // The galaxy is global and would outlive the fixture. This body runs before the members are
    // destroyed, so the map and the registry are still installed while the galaxy goes away.
    ~GalaxyMessagesTest() override { DestroyClientGalaxy(); }

    void ResetWorld()
    {
        ClientGalaxy& galaxy = ResetClientGalaxy();
        // The systems must exist before the home record is read, since the reads below look system
        // 3 up and use it unchecked.
        galaxy.CreateStarSystems(kSystems);
        galaxy.SetFeaturedSystemId(kHome);
        const std::vector<uint8_t> home = Body([](BuildPacket& p) {
            AddSystem(p, kHome, "Vega");
            const WorldTest::PortSpec port;
            WorldTest::WritePlanetList(p, WorldTest::SamplePlanets(), &port, {});
        });
        PacketReader reader(home.data(), home.size());
        // Both reads share one reader, so they must follow the order in which the body was
        // written: the system record, then its planets and station.
        ASSERT_TRUE(galaxy.GetStarSystem(kHome)->ReadFromPacket(reader));
        ASSERT_TRUE(galaxy.GetStarSystem(kHome)->ReadPlanetsFromPacket(reader));
        WharfholdData station = galaxy.GetStarSystem(kHome)->GetWharfhold()->GetData();
        // Gives the station item 40 at price 300, so that the commodity message has a known entry
        // to change.
        station.commodities = {ClientCommodity(40, 0, 300, 5, 0, 9)};
        galaxy.GetStarSystem(kHome)->GetWharfhold()->SetData(station);
        registry_.Clear();
        // Building the galaxy can mark the map dirty as well; the count is cleared last so that it
        // holds only what the message under test causes.
        map_.dirty = 0;
    }

    GalaxySettings settings_;
    // Each service is declared before the object that installs it, so it is fully built when
    // installed and still alive when taken out again.
    Brisk::ScopedService<GalaxySettings> settingsInstalled_ {settings_};
    ClientColonyManager registry_;
    Brisk::ScopedService<ClientColonyManager> registryInstalled_ {registry_};
    ProtocolTest::RecordingGalaxyMap map_ {log_};
    ProtocolTest::RecordingColonyScreens screens_ {log_};
    ProtocolTest::RecordingShownPorts session_ {log_};
    ProtocolTest::RecordingSessionClient client_ {log_};
};

TEST_F(GalaxyMessagesTest, EachSampleHasItsEffect)
{
    ExpectEachSampleHasItsEffect(Samples(), [&] { ResetWorld(); });
}

TEST_F(GalaxyMessagesTest, TruncatedSamplesDecodeCleanly)
{
    // Only the reading is tested here: the results of the cut messages are not compared, and the
    // world is rebuilt for every length.
    DispatchEveryCut(Samples(), [&] { ResetWorld(); });
}

TEST_F(GalaxyMessagesTest, GalaxyChangesRedrawTheMap)
{
    for (const Sample& sample : Samples()) {
        // The name is a C string, so it is compared as std::string to match the text and not the
        // pointer. The unknown setting is not skipped: it too must mark the map.
        if (sample.type != 12 || sample.name == std::string("special item names"))
            continue;
        SCOPED_TRACE(sample.name);
        ResetWorld();
        Dispatch(sample.type, Body(sample.fill));
        EXPECT_GT(map_.dirty, 0);
    }
}

TEST_F(GalaxyMessagesTest, HoldingsRowsReachTheRegistry)
{
    ResetWorld();
    Dispatch(47, Body([](BuildPacket& p) {
        p.AddU8(1);
        AddRow(p, 0x10203, "Haven");
        p.AddU8(0);
        // This row stands after the closing 0 and must not reach the registry, even though its
        // bytes are complete.
        AddRow(p, 0x10204, "Never read");
    }));
    ASSERT_NE(registry_.Find(0x10203), nullptr);
    // A row alone makes a record but does not count as received; the colony details sent further
    // down do.
    EXPECT_FALSE(registry_.WasReceived(0x10203));
    EXPECT_EQ(registry_.Find(0x10204), nullptr);

    // The world is not reset between these messages, so the registry carries over from one to the
    // next.
    Dispatch(47, Body([](BuildPacket& p) {
        p.AddU8(0);
        p.AddU32(0);
        p.AddU32(4);
        p.AddBool(false);
    }));
    EXPECT_EQ(registry_.GetExpectedCount(), 4);

    Dispatch(47, Body([](BuildPacket& p) {
        p.AddU8(3);
        p.AddU32(kHome);
        p.AddU32(static_cast<uint32_t>(PackOrbitSlot(1, -1)));
        p.AddU8(1);
        WorldTest::WriteColonyRecord(p, WorldTest::ColonySpec {});
    }));
    ASSERT_TRUE(registry_.WasReceived(kHomePlanet1));
    EXPECT_EQ(registry_.Find(kHomePlanet1)->Data().detailFlag, 1);
    EXPECT_EQ(registry_.Find(kHomePlanet1)->GetStarSystemId(), kHome);

    // A staff account empties the list before a new one.
    client_.staff = true;
    EXPECT_EQ(Dispatch(47, Body([](BuildPacket& p) {
                  p.AddU8(0);
                  p.AddU32(0);
                  p.AddU32(1);
                  p.AddBool(false);
              })),
              Log {"holdings begin 1 clear"});
}

// The row loop ends after 5000 rows even when the message goes on (longer than one
// packet holds, as an inflated message can be).
TEST_F(GalaxyMessagesTest, HoldingsRowsStopAtTheirLimit)
{
    ResetWorld();
    std::vector<uint8_t> body = {1};
    // Every row has its own location, so the registry's record count equals the rows taken. No
    // closing 0 is added: only the limit can stop the loop.
    for (int i = 0; i < 5001; ++i) {
        const std::vector<uint8_t> row = Body([&](BuildPacket& p) { AddRow(p, 0x100000 + i, "C"); });
        body.insert(body.end(), row.begin(), row.end());
    }
    // Each row taken writes one log line, so the size of the log counts the rows.
    EXPECT_EQ(Dispatch(47, body).size(), 5000u);
    EXPECT_EQ(registry_.GetRecordCount(), 5000);
}

TEST_F(GalaxyMessagesTest, StationOfAShortMessageIsNotMade)
{
    ResetWorld();
    std::vector<uint8_t> body = Body([](BuildPacket& p) {
        p.AddU32(4);
        AddPort(p);
    });
    // Takes one byte off the last word. The station must appear only once its whole body has been
    // read, not half filled.
    body.pop_back();
    Dispatch(61, body);
    EXPECT_FALSE(Galaxy().GetStarSystem(4)->HasWharfhold());
}

TEST_F(GalaxyMessagesTest, OwnershipOfAnotherSystemOnlyReachesTheMap)
{
    ResetWorld();
    // The message is about system 3 while the session shows 9: the map panel still gets its line,
    // but the planets keep their owners.
    session_.shown = 9;
    EXPECT_EQ(Dispatch(77, Body([](BuildPacket& p) {
                  p.AddU16(kHome);
                  p.AddU8(1);
                  p.AddU8(2);
                  p.AddBool(true);
                  p.AddU8(1);
                  p.AddU32(50);
                  p.AddU32(6);
                  p.AddU8(0);
              })),
              Log {"system data 3 1 2"});
    EXPECT_NE(Home().GetPlanet(0)->GetOwner(), 50);
}

}  // namespace

namespace {

// Before the galaxy, the client and the session exist every sample is read and its
// calls are logged as not handled.
TEST(GalaxyMessagesWithoutSubsystemsTest, SamplesAreReadWithNothingInstalled)
{
    // Runs outside the fixture, so no role is installed, and it relies on the fixture's destructor
    // having removed the global galaxy. The samples' expected lines and checks are not used.
    ProtocolTest::ExpectSamplesReadWithNothingInstalled(Samples());
}

}  // namespace

}  // namespace FileGalaxyMessagesTest

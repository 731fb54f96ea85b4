/*
 * Tests how the client's galaxy model takes system records and planet lists from packet bytes, and
 * what it keeps of them. Most tests fill a spec, have the writers turn it into bytes, run a reader
 * over those and compare the getters with the spec. Recording services, registered for the length
 * of a test, count the notices the model sends out. Two ideas recur: a refused or cut record must
 * leave the model as it was, and two ways of reading or building the same data must end in the
 * same state.
 */
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/WorldPrefixes.h"
#include "tests/game/WorldWriters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace WorldTest;

// The packet serves to run the shared writer; BodyBytes then gives the bytes from the record's
// first field on, which is where the model's reader starts.
std::vector<uint8_t> SystemBytes(const SystemSpec& spec)
{
    BuildPacket packet(12, PacketForm::Plain);
    WriteSystemRecord(packet, spec);
    return BodyBytes(packet);
}

// A null port writes a list that says there is no station, and reading such a list removes one the
// system had.
std::vector<uint8_t> PlanetListBytes(const std::vector<PlanetSpec>& planets, const PortSpec* port,
                                     const std::vector<BeltSpec>& belts)
{
    BuildPacket packet(13, PacketForm::Plain);
    WritePlanetList(packet, planets, port, belts);
    return BodyBytes(packet);
}

// Hands back the model's own verdict and asserts nothing, so that callers can expect a refusal as
// well as a success.
bool Decode(ClientStarSystem& system, const SystemSpec& spec)
{
    const auto bytes = SystemBytes(spec);
    PacketReader reader = ReaderOver(bytes);
    return system.ReadFromPacket(reader);
}

TEST(GalaxyModelTest, RemovedSystemsKeepTheirEntryAndBoundsHold)
{
    ClientGalaxy galaxy;
    EXPECT_TRUE(galaxy.CreateStarSystems(5));
    EXPECT_TRUE(galaxy.IsSized());
    // Removal leaves a gap and doesn't close it: id 3 answers null while the count stays 5, so the
    // ids above it still find their systems.
    galaxy.RemoveStarSystem(3);
    EXPECT_EQ(galaxy.GetStarSystemCount(false), 5);
    EXPECT_EQ(galaxy.GetStarSystem(3), nullptr);
    EXPECT_EQ(galaxy.GetStarSystem(-1), nullptr);
    EXPECT_EQ(galaxy.GetStarSystemCount(false), 5);

    // Counts and ids past the galaxy bound are refused.
    EXPECT_FALSE(galaxy.CreateStarSystems(2001));
    EXPECT_FALSE(galaxy.CreateStarSystems(-1));
    // A refused count must be turned down before the old systems are cleared, so the five from the
    // first call are still there.
    EXPECT_EQ(galaxy.GetStarSystemCount(false), 5);
    EXPECT_EQ(galaxy.CreateStarSystem(2000), nullptr);
    EXPECT_EQ(galaxy.CreateStarSystem(-4), nullptr);

    // A batch into a galaxy without records reaches the new ids by key.
    ClientGalaxy empty;
    for (int id = 10; id < 13; ++id)
        ASSERT_NE(empty.CreateStarSystem(id), nullptr);
    // The count is the highest id plus one, 12 + 1 = 13, not the three systems made. The ids below
    // 10 count as entries but answer null.
    EXPECT_EQ(empty.GetStarSystemCount(false), 13);
    EXPECT_EQ(empty.GetStarSystem(11)->GetId(), 11);
    EXPECT_EQ(empty.GetStarSystem(4), nullptr);
}

TEST(GalaxyModelTest, SystemRecordFillsStarNameAndLinks)
{
    RecordingMap map;
    // Registered before the galaxy is made, and so taken down after it: systems that are destroyed
    // at the end of the test still find the service in place.
    Brisk::ScopedService<GalaxyMapView> mapService(map);
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(6);
    ClientStarSystem& system = *galaxy.GetStarSystem(2);

    struct Case {
        float size;
        float stored;
    };
    // A size that is no number is the smallest; an infinite one the largest.
    for (Case c : {Case {12.0f, 10.0f}, Case {0.1f, 0.25f}, Case {3.0f, 3.0f}, Case {std::numeric_limits<float>::quiet_NaN(), 0.25f},
                   Case {std::numeric_limits<float>::infinity(), 10.0f}}) {
        SystemSpec spec;
        spec.id = 2;
        spec.starSize = c.size;
        spec.links = {1, 4};
        ASSERT_TRUE(Decode(system, spec));
        // The range is 0.25 to 10: 12 comes down to 10, 0.1 goes up to 0.25 and 3 stays. A NaN
        // needs its own handling, because its comparisons are false and a plain clamp would pass
        // it through.
        EXPECT_EQ(system.GetStarSize(), c.stored);
    }
    EXPECT_TRUE(system.IsKnown());
    EXPECT_EQ(system.GetName(), "Vega");
    EXPECT_EQ(std::vector<int>(system.GetLinks().begin(), system.GetLinks().end()), (std::vector<int> {1, 4}));
    EXPECT_EQ(system.GetStarType(), 2);
    EXPECT_EQ(system.GetThirdValue(), 7);
    EXPECT_GT(map.dirty, 0);

    // A system without a name of its own takes the constellation's star name.
    SystemSpec unnamed;
    unnamed.id = 3;
    // A name of one character counts as no name, so the X is dropped in favour of the
    // constellation's star name.
    unnamed.name = "X";
    unnamed.constellationNumber = 5;
    unnamed.starNumber = 30;
    ASSERT_TRUE(Decode(*galaxy.GetStarSystem(3), unnamed));
    EXPECT_EQ(galaxy.GetStarSystem(3)->GetName(), galaxy.GetConstellations().StarName(5, 30));

    // A map position that is no number refuses the record: the system keeps its place.
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity()}) {
        SystemSpec spec;
        spec.id = 2;
        spec.x = bad;
        EXPECT_FALSE(Decode(system, spec));
        // The x is made good again so that the second refusal can come from y alone.
        spec.x = 5.0f;
        spec.y = bad;
        EXPECT_FALSE(Decode(system, spec));
        // The place is taken as a pair: in the second try x was a valid 5, yet it must not be
        // stored when y is refused.
        EXPECT_EQ(system.GetX(), 100.0f);
        EXPECT_EQ(system.GetY(), 200.0f);
    }

    // A leading no-data byte leaves the record as it was.
    const std::vector<uint8_t> noData = {1};
    PacketReader reader = ReaderOver(noData);
    // No data is a valid answer and not a failure, so the read succeeds on this single byte.
    EXPECT_TRUE(system.ReadFromPacket(reader));
    EXPECT_EQ(system.GetName(), "Vega");
}

// A refresh needs both a real change and the system on display. System 1 is shown, so its first
// new size is told once and the same size again adds nothing; the change to system 0 isn't told at
// all.
TEST(GalaxyModelTest, StarChangesRefreshTheShownSystemOnce)
{
    RecordingPlace place;
    RecordingSystemRefresh session;
    Brisk::ScopedService<ShownPlace> placeService(place);
    Brisk::ScopedService<StarSystemRefresh> sessionService(session);
    place.shown = 1;
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(2);
    ClientStarSystem& system = *galaxy.GetStarSystem(1);
    system.SetStarSize(4.0f);
    EXPECT_EQ(session.Count(1, SystemRefresh::StarLight), 1);
    system.SetStarSize(4.0f);
    EXPECT_EQ(session.Count(1, SystemRefresh::StarLight), 1);
    galaxy.GetStarSystem(0)->SetStarSize(4.0f);
    EXPECT_EQ(session.Count(0, SystemRefresh::StarLight), 0);
}

TEST(GalaxyModelTest, PlanetListFillsBodiesPortAndBelts)
{
    FixedStanding player;
    // Ownership is worked out against the player, so this service has to be registered before the
    // ownership getters are asked.
    Brisk::ScopedService<PlayerStanding> playerService(player);
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(3);
    ClientStarSystem& system = *galaxy.GetStarSystem(1);
    SystemSpec spec;
    spec.id = 1;
    ASSERT_TRUE(Decode(system, spec));
    // A record carries the id of its system, and a system takes none but its own. Without that
    // check a record handed to the wrong entry would overwrite it.
    spec.id = 2;
    EXPECT_FALSE(Decode(system, spec));

    PortSpec port;
    const auto bytes = PlanetListBytes(SamplePlanets(), &port, {BeltSpec {}, BeltSpec {}});
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(system.ReadPlanetsFromPacket(reader));
    // Nothing may be left over: a field read too short or skipped would show here even if the
    // values before it were right.
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_TRUE(system.ArePlanetsLoaded());
    ASSERT_EQ(system.GetPlanetCount(), 3);
    EXPECT_EQ(system.GetPlanet(0)->GetSize(), 0.0001f);
    EXPECT_EQ(system.GetPlanet(2)->GetSize(), 1.0f);
    EXPECT_EQ(system.GetPlanet(1)->GetPlanetType(), 6);
    EXPECT_EQ(system.GetPlanet(3), nullptr);
    EXPECT_EQ(system.GetMoonCount(1), 2);
    EXPECT_EQ(system.GetMoon(1, 1)->GetX(), 1300.0f);
    EXPECT_EQ(system.GetMoon(1, 1)->GetMoonIndex(), 1);
    EXPECT_EQ(system.GetMoon(1, 2), nullptr);
    // Moon index 255 is -1 as an unsigned byte; both mean the planet itself, while 0 is its first
    // moon.
    EXPECT_EQ(system.GetBody(1, 255), system.GetPlanet(1));
    EXPECT_EQ(system.GetBody(1, -1), system.GetPlanet(1));
    EXPECT_EQ(system.GetBody(1, 0), system.GetMoon(1, 0));
    EXPECT_EQ(system.GetMoon(1, 0)->GetOrbitParent(), system.GetPlanet(1));
    // The location key must lead back to the very same object, so what the moon puts into the key
    // and what the galaxy takes out of it have to agree.
    EXPECT_EQ(galaxy.GetBodyByLocationKey(system.GetMoon(1, 1)->GetLocationKey()), system.GetMoon(1, 1));
    EXPECT_EQ(system.GetPlanet(1)->GetOwner(), 42);
    EXPECT_EQ(system.GetPlanet(1)->GetOwnerCorporation(), 5);
    // The player's own planet in the player's corporation: ownership 8.
    EXPECT_EQ(system.GetOwnershipLevel(), 8);
    EXPECT_TRUE(system.IsOwnedPersonally());
    // Planet 1 has two moons, so its reach must go beyond its own radius.
    EXPECT_GT(system.GetPlanetReach(1), system.GetPlanet(1)->GetRadius());
    ASSERT_TRUE(system.HasWharfhold());
    EXPECT_EQ(system.GetWharfhold()->GetX(), 1200.0f);
    EXPECT_EQ(system.GetWharfhold()->GetStarSystemIdRaw(), 1);
    ASSERT_EQ(system.GetAsteroidBelts().size(), 2u);
    EXPECT_EQ(system.GetAsteroidBelts()[0].cells, (std::vector<uint8_t> {1, 0, 1, 1}));
    EXPECT_EQ(system.GetAsteroidBelts()[0].id, 77u);

    // A later list without a port removes it; owner kind 0 leaves the owner.
    auto planets = SamplePlanets();
    planets[1].body.ownerKind = 0;
    const auto again = PlanetListBytes(planets, nullptr, {});
    PacketReader second = ReaderOver(again);
    ASSERT_TRUE(system.ReadPlanetsFromPacket(second));
    EXPECT_FALSE(system.HasWharfhold());
    EXPECT_EQ(system.GetPlanet(1)->GetOwner(), 42);
    EXPECT_TRUE(system.GetAsteroidBelts().empty());
}

// A list with a station over a system that has one changes only what the list carries
// (the station message's name and offers stay), and a list cut short after its station
// leaves the station as it was.
TEST(GalaxyModelTest, APlanetListsStationKeepsTheOffersAndACutListChangesNothing)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(2);
    ClientStarSystem& system = *galaxy.GetStarSystem(1);
    const PortSpec first;
    const auto bytes = PlanetListBytes(SamplePlanets(), &first, {});
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(system.ReadPlanetsFromPacket(reader));
    ASSERT_TRUE(system.HasWharfhold());
    // This is a copy, edited and set back whole. It gives the station a name and an offer, which a
    // planet list doesn't carry, so that the next list can be seen to leave them alone.
    WharfholdData offered = system.GetWharfhold()->GetData();
    EXPECT_EQ(offered.prices[0], 150);
    offered.name = "Rim Exchange";
    offered.commodities.emplace_back(3, 1, 99, 40, 90, 500);
    system.GetWharfhold()->SetData(offered);

    PortSpec second;
    second.x = 1500.0f;
    second.price0 = 300;
    const auto again = PlanetListBytes(SamplePlanets(), &second, {BeltSpec {}});
    PacketReader secondReader = ReaderOver(again);
    ASSERT_TRUE(system.ReadPlanetsFromPacket(secondReader));
    // Taken after the second list was read, so it shows the station as that list left it.
    const WharfholdData& now = system.GetWharfhold()->GetData();
    EXPECT_EQ(now.x, 1500.0f);
    EXPECT_EQ(now.prices[0], 300);
    EXPECT_EQ(now.name, "Rim Exchange");
    ASSERT_EQ(now.commodities.size(), 1u);
    EXPECT_EQ(now.commodities[0].price, 99);

    PortSpec third = second;
    third.x = 1700.0f;
    third.price0 = 999;
    auto cut = PlanetListBytes(SamplePlanets(), &third, {BeltSpec {}});
    // The last three bytes belong to the belt, so the station has been read in full when the bytes
    // run out. Its new values, 1700 and 999, must therefore be held back until the whole list is
    // known to be good.
    cut.resize(cut.size() - 3);
    PacketReader cutReader = ReaderOver(cut);
    EXPECT_FALSE(system.ReadPlanetsFromPacket(cutReader));
    EXPECT_EQ(system.GetWharfhold()->GetData().x, 1500.0f);
    EXPECT_EQ(system.GetWharfhold()->GetData().prices[0], 300);
    EXPECT_EQ(system.GetWharfhold()->GetData().name, "Rim Exchange");
}

// A body keeps its place for the life of its system: a shorter list only hides the
// bodies past it, and a longer one shows them again as they were, without telling the
// session of new objects. Only a slot never filled makes a body, and that is told.
TEST(GalaxyModelTest, BodiesKeepTheirPlaceAcrossShorterAndLongerLists)
{
    RecordingSystemRefresh refresh;
    Brisk::ScopedService<StarSystemRefresh> refreshService(refresh);
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(2);
    ClientStarSystem& system = *galaxy.GetStarSystem(1);
    auto readList = [&](const std::vector<PlanetSpec>& planets) {
        const auto bytes = PlanetListBytes(planets, nullptr, {});
        PacketReader reader = ReaderOver(bytes);
        return system.ReadPlanetsFromPacket(reader);
    };

    const std::vector<PlanetSpec> full = SamplePlanets();
    ASSERT_TRUE(readList(full));
    // The notice is sent once for a list that made new bodies, not once for each body: this list
    // made three planets and two moons, and the count is 1.
    EXPECT_EQ(refresh.Count(1, SystemRefresh::CachedObjects), 1);
    // These addresses are kept so that later lists can be checked for handing out the same objects
    // and not equal new ones.
    ClientPlanet* const lastPlanet = system.GetPlanet(2);
    ClientPlanet* const secondMoon = system.GetMoon(1, 1);
    ASSERT_NE(lastPlanet, nullptr);
    ASSERT_NE(secondMoon, nullptr);

    // Drops the last planet and the second moon of planet 1. The changed type shows that a body
    // still listed is updated in place although no new object is announced.
    std::vector<PlanetSpec> shorter(full.begin(), full.begin() + 2);
    shorter[1].moons.resize(1);
    shorter[1].body.planetType = 7;
    ASSERT_TRUE(readList(shorter));
    EXPECT_EQ(system.GetPlanetCount(), 2);
    EXPECT_EQ(system.GetPlanet(2), nullptr);
    EXPECT_EQ(system.GetMoon(1, 1), nullptr);
    EXPECT_EQ(system.GetPlanet(1)->GetPlanetType(), 7);
    EXPECT_EQ(refresh.Count(1, SystemRefresh::CachedObjects), 1);

    ASSERT_TRUE(readList(full));
    // The same addresses come back, so a pointer held elsewhere to a hidden body stays usable when
    // the body is listed again.
    EXPECT_EQ(system.GetPlanet(2), lastPlanet);
    EXPECT_EQ(system.GetMoon(1, 1), secondMoon);
    EXPECT_EQ(secondMoon->GetX(), 1300.0f);
    EXPECT_EQ(secondMoon->GetOrbitParent(), system.GetPlanet(1));
    EXPECT_EQ(refresh.Count(1, SystemRefresh::CachedObjects), 1);

    // A moon where the list never had one, and moons of a planet that had none.
    std::vector<PlanetSpec> more = full;
    more[1].moons.push_back(more[1].moons[0]);
    more[2].moons = {more[1].moons[0]};
    ASSERT_TRUE(readList(more));
    // Two moons are new, (1, 2) and (2, 0), but they came in one list, so the count goes from 1 to
    // 2.
    EXPECT_EQ(refresh.Count(1, SystemRefresh::CachedObjects), 2);
    EXPECT_EQ(system.GetMoon(1, 1), secondMoon);
    ASSERT_NE(system.GetMoon(1, 2), nullptr);
    EXPECT_EQ(system.GetMoon(1, 2)->GetMoonIndex(), 2);
    ASSERT_NE(system.GetMoon(2, 0), nullptr);
    EXPECT_EQ(system.GetMoon(2, 0)->GetPlanetIndex(), 2);
    EXPECT_EQ(galaxy.GetBodyByLocationKey(system.GetMoon(2, 0)->GetLocationKey()), system.GetMoon(2, 0));
    EXPECT_EQ(system.GetMoon(0, 0), nullptr);
}

TEST(GalaxyModelTest, OverBoundListsAreRefusedWhole)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(1);
    ClientStarSystem& system = *galaxy.GetStarSystem(0);

    std::vector<PlanetSpec> eleven(11);
    std::vector<PlanetSpec> sixMoons(2);
    // The excess sits on the second planet, so the reader is past the first one when it refuses.
    // Planet 0 must still be null afterwards, which means nothing is stored while the list is
    // being walked.
    sixMoons[1].moons.resize(6);
    for (const auto& planets : {eleven, sixMoons}) {
        const auto bytes = PlanetListBytes(planets, nullptr, {});
        PacketReader reader = ReaderOver(bytes);
        EXPECT_FALSE(system.ReadPlanetsFromPacket(reader));
        EXPECT_EQ(system.GetPlanetCount(), 0);
        EXPECT_EQ(system.GetPlanet(0), nullptr);
        EXPECT_FALSE(system.ArePlanetsLoaded());
    }
    // A belt count beyond the bytes left, and a route table beyond the galaxy.
    BuildPacket belts(13, PacketForm::Plain);
    WritePlanetList(belts, {}, nullptr, {});
    const auto beltBytes = BodyBytes(belts);
    std::vector<uint8_t> huge = beltBytes;
    // With no belts the count is the last field, and its last byte is the highest one: 0x40 there
    // makes the count 0x40000000, over a billion. It has to be weighed against the bytes left
    // before room is made for that many belts.
    huge[huge.size() - 1] = 0x40;
    PacketReader beltReader = ReaderOver(huge);
    EXPECT_FALSE(system.ReadPlanetsFromPacket(beltReader));
    // The bytes are little-endian, so the table claims 0x07D1 = 2001 systems, a count
    // CreateStarSystems refuses as well.
    const std::vector<uint8_t> table = {0xD1, 0x07, 0, 0};
    PacketReader tableReader = ReaderOver(table);
    EXPECT_FALSE(system.ReadRouteTable(tableReader));
}

TEST(GalaxyModelTest, EveryTruncatedRecordChangesNothing)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(1);
    PortSpec port;
    port.type = 0x01;
    port.name = "Default";
    const auto systemBytes = SystemBytes(SystemSpec {});
    const auto listBytes = PlanetListBytes(SamplePlanets(), &port, {BeltSpec {}});
    ForEachPrefix(systemBytes, [&](PacketReader& reader, size_t n) {
        // A fresh system for each cut: anything stored before the read failed would stand out
        // against the empty start, and nothing carries over from the cut before.
        ClientStarSystem system(&galaxy, 0);
        EXPECT_EQ(system.ReadFromPacket(reader), false) << n;
        EXPECT_FALSE(system.IsKnown());
        EXPECT_TRUE(system.GetLinks().empty());
    });
    ForEachPrefix(listBytes, [&](PacketReader& reader, size_t n) {
        ClientStarSystem system(&galaxy, 0);
        EXPECT_FALSE(system.ReadPlanetsFromPacket(reader)) << n;
        EXPECT_EQ(system.GetPlanetCount(), 0);
        EXPECT_FALSE(system.HasWharfhold());
    });
}

// A system record read whole from its bytes answers as the same bytes read field by
// field; with links, every cut record still changes nothing.
TEST(GalaxyModelTest, SystemRecordReadWholeMatchesFieldByField)
{
    // The link count is one byte, so 255 links are the most a record can hold. The values wrap at
    // 700: entry 53 is 689 and entry 54 is 702 - 700 = 2.
    std::vector<int> many(255);
    for (size_t i = 0; i < many.size(); ++i)
        many[i] = static_cast<int>(i * 13 % 700);
    std::vector<SystemSpec> specs(6);
    specs[1].links = {1, 0};
    specs[1].isProtected = true;
    specs[1].x = -0.5f;
    specs[1].third = -9;
    specs[2].links = many;
    specs[2].starType = 255;
    specs[2].starSize = 40.0f;
    specs[2].name = "";
    // 65535 is the largest id a 16-bit link can hold; it must come out positive and be kept
    // although the galaxy has two systems.
    specs[3].links = {65535, 2, 3, 4, 5, 6, 7};
    specs[3].constellationNumber = 200;
    specs[3].starNumber = 255;
    specs[3].name = std::string(70, 'n');
    specs[4].id = 1;  // another id: refused
    // The length is given because a string built from the literal alone would stop at the zero and
    // hold just the first two letters.
    specs[5].name = std::string("Ve\0ga", 5);  // the name ends at its zero byte
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(2);
    for (size_t k = 0; k < specs.size(); ++k) {
        const auto bytes = SystemBytes(specs[k]);
        PacketReader plain = ReaderOver(bytes);
        uint8_t noData = 1, linkCount = 0, type = 0, c1 = 0, c2 = 0;
        float x = 0, y = 0, size = 0;
        int32_t third = 0;
        uint16_t id = 0;
        bool isProtected = false;
        // These reads spell out the record's layout a second time, apart from the model, and must
        // follow the writer. The link count comes early, but the links themselves stand after the
        // protected flag.
        plain.ReadU8(noData);
        plain.ReadFloat(x);
        plain.ReadFloat(y);
        plain.ReadI32(third);
        plain.ReadU8(linkCount);
        plain.ReadU16(id);
        plain.ReadU8(type);
        plain.ReadFloat(size);
        plain.ReadU8(c1);
        plain.ReadU8(c2);
        plain.ReadBool(isProtected);
        std::vector<int> links(linkCount);
        for (int& link : links) {
            uint16_t value = 0;
            plain.ReadU16(value);
            link = value;
        }
        std::string name;
        plain.ReadString(name);
        // Guards the yardstick: had these reads failed, the comparisons below would be made
        // against values left at their starting zeros.
        ASSERT_FALSE(plain.Failed()) << k;

        ClientStarSystem system(&galaxy, 0);
        PacketReader reader = ReaderOver(bytes);
        const bool read = system.ReadFromPacket(reader);
        EXPECT_EQ(read, id == 0) << k;
        if (!read)
            continue;
        // Both readers must stop at the same byte, or whatever follows the record in a packet
        // would be read from the wrong place.
        EXPECT_EQ(reader.Position(), plain.Position()) << k;
        EXPECT_EQ(system.GetX(), x) << k;
        EXPECT_EQ(system.GetY(), y) << k;
        EXPECT_EQ(system.GetThirdValue(), third) << k;
        EXPECT_EQ(system.GetStarType(), type) << k;
        // The field read gives the raw size, so the model's range is applied here: 40 is expected
        // as 10. None of these specs has a NaN, for which this clamp would not do.
        EXPECT_EQ(system.GetStarSize(), std::clamp(size, 0.25f, 10.0f)) << k;
        EXPECT_EQ(system.GetConstellationNumber(), c1) << k;
        EXPECT_EQ(system.GetStarNumber(), c2) << k;
        EXPECT_EQ(system.IsProtectedSpace(), isProtected) << k;
        EXPECT_TRUE(std::ranges::equal(system.GetLinks(), links)) << k;
        // Shorter names are left out because the model swaps them for the star name. A longer one
        // keeps 63 characters, so the name of 70 loses its last seven.
        if (name.size() > 1)
            EXPECT_EQ(system.GetName(), name.substr(0, 63)) << k;
    }
    // These two records have two and seven links, so some of the cuts fall inside the link table.
    // Links already read by then must not stay in the system.
    for (size_t k : {size_t {1}, size_t {3}})
        ForEachPrefix(SystemBytes(specs[k]), [&](PacketReader& reader, size_t n) {
            ClientStarSystem system(&galaxy, 0);
            EXPECT_FALSE(system.ReadFromPacket(reader)) << k << " cut at " << n;
            EXPECT_FALSE(system.IsKnown());
            EXPECT_TRUE(system.GetLinks().empty());
        });
}

// A system's name ends at its first zero byte, as the reader's plain string read takes
// it, for every length up to past the longest name kept and every place of the zero
// (or none), among bytes with the high bit set and bytes just above zero.
TEST(GalaxyModelTest, SystemNamesEndAtTheirFirstZeroByte)
{
    // Eight bytes and no zero among them. Those with the high bit set and those just above zero
    // are the ones a test of several bytes at once could mistake for a zero.
    const std::string fill = "a\x80\xff\x01q\x7f\x02z";
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(1);
    for (size_t length = 1; length <= 70; ++length) {
        for (size_t zeroAt = 0; zeroAt <= length; ++zeroAt) {
            SystemSpec spec;
            spec.name.clear();
            for (size_t i = 0; i < length; ++i)
                spec.name += i == zeroAt ? '\0' : fill[(i + length) % fill.size()];
            const auto bytes = SystemBytes(spec);
            PacketReader plain = ReaderOver(bytes);
            // The name is the last field and takes one byte more than its characters, so a name of
            // 5 starts 6 bytes before the end.
            plain.Skip(bytes.size() - length - 1);
            std::string name;
            ASSERT_TRUE(plain.ReadString(name));

            ClientStarSystem system(&galaxy, 0);
            PacketReader reader = ReaderOver(bytes);
            ASSERT_TRUE(system.ReadFromPacket(reader)) << length << " " << zeroAt;
            // The zero ends the name but not the field: the reader must still pass the bytes
            // behind it.
            EXPECT_EQ(reader.Position(), bytes.size());
            // A zero at place 0 or 1 leaves a name of no or one character, and the star name is
            // then expected, as it is for a name of length 1.
            const std::string expected = name.size() > 1
                ? name.substr(0, 63)
                : galaxy.GetConstellations().StarName(spec.constellationNumber, spec.starNumber);
            EXPECT_EQ(system.GetName(), expected) << length << " " << zeroAt;
        }
    }
}

// The kept system moves to entry 0 but still answers with id 2, so after this call an entry's
// number and its system's id can differ. Its links are dropped, since the systems they led to are
// gone, and the map's selection becomes 0, the new entry.
TEST(GalaxyModelTest, FeaturedSystemIsTheOnlyOneKept)
{
    RecordingMap map;
    Brisk::ScopedService<GalaxyMapView> mapService(map);
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(4);
    SystemSpec spec;
    spec.id = 2;
    spec.links = {1, 3};
    Decode(*galaxy.GetStarSystem(2), spec);
    galaxy.SetFeaturedSystemId(2);
    galaxy.KeepOnlyFeaturedStarSystem();
    ASSERT_EQ(galaxy.GetStarSystemCount(false), 1);
    EXPECT_EQ(galaxy.GetStarSystem(0)->GetId(), 2);
    EXPECT_TRUE(galaxy.GetStarSystem(0)->GetLinks().empty());
    EXPECT_EQ(map.selected, 0);
}

// The header's systems share one block; systems made one by one have their own
// allocations. Both read the same records into the same answers, a system replaced
// or removed alone leaves the others where they are, and one kept past the rest
// (the featured system) stays whole until the next galaxy.
// What a planet list left in a system, every body's every field, for comparing two
// readings of the same bytes.
std::string PlanetListState(const ClientStarSystem& system)
{
    std::string state = std::to_string(system.GetPlanetCount()) + (system.ArePlanetsLoaded() ? " loaded" : " unloaded");
    // A missing body is written as [none], so it can't be taken for one whose fields are all zero.
    // As text, two NaN values also compare as equal, which they would not as floats.
    auto body = [&](const ClientPlanet* p) {
        if (!p) {
            state += " [none]";
            return;
        }
        state += " [" + std::to_string(p->GetPlanetType()) + " " + std::to_string(p->GetLook()) + " "
                 + std::to_string(p->GetSize()) + " " + std::to_string(p->GetX()) + " " + std::to_string(p->GetY())
                 + " " + std::to_string(p->GetSurfaceValue()) + " " + std::to_string(p->OrbitsPlanet()) + " "
                 + std::to_string(p->GetObjectId()) + " " + std::to_string(p->GetOwner()) + " "
                 + std::to_string(p->GetOwnerCorporation()) + " " + std::to_string(p->GetLocationKey()) + " "
                 + std::to_string(p->GetCannonAimLevel()) + "]";
    };
    // Goes to the fixed bounds and not to the counts, so a body that still shows past the end of
    // its list gets into the text too.
    for (int i = 0; i < ClientStarSystem::MaxPlanets; ++i) {
        body(system.GetPlanet(i));
        state += " moons " + std::to_string(system.GetMoonCount(i));
        for (int j = 0; j < ClientStarSystem::MaxMoons; ++j)
            body(system.GetMoon(i, j));
    }
    state += system.HasWharfhold() ? " station " + std::to_string(system.GetWharfhold()->GetX()) : " no station";
    state += " belts " + std::to_string(system.GetAsteroidBelts().size());
    return state;
}

// A planet list walked once and taken from its bytes leaves the system, and the
// reader, as the same list read record by record: whole lists of every kind of record,
// every cut of them, and a second list over the first.
TEST(GalaxyModelTest, PlanetListsWalkedWholeMatchTheRecordByRecordReading)
{
    std::vector<std::vector<uint8_t>> lists;
    PortSpec port;
    lists.push_back(PlanetListBytes(SamplePlanets(), &port, {BeltSpec {}}));
    lists.push_back(PlanetListBytes({}, nullptr, {}));
    std::vector<PlanetSpec> full(ClientStarSystem::MaxPlanets);
    for (size_t i = 0; i < full.size(); ++i) {
        full[i].body.planetType = static_cast<int>(i);
        full[i].body.ownerKind = static_cast<int>(i % 4);
        full[i].body.owner = static_cast<int>(100 + i);
        full[i].body.corporation = static_cast<int>(7 * i);
        full[i].body.x = -50.0f * static_cast<float>(i);
        full[i].body.size = i == 3 ? std::numeric_limits<float>::quiet_NaN() : 0.1f * static_cast<float>(i);
        // The number of moons runs from none up to a full row and then starts again, so empty,
        // partly filled and full rows stand side by side.
        full[i].moons.resize(i % (ClientStarSystem::MaxMoons + 1));
        for (size_t j = 0; j < full[i].moons.size(); ++j) {
            full[i].moons[j].orbitsPlanet = true;
            full[i].moons[j].ownerKind = static_cast<int>((i + j) % 3);
            full[i].moons[j].owner = static_cast<int>(j);
            full[i].moons[j].y = std::numeric_limits<float>::infinity();
        }
    }
    lists.push_back(PlanetListBytes(full, nullptr, {BeltSpec {}, BeltSpec {}}));
    // Records without data among those with.
    {
        BuildPacket packet(13, PacketForm::Plain);
        // Three planets. The first is just a no-data byte with two moons, and its first moon has
        // no data either, marked by 3 and not 1. The second has a body and one moon without data.
        // The third has neither data nor moons. The moon count follows even where the planet
        // itself has no data.
        packet.AddU32(3);
        packet.AddU8(1);
        packet.AddU32(2);
        packet.AddU8(3);
        WriteBody(packet, BodySpec {});
        WriteBody(packet, full[2].body);
        packet.AddU32(1);
        packet.AddU8(1);
        packet.AddU8(1);
        packet.AddU32(0);
        packet.AddBool(false);
        packet.AddU32(0);
        lists.push_back(BodyBytes(packet));
    }
    // Refused: a planet with more moons than a row holds, more planets than a list.
    auto tooManyMoons = SamplePlanets();
    tooManyMoons[2].moons.resize(ClientStarSystem::MaxMoons + 1);
    lists.push_back(PlanetListBytes(tooManyMoons, nullptr, {}));
    lists.push_back(PlanetListBytes(std::vector<PlanetSpec>(ClientStarSystem::MaxPlanets + 1), nullptr, {}));

    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(1);
    // Each way of reading has one system for the whole call, so a second list is read over what
    // the first one left there. A null second means a single reading.
    auto compare = [&](const std::vector<uint8_t>& first, const std::vector<uint8_t>* second, const std::string& what) {
        ClientStarSystem walked(&galaxy, 0);
        ClientStarSystem plain(&galaxy, 0);
        const std::vector<uint8_t>* readings[2] = {&first, second};
        for (const std::vector<uint8_t>* bytes : readings) {
            if (!bytes)
                continue;
            PacketReader walkedReader = ReaderOver(*bytes);
            PacketReader plainReader = ReaderOver(*bytes);
            // A refusal has to match as well: the same answer, the same stopping place and the
            // same failed state, so a caller can't tell which way the list was read.
            EXPECT_EQ(walked.ReadPlanetsFromPacket(walkedReader), plain.ReadPlanetsFieldByField(plainReader)) << what;
            EXPECT_EQ(walkedReader.Position(), plainReader.Position()) << what;
            EXPECT_EQ(walkedReader.Failed(), plainReader.Failed()) << what;
        }
        EXPECT_EQ(PlanetListState(walked), PlanetListState(plain)) << what;
    };
    int taken = 0;
    for (size_t k = 0; k < lists.size(); ++k) {
        compare(lists[k], nullptr, "list " + std::to_string(k));
        ForEachPrefix(lists[k], [&](PacketReader& reader, size_t n) {
            // The prefix is copied into a vector because compare makes two readers of its own over
            // the same bytes.
            const std::vector<uint8_t> cut(reader.Data(), reader.Data() + n);
            compare(cut, nullptr, "list " + std::to_string(k) + " cut at " + std::to_string(n));
        });
        // Takes the lists in both orders and also over themselves, 6 x 6 = 36 pairs, so a refused
        // list is also tried over a filled system and a good one after a refusal.
        for (size_t other = 0; other < lists.size(); ++other)
            compare(lists[k], &lists[other], "list " + std::to_string(other) + " over " + std::to_string(k));
        ClientStarSystem system(&galaxy, 0);
        PacketReader reader = ReaderOver(lists[k]);
        taken += system.ReadPlanetsFromPacket(reader) ? 1 : 0;
    }
    // The whole lists are taken, the two over their bounds refused.
    EXPECT_EQ(taken, static_cast<int>(lists.size()) - 2);
}

TEST(GalaxyModelTest, BlockMadeSystemsMatchSystemsMadeAlone)
{
    RecordingSystemRefresh refresh;
    Brisk::ScopedService<StarSystemRefresh> refreshService(refresh);
    constexpr int kCount = 6;
    const PortSpec port;
    // Links the systems in a ring, with 5 leading back to 0, and gives a station to the even ids.
    // A failed ASSERT in here leaves just the lambda, and the test goes on after the call.
    auto fill = [&](ClientGalaxy& galaxy) {
        for (int id = 0; id < kCount; ++id) {
            SystemSpec spec;
            spec.id = id;
            spec.x = 100.0f * static_cast<float>(id);
            spec.links = {(id + 1) % kCount};
            ASSERT_TRUE(Decode(*galaxy.GetStarSystem(id), spec));
            const auto bytes = PlanetListBytes(SamplePlanets(), id % 2 == 0 ? &port : nullptr, {});
            PacketReader reader = ReaderOver(bytes);
            ASSERT_TRUE(galaxy.GetStarSystem(id)->ReadPlanetsFromPacket(reader));
        }
    };
    ClientGalaxy block;
    ASSERT_TRUE(block.CreateStarSystems(kCount));
    ClientGalaxy alone;
    for (int id = 0; id < kCount; ++id)
        ASSERT_NE(alone.CreateStarSystem(id), nullptr);
    fill(block);
    fill(alone);
    ASSERT_EQ(block.GetStarSystemCount(true), alone.GetStarSystemCount(true));
    for (int id = 0; id < kCount; ++id) {
        const ClientStarSystem& a = *block.GetStarSystem(id);
        const ClientStarSystem& b = *alone.GetStarSystem(id);
        EXPECT_EQ(a.GetId(), b.GetId());
        EXPECT_EQ(a.GetX(), b.GetX());
        EXPECT_EQ(a.GetName(), b.GetName());
        EXPECT_TRUE(std::ranges::equal(a.GetLinks(), b.GetLinks()));
        // Systems made in a block must point back to the galaxy that holds them, as those made
        // alone do.
        EXPECT_EQ(a.GetGalaxy(), &block);
        EXPECT_EQ(a.HasWharfhold(), b.HasWharfhold());
        ASSERT_EQ(a.GetPlanetCount(), b.GetPlanetCount());
        for (int i = 0; i < a.GetPlanetCount(); ++i) {
            EXPECT_EQ(a.GetPlanet(i)->GetLocationKey(), b.GetPlanet(i)->GetLocationKey());
            EXPECT_EQ(a.GetPlanet(i)->GetOwner(), b.GetPlanet(i)->GetOwner());
            ASSERT_EQ(a.GetMoonCount(i), b.GetMoonCount(i));
            for (int j = 0; j < a.GetMoonCount(i); ++j)
                EXPECT_EQ(a.GetMoon(i, j)->GetX(), b.GetMoon(i, j)->GetX());
        }
    }

    // Replacing or removing one system moves no other; the removed one lets go of its
    // bodies, colony and station (the leak checker sees any left) and says so.
    ClientStarSystem* const neighbour = block.GetStarSystem(3);
    // The moon's address is kept along with its system's, so that a move of either one during the
    // changes below is noticed.
    ClientPlanet* const neighbourMoon = neighbour->GetMoon(1, 1);
    block.GetStarSystem(2)->GetMoon(1, 0)->EnsureColony();
    // Filling has already recorded notices for system 2, so the list is emptied to leave the
    // counts below to the removal alone.
    refresh.refreshes.clear();
    block.RemoveStarSystem(2);
    EXPECT_EQ(block.GetStarSystem(2), nullptr);
    EXPECT_EQ(refresh.Count(2, SystemRefresh::Removed), 1);
    EXPECT_EQ(refresh.Count(2, SystemRefresh::CachedObjects), 1);
    // Id 4 is already taken and has been read. Making it again gives a blank system in its place,
    // so IsKnown turns false.
    ClientStarSystem* const replaced = block.CreateStarSystem(4);
    ASSERT_NE(replaced, nullptr);
    EXPECT_FALSE(replaced->IsKnown());
    EXPECT_EQ(block.GetStarSystem(3), neighbour);
    EXPECT_EQ(neighbour->GetMoon(1, 1), neighbourMoon);
    EXPECT_EQ(neighbourMoon->GetX(), 1300.0f);

    // The featured system outlives the rest of its block, then a new header's
    // systems take their own.
    block.SetFeaturedSystemId(0);
    // The featured id is 0, so the entry's number doesn't change here and the address can be
    // compared: the system must stay where it is, not be copied out of the block.
    ClientStarSystem* const featured = block.GetStarSystem(0);
    block.KeepOnlyFeaturedStarSystem();
    ASSERT_EQ(block.GetStarSystem(0), featured);
    EXPECT_EQ(featured->GetMoon(1, 1)->GetX(), 1300.0f);
    EXPECT_TRUE(featured->HasWharfhold());
    // The new systems take over the galaxy, so the pointer to the featured one is not used after
    // this call.
    ASSERT_TRUE(block.CreateStarSystems(kCount + 2));
    fill(block);
    // With true the count leaves out systems that have no record yet: eight were made, but fill
    // reads records for six of them.
    EXPECT_EQ(block.GetStarSystemCount(true), kCount);
    EXPECT_EQ(block.GetStarSystem(kCount + 1)->GetId(), kCount + 1);
}

TEST(GalaxyModelTest, SpecialItemNamesAreReadWholeOrNotAtAll)
{
    ClientGalaxy galaxy;
    BuildPacket packet(12, PacketForm::Plain);
    packet.AddU32(2);
    packet.AddString("Golden Key");
    packet.AddString("Silver Key");
    const auto bytes = BodyBytes(packet);
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(galaxy.ReadSpecialItemNames(reader));
    EXPECT_EQ(galaxy.GetSpecialItemName(1), "Silver Key");
    EXPECT_EQ(galaxy.GetSpecialItemName(2), "unk");
    EXPECT_EQ(galaxy.GetSpecialItemName(-1), "unk");
    // The galaxy already holds both names when the cut lists are read, so a read that cleared or
    // replaced them before failing would lose the first one.
    ForEachPrefix(bytes, [&](PacketReader& prefix, size_t) {
        EXPECT_FALSE(galaxy.ReadSpecialItemNames(prefix));
        EXPECT_EQ(galaxy.GetSpecialItemName(0), "Golden Key");
    });
    // Read little-endian, the count is 0x00010001 = 65537, with no name behind it.
    const std::vector<uint8_t> tooMany = {0x01, 0x00, 0x01, 0x00};
    PacketReader many = ReaderOver(tooMany);
    EXPECT_FALSE(galaxy.ReadSpecialItemNames(many));
}

TEST(GalaxyModelTest, NearestSystemsAndStations)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(4);
    const float xs[] = {0.0f, 1000.0f, 1000.0f, 5000.0f};
    for (int id = 0; id < 4; ++id) {
        SystemSpec spec;
        spec.id = id;
        spec.x = xs[id];
        spec.y = 0.0f;
        // The one link in this galaxy leads from system 0 to system 3, and the searches below
        // depend on it.
        spec.links = id == 0 ? std::vector<int> {3} : std::vector<int> {};
        Decode(*galaxy.GetStarSystem(id), spec);
    }
    // Equal distances: the lower id wins.
    EXPECT_EQ(galaxy.FindNearestStarSystem(0, 0, 100000, 2, nullptr, false)->GetId(), 1);
    // System 3 is ruled out by its link, and 1 and 2 are both 1000 away, so the lower id decides
    // again.
    EXPECT_EQ(galaxy.FindNearestUnlinkedSystem(0)->GetId(), 1);
    EXPECT_EQ(galaxy.FindFarthestLinkedSystem(0)->GetId(), 3);
    EXPECT_EQ(galaxy.FindNearestWharfhold(0, 0, 0), nullptr);
    galaxy.GetStarSystem(2)->CreateWharfhold();
    EXPECT_EQ(galaxy.FindNearestWharfhold(0, 0, 0), galaxy.GetStarSystem(2)->GetWharfhold());
    galaxy.GetStarSystem(3)->CreateWharfhold();
    // The station in system 3 wins although that system lies at 5000 and system 2 at 1000. System
    // 0 links to 3 and not to 2, so the straight distance between systems isn't what decides here.
    EXPECT_EQ(galaxy.FindNearestWharfhold(0, 0, 0), galaxy.GetStarSystem(3)->GetWharfhold());
}

}  // namespace

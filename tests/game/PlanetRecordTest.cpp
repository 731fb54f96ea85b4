/*
 * Checks how a planet body takes its state from planet-list records and defence messages, and what
 * it answers before either arrives. Records are read from bytes and then applied to a body, or
 * handed to its constructor, and the two routes are compared with each other. Recording services
 * stand in for the session and the map, so a test can see what a body told them as well as what it
 * stored. Messages are also cut at each length, to show that a failed read leaves the body as it
 * was.
 */
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GPlanetSurface.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"
#include "game/galaxy/PlanetObjects.h"
#include "game/galaxy/PlanetRecord.h"
#include "net/PacketReader.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/WorldPrefixes.h"
#include "tests/game/WorldWriters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace WorldTest;

// Writes a defence message body: 35 bytes up to and including the object count, then 28 bytes for
// each object. The count is the last field before the objects, which the oversized-count check
// further down relies on. Column and id grow with the index, so the second object has column 6 and
// id 501 and cannot be mistaken for the first.
std::vector<uint8_t> DefenceBytes(int corporation, int defenceOwner, int owner, int objects)
{
    BuildPacket p(42, PacketForm::Plain);
    p.AddU32(3);
    p.AddU32(static_cast<uint32_t>(corporation));
    p.AddU32(static_cast<uint32_t>(defenceOwner));
    p.AddU32(static_cast<uint32_t>(owner));
    p.AddFloat(0.75f);
    p.AddU32(11);
    p.AddU32(12);
    p.AddU8(6);
    p.AddU8(4);
    p.AddU8(1);
    p.AddU32(static_cast<uint32_t>(objects));
    for (int i = 0; i < objects; ++i) {
        p.AddU8(static_cast<uint8_t>(5 + i));
        p.AddU8(7);
        p.AddU8(2);
        p.AddU8(3);
        p.AddU32(static_cast<uint32_t>(500 + i));
        p.AddU32(9);
        p.AddU32(4);
        p.AddU32(2);
        p.AddU32(61);
        p.AddU32(62);
    }
    return BodyBytes(p);
}

TEST(PlanetRecordTest, SizesClampAndOwnerKindsApply)
{
    ClientPlanet planet(nullptr, 1, -1);
    struct Case {
        float size;
        float stored;
    };
    // Sizes are held to the range 0.0001 to 1: zero is raised to the lower end, 2.5 is cut to 1,
    // and 0.3 passes through untouched.
    for (Case c : {Case {0.0f, 0.0001f}, Case {2.5f, 1.0f}, Case {0.3f, 0.3f}}) {
        planet.SetSize(c.size, false);
        EXPECT_EQ(planet.GetSize(), c.stored);
    }
    BodySpec owned;
    owned.ownerKind = 2;
    owned.owner = 8;
    owned.corporation = 3;
    BodySpec unchanged = owned;
    unchanged.ownerKind = 0;
    BodySpec cleared = owned;
    cleared.ownerKind = 1;
    struct Step {
        BodySpec body;
        int owner;
        int corporation;
    };
    // One planet takes all three bodies, so the order matters: kind 2 stores owner 8 and
    // corporation 3, kind 0 must then keep them, and kind 1 must clear them to 0. The specs differ
    // in nothing but the kind, so the kind alone accounts for each result.
    for (const Step& step : {Step {owned, 8, 3}, Step {unchanged, 8, 3}, Step {cleared, 0, 0}}) {
        BuildPacket p(14, PacketForm::Plain);
        WriteBody(p, step.body);
        const auto bytes = BodyBytes(p);
        PacketReader reader = ReaderOver(bytes);
        ASSERT_TRUE(planet.ReadFromPacket(reader));
        EXPECT_EQ(planet.GetOwner(), step.owner);
        EXPECT_EQ(planet.GetOwnerCorporation(), step.corporation);
        EXPECT_EQ(planet.GetPlanetType(), 4);
        EXPECT_EQ(planet.GetObjectId(), 900);
    }
    BuildPacket p(14, PacketForm::Plain);
    WriteBody(p, owned);
    // Owner 0 and type 9 are what a new body holds, so a cut message that stored its type 4 or
    // owner 8 before failing would show here.
    ForEachPrefix(BodyBytes(p), [&](PacketReader& reader, size_t) {
        ClientPlanet fresh(nullptr, 0, -1);
        EXPECT_FALSE(fresh.ReadFromPacket(reader));
        EXPECT_EQ(fresh.GetOwner(), 0);
        EXPECT_EQ(fresh.GetPlanetType(), 9);
    });
}

// A whole record is taken in one checked step; it must give exactly what the reads
// field by field give, for every owner kind, cut at every length (a cut record goes
// field by field) and with bytes after it, over a record that already held values.
TEST(PlanetRecordTest, WholeRecordsReadAsFieldByField)
{
    // These starting values differ from the ones the message sets, so a field that one route
    // writes and the other leaves alone makes the two results differ.
    auto held = [] {
        PlanetRecord record;
        record.planetType = 3;
        record.look = 8;
        record.size = 0.75f;
        record.x = -1.0f;
        record.y = 2.0f;
        record.surfaceValue = 77;
        record.orbitsPlanet = true;
        record.objectId = 12;
        record.ownerKind = 9;
        record.owner = 31;
        record.corporation = 32;
        return record;
    };
    // Flattens a record into one list so that a single comparison covers every field and a
    // mismatch prints them all. A double holds each 32-bit integer and float exactly, so nothing
    // is lost to rounding.
    auto fields = [](const PlanetRecord& r) {
        return std::vector<double> {double(r.noData), double(r.planetType), double(r.look), r.size, r.x, r.y,
                                    double(r.surfaceValue), double(r.orbitsPlanet), double(r.objectId),
                                    double(r.ownerKind), double(r.owner), double(r.corporation)};
    };
    for (int kind : {0, 1, 2, 3}) {
        BodySpec body;
        body.ownerKind = kind;
        body.owner = -7;
        body.corporation = 0x12345678;
        body.orbitsPlanet = true;
        body.size = 1.5e-3f;
        BuildPacket p(14, PacketForm::Plain);
        WriteBody(p, body);
        // One byte beyond the record: the longest length below includes it, and the equal reader
        // positions then show that the whole-record read stops where the field reads do.
        p.AddU8(0xEE);
        const std::vector<uint8_t> whole = BodyBytes(p);
        // The bound is inclusive. At one less than the full size the record is complete with
        // nothing after it, and at the full size the extra byte follows.
        for (size_t length = 0; length <= whole.size(); ++length) {
            const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            PlanetRecord taken = held();
            PacketReader reader = ReaderOver(bytes);
            const bool read = taken.Read(reader);

            PlanetRecord plain = held();
            PacketReader plainReader = ReaderOver(bytes);
            // ReadFieldByField starts after the leading flag, so the flag is read by hand here. A
            // nonzero flag means that no fields follow, and the read then succeeds as long as the
            // flag byte itself was there.
            uint8_t flag = 1;
            plainReader.ReadU8(flag);
            plain.noData = flag != 0;
            const bool plainRead = plain.noData ? !plainReader.Failed() : plain.ReadFieldByField(plainReader);

            const std::string where = "owner kind " + std::to_string(kind) + ", length " + std::to_string(length);
            EXPECT_EQ(read, plainRead) << where;
            EXPECT_EQ(fields(taken), fields(plain)) << where;
            // Positions must agree after a failure as well, so both routes have to stop at the
            // same byte of a cut record.
            EXPECT_EQ(reader.Position(), plainReader.Position()) << where;
            EXPECT_EQ(reader.Failed(), plainReader.Failed()) << where;
        }
    }
}

// A body made with its first record must end as Apply leaves a body just made, for
// records equal to a new body's values, sizes clamped, every owner kind and none. It
// tells neither the session nor the map (its planet list does, once for every body it
// makes), where Apply may tell both.
TEST(PlanetRecordTest, ABodyMadeWithItsFirstRecordEndsAsApplyLeavesIt)
{
    RecordingPlanetObjects objects;
    Brisk::ScopedService<PlanetObjects> objectsService(objects);
    RecordingMap map;
    Brisk::ScopedService<GalaxyMapView> mapService(map);
    ClientGalaxy galaxy;
    ASSERT_TRUE(galaxy.CreateStarSystems(1));
    ClientStarSystem* system = galaxy.GetStarSystem(0);

    // Takes the values that vary between cases as arguments. Surface value, object id and the
    // orbit flag are the same in every record built here.
    auto record = [](int type, int look, float size, float x, float y, int kind, int owner, int corporation) {
        PlanetRecord r;
        r.noData = false;
        r.planetType = static_cast<uint8_t>(type);
        r.look = static_cast<uint8_t>(look);
        r.size = size;
        r.x = x;
        r.y = y;
        r.surfaceValue = 321;
        r.orbitsPlanet = true;
        r.objectId = 77;
        r.ownerKind = static_cast<uint8_t>(kind);
        r.owner = owner;
        r.corporation = corporation;
        return r;
    };
    PlanetRecord empty;
    // The first row is the baseline, and later rows change the owner kind, owner, corporation,
    // type, look, size or position, so that a constructor skipping a value it takes for the
    // default is caught. Sizes 0.0 and 2.5 lie outside the accepted range and must be clamped
    // alike on both routes.
    std::vector<PlanetRecord> cases = {
        record(9, 9, 0.25f, 0.0f, 0.0f, 0, 0, 0),   record(9, 9, 0.25f, 0.0f, 0.0f, 1, 0, 0),
        record(9, 9, 0.25f, 0.0f, 0.0f, 2, 0, 0),   record(9, 9, 0.25f, 0.0f, 0.0f, 2, 8, 0),
        record(9, 9, 0.25f, 0.0f, 0.0f, 2, 0, 3),   record(4, 9, 0.25f, 0.0f, 0.0f, 2, 8, 3),
        record(9, 2, 0.25f, 0.0f, 0.0f, 3, 8, 3),   record(9, 9, 0.0f, 0.0f, 0.0f, 1, 0, 0),
        record(9, 9, 2.5f, 0.0f, 0.0f, 1, 0, 0),    record(9, 9, 0.25f, 0.0f, -4.0f, 1, 0, 0),
        record(9, 9, 0.25f, 10.0f, 0.0f, 0, 0, 0),  empty,
    };
    auto state = [](const ClientPlanet& body) {
        return std::vector<double> {double(body.GetPlanetType()), double(body.GetLook()), body.GetSize(),
                                    body.GetX(), body.GetY(), double(body.GetSurfaceValue()),
                                    double(body.OrbitsPlanet()), double(body.GetObjectId()),
                                    double(body.GetOwner()), double(body.GetOwnerCorporation())};
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        ClientPlanet applied(system, 1, -1);
        objects.bodyRefreshes.clear();
        map.dirty = 0;
        applied.Apply(cases[i]);
        // Copied before the recorder is cleared for the second body; the locations are checked at
        // the end of the round.
        const std::vector<int> appliedRefreshes = objects.bodyRefreshes;

        // Cleared again so that what Apply reported is not counted against the constructor, which
        // must report nothing.
        objects.bodyRefreshes.clear();
        map.dirty = 0;
        // The aim level is passed in here, while the three-argument constructor is given none; the
        // comparison below shows that both bodies end with the same one.
        ClientPlanet first(system, 1, -1, ClientPlanet::CurrentCannonAimLevel(), cases[i]);
        EXPECT_EQ(state(first), state(applied)) << "case " << i;
        EXPECT_EQ(first.GetCannonAimLevel(), applied.GetCannonAimLevel()) << "case " << i;
        EXPECT_EQ(first.GetIndexPair(), applied.GetIndexPair()) << "case " << i;
        EXPECT_TRUE(objects.bodyRefreshes.empty()) << "case " << i;
        EXPECT_EQ(map.dirty, 0) << "case " << i;
        // What Apply told concerns this body only, and a made body has no object yet.
        for (int location : appliedRefreshes)
            EXPECT_EQ(location, applied.GetLocationKey()) << "case " << i;
    }
}

// A body answers the defaults of what a planet list never sets until something sets
// it, and keeps each value once set.
TEST(PlanetRecordTest, StateAPlanetListNeverSetsStartsAtItsDefaults)
{
    ClientPlanet planet(nullptr, 0, -1);
    EXPECT_EQ(planet.GetDefenceOwner(), 0);
    EXPECT_EQ(planet.GetDefenceStatus(), 0);
    EXPECT_EQ(planet.GetDefenceStrength(), 0.0f);
    EXPECT_EQ(planet.GetCannonValueA(), 0);
    EXPECT_EQ(planet.GetCannonValueB(), 0);
    // The two cannon levels start at 7 and 5, not zero, so clearing the body's memory would not
    // give the right defaults.
    EXPECT_EQ(planet.GetCannonLeadLevel(), 7);
    EXPECT_EQ(planet.GetCannonAimLevel(), 5);
    EXPECT_EQ(planet.GetSurfaceFlag(), 0);
    EXPECT_FALSE(planet.IsProtected());
    EXPECT_FALSE(planet.IsBiodomeDestroyed());
    EXPECT_EQ(planet.GetColony(), nullptr);
    EXPECT_FALSE(planet.HasSurface());
    int column = 0, row = 0;
    EXPECT_FALSE(planet.GetLandingTile(column, row));

    planet.SetProtected(true);
    planet.SetBiodomeDestroyed(true);
    planet.SetDefenceStrength(0.25f);
    // Storing a landing tile also gives the planet its surface, which is why HasSurface turns true
    // below without any map being loaded.
    planet.SetLandingTile(3, 4);
    EXPECT_TRUE(planet.IsProtected());
    EXPECT_TRUE(planet.IsBiodomeDestroyed());
    EXPECT_EQ(planet.GetDefenceStrength(), 0.25f);
    EXPECT_TRUE(planet.HasSurface());
    ASSERT_TRUE(planet.GetLandingTile(column, row));
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(planet.GetCannonLeadLevel(), 7);
    planet.SetProtected(false);
    EXPECT_FALSE(planet.IsProtected());
}

TEST(PlanetRecordTest, OwnershipStatusAndHostility)
{
    ClientPlanet planet(nullptr, 0, -1);
    // Without a client object nothing is the player's, and every planet is hostile.
    EXPECT_EQ(planet.GetOwnershipStatus(), 0);
    // With no PlayerStanding service the status is 0, the same answer as for a stranger's planet.
    EXPECT_TRUE(planet.IsHostile());

    FixedStanding player;  // character 42, corporation 5, allied with 9
    Brisk::ScopedService<PlayerStanding> service(player);
    struct Case {
        int owner;
        int corporation;
        bool domeDestroyed;
        int status;
        bool hostile;
    };
    // The player's own planet gives 16 without a corporation and 8 with the player's; another
    // owner gives 4 in the player's corporation and 2 in an allied one. A destroyed biodome turns
    // 8 or 2 into 1. Status 0 goes with hostile in these cases, the unowned planet included.
    const Case cases[] = {
        {42, 0, false, 16, false}, {42, 5, false, 8, false}, {42, 5, true, 1, false}, {7, 5, false, 4, false},
        {7, 9, false, 2, false},   {7, 9, true, 1, false},   {7, 3, false, 0, true},  {0, 0, false, 0, true},
    };
    // The planet is reused, so each round sets all three inputs; one left out would carry over
    // from the case before.
    for (const Case& c : cases) {
        planet.SetOwner(c.owner);
        planet.SetOwnerCorporation(c.corporation);
        planet.SetBiodomeDestroyed(c.domeDestroyed);
        EXPECT_EQ(planet.GetOwnershipStatus(), c.status) << c.owner << "/" << c.corporation;
        EXPECT_EQ(planet.IsHostile(), c.hostile) << c.owner << "/" << c.corporation;
    }
}

TEST(PlanetRecordTest, DefencesReachTheSessionAtThePlayersPlanet)
{
    RecordingPlace place;
    RecordingPlanetObjects objects;
    Brisk::ScopedService<ShownPlace> placeService(place);
    Brisk::ScopedService<PlanetObjects> service(objects);
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(4);
    ClientPlanet planet(galaxy.GetStarSystem(3), 2, 1);
    // The shown place must be this planet before the message is read, since the session hears of
    // defences at the planet the player is at.
    place.location = planet.GetLocationKey();
    EXPECT_EQ(place.location, MakeLocation(3, 2, 1, -1, false));

    const auto bytes = DefenceBytes(5, 17, 42, 2);
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(planet.ReadDefensesFromPacket(reader));
    EXPECT_EQ(planet.GetOwnerCorporation(), 5);
    EXPECT_EQ(planet.GetDefenceOwner(), 17);
    EXPECT_EQ(planet.GetOwner(), 42);
    EXPECT_EQ(planet.GetDefenceStrength(), 0.75f);
    EXPECT_EQ(planet.GetCannonAimLevel(), 4);
    EXPECT_EQ(objects.defenceOwners, (std::vector<std::pair<int, int>> {{5, 17}}));
    ASSERT_EQ(objects.placed.size(), 2u);
    EXPECT_EQ(objects.placed[1].column, 6);
    EXPECT_EQ(objects.placed[1].id, 501);
    EXPECT_EQ(objects.placed[1].ids, (std::vector<uint32_t> {61, 62}));
    EXPECT_EQ(objects.placed[1].location, planet.GetLocationKey());

    // The same hands again tell the session nothing new.
    PacketReader again = ReaderOver(bytes);
    ASSERT_TRUE(planet.ReadDefensesFromPacket(again));
    EXPECT_EQ(objects.defenceOwners.size(), 1u);

    // Truncated records, and an object count beyond the bytes, change nothing.
    ForEachPrefix(bytes, [&](PacketReader& prefix, size_t) {
        // A new body for each cut, because the planet above already holds owner 42 and would hide
        // a partial store. The owner ends at byte 16, so longer cuts contain it in full and must
        // still not store it.
        ClientPlanet fresh(nullptr, 0, -1);
        EXPECT_FALSE(fresh.ReadDefensesFromPacket(prefix));
        EXPECT_EQ(fresh.GetOwner(), 0);
    });
    auto huge = DefenceBytes(1, 2, 3, 0);
    // The count is the last four bytes, so changing one of its middle bytes claims at least 4096
    // objects with no bytes behind them. The read must fail before storing owner 3, leaving 42 in
    // place.
    huge[huge.size() - 2] = 0x10;
    PacketReader hugeReader = ReaderOver(huge);
    EXPECT_FALSE(planet.ReadDefensesFromPacket(hugeReader));
    EXPECT_EQ(planet.GetOwner(), 42);
}

TEST(PlanetRecordTest, SurfacesAreMadeWhenFirstNeeded)
{
    ClientPlanet planet(nullptr, 0, -1);
    EXPECT_FALSE(planet.HasSurface());
    // Tiles run from 0 to 63, so column 64 is refused, and a refused tile must not create a
    // surface either.
    planet.SetLandingTile(64, 1);
    EXPECT_FALSE(planet.HasSurface());
    planet.SetLandingTile(63, 1);
    // Asked before GetSurface is called, so the surface is seen to come from storing the tile.
    ASSERT_TRUE(planet.HasSurface());
    EXPECT_EQ(planet.GetSurface().GetLandingTile(), (GPlanetSurface::Tile {63, 1}));
}

}  // namespace

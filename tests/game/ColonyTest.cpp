/*
 * Runs colony data along its whole client path: test writers build packets, a reader decodes them
 * into colonies, and the registry, the table export and the status texts present the result.
 * Malformed input is tried as well, to show that a failed read leaves the earlier colony values in
 * place. Some code under test looks up shared services or the global galaxy, so a test installs
 * its fake before the call that needs it. Scoped services are declared after the fakes they expose
 * and are therefore released first.
 */
#include "engine/core/TableFile.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/colony/ColonyDetailRequests.h"
#include "game/colony/ColonyStatusTexts.h"
#include "game/colony/HoldingsExport.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "game/tables/GameTables.h"
#include "tests/game/ColonyWriters.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/WorldPrefixes.h"
#include "tests/game/WorldWriters.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace {

using namespace WorldTest;

std::vector<uint8_t> ColonyBytes(const ColonySpec& spec)
{
    BuildPacket p(15, PacketForm::Plain);
    WriteColonyRecord(p, spec);
    return BodyBytes(p);
}

// Success needs both conditions: leftover bytes mean that writer and reader disagree on the layout
// even though every read worked.
bool Decode(ClientColony& colony, const ColonySpec& spec)
{
    const auto bytes = ColonyBytes(spec);
    PacketReader reader = ReaderOver(bytes);
    return colony.ReadFromPacket(reader) && reader.Remaining() == 0;
}

// Stands in for the service that asks the server for details and keeps the locations in call
// order, so a test can check exactly what was requested.
class RecordingRequests : public ColonyDetailRequests {
public:
    std::vector<int> locations;
    void RequestColonyDetails(int location) override { locations.push_back(location); }
};

TEST(ColonyTest, FullRecordFillsTheColony)
{
    ClientColony colony;
    ColonySpec spec;
    ASSERT_TRUE(Decode(colony, spec));
    const ColonyData& d = colony.Data();
    EXPECT_EQ(d.population, 1200);
    EXPECT_EQ(d.constructionShare, 30);
    EXPECT_EQ(d.harvestShare, 25);
    EXPECT_EQ(d.government, 3);
    EXPECT_EQ(colony.GetItemStock(1), 12);
    EXPECT_EQ(colony.GetItemStock(9), 3);
    // Code 0 and codes outside the price table are skipped.
    EXPECT_EQ(colony.GetItemStock(0), 0);
    EXPECT_EQ(d.buildQueue, (std::vector<uint8_t> {3, 7}));
    EXPECT_EQ(colony.GetStockEntry(8), 90);
    EXPECT_TRUE(colony.HasWeaponFactory());
    EXPECT_TRUE(colony.HasRefinery());
    EXPECT_EQ(colony.GetFounderName(), "Halvorsen");
    EXPECT_EQ(colony.GetName(), "New Haven");
    EXPECT_EQ(d.solarLevel2, 4);
    EXPECT_EQ(d.cargoValue, 11);
    EXPECT_TRUE(d.detailsReceived);

    // Truncated records and an item count beyond the bytes change nothing.
    ColonySpec other = spec;
    // The population differs from the decoded 1200, so a cut-off record that was applied halfway
    // would show.
    other.population = 5;
    ForEachPrefix(ColonyBytes(other), [&](PacketReader& reader, size_t) {
        EXPECT_FALSE(colony.ReadFromPacket(reader));
        EXPECT_EQ(colony.Data().population, 1200);
        EXPECT_EQ(colony.GetItemStock(1), 12);
    });
    // Three real items follow the count, so the inflated count below is the part that cannot be
    // satisfied.
    other.items.assign(3, {1, 1});
    auto huge = ColonyBytes(other);
    // The item count sits after 15 fields, the discoveries and the environment.
    const size_t countAt = 4 * 8 + 4 * 5 + 4 + 1 + 4 + 4 + 1 + 4 * 16 + 4;
    // Raising the third byte makes the count claim thousands of items. The read has to fail before
    // it changes the colony or trusts the number for storage.
    huge[countAt + 2] = 0x10;
    PacketReader reader = ReaderOver(huge);
    EXPECT_FALSE(colony.ReadFromPacket(reader));
    EXPECT_EQ(colony.Data().population, 1200);

    // The detail block alone reports whether the buildings changed.
    BuildPacket details(15, PacketForm::Plain);
    // 0x10 is bit 4 alone. The first record had the refinery, bit 0, so the mask differs and the
    // change is reported; building 4 is the second step of the chain 3, 4, 5, hence biodome level
    // 2 below.
    spec.buildings = 0x10;
    WriteColonyDetails(details, spec);
    const auto detailBytes = BodyBytes(details);
    PacketReader detailReader = ReaderOver(detailBytes);
    bool changed = false;
    ASSERT_TRUE(colony.ReadDetails(detailReader, &changed));
    EXPECT_TRUE(changed);
    EXPECT_EQ(colony.GetBiodomeLevel(), 2);
}

TEST(ColonyTest, NamesTitlesAndLocation)
{
    ClientGalaxy& galaxy = ResetClientGalaxy();
    // Three systems are created so that id 2 exists before its record is read into it.
    galaxy.CreateStarSystems(3);
    BuildPacket system(12, PacketForm::Plain);
    SystemSpec spec;
    spec.id = 2;
    spec.x = 12345.0f;
    WriteSystemRecord(system, spec);
    const auto bytes = BodyBytes(system);
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(galaxy.GetStarSystem(2)->ReadFromPacket(reader));

    ClientColony colony;
    // System 2, planet index 1. The index counts from zero, so the fallback name built from the
    // system and the planet is "Vega II".
    colony.SetLocationKey(MakeLocation(2, 1, -1, -1, false));
    EXPECT_EQ(colony.GetName(), "Vega II");
    EXPECT_EQ(colony.GetStarSystemId(), 2);
    // With true the coordinate is scaled down by 100 and cut: 12345 becomes 123.
    EXPECT_EQ(colony.GetGalaxyX(true), 123);
    EXPECT_EQ(colony.GetPlanetType(), 4);

    struct Case {
        const char* founder;
        int corporation;
        const char* title;
    };
    // Eight and nine letters straddle the length limit: a longer founder name drops the word
    // "Colony" from the title. A corporation id other than 0 turns Personal into Corporate.
    for (Case c : {Case {"Eightchr", 0, "Eightchr's Personal Colony"}, Case {"Ninechars", 0, "Ninechars's Personal"},
                   Case {"Ann", 3, "Ann's Corporate Colony"}}) {
        HoldingsSummary summary;
        summary.founderName = c.founder;
        summary.corporationId = c.corporation;
        summary.name = "Unnamed Colony";
        summary.locationName = "Vega II";
        colony.ReadHoldingsRecord(summary);
        EXPECT_EQ(colony.GetTitle(), c.title);
        // The summary's name shows only when the server says the colony has one.
        EXPECT_EQ(colony.GetName(), "Vega II");
    }
    // The galaxy is global, so it is torn down here to keep its systems out of later tests.
    DestroyClientGalaxy();
}

TEST(ColonyTest, HoldingsSummaryRowsAreReadWhole)
{
    // The fields carry no tags, so the order and width of these calls are the format itself;
    // moving one shifts the meaning of those after it.
    BuildPacket p(47, PacketForm::Plain);
    p.AddU32(0x00010003);
    p.AddU8(6);
    p.AddString("Haven");
    // The population arrives as a float and is stored whole, so 150.9 becomes 150 below.
    p.AddFloat(150.9f);
    p.AddFloat(5000.0f);
    p.AddU32(1700000000);
    p.AddBool(true);
    p.AddU32(0);
    p.AddString("Ann");
    p.AddU32(900);
    p.AddFloat(1.01f);
    p.AddFloat(80.0f);
    p.AddU32(2);
    p.AddU32(42);
    p.AddBool(true);
    p.AddString("Vega II");
    const auto bytes = BodyBytes(p);
    HoldingsSummary summary;
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(summary.Read(reader));
    ClientColony colony;
    colony.ReadHoldingsRecord(summary);
    EXPECT_EQ(colony.Data().population, 150);
    EXPECT_EQ(colony.GetPlanetType(), 6);
    EXPECT_TRUE(colony.HasBuilding(2));
    EXPECT_TRUE(colony.Data().abandoned);
    EXPECT_EQ(colony.GetLocationName(), "Vega II");
    // A row cut at any byte must be refused. Each attempt starts with a fresh summary, so nothing
    // from an earlier prefix can help it.
    ForEachPrefix(bytes, [](PacketReader& prefix, size_t) {
        HoldingsSummary partial;
        EXPECT_FALSE(partial.Read(prefix));
    });
}

TEST(ColonyTest, RegistryCountsAndCompletion)
{
    ClientColonyManager registry;
    // Expecting zero colonies counts as complete at once, unlike the -1 after Clear, which means
    // that the count is not known yet.
    registry.SetExpectedCount(0);
    EXPECT_TRUE(registry.AllRecordsPresent());
    EXPECT_TRUE(registry.AllReceived());

    registry.Clear();
    EXPECT_EQ(registry.GetExpectedCount(), -1);
    registry.SetExpectedCount(2);
    ClientColony& first = registry.FindOrCreate(100, true);
    EXPECT_FALSE(first.IsRegistered());
    const int64_t changed = registry.GetLastChange();
    // A repeated lookup returns the same object and leaves the change mark alone, because nothing
    // was created.
    EXPECT_EQ(&registry.FindOrCreate(100, true), &first);
    EXPECT_EQ(registry.GetLastChange(), changed);
    EXPECT_EQ(registry.GetRecordCount(), 1);
    // A record can exist without having been received: two records satisfy AllRecordsPresent, but
    // AllReceived waits until the same key comes with true.
    registry.FindOrCreate(200, false);
    EXPECT_TRUE(registry.AllRecordsPresent());
    EXPECT_FALSE(registry.AllReceived());
    registry.FindOrCreate(200, true);
    EXPECT_TRUE(registry.AllReceived());

    // Removal also takes back the received mark, so the received count falls from 2 to 1.
    registry.Remove(100);
    EXPECT_EQ(registry.Find(100), nullptr);
    EXPECT_FALSE(registry.WasReceived(100));
    EXPECT_EQ(registry.GetReceivedCount(), 1);
    registry.Clear();
    EXPECT_FALSE(registry.WasReceived(200));
    EXPECT_EQ(registry.Find(200), nullptr);
}

TEST(ColonyTest, PersonalAndCorporateCounts)
{
    FixedStanding player;
    player.credits = 2000000;
    // The standing must be installed before the counts run, since they depend on the player's
    // data.
    Brisk::ScopedService<PlayerStanding> service(player);
    ClientColonyManager registry;
    auto add = [&](int key, int corporation, int owner, float pollution) {
        HoldingsSummary summary;
        summary.corporationId = corporation;
        summary.ownerId = owner;
        summary.pollution = pollution;
        summary.buildingFlag = true;
        registry.FindOrCreate(key, false).ReadHoldingsRecord(summary);
    };
    // With true the counts keep only large holdings. 30000 is above and 100 below the 20000 limit
    // pinned in the IsLargeHolding test, so key 2 drops out. Key 4 has another owner and is no
    // owned corporate colony.
    add(1, 0, 42, 30000.0f);
    add(2, 0, 42, 100.0f);
    add(3, 5, 42, 30000.0f);
    add(4, 5, 7, 30000.0f);
    EXPECT_EQ(registry.CountPersonalColonies(false), 2);
    EXPECT_EQ(registry.CountPersonalColonies(true), 1);
    EXPECT_EQ(registry.CountOwnedCorporateColonies(false), 1);
    EXPECT_EQ(registry.CountOwnedCorporateColonies(true), 1);
}

TEST(ColonyTest, ExportHeaderAndRows)
{
    std::vector<std::string> header;
    HoldingsExport::AppendHeader(header);
    // Header and row must both have 49 cells, as columns are matched by position alone; adding one
    // means changing both sides and the indexes here.
    ASSERT_EQ(header.size(), 49u);
    EXPECT_EQ(header[0], "PlanetType");
    EXPECT_EQ(header[27], "BuildMinutes");
    EXPECT_EQ(header[28], "Ore");
    EXPECT_EQ(header[35], "Spi");
    EXPECT_EQ(header[36], "WeapFactory");
    EXPECT_EQ(header[44], "Solar shots");
    EXPECT_EQ(header[48], "Environment");

    NumberedPlanetTypes typeNames;
    // The fake names must be in place before AppendRow, which takes the text of column 0 from
    // them.
    Brisk::ScopedService<PlanetTypeNames> typeNamesService(typeNames);
    ClientColony colony;
    ColonySpec spec;
    // Levels 1 and 3 sum to the 4 in column 46, and their abbreviations are joined in column 47.
    spec.discoveries[4] = 1;
    spec.discoveries[9] = 3;
    ASSERT_TRUE(Decode(colony, spec));
    std::vector<std::string> row;
    ASSERT_TRUE(HoldingsExport::AppendRow(colony, row, 6));
    ASSERT_EQ(row.size(), 49u);
    EXPECT_EQ(row[0], "Type4/1");
    EXPECT_EQ(row[1], "6");
    EXPECT_EQ(row[2], "New Haven");
    EXPECT_EQ(row[7], "Halvorsen");
    EXPECT_EQ(row[8], "Yes");
    EXPECT_EQ(row[9], "--");
    EXPECT_EQ(row[11], "1200.000000");
    EXPECT_EQ(row[15], GovernmentName(3));
    EXPECT_EQ(row[18], "15");
    EXPECT_EQ(row[22], "30");
    EXPECT_EQ(row[28], "10");
    EXPECT_EQ(row[36], "Yes");
    EXPECT_EQ(row[37], "12");
    EXPECT_EQ(row[46], "4");
    EXPECT_EQ(row[47], DiscoveryAbbreviation(4, 1) + ", " + DiscoveryAbbreviation(9, 3));
    EXPECT_EQ(row[48], "1");
    // The table writer quotes what needs quoting and defuses formula-like cells.
    EXPECT_EQ(Brisk::ExportCell(row[47], ","), "\"" + row[47] + "\"");
    EXPECT_EQ(Brisk::ExportCell("=SUM(A1)", ","), "'=SUM(A1)");

    // Discovery levels come from the server unchecked: their sum saturates.
    ClientColony lavish;
    ColonySpec lavishSpec;
    lavishSpec.discoveries[0] = 2000000000;
    lavishSpec.discoveries[1] = 2000000000;
    ASSERT_TRUE(Decode(lavish, lavishSpec));
    // AppendRow adds to the end, so without this the old cells would stay in front and column 46
    // would still show 4.
    row.clear();
    ASSERT_TRUE(HoldingsExport::AppendRow(lavish, row, 6));
    // 2000000000 twice is 4000000000, which overflows an int; the sum stops at its maximum.
    EXPECT_EQ(row[46], "2147483647");

    // A corporate colony whose details never came: its detail columns stay empty,
    // and the details are asked for.
    RecordingRequests requests;
    Brisk::ScopedService<ColonyDetailRequests> requestService(requests);
    ClientColony summaryOnly;
    summaryOnly.SetLocationKey(0x00010003);
    HoldingsSummary summary;
    summary.corporationId = 8;
    summary.founderName = "Ann";
    summary.treasury = 777;
    summaryOnly.ReadHoldingsRecord(summary);
    row.clear();
    // False means that details are missing, yet the row still has its full width. Values known
    // from the summary, such as the treasury of 777, are filled in.
    EXPECT_FALSE(HoldingsExport::AppendRow(summaryOnly, row, 2));
    ASSERT_EQ(row.size(), 49u);
    EXPECT_EQ(row[8], "No");
    EXPECT_EQ(row[9], "");
    EXPECT_EQ(row[16], "777");
    EXPECT_EQ(row[22], "");
    EXPECT_EQ(row[28], "");
    EXPECT_EQ(requests.locations, (std::vector<int> {0x00010003}));
}

TEST(ColonyTest, ExportWorkerNeverTouchesTheRegistry)
{
    // Rows are taken on this thread; the worker gets plain text and writes the file
    // while the registry is cleared and refilled here.
    KvTest::TempDir folder;
    ClientColonyManager registry;
    for (int key = 0; key < 50; ++key) {
        HoldingsSummary summary;
        summary.founderName = "F" + std::to_string(key);
        registry.FindOrCreate(key, true).ReadHoldingsRecord(summary);
    }
    // Starts with one row for the header; the 50 colonies follow it.
    Brisk::TableRows rows(1);
    HoldingsExport::AppendHeader(rows[0]);
    RecordingRequests requests;
    Brisk::ScopedService<ColonyDetailRequests> requestService(requests);
    registry.ForEach([&](const ClientColony& colony) {
        rows.emplace_back();
        HoldingsExport::AppendRow(colony, rows.back(), 1);
    });
    const std::string path = folder / "holdings.csv";
    // The rows are moved and the path is copied into the worker, so it shares no data with the
    // registry that is changed below.
    std::thread worker([rows = std::move(rows), path] { Brisk::WriteTable(path, rows, ",", "\n", Brisk::kOverwrite); });
    for (int round = 0; round < 20; ++round) {
        registry.Clear();
        for (int key = 0; key < 50; ++key)
            registry.FindOrCreate(key, true);
    }
    // The file may be read only after the join, when the worker has finished writing.
    worker.join();
    const std::string text = KvTest::ReadFile(path);
    // One line break per row: the header plus 50 colonies.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 51);
    EXPECT_NE(text.find("F49"), std::string::npos);
}

TEST(ColonyTest, StatusTexts)
{
    ClientColony colony;
    ColonyData& d = colony.MutableData();
    struct PopulationCase {
        float growth;
        int population;
        const char* text;
    };
    // The change is population * (factor - 1): 100 * 0.005 = 0.50. These cases show two decimals
    // below 1, one for 3.0 and none for 25.
    for (PopulationCase c : {PopulationCase {1.0f, 400, "(not changing)"}, PopulationCase {1.005f, 100, "(growing 0.50 per hour)"},
                             PopulationCase {1.25f, 100, "(growing 25 per hour)"},
                             PopulationCase {0.97f, 100, "(shrinking 3.0 per hour)"}}) {
        d.growthFactor = c.growth;
        d.population = c.population;
        EXPECT_EQ(ColonyStatusTexts(colony).GetPopulationChangeText(), c.text);
    }
    d.morale = 50.9f;
    d.moraleChange = 0.0f;
    EXPECT_EQ(ColonyStatusTexts(colony).GetMoraleChangeText(), "50 (not changing)");
    // The stored change covers a twelfth of an hour, so -0.5 * 12 = -6.0 per hour.
    d.moraleChange = -0.5f;
    EXPECT_EQ(ColonyStatusTexts(colony).GetMoraleChangeText(), "50 (falling 6.0/hr)");

    d.pollution = 190000.0f;
    // Minus 150 percent of the 200000 scale, spread over the 288 five-minute steps of a day. The
    // text multiplies it back and stops at -99.99%, while 190000 / 200000 gives the 95%.
    d.pollutionRate = -150.0f / 100.0f * 200000.0f / (12.0f * 24.0f);
    d.disasters = 2;
    EXPECT_EQ(ColonyStatusTexts(colony).GetPollutionText(),
              "Pollution:     ~{red}~95~{white}~% ~{gray}~(~{red}~2~{gray}~) (-99.99% / day)");

    d.buildings = 0;
    // An item is selected although the building bit is clear; the missing factory must win over
    // the item.
    d.factoryItem = 3;
    EXPECT_EQ(ColonyStatusTexts(colony).GetWeaponFactoryText(), "No weapons factory present.");
    // -1 means that nothing is under construction, so there is no time to show.
    d.currentBuild = -1;
    EXPECT_EQ(ColonyStatusTexts(colony).GetBuildTimeText(), "Time to Complete: --");
    EXPECT_EQ(ColonyStatusTexts(colony).GetProtectionText(), "Not under UN Protection");
    d.isProtected = true;
    d.treasury = 5000;
    // Without tax and population there is no income, so the text has to explain why the treasury
    // of 5000 earns nothing.
    d.taxRate = 0;
    d.population = 0;
    EXPECT_EQ(ColonyStatusTexts(colony).GetCreditsChangeText(), "(no interest while protected)");
    FixedStanding player;
    // Whether protection is timed belongs to the player, not the colony, so the service is needed
    // for this last text.
    player.timedProtection = false;
    Brisk::ScopedService<PlayerStanding> service(player);
    EXPECT_EQ(ColonyStatusTexts(colony).GetProtectionText(), "UN Protection: Yes, permanent");
}

}  // namespace

#include "screens/holdings/HoldingsWnd.h"

#include "engine/core/ExportFile.h"
#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/LocationId.h"
#include "hud/map/GalaxyWnd.h"
#include "hud/map/MarkedLocation.h"
#include "hud/map/SystemHoldingsFilter.h"
#include "tests/hud/GalaxyTestSystems.h"
#include "tests/ui/RecordingScreenSession.h"
#include "ui/ScreenHistoryEntry.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"
#include "protocol/messages/GalaxyMessages.h"
#include "tests/screens/holdings/OpenHoldingsScreen.h"
#include "screens/holdings/HoldingsColumns.h"
#include "screens/holdings/HoldingsListItem.h"
#include "screens/holdings/HoldingsListWnd.h"
#include "screens/holdings/HoldingsPictureWnd.h"
#include "screens/colony/ColonyImageCache.h"
#include "screens/colony/ColonyPicture.h"
#include "engine/gfx/ScreenLayout.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "tests/engine/SampleInstall.h"
#include "tests/game/ColonyWriters.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/DropDownListWnd.h"
#include "platform/input/VirtualKeys.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/ui/UiTestServices.h"
#include "ui/CurrentScreenSession.h"

#include <gtest/gtest.h>
#include <chrono>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace FileHoldingsWndTest {
namespace {

using namespace PortTest;

// The key the colony-details answer files a colony of a system and orbit slot under.
int32_t Key(int32_t system, int32_t slot)
{
    return MakeLocation(system, OrbitSlotPlanet(slot), OrbitSlotMoon(slot), -1, false);
}

struct Row {
    int32_t location;
    std::string name;
    float population;
    int32_t corporation;
    int32_t owner;
    int32_t hops;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The holdings screen in a real window under SDL's dummy driver, with the sample
// installation's border map, fed by the real colony-data handler from message bytes.
class HoldingsWndTest : public DefinedScreenFixture {
protected:
    HoldingsWndTest()
        : DefinedScreenFixture("data/interface/Defs/holdings.def", 0, DockedScreenSkins({{"BlueButtonLarge", 4, 8, 8}}))
    {
    }

    HoldingsWnd* Open(const std::string& galaxy = "", bool overwriteExport = false)
    {
        HoldingsListItem::SetOrder(HoldingsColumns::kPlanetName, false);
        return Attach(open_.Track(new HoldingsWnd(HoldingsWndSetup {.requests = channel_,
                                                                    .chat = chat_,
                                                                    .colonies = &registry_,
                                                                    .shownSystem = [this] { return place_.ShownStarSystemId(); },
                                                                    .galaxyName = galaxy,
                                                                    .overwriteExport = overwriteExport,
                                                                    .ownCharacterId = 7,
                                                                    .colonyImages = [this]() -> ColonyImageCache* { return imageCache_ ? &*imageCache_ : nullptr; },
                                                                    .sunlight = [this](float distance, float starSize, int starType)
                                                                        -> std::optional<float> { return sunlight_.SolarIntensity(distance, starSize, starType); },
                                                                    .keys = &keys_,
                                                                    .screenSession = &screenSession_})));
    }
    // Runs the export to its end and answers the file it wrote.
    std::string ExportAndRead(HoldingsWnd& wnd, const std::string& path)
    {
        wnd.RequestExport();
        wnd.ExportStep();
        EXPECT_TRUE(wnd.IsExportRunning());
        for (int wait = 0; wait < 500 && wnd.IsExportRunning(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            wnd.ExportStep();
        }
        return ReadFile(path);
    }
    void Deliver(const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        GalaxyMessages::HandleColonyData(reader);
    }
    void SendList(const std::vector<Row>& rows)
    {
        Deliver(Join({B({0}), U32(0), U32(static_cast<uint32_t>(rows.size())), B({0})}));
        Bytes body = B({1});
        for (const Row& row : rows) {
            const Bytes one = Join({B({1}), U32(static_cast<uint32_t>(row.location)), B({4}), Str(row.name), F32(row.population), F32(0.0f),
                                    U32(1000), B({0}), U32(static_cast<uint32_t>(row.corporation)), Str("Halvorsen"), U32(500), F32(1.0f),
                                    F32(60.0f), U32(static_cast<uint32_t>(row.hops)), U32(static_cast<uint32_t>(row.owner)), B({0}),
                                    Str("Place " + row.name)});
            body.insert(body.end(), one.begin(), one.end());
        }
        body.push_back(0);
        Deliver(body);
    }
    // A colony's whole record, as the answer to a detail request; an empty name: a
    // record that does not name its colony.
    void SendDetails(int32_t system, int32_t planet, const std::string& name)
    {
        WorldTest::ColonySpec spec;
        spec.customName = name;
        spec.hasCustomName = !name.empty();
        BuildPacket packet(47, PacketForm::Plain);
        packet.AddU8(3);
        packet.AddU32(static_cast<uint32_t>(system));
        packet.AddU32(static_cast<uint32_t>(planet));
        packet.AddU8(0);
        WorldTest::WriteColonyRecord(packet, spec);
        packet.Finish();
        Deliver(Bytes(packet.Data() + 4, packet.Data() + packet.Size()));
    }
    // Applies everything staged: a slice stops after about 10 ms, however many rows
    // it took.
    void Drain(HoldingsWnd& wnd)
    {
        while (wnd.GetStagedCount() > 0)
            wnd.ProcessQueue();
    }
    std::vector<std::string> Names(HoldingsWnd& wnd)
    {
        wnd.GetList()->Refresh();
        std::vector<std::string> names;
        for (int32_t i = 0; i < wnd.GetList()->GetRowCount(); ++i)
            names.push_back(dynamic_cast<HoldingsListItem*>(wnd.GetList()->GetItem(i))->GetRecord().colonyName);
        return names;
    }

    ClientColonyManager registry_;
    Brisk::ScopedService<ClientColonyManager> installedRegistry_ {registry_};
    WorldTest::RecordingPlace place_;
    WorldTest::FixedSunlight sunlight_;
    WorldTest::NumberedPlanetTypes typeNames_;
    Brisk::ScopedService<ShownPlace> installedPlace_ {place_};
    Brisk::ScopedService<SunlightLevels> installedSunlight_ {sunlight_};
    Brisk::ScopedService<PlanetTypeNames> installedTypeNames_ {typeNames_};
    ScreenTest::OpenHoldingsScreen open_;
    // What the client hands the screen beside: the colony pictures (none until a test
    // makes them), the keys held, and the screen session, which answers "none" until a
    // test points it at one.
    std::optional<ColonyImageCache> imageCache_;
    UiTest::HeldUiKeys keys_;
    ScreenSession* session_ = nullptr;
    CurrentScreenSession screenSession_ {[this] { return session_; }};
};

}  // namespace

TEST_F(HoldingsWndTest, TheListArrivesStagedAndSortsFiltersAndSelects)
{
    HoldingsWnd* wnd = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(wnd->GetTitle()->GetText(), "Holdings");
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(114, {B({0})}));

    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}, {Key(3, 2), "alpha", 900.0f, 5, 7, -3}, {Key(4, 1), "Gamma", 100.0f, 0, 9, 0}});
    EXPECT_EQ(wnd->GetCountText()->GetText(), "Total Colonies: 3");
    EXPECT_EQ(wnd->GetStagedCount(), 3u);
    Drain(*wnd);
    EXPECT_TRUE(wnd->IsListComplete());
    EXPECT_EQ(wnd->GetDetailText()->GetText(),
              "These are all the colonies we own, Captain. Select a listing to see more details in this pane.");

    wnd->SetSortColumn(HoldingsColumns::kColonyName);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"alpha", "Beta", "Gamma"}));
    // The row shows the sort column's value under the name.
    wnd->SetSortColumn(HoldingsColumns::kPopulation);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"alpha", "Beta", "Gamma"}));
    EXPECT_EQ(dynamic_cast<HoldingsListItem*>(wnd->GetList()->GetItem(0))->GetText(), "alpha\n~{green}~900");
    // The same column again reverses the order; another one starts in its normal order.
    wnd->SetSortColumn(HoldingsColumns::kPopulation);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Gamma", "Beta", "alpha"}));
    wnd->SetSortColumn(HoldingsColumns::kProximity);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Gamma", "Beta", "alpha"}));
    EXPECT_EQ(dynamic_cast<HoldingsListItem*>(wnd->GetList()->GetItem(2))->GetText(), "alpha\n~{green}~location unknown");

    // An update that moves a row's sort value refiles it.
    SendList({{Key(4, 1), "Gamma", 100.0f, 0, 9, 12}});
    Drain(*wnd);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Beta", "Gamma", "alpha"}));

    // Filters: the player's own (character 7), the personal ones, one system.
    wnd->SetFilter(HoldingsColumns::kOwnedOnly, -1);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Beta", "alpha"}));
    wnd->SetFilter(HoldingsColumns::kPersonalOnly, -1);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Beta", "Gamma"}));
    EXPECT_EQ(wnd->GetFilterList()->GetSelectedIndex(), HoldingsColumns::kPersonalOnly);
    wnd->SetFilter(HoldingsColumns::kSingleSystem, 4);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Gamma"}));
    wnd->SetFilter(HoldingsColumns::kNoFilter, -1);
    EXPECT_EQ(Names(*wnd).size(), 3u);

    // A selection asks for the colony's record; its details show when they come.
    channel_.frames.clear();
    wnd->OnSelectionChanged(HoldingsWnd::kListId, 0);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(114, {B({1}), U32(Key(3, 1))}));
    EXPECT_EQ(wnd->GetDetailText()->GetText(), "");
    SendDetails(3, 1, "Beta Prime");
    Drain(*wnd);
    // The record brings its own hop count (3) with it.
    const std::string details = wnd->GetDetailText()->GetText();
    EXPECT_EQ(details.rfind("Beta Prime\n3 hops away\n\n", 0), 0u) << details;
    EXPECT_NE(details.find("Owner:         Halvorsen\n"), std::string::npos) << details;

    // A removal takes the row and the colony away.
    Deliver(Join({B({5}), U32(1), U32(Key(3, 2))}));
    Drain(*wnd);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Beta Prime", "Gamma"}));
    EXPECT_EQ(registry_.Find(Key(3, 2)), nullptr);
}

TEST_F(HoldingsWndTest, AnEmptyListSaysSoAndCountsAsReceived)
{
    HoldingsWnd* wnd = Open();
    SendList({});
    EXPECT_EQ(wnd->GetCountText()->GetText(), "Total Colonies: 0");
    EXPECT_EQ(wnd->GetDetailText()->GetText(), "You do not own any colonies.");
    EXPECT_TRUE(wnd->IsReadyToExport());
}

TEST_F(HoldingsWndTest, TheExportWaitsForTheListThenWritesItWholeEvenAfterTheScreenCloses)
{
    HoldingsWnd* wnd = Open("Deep Six");
    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}, {Key(4, 1), "Gamma", 100.0f, 0, 7, 0}});
    wnd->OnSelectionChanged(InterfaceScreen::kActionMenuId, 0);
    EXPECT_EQ(chat_.lines, (std::vector<std::string> {"~{white}~Exporting Holdings process has begun..."}));
    EXPECT_TRUE(wnd->IsExportRequested());

    // Rows still staged: nothing starts; a filter that hides a colony holds it too.
    wnd->ExportStep();
    EXPECT_FALSE(wnd->IsExportRunning());
    Drain(*wnd);
    wnd->SetFilter(HoldingsColumns::kSingleSystem, 4);
    wnd->GetList()->Refresh();
    channel_.frames.clear();
    wnd->ExportStep();
    EXPECT_FALSE(wnd->IsExportRunning());
    // Meanwhile the missing details are asked for, each once.
    EXPECT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(wnd->GetOutstandingRequests(), 1);

    wnd->SetFilter(HoldingsColumns::kNoFilter, -1);
    wnd->GetList()->Refresh();
    SendDetails(3, 1, "Beta");
    SendDetails(4, 1, "Gamma");
    Drain(*wnd);
    wnd->ExportStep();
    ASSERT_TRUE(wnd->IsExportRunning());
    // The screen goes at once; the worker owns the table and finishes alone.
    wnd->Close();
    UpdateUntilDeleted();

    std::string text;
    for (int wait = 0; wait < 500 && text.empty(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        text = ReadFile("export/holdings.csv");
    }
    EXPECT_EQ(ReadFile("export/holdings_Deep_Six.csv"), text);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0].rfind("PlanetType,HopsAway,Name,Location,GalaxyX,GalaxyY,Abandoned,Owner,Personal,Corporation,Founded,", 0), 0u);
    EXPECT_EQ(lines[0].substr(lines[0].size() - std::string("Discoveries,Environment,").size()), "Discoveries,Environment,");
    // The colonies' own records: their hop counts, names and owners, the placeholder
    // corporation defused like any cell that begins with "-".
    EXPECT_EQ(lines[1].rfind("Type4/1,3,\"Beta\",\"\",0,0,No,\"Halvorsen\",Yes,\"'--\",", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Type4/1,3,\"Gamma\",", 0), 0u) << lines[2];
    for (const std::string& line : lines)
        EXPECT_EQ(line.back(), ',');
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(HoldingsWndTest, AnExportKeepsTheRowsOfItsStartWhileTheListChangesAndTheScreenGoes)
{
    HoldingsWnd* wnd = Open("Deep Six");
    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}, {Key(4, 1), "Gamma", 100.0f, 0, 7, 0}});
    SendDetails(3, 1, "Beta");
    SendDetails(4, 1, "Gamma");
    Drain(*wnd);
    wnd->RequestExport();
    wnd->ExportStep();
    ASSERT_TRUE(wnd->IsExportRunning());
    const std::shared_ptr<const HoldingsExportJob::Outcome> outcome = wnd->GetExportOutcome();
    ASSERT_NE(outcome, nullptr);

    // While the worker writes, the list takes a renamed colony, a new one and a
    // removal, and the screen is dismissed before the worker is done.
    SendDetails(3, 1, "Beta Renamed");
    SendList({{Key(5, 1), "Delta", 50.0f, 0, 7, 1}});
    Deliver(Join({B({5}), U32(1), U32(static_cast<uint32_t>(Key(4, 1)))}));
    Drain(*wnd);
    wnd->Close();
    UpdateUntilDeleted();
    for (int wait = 0; wait < 1000 && !outcome->done.load(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(outcome->done.load());
    EXPECT_TRUE(outcome->written.load());

    const std::string text = ReadFile("export/holdings_Deep_Six.csv");
    EXPECT_EQ(ReadFile("export/holdings.csv"), text);
    std::vector<std::string> lines;
    for (size_t start = 0, end; start < text.size(); start = end + 1) {
        end = text.find('\n', start);
        ASSERT_NE(end, std::string::npos) << "every line ends in a line feed";
        lines.push_back(text.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 3u) << text;
    EXPECT_EQ(lines[0],
              "PlanetType,HopsAway,Name,Location,GalaxyX,GalaxyY,Abandoned,Owner,Personal,Corporation,Founded,Population,PopGrowth,"
              "Morale,MoraleChange,Government,Credits,CredGrowth,Pollution,PolluteRate,Disasters,UNProtect,PercConstruct,PercResearch,"
              "PercMilitary,PercHarvest,CurrentBuild,BuildMinutes,Ore,Ana,Med,Org,Oil,Ura,Equ,Spi,WeapFactory,Nukes,Negotiators,Mines,"
              "Compound Mines,Flak Cannons,Laser Cannons,Shields,Solar shots,Solar freq,Num Discovs,Discoveries,Environment,");
    // The rows as they were when the export began, in the list's order then.
    EXPECT_EQ(lines[1].rfind("Type4/1,3,\"Beta\",", 0), 0u) << lines[1];
    EXPECT_EQ(lines[2].rfind("Type4/1,3,\"Gamma\",", 0), 0u) << lines[2];
    EXPECT_EQ(text.find('\r'), std::string::npos);
    for (const std::string& line : lines)
        EXPECT_EQ(line.back(), ',');
}

TEST_F(HoldingsWndTest, TheOutcomeIsReportedOnceAndASecondExportTakesAFreshName)
{
    HoldingsWnd* wnd = Open("Deep Six");
    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}});
    SendDetails(3, 1, "Beta");
    Drain(*wnd);
    for (int round = 0; round < 2; ++round) {
        wnd->RequestExport();
        wnd->ExportStep();
        ASSERT_TRUE(wnd->IsExportRunning());
        for (int wait = 0; wait < 500 && wnd->IsExportRunning(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            wnd->ExportStep();
        }
        EXPECT_FALSE(wnd->IsExportRequested());
    }
    EXPECT_EQ(chat_.lines.back(), "~{white}~Exporting holdings.csv has finished.");
    EXPECT_FALSE(ReadFile("export/holdings_Deep_Six.csv").empty());
    EXPECT_EQ(ReadFile("export/holdings_Deep_Six (1).csv"), ReadFile("export/holdings_Deep_Six.csv"));

    // A folder that cannot be written to is reported as such.
    ASSERT_EQ(::rename("export", "export.old"), 0);
    std::ofstream("export") << "in the way";
    wnd->RequestExport();
    wnd->ExportStep();
    for (int wait = 0; wait < 500 && wnd->IsExportRunning(); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        wnd->ExportStep();
    }
    EXPECT_EQ(ReadFile("export"), "in the way");
    EXPECT_EQ(chat_.lines.back(), "~{white}~Couldn't write holdings file to CWD/export. You might have the file open in another "
                                  "application, or you might be running Wharfhold from a directory you don't have write access to.");
}

// The table's Name column repeats the colony's name as the list shows it (the
// holdings list's own, "New Haven"), not the name of its place ("Place New Haven"),
// which is the colony record's name while its details have not named it.
TEST_F(HoldingsWndTest, TheExportNamesEachColonyAsTheListDoes)
{
    HoldingsWnd* wnd = Open("Deep Six");
    SendList({{Key(3, 1), "New Haven", 500.0f, 0, 7, 2}});
    Drain(*wnd);
    ASSERT_EQ(Names(*wnd), (std::vector<std::string> {"New Haven"}));
    const std::vector<std::vector<std::string>> rows = wnd->CollectExportRows();
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_GE(rows[1].size(), 4u);
    EXPECT_EQ(rows[1][2], "New Haven");
    EXPECT_EQ(rows[1][3], "Place New Haven");
}

// With the overwrite choice ("overwrite_holdings_export" in "client.cfg") an export
// replaces the one before instead of taking a numbered name.
TEST_F(HoldingsWndTest, TheOverwriteChoiceReplacesTheEarlierExport)
{
    HoldingsWnd* wnd = Open("Deep Six", true);
    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}});
    SendDetails(3, 1, "Beta");
    Drain(*wnd);
    const std::string first = ExportAndRead(*wnd, "export/holdings_Deep_Six.csv");
    ASSERT_NE(first.find("\"Beta\""), std::string::npos);
    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}, {Key(4, 1), "Gamma", 100.0f, 0, 7, 0}});
    SendDetails(4, 1, "Gamma");
    Drain(*wnd);
    const std::string second = ExportAndRead(*wnd, "export/holdings_Deep_Six.csv");
    EXPECT_NE(second.find("\"Gamma\""), std::string::npos) << second;
    EXPECT_FALSE(std::ifstream("export/holdings_Deep_Six (1).csv").good());
    EXPECT_EQ(ReadFile("export/holdings.csv"), second);
}

// A galaxy's name of 255 bytes is cut for the file's name; an "export" that is a link
// to a folder elsewhere is refused and nothing is written through it.
TEST_F(HoldingsWndTest, ALongGalaxyNameIsCutAndALinkedFolderFails)
{
    HoldingsWnd* wnd = Open(std::string(255, 'H'));
    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}});
    SendDetails(3, 1, "Beta");
    Drain(*wnd);
    const std::string written = ExportAndRead(*wnd, "export/holdings_" + std::string(Brisk::ExportFile::kMostNameBytes, 'H') + ".csv");
    EXPECT_NE(written.find("\"Beta\""), std::string::npos) << "the export under the cut name";
    EXPECT_EQ(ReadFile("export/holdings.csv"), written);

    std::filesystem::rename("export", "export.old");
    std::filesystem::create_directory("elsewhere");
    std::filesystem::create_directory_symlink("elsewhere", "export");
    ExportAndRead(*wnd, "export/holdings.csv");
    EXPECT_TRUE(std::filesystem::is_empty("elsewhere")) << "nothing written through the link";
    EXPECT_NE(chat_.lines.back().find("Couldn't write holdings file"), std::string::npos) << chat_.lines.back();
}

TEST_F(HoldingsWndTest, TheSelectedColonyShowsItsSurfaceAndItsWholeRecordUnderAScrollBar)
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    imageCache_.emplace(layout.width, layout.height);
    HoldingsWnd::ResetDetailScroll();
    HoldingsWnd* wnd = Open();
    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}, {Key(4, 1), "Gamma", 100.0f, 0, 9, 0}});
    Drain(*wnd);
    SendDetails(3, 1, "Beta Prime");
    Drain(*wnd);
    const ClientColony* colony = registry_.Find(Key(3, 1));
    ASSERT_NE(colony, nullptr);
    for (int layer = 0; layer < ColonyPicture::kLayerCount; ++layer) {
        const std::string name = ColonyPicture::LayerFileName(colony->GetPlanetType(), layer);
        if (!name.empty() && std::filesystem::exists(std::filesystem::path(KvTest::SampleInstallFolder()) / name))
            CopySampleFile(name);
    }
    EXPECT_EQ(wnd->GetPicture()->GetShownPlanet(), -1);

    wnd->OnSelectionChanged(HoldingsWnd::kListId, 0);
    ASSERT_EQ(wnd->GetSelectedPlanet(), Key(3, 1));
    // The surface is drawn: the middle of the picture is no longer the empty fill.
    EXPECT_EQ(wnd->GetPicture()->GetShownPlanet(), Key(3, 1));
    const uint32_t middle = wnd->GetPicture()->GetBitmap().GetPixel(HoldingsPictureWnd::kWidth / 2, HoldingsPictureWnd::kHeight / 2);
    EXPECT_NE(middle & 0xFFFFFF, HoldingsPictureWnd::kEmptyFill);

    // The record's text goes on past the pane: shares, stocks, defences and research.
    const std::string details = wnd->GetDetailText()->GetText();
    EXPECT_NE(details.find("Construction:  30%\t(360 colonists)\n"), std::string::npos) << details;
    EXPECT_NE(details.find("\nHarvesting:    25%\t("), std::string::npos) << details;
    EXPECT_NE(details.find("~{white}~Resources in Refinery:\n~{white}~Metal Ore: "), std::string::npos) << details;
    EXPECT_NE(details.find("~{white}~Weapon Stockpile:\n"), std::string::npos) << details;
    EXPECT_NE(details.find("Defenses:\n~{white}~Solar Cannon shots: "), std::string::npos) << details;
    EXPECT_NE(details.find("~{yellow}~Research (~{white}~"), std::string::npos) << details;
    // No status text runs into the next one on the same line.
    EXPECT_EQ(details.find("~{white}~Not under UN Protection~{white}~"), std::string::npos) << details;
    ScrollBarWnd* bar = wnd->GetDetailScrollBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_GT(wnd->GetDetailText()->GetLineCount(), wnd->GetDetailText()->GetVisibleLines());
    EXPECT_GT(bar->GetMaximum(), 0);

    // Moving the bar scrolls the text, and the place is kept for the next screen.
    const int32_t top = wnd->GetDetailText()->GetLineOffset();
    EXPECT_TRUE(wnd->OnScroll(HoldingsWnd::kDetailBarId, 1.0f, true));
    EXPECT_NE(wnd->GetDetailText()->GetLineOffset(), top);
    EXPECT_FLOAT_EQ(HoldingsWnd::DetailScrollFraction(), 1.0f);

    // A colony whose details have not come shows an empty pane until they do.
    wnd->OnSelectionChanged(HoldingsWnd::kListId, 1);
    EXPECT_EQ(wnd->GetPicture()->GetShownPlanet(), -1);
    EXPECT_EQ(wnd->GetDetailText()->GetText(), "");
    SendDetails(4, 1, "Gamma Prime");
    Drain(*wnd);
    EXPECT_EQ(wnd->GetPicture()->GetShownPlanet(), Key(4, 1));
    EXPECT_EQ(wnd->GetDetailText()->GetText().rfind("Gamma Prime\n", 0), 0u);
    wnd->OnSelectionChanged(HoldingsWnd::kListId, -1);
    EXPECT_EQ(wnd->GetPicture()->GetShownPlanet(), -1);
    HoldingsWnd::ResetDetailScroll();
}

// The order holds for every column over a list of a thousand rows. (How fast a list
// of twenty thousand fills and sorts is for a benchmark to measure.)
// The screen keeps the page keys and the arrows from the HUD while its list has more
// rows than it shows, except with Alt held or the chat line typing; PageUp and
// PageDown move the selection a page, stopping at the ends.
TEST_F(HoldingsWndTest, ThePageKeysPageTheListWhenItHasMoreRowsThanAPage)
{
    namespace VKey = Platform::VirtualKey;
    HoldingsWnd* wnd = Open();
    ListWnd& list = *wnd->GetList();
    EXPECT_FALSE(wnd->WantsKey(VKey::PageDown)) << "an empty list";

    // More rows than three pages of the default row height hold.
    const int32_t rowCount = 3 * list.GetRowsPerPage();
    std::vector<Row> rows;
    for (int32_t i = 0; i < rowCount; ++i)
        rows.push_back({Key(2 + i / 8, i % 8), "Colony " + std::to_string(1000 + i), 100.0f, 0, 7, 1});
    SendList(rows);
    Drain(*wnd);
    list.Refresh();
    ASSERT_EQ(list.GetRowCount(), rowCount);
    const int32_t page = list.GetRowsPerPage();
    ASSERT_GT(page, 1);
    ASSERT_LT(2 * page, rowCount);
    for (int32_t key : {VKey::PageUp, VKey::PageDown, VKey::Up, VKey::Down})
        EXPECT_TRUE(wnd->WantsKey(key)) << key;
    EXPECT_FALSE(wnd->WantsKey('A'));

    list.SelectItem(0, false, false);
    EXPECT_TRUE(list.OnKeyDown(VKey::PageDown));
    EXPECT_EQ(list.GetSelectedIndex(), page);
    list.OnKeyDown(VKey::PageUp);
    list.OnKeyDown(VKey::PageUp);
    EXPECT_EQ(list.GetSelectedIndex(), 0);
    for (int32_t i = 0; i < 5; ++i)
        list.OnKeyDown(VKey::PageDown);
    EXPECT_EQ(list.GetSelectedIndex(), list.GetRowCount() - 1);

    keys_.held.insert(VKey::Menu);
    EXPECT_FALSE(wnd->WantsKey(VKey::PageDown)) << "Alt held";
    keys_.held.clear();
    UiTest::RecordingScreenSession session;
    session.chatFocused = true;
    session_ = &session;
    EXPECT_FALSE(wnd->WantsKey(VKey::PageDown)) << "the chat line typing";
    session_ = nullptr;
}

TEST_F(HoldingsWndTest, AThousandRowsSortInEveryColumnsOrder)
{
    HoldingsWnd* wnd = Open();
    constexpr int32_t kRows = 1000;
    wnd->BeginList(kRows, false);
    // Values that repeat at different periods, so each column has ties to break.
    for (int32_t i = 0; i < kRows; ++i) {
        HoldingsSummary row;
        row.location = 0x00010000 | i;
        row.planetType = static_cast<uint8_t>(i % 11);
        row.name = "Colony " + std::to_string((i * 7919) % 5003);
        row.population = static_cast<float>((i * 31) % 9973);
        row.pollution = static_cast<float>((i * 17) % 250000);
        row.founded = static_cast<uint32_t>(1000000 + (i * 13) % 7001);
        row.corporationId = i % 3 == 0 ? 0 : 4;
        row.founderName = i % 5 == 0 ? "zed" : "Ada" + std::to_string(i % 97);
        row.treasury = (i * 101) % 100003 - 500;
        row.growthFactor = 0.7f + static_cast<float>(i % 70) / 100.0f;
        row.morale = static_cast<float>(i % 101);
        row.hopsAway = i % 9 - 3;
        row.ownerId = 7;
        row.locationName = "Place " + std::to_string(i % 211);
        wnd->AddRow(row);
    }
    Drain(*wnd);
    ASSERT_EQ(wnd->GetList()->GetRowCount(), kRows);
    EXPECT_TRUE(wnd->IsListComplete());

    // Every column in its normal order; the last one reversed as well.
    for (int32_t column = 0; column < HoldingsColumns::kColumnCount; ++column) {
        for (bool reversed : {false, true}) {
            if (reversed && column != HoldingsColumns::kColumnCount - 1)
                continue;
            wnd->SetSortColumn(column);
            if (HoldingsListItem::IsReversed() != reversed)
                wnd->SetSortColumn(column);
            ASSERT_EQ(HoldingsListItem::SortColumn(), column);
            ASSERT_EQ(HoldingsListItem::IsReversed(), reversed);
            wnd->GetList()->Refresh();
            ASSERT_EQ(wnd->GetList()->GetRowCount(), kRows);
            const HoldingsRecord* previous = nullptr;
            for (int32_t i = 0; i < kRows; ++i) {
                const HoldingsRecord& record = dynamic_cast<HoldingsListItem*>(wnd->GetList()->GetItem(i))->GetRecord();
                if (previous) {
                    const int order = HoldingsColumns::Compare(*previous, record, column);
                    ASSERT_TRUE(reversed ? order > 0 : order < 0) << HoldingsColumns::kColumnNames[static_cast<size_t>(column)] << " row " << i;
                }
                previous = &record;
            }
        }
    }
}


// The galaxy map's "Holdings" opens the holdings screen by its window command (the
// argument is the list's position, not a system) and then has the screen it opened
// show only the selected system's colonies, naming the system in the pane. Filtered
// to the system of the colony already selected, the selection stays.
TEST_F(HoldingsWndTest, TheGalaxyMapsHoldingsShowsTheSelectedSystemsColonies)
{
    ClientGalaxy& galaxy = ResetClientGalaxy();
    struct Galaxy {
        ~Galaxy() { DestroyClientGalaxy(); }
    } destroyAfter;
    ASSERT_NE(HudTest::AddSystem(galaxy, {.id = 3, .name = "Kestrel"}), nullptr);
    ASSERT_NE(HudTest::AddSystem(galaxy, {.id = 4, .name = "Marrow"}), nullptr);

    HoldingsWnd* wnd = nullptr;
    UiTest::RecordingWindowCommands commands;
    commands.onOpen = [&](const ScreenHistoryEntry& entry) {
        if (entry.kind == GalaxyWnd::kHoldingsKind)
            wnd = Open();
    };
    auto map = std::make_unique<GalaxyWnd>(GalaxyWnd::kDefaultZoomLevel);
    map->Map().SetSelectedSystem(3);
    map->OpenHoldings();
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(commands.opened.size(), 1u);
    EXPECT_EQ(commands.opened[0].argument, 0);
    EXPECT_EQ(wnd->GetList()->GetFilterKind(), HoldingsColumns::kSingleSystem);
    EXPECT_EQ(wnd->GetList()->GetFilterSystem(), 3);
    EXPECT_EQ(wnd->GetFilterList()->GetSelectedIndex(), HoldingsColumns::kSingleSystem);
    EXPECT_EQ(wnd->GetDetailText()->GetText(), "These are your holdings in Kestrel.");

    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 2}, {Key(3, 2), "alpha", 900.0f, 5, 7, -3}, {Key(4, 1), "Gamma", 100.0f, 0, 9, 0}});
    Drain(*wnd);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"alpha", "Beta"}));

    // Gamma selected in the whole list; the map's filter to its own system keeps it.
    wnd->SetFilter(HoldingsColumns::kNoFilter, -1);
    wnd->GetList()->Refresh();
    wnd->OnSelectionChanged(HoldingsWnd::kListId, 2);
    ASSERT_EQ(wnd->GetSelectedPlanet(), Key(4, 1));
    EXPECT_EQ(MarkedLocation::Get(), Key(4, 1)) << "the map's \"Go\" flies to the colony picked";
    SystemHoldingsFilter* filter = Brisk::ServiceSlot<SystemHoldingsFilter>::Get();
    ASSERT_EQ(filter, &open_) << "the shell's answers take the map's call";
    ASSERT_EQ(open_.Screen(), wnd) << "the open screen answers the map";
    filter->FilterToSystem(4);
    EXPECT_EQ(wnd->GetSelectedPlanet(), Key(4, 1));
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Gamma"}));
    // Another system clears it; a system the galaxy does not know leaves the pane empty.
    filter->FilterToSystem(3);
    EXPECT_EQ(wnd->GetSelectedPlanet(), -1);
    EXPECT_EQ(MarkedLocation::Get(), MarkedLocation::kNone) << "nothing picked, nothing marked";
    EXPECT_EQ(wnd->GetDetailText()->GetText(), "These are your holdings in Kestrel.");
    filter->FilterToSystem(9);
    EXPECT_EQ(wnd->GetDetailText()->GetText(), "");
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {}));
    filter->FilterToSystem(-1);
    EXPECT_EQ(wnd->GetList()->GetFilterSystem(), 9) << "a negative id changes nothing";

    wnd->Close();
    UpdateUntilDeleted();
    EXPECT_EQ(open_.Screen(), nullptr) << "a closed screen answers nothing";
}

// A route table for the player's system counts every row's hops again: a reachable
// system's count replaces the listed one (and is kept with the colony), an unreachable
// one keeps the colony's count, and the nearest-first order is filed anew.
TEST_F(HoldingsWndTest, ANewRouteTableCountsTheHopsAgainAndRefilesTheNearestFirst)
{
    ClientGalaxy& galaxy = ResetClientGalaxy();
    struct Galaxy {
        ~Galaxy() { DestroyClientGalaxy(); }
    } destroyAfter;
    ASSERT_TRUE(galaxy.CreateStarSystems(6));
    place_.shown = 2;
    HoldingsWnd* wnd = Open();
    SendList({{Key(3, 1), "Beta", 500.0f, 0, 7, 9}, {Key(4, 1), "Gamma", 100.0f, 0, 9, 2}, {Key(5, 1), "Delta", 300.0f, 0, 7, 4}});
    Drain(*wnd);
    wnd->SetSortColumn(HoldingsColumns::kProximity);
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Gamma", "Delta", "Beta"}));

    // From system 2: system 3 one hop away, system 4 six, system 5 beyond the table.
    BuildPacket table(120, PacketForm::Plain);
    table.AddU32(5);
    for (uint32_t hops : {0u, 0u, 0u, 1u, 6u})
        table.AddU32(hops);
    table.Finish();
    const Bytes body(table.Data() + 4, table.Data() + table.Size());
    PacketReader reader(body.data(), body.size());
    ASSERT_TRUE(galaxy.GetStarSystem(2)->ReadRouteTable(reader));
    wnd->MarkHopsDirty();
    wnd->Tick(0.0);
    EXPECT_FALSE(wnd->AreHopsDirty());
    EXPECT_EQ(Names(*wnd), (std::vector<std::string> {"Beta", "Delta", "Gamma"}));
    EXPECT_EQ(dynamic_cast<HoldingsListItem*>(wnd->GetList()->GetItem(0))->GetRecord().hops, 1);
    EXPECT_EQ(dynamic_cast<HoldingsListItem*>(wnd->GetList()->GetItem(1))->GetRecord().hops, 4);
    EXPECT_EQ(registry_.Find(Key(4, 1))->Data().hopsAway, 6);
}

}  // namespace FileHoldingsWndTest

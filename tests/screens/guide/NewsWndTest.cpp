#include "screens/guide/NewsWnd.h"

#include "engine/core/Random.h"
#include "engine/core/ExportFile.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/SoundEffects.h"
#include "game/tables/MessageCatalog.h"
#include "game/text/ChatMessage.h"
#include "protocol/roles/ChatDisplay.h"
#include "screens/guide/FireworkWnd.h"
#include "screens/guide/NewUser.h"
#include "tests/protocol/RecordingRoles.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace FileNewsWndTest {
namespace {

// The chat bar as the news screen sees it: the texts and the catalogue numbers.
class RecordingChat : public ChatDisplay {
public:
    void AddMessage(const ChatMessage& message) override { numbers.push_back(message.Number()); }
    void AddText(int32_t, const std::string& text) override { texts.push_back(text); }

    std::vector<std::string> texts;
    std::vector<int> numbers;

private:
    Brisk::ScopedService<ChatDisplay> installed_ {*this};
};

// The sound manager as the fireworks play it: the effects in order.
class RecordingSounds : public SoundEffects {
public:
    void PlaySound(int soundId, int) override { played.push_back(soundId); }

    std::vector<int> played;

private:
    Brisk::ScopedService<SoundEffects> installed_ {*this};
};

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What a news screen holds of its kind: the rockets and sparks among its children.
std::vector<FireworkWnd*> Fireworks(const NewsWnd& news)
{
    std::vector<FireworkWnd*> found;
    for (Wnd* child : news.GetChildren()) {
        if (auto* firework = dynamic_cast<FireworkWnd*>(child))
            found.push_back(firework);
    }
    return found;
}

// The news screen in a real 1024 x 768 window under SDL's dummy driver, in a fresh
// working folder with the sample installation's border map; the tests step the
// frames themselves.
class NewsWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    NewsWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/news.def");
        ClearScreenHistory();
        Brisk::Reseed(7);
    }
    ~NewsWndTest() override { ClearScreenHistory(); }

    NewsWnd* Open(NewsWndSetup setup)
    {
        setup.noticeText = [this] { return notice_; };
        setup.keepNoticeText = [this](const std::string& text) { notice_ = text; };
        auto* wnd = new NewsWnd(std::move(setup));
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    NewsWnd* OpenIn(const std::string& galaxy, bool overwrite = false)
    {
        return Open(NewsWndSetup {.galaxyName = galaxy, .overwriteExport = overwrite, .month = 12, .day = 15});
    }
    void Frames(int count, double seconds)
    {
        for (int i = 0; i < count; ++i)
            manager_.List().Update(seconds);
    }

    KvTest::TempDir dir_ {true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                  {"BorderSmallGrayMetal", 11, 50, 50},
                                  {"BlueXButton36", 4, 36, 36},
                                  {"BlueLeftArrowButton36", 4, 36, 36},
                                  {"BlueRightArrowButton36", 4, 36, 36},
                                  {"BlueButtonSmall", 4, 8, 8},
                                  {FireworkWnd::kSkin, 1, 8, 8}}};
    MessageCatalog catalog_ = ProtocolTest::MakeCatalog();
    Brisk::ScopedService<const MessageCatalog> catalogInstalled_ {catalog_};
    RecordingChat chat_;
    std::string notice_;
};

}  // namespace

// The server's page: the developers' news under its heading (kept as the client's
// notice), then each list under its own heading, one line per event.
TEST_F(NewsWndTest, ThePageFillsTheTextAndTheScreenIsTheNewsRoleWhileOpen)
{
    NewsWnd* news = OpenIn("Sample Reach");
    EXPECT_EQ(Brisk::ServiceSlot<NewsScreen>::Get(), nullptr) << "the shell hands the page on; the screen installs nothing";
    news->AddDeveloperNews("Kestrel pays well for ore.");
    news->BeginPersonalNews();
    news->AddNewsItem(NewsEntry {.eventKind = 3, .time = 1765570020, .captainName = "Orin ~{red}~Vale", .targetName = "Kestrel"});
    news->BeginGalacticNews();
    news->Redraw();
    const std::string text = news->GetText()->GetText();
    EXPECT_EQ(text.find(NewsWnd::kDeveloperHeading), 0u) << text;
    EXPECT_NE(text.find("Kestrel pays well for ore."), std::string::npos);
    EXPECT_LT(text.find("PERSONAL NEWS"), text.find("GALACTIC NEWS"));
    // A name from the server cannot colour the page.
    EXPECT_EQ(text.find("~{red}~"), std::string::npos) << text;
    EXPECT_EQ(notice_, "Kestrel pays well for ore.");
    EXPECT_GT(news->GetText()->GetLineCount(), 4);

    news->Close();
    EXPECT_TRUE(news->IsClosed()) << "a closed screen is no open screen for the shell's answers";
}

// Developer news too short to be news shows the client's stored notice instead and
// does not replace it.
TEST_F(NewsWndTest, ShortDeveloperNewsShowsTheStoredNotice)
{
    notice_ = "Maintenance tonight at 22:00.";
    NewsWnd* news = OpenIn("Sample Reach");
    news->AddDeveloperNews("ok");
    EXPECT_NE(news->GetText()->GetText().find("Maintenance tonight at 22:00."), std::string::npos);
    EXPECT_EQ(news->GetText()->GetText().find("ok"), std::string::npos);
    EXPECT_EQ(notice_, "Maintenance tonight at 22:00.");
}

// The export through the action menu: the page without its tags goes to the file
// named after the galaxy and to the copy "export/news.txt"; a second export keeps the
// first file and writes a numbered one, unless the player chose to overwrite.
TEST_F(NewsWndTest, TheExportWritesTheGalaxysFileAndTheCopy)
{
    NewsWnd* news = OpenIn("Blue Nebula.");
    news->AddDeveloperNews("Ore prices are up.");
    ASSERT_TRUE(news->OnSelectionChanged(InterfaceScreen::kActionMenuId, 0));
    const std::string first = ReadFile("export/news_Blue_Nebula.txt");
    EXPECT_EQ(first.find("---> NEWS FROM THE DEVELOPERS \n"), 0u) << first;
    EXPECT_NE(first.find("Ore prices are up."), std::string::npos);
    EXPECT_EQ(first.find('~'), std::string::npos);
    EXPECT_EQ(ReadFile("export/news.txt"), first);
    EXPECT_EQ(chat_.texts, (std::vector<std::string> {"Exporting News to export/news.",
                                                      "export/news_Blue_Nebula.txt successfully written to disk."}));

    news->BeginGalacticNews();
    EXPECT_TRUE(news->ExportText());
    EXPECT_EQ(ReadFile("export/news_Blue_Nebula.txt"), first);
    const std::string second = ReadFile("export/news_Blue_Nebula (1).txt");
    EXPECT_NE(second.find("GALACTIC NEWS"), std::string::npos);
    EXPECT_EQ(ReadFile("export/news.txt"), second);
    // The message names the path as built, also for the numbered file.
    EXPECT_EQ(chat_.texts.back(), "export/news_Blue_Nebula.txt successfully written to disk.");

    news->Close();
    NewsWnd* overwriting = OpenIn("Blue Nebula", true);
    overwriting->AddDeveloperNews("Fresh page.");
    EXPECT_TRUE(overwriting->ExportText());
    EXPECT_NE(ReadFile("export/news_Blue_Nebula.txt").find("Fresh page."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("export/news_Blue_Nebula (2).txt"));
    for (const auto& entry : std::filesystem::directory_iterator("export"))
        EXPECT_EQ(entry.path().extension(), ".txt") << "no temporary file left: " << entry.path();
}

// An empty page writes nothing and says nothing.
TEST_F(NewsWndTest, AnEmptyPageExportsNothing)
{
    NewsWnd* news = OpenIn("Blue Nebula");
    EXPECT_TRUE(news->OnSelectionChanged(InterfaceScreen::kActionMenuId, 0));
    EXPECT_FALSE(std::filesystem::exists("export"));
    EXPECT_TRUE(chat_.texts.empty());
}

// The galaxy's name comes from the server: whatever it holds (a 255-byte name among
// them), the export is one plain file of a capped name inside "export", and a link
// standing for the folder fails the export rather than writing through it.
TEST_F(NewsWndTest, TheGalaxysNameCannotLeadTheExportOutOfItsFolder)
{
    struct Case {
        std::string galaxy;
        std::string path;
    };
    const Case cases[] = {
        {"../../etc/passwd", "export/news_______etc_passwd.txt"},
        {"a/b\\c\n~{red}~", "export/news_a_b_c___red__.txt"},
        {std::string(255, 'x'), "export/news_" + std::string(Brisk::ExportFile::kMostNameBytes, 'x') + ".txt"},
    };
    for (const Case& c : cases) {
        NewsWnd* news = OpenIn(c.galaxy);
        news->AddDeveloperNews("Ore prices are up.");
        EXPECT_TRUE(news->ExportText()) << c.galaxy;
        EXPECT_NE(ReadFile(c.path).find("Ore prices are up."), std::string::npos) << c.path;
        EXPECT_EQ(chat_.texts.back(), c.path + " successfully written to disk.");
        news->Close();
    }

    std::filesystem::remove_all("export");
    std::filesystem::create_directory("elsewhere");
    std::filesystem::create_directory_symlink("elsewhere", "export");
    NewsWnd* news = OpenIn("Blue Nebula");
    news->AddDeveloperNews("Ore prices are up.");
    EXPECT_FALSE(news->ExportText());
    EXPECT_TRUE(std::filesystem::is_empty("elsewhere"));
    EXPECT_EQ(chat_.texts.back(), "Failed to write export/news_Blue_Nebula.txt");
}

// A link placed at the copy's name is replaced, never written through.
TEST_F(NewsWndTest, ALinkAtTheExportsNameIsReplacedNotFollowed)
{
    std::filesystem::create_directory("export");
    std::ofstream("target.txt") << "keep me";
    std::filesystem::create_symlink("../target.txt", "export/news.txt");
    NewsWnd* news = OpenIn("Blue Nebula", true);
    news->AddDeveloperNews("Ore prices are up.");
    ASSERT_TRUE(news->ExportText());
    EXPECT_EQ(ReadFile("target.txt"), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink("export/news.txt"));
    EXPECT_EQ(ReadFile("export/news.txt"), ReadFile("export/news_Blue_Nebula.txt"));
}

// The first close after entering the world steps on to the rankings; with no
// rankings screen to open the close still closes, and the unread news are pointed out
// once. Later closes are ordinary.
TEST_F(NewsWndTest, TheFirstCloseStepsOnToTheRankings)
{
    UiTest::RecordingWindowCommands commands;
    commands.opens = false;
    int firstCloses = 1;
    bool unread = true;
    NewsWnd* news = Open(NewsWndSetup {.takeFirstClose = [&] { return firstCloses-- > 0; },
                                       .takeUnreadNews = [&] { return std::exchange(unread, false); },
                                       .month = 12,
                                       .day = 15});
    EXPECT_TRUE(news->OnCloseButton());
    ASSERT_EQ(commands.opened.size(), 1u);
    EXPECT_EQ(commands.opened[0].kind, NewsWnd::kRankingsKind);
    EXPECT_TRUE(news->IsClosed());
    EXPECT_EQ(chat_.numbers, (std::vector<int> {NewsWnd::kReadNewsMessage}));
    EXPECT_FALSE(unread);

    NewsWnd* again = Open(NewsWndSetup {.takeFirstClose = [&] { return firstCloses-- > 0; }, .month = 12, .day = 15});
    EXPECT_TRUE(again->OnCloseButton());
    EXPECT_TRUE(again->IsClosed());
    EXPECT_EQ(commands.opened.size(), 1u);
    EXPECT_EQ(chat_.numbers.size(), 1u);
}

// Fireworks only on the three days, in UTC.
TEST_F(NewsWndTest, FireworkDays)
{
    struct Case {
        int month, day;
        bool fireworks;
    };
    const Case cases[] = {{1, 1, true}, {2, 3, true}, {7, 4, true}, {7, 5, false}, {12, 31, false}, {1, 2, false}};
    for (const Case& c : cases)
        EXPECT_EQ(NewsWnd::IsFireworkDay(c.month, c.day), c.fireworks) << c.month << "/" << c.day;
}

// On 4 July rockets rise from the bottom of the screen at intervals of 0 to 2
// seconds (each with its launch sound), climb, burst into sparks of their colour
// (with a bang) and fall off the screen; on 5 July the screen stays dark. Stepped on
// the frame clock alone.
TEST_F(NewsWndTest, OnTheFourthOfJulyRocketsRiseBurstAndFall)
{
    RecordingSounds sounds;
    NewsWnd* quiet = Open(NewsWndSetup {.month = 7, .day = 5});
    Frames(300, 0.02);
    EXPECT_TRUE(Fireworks(*quiet).empty());
    EXPECT_TRUE(sounds.played.empty());
    quiet->Close();

    NewsWnd* news = Open(NewsWndSetup {.month = 7, .day = 4});
    const float height = static_cast<float>(Brisk::GlobalScreenLayout().height);
    std::vector<double> launches;
    size_t mostSparks = 0;
    for (int frame = 0; frame < 1500; ++frame) {
        sounds.played.clear();
        Frames(1, 0.02);
        EXPECT_GE(news->RocketInterval(), 0.0);
        EXPECT_LE(news->RocketInterval(), 2.0);
        if (std::count(sounds.played.begin(), sounds.played.end(), NewsWnd::kRocketSound) > 0)
            launches.push_back(frame * 0.02);
        const std::vector<FireworkWnd*> live = Fireworks(*news);
        size_t sparks = 0;
        for (const FireworkWnd* firework : live) {
            EXPECT_LE(firework->PositionY(), height);
            if (firework->IsRocket())
                continue;
            ++sparks;
            const uint32_t c = firework->GetColor();
            EXPECT_TRUE(c == 0xFF00FF00 || c == 0xFF0000FF || c == 0xFFFFFF00 || c == 0xFFFFFFFF || c == 0xFFFF0000) << std::hex << c;
        }
        mostSparks = std::max(mostSparks, sparks);
    }
    ASSERT_GT(launches.size(), 10u);
    for (size_t i = 1; i < launches.size(); ++i)
        EXPECT_LE(launches[i] - launches[i - 1], 2.05) << i;
    EXPECT_GE(mostSparks, 10u) << "rockets burst into sparks";

    // Hidden, the screen launches no more; what flies falls off the screen and closes.
    news->SetHidden(true, false);
    sounds.played.clear();
    Frames(750, 0.02);
    EXPECT_TRUE(Fireworks(*news).empty());
    EXPECT_EQ(std::count(sounds.played.begin(), sounds.played.end(), NewsWnd::kRocketSound), 0);
}

// The welcome page for a new character: its four paragraphs, and its owner told as
// it closes.
TEST_F(NewsWndTest, TheNewPlayersPageShowsItsParagraphs)
{
    bool closed = false;
    auto* page = new NewUser([&] { closed = true; });
    manager_.List().Add(page, false);
    page->OnAttached();
    const std::string text = page->GetText()->GetText();
    ASSERT_EQ(NewUser::Paragraphs().size(), 4u);
    for (const std::string& paragraph : NewUser::Paragraphs())
        EXPECT_NE(text.find(paragraph), std::string::npos);
    EXPECT_EQ(text.rfind("\tWelcome to the game, new character.", 0), 0u);
    EXPECT_GT(page->GetText()->GetLineCount(), 4);
    page->Close();
    EXPECT_TRUE(closed);
}

}  // namespace FileNewsWndTest

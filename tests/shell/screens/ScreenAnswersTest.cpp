// The answers the client installs for its life hand the handlers' and the records'
// calls to the open screen of their kind, found through the real screen host, with
// real screens in a window under SDL's dummy driver: the colony list, the export's
// detail requests and the map's filter reach the holdings screen, the e-mail alert
// switch the options screen, the news page the news screen and the mission message
// the mission desk, and what the player did the tutorial's stage. With none open they reach nothing, and what used to be logged as
// not handled still is.
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColonyManager.h"
#include "game/records/Mission.h"
#include "net/PacketReader.h"
#include "protocol/messages/GalaxyMessages.h"
#include "screens/guide/MissionDesk.h"
#include "screens/guide/MissionsAvailableWnd.h"
#include "screens/guide/NewsWnd.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialSequence.h"
#include "screens/guide/TutorialStage.h"
#include "screens/holdings/HoldingsColumns.h"
#include "screens/holdings/HoldingsListItem.h"
#include "screens/holdings/HoldingsListWnd.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/options/OptionsWnd.h"
#include "shell/screens/NewsDesk.h"
#include "shell/screens/GuideAnswers.h"
#include "shell/screens/HoldingsAnswers.h"
#include "shell/screens/OptionsAnswers.h"
#include "shell/screens/ScreenHost.h"
#include "space/TutorialEvents.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "ui/ScreenHistory.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FileScreenAnswersTest {
namespace {

using namespace PortTest;

// Wires the three answer objects to a real ScreenHost whose openers build real screens on the
// fixture's list. A test calls an answer object, a message handler or a Tutorial function, then
// looks at the screen, at the text or at the frames recorded in channel_. The desks and the stage
// can be set or reset during a test to play the start and end of a session.
class ScreenAnswersTest : public DefinedScreenFixture {
protected:
    ScreenAnswersTest()
        : DefinedScreenFixture("data/interface/Defs/holdings.def", 0,
                               DockedScreenSkins({{"BlueButtonLarge", 4, 8, 8},
                                                  {"BlueButtonSmall", 4, 8, 8},
                                                  {"BlueCheckBoxSmall", 4, 8, 8},
                                                  {"BlueScrollBarInteriorVert", 1, 8, 8},
                                                  {"BlueScrollBarThumbVert", 1, 8, 8},
                                                  {"BlueUpArrowButton32", 2, 8, 8},
                                                  {"BlueDownArrowButton32", 2, 8, 8},
                                                  {"SliderThumb", 2, 16, 16},
                                                  {"SliderTrack", 2, 64, 8}}))
    {
        CopySampleFile("data/interface/Defs/Options.def");
        CopySampleFile("data/interface/Defs/news.def");
        CopySampleFile("data/interface/Defs/Mission.def");
        // The screen history is global, so it is cleared here and again in the destructor to keep
        // one test's entries out of the next.
        ClearScreenHistory();
        using Needs = ScreenHost::Needs;
        screens_.AddOpener(ScreenKind::Holdings, Needs::Session, [this](const ScreenHistoryEntry&, bool) -> Wnd* {
            // The sort order is set on the class, not on one list, so each opening sets it again
            // and does not depend on an earlier screen.
            HoldingsListItem::SetOrder(HoldingsColumns::kPlanetName, false);
            return Attach(new HoldingsWnd(HoldingsWndSetup {.requests = channel_, .chat = chat_, .colonies = &registry_, .ownCharacterId = 7}));
        });
        screens_.AddOpener(ScreenKind::Options, Needs::Anything, [this](const ScreenHistoryEntry&, bool) -> Wnd* {
            return Attach(new OptionsWnd(OptionsWndSetup {.requests = channel_, .options = &options_, .keys = &keys_}));
        });
        screens_.AddOpener(ScreenKind::News, Needs::Session, [this](const ScreenHistoryEntry&, bool) -> Wnd* {
            // The desk hands over a unique_ptr; release() gives the raw screen to Attach, and from
            // then on the fixture's list deletes it. The desk is told of the opening after the
            // screen is attached.
            NewsWnd* news = Attach(desk_->MakeScreen(NewsWndSetup {.month = 12, .day = 15}).release());
            desk_->Opened();
            return news;
        });
    }
    ~ScreenAnswersTest() override { ClearScreenHistory(); }
    // The screens go while the records they use still exist.
    void TearDown() override
    {
        // The desks and the stage go first, then the list deletes the screens. Members such as
        // registry_, options_ and keys_ are destroyed after TearDown, so they outlast the screens
        // that were given their addresses.
        desk_.reset();
        missions_.reset();
        stage_.reset();
        this->manager_.List().DeleteAll();
    }

    // Hands the bytes to the real colony message handler, so a test covers the reading of the
    // message as well as the call that reaches the screen.
    void Deliver(const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        GalaxyMessages::HandleColonyData(reader);
    }
    // The list's header and one row, as the galaxy sends them.
    void SendList()
    {
        // Header and row are two separate messages, told apart by their first byte: 0 for the
        // header, 1 for the row.
        Deliver(Join({B({0}), U32(0), U32(1), B({0})}));
        Deliver(Join({B({1}), B({1}), U32(0x00030100), B({4}), Str("Beta"), F32(500.0f), F32(0.0f), U32(1000), B({0}), U32(0),
                      Str("Halvorsen"), U32(500), F32(1.0f), F32(60.0f), U32(2), U32(7), B({0}), Str("Place Beta"), B({0})}));
    }
    static std::string TextOf(const NewsWnd& news) { return news.GetText() ? news.GetText()->GetText() : std::string(); }

    ClientColonyManager registry_;
    // Each installed service is declared after the object it offers. Members are destroyed in
    // reverse order, so the service is taken out of its slot before the object goes.
    Brisk::ScopedService<ClientColonyManager> installedRegistry_ {registry_};
    WorldTest::RecordingPlace place_;
    WorldTest::FixedSunlight sunlight_;
    WorldTest::NumberedPlanetTypes typeNames_;
    Brisk::ScopedService<ShownPlace> installedPlace_ {place_};
    Brisk::ScopedService<SunlightLevels> installedSunlight_ {sunlight_};
    Brisk::ScopedService<PlanetTypeNames> installedTypeNames_ {typeNames_};
    ClientOptions options_;
    KeyMap keys_;
    TutorialManager tutorial_ {""};
    std::unique_ptr<NewsDesk> desk_ = std::make_unique<NewsDesk>([] { return false; });
    std::unique_ptr<MissionDesk> missions_;
    std::unique_ptr<TutorialStage> stage_;
    // The hook reports a session at all times, so openers marked Needs::Session run here without a
    // login.
    ScreenHost screens_ {ScreenHost::Hooks {.hasSession = [] { return true; }}};
    HoldingsAnswers holdings_ {screens_};
    OptionsAnswers optionsAnswers_ {screens_};
    // The news desk is fetched by a function at each call, so a reset desk_ is seen as null. The
    // other two are unique_ptrs, which cannot be copied; the setup refers to the members
    // themselves, so a desk or stage made later in a test is found. They must be declared before
    // guide_.
    GuideAnswers guide_ {GuideAnswers::Setup {.host = screens_, .news = [this] { return desk_.get(); }, .missions = missions_, .tutorial = stage_}};
};

}  // namespace

TEST_F(ScreenAnswersTest, TheHoldingsAnswersReachTheOpenHoldingsScreenOnly)
{
    ASSERT_EQ(Brisk::ServiceSlot<HoldingsScreen>::Get(), &holdings_);
    ASSERT_EQ(Brisk::ServiceSlot<ColonyDetailRequests>::Get(), &holdings_);
    ASSERT_EQ(Brisk::ServiceSlot<SystemHoldingsFilter>::Get(), &holdings_);

    // No screen: the registry alone takes the list, and a detail request asks nothing.
    SendList();
    // The registry keeps the colony even with no screen to show it.
    EXPECT_NE(registry_.Find(0x00030100), nullptr);
    holdings_.RequestColonyDetails(0x00030100);
    holdings_.FilterToSystem(3);
    EXPECT_TRUE(channel_.frames.empty());

    ASSERT_TRUE(screens_.Open(ScreenKind::Holdings));
    HoldingsWnd* screen = screens_.OpenScreen<HoldingsWnd>(ScreenKind::Holdings);
    ASSERT_NE(screen, nullptr);
    // Opening the screen sends one frame by itself, so the counts further down start from 1, not
    // 0.
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(114, {B({0})})) << "the screen asks for the list";
    SendList();
    // Rows that arrive are staged first. The queue has to be worked until it is empty, and the
    // list refreshed, before the rows are counted.
    while (screen->GetStagedCount() > 0)
        screen->ProcessQueue();
    screen->GetList()->Refresh();
    ASSERT_EQ(screen->GetList()->GetRowCount(), 1);
    EXPECT_EQ(dynamic_cast<HoldingsListItem*>(screen->GetList()->GetItem(0))->GetRecord().colonyName, "Beta");
    // Position 0 means that the text begins with the total; more text may follow it.
    EXPECT_EQ(screen->GetCountText()->GetText().find("Total Colonies: 1"), 0u) << screen->GetCountText()->GetText();

    holdings_.FilterToSystem(4);
    EXPECT_EQ(screen->GetList()->GetFilterSystem(), 4) << "the map's filter";
    holdings_.RequestColonyDetails(0x00030100);
    // The request is looked for in the channel after a tick of the screen. Two frames are then
    // expected: the list request from the opening and this one.
    screen->Tick(0.1);
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Frame(114, {B({1}), U32(0x00030100)})) << "the export's detail request goes out";

    // Closed (and not yet destroyed, so its list can still be read), it takes nothing.
    const HoldingsListWnd* list = screen->GetList();
    screen->Close();
    EXPECT_EQ(screens_.OpenScreen<HoldingsWnd>(ScreenKind::Holdings), nullptr);
    // The same three calls as before are repeated on the closed screen. The filter has to stay at
    // 4 rather than become 3, and the frame count has to stay at 2.
    SendList();
    holdings_.RequestColonyDetails(0x00030100);
    holdings_.FilterToSystem(3);
    EXPECT_EQ(list->GetFilterSystem(), 4) << "a closed screen takes nothing";
    EXPECT_EQ(channel_.frames.size(), 2u);
}

TEST_F(ScreenAnswersTest, TheEmailAlertSwitchReachesTheGalaxyThroughTheOpenOptionsScreen)
{
    ASSERT_EQ(Brisk::ServiceSlot<OptionFlagSender>::Get(), &optionsAnswers_);
    // The flag is set to true before the screen opens, so the click below turns it off: the frame
    // carries 0 and emailAlerts ends false.
    options_.SetServerFlag(true);
    EXPECT_TRUE(channel_.frames.empty()) << "no options screen: kept locally";

    ASSERT_TRUE(screens_.Open(ScreenKind::Options));
    OptionsWnd* screen = screens_.OpenScreen<OptionsWnd>(ScreenKind::Options);
    ASSERT_NE(screen, nullptr);
    ClickOn(screen->GetCheckBox(OptionsWnd::kEmailAlerts)->GetBox());
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(88, {B({0})}));
    EXPECT_FALSE(options_.emailAlerts);

    screen->Close();
    // With the screen closed the flag still changes in the options, but the frame count stays at 1
    // because no screen is there to send it.
    options_.SetServerFlag(true);
    EXPECT_EQ(channel_.frames.size(), 1u);
    EXPECT_TRUE(options_.emailAlerts);
}

TEST_F(ScreenAnswersTest, TheNewsPageOpensTheNewsScreenOnceAndFillsIt)
{
    ASSERT_EQ(Brisk::ServiceSlot<NewsScreen>::Get(), &guide_);
    guide_.Open();
    NewsWnd* news = screens_.OpenScreen<NewsWnd>(ScreenKind::News);
    ASSERT_NE(news, nullptr) << "the page opens a screen";
    EXPECT_EQ(desk_->GetScreen(), news);
    EXPECT_TRUE(channel_.frames.empty()) << "the page opening it asks for no news";
    // A second Open must return to the same window, which the pointer comparison below proves; a
    // replaced screen would have another address.
    guide_.Open();
    EXPECT_EQ(screens_.OpenScreen<NewsWnd>(ScreenKind::News), news) << "an open screen stays";
    // The calls follow the order of a page: clear, developer news, the personal and galactic
    // headings, then Redraw. The text is read after Redraw.
    guide_.ClearText();
    guide_.AddDeveloperNews("Kestrel pays well for ore.");
    guide_.BeginPersonalNews();
    guide_.BeginGalacticNews();
    guide_.Redraw();
    const std::string text = TextOf(*news);
    EXPECT_NE(text.find("Kestrel pays well for ore."), std::string::npos) << text;
    EXPECT_LT(text.find("PERSONAL NEWS"), text.find("GALACTIC NEWS")) << text;

    news->Close();
    EXPECT_EQ(screens_.OpenScreen<NewsWnd>(ScreenKind::News), nullptr);
    guide_.AddDeveloperNews("Marrow is closed.");
    // The closed window can still be read because the list has not been updated since Close.
    EXPECT_EQ(TextOf(*news).find("Marrow is closed."), std::string::npos) << "a closed screen takes no more of the page";

    // Between sessions there is no desk: a page opens nothing.
    desk_.reset();
    // With desk_ reset the news function returns null, so both calls have to cope with having no
    // desk.
    guide_.Open();
    guide_.AddDeveloperNews("Marrow is closed.");
    EXPECT_EQ(screens_.OpenScreen<NewsWnd>(ScreenKind::News), nullptr);
}

TEST_F(ScreenAnswersTest, TheMissionMessageReachesTheSessionsMissionDesk)
{
    ASSERT_EQ(Brisk::ServiceSlot<MissionScreens>::Get(), &guide_);
    Mission mission;
    guide_.OpenAvailableMissions(mission);
    EXPECT_TRUE(this->manager_.List().Elements().empty()) << "no session: nothing opens";

    // The guide answers were built while missions_ was empty. The same call that opened nothing
    // above now finds the new desk, which puts its window in the fixture's list.
    missions_ = std::make_unique<MissionDesk>(&this->manager_.List(), &tutorial_, channel_);
    guide_.OpenAvailableMissions(mission);
    MissionsAvailableWnd* available = missions_->GetAvailable();
    ASSERT_NE(available, nullptr);
    EXPECT_TRUE(this->manager_.List().Contains(available));
}

TEST_F(ScreenAnswersTest, WhatThePlayerDidReachesTheSessionsTutorialStage)
{
    ASSERT_EQ(Brisk::ServiceSlot<TutorialEvents>::Get(), &guide_);
    Tutorial::ShipMoved();  // no stage: nothing waits for it, nothing breaks

    stage_ = std::make_unique<TutorialStage>(tutorial_, nullptr, nullptr, chat_);
    // The script has two steps: index 0 waits for ship movement and index 1 for the goto.
    tutorial_.LoadScriptText("<sequence 1><WaitForShipMovement><WaitForGoto><endsequence>");
    tutorial_.StartSequence(1);
    // Reports and updates take turns in this test, and the index is read after an update, once the
    // sequence has had a chance to move on.
    tutorial_.Update(0.016f);
    ASSERT_NE(tutorial_.GetCurrentSequence(), nullptr);
    EXPECT_EQ(tutorial_.GetCurrentSequence()->GetIndex(), 0);
    // Step 0 waits for movement, so a docking report must leave the index at 0. The ShipMoved that
    // follows takes it to 1, where it waits for the goto.
    Tutorial::MerchantDocked();
    tutorial_.Update(0.016f);
    EXPECT_EQ(tutorial_.GetCurrentSequence()->GetIndex(), 0) << "a report nobody waits for changes nothing";
    Tutorial::ShipMoved();
    tutorial_.Update(0.016f);
    EXPECT_EQ(tutorial_.GetCurrentSequence()->GetIndex(), 1) << "the stage took the report";
}

}  // namespace FileScreenAnswersTest

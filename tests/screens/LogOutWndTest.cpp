/*
 * Checks the log-out screen: its layout, the notice for each place a ship can be parked, the ways
 * it closes, and what closing leaves behind. Each test sets flags and figures in the fixture's
 * session, character, settings and options, opens a LogOutWnd on them, and reads either the notice
 * text or what the recording objects wrote down. Input is fed in as events or clicks, and time is
 * handed to the window list in seconds. The list deletes a closed window during an update, so once
 * a screen may have closed, results are read from the fixture and not through the window pointer.
 */
#include "screens/player/LogOutWnd.h"

#include "client/SessionExit.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettings.h"
#include "game/settings/GameSetting.h"
#include "net/PacketReader.h"
#include "screens/player/LogOutSession.h"
#include "tests/game/RecordingWorld.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileLogOutWndTest {
namespace {

// Three spaces and not an empty string, so Joined sees text in it and still puts a newline before
// the line that follows.
const std::string kBlank = "   ";
const std::string kWarpFuel = "   Your ship will continue to generate warp fuel while you are offline.";

// Open does not hand this object to the screen, yet a log-out lands in its list: the request
// reaches it through the installed service. Each request adds one entry holding the reconnect
// flag, so comparing the whole list also catches a request made twice.
class RecordingExit : public SessionExit {
public:
    void RequestLogOut(bool reconnect) override { requests.push_back(reconnect); }
    std::vector<bool> requests;

private:
    // Declared after the list of requests, so it is destroyed before it; the list still exists
    // while the service is being withdrawn.
    Brisk::ScopedService<SessionExit> installed_{*this};
};

// The in-space session: the ship's place as the test sets it, the chat logs written.
class RecordingSession : public LogOutSession {
public:
    ShipParking GetParking() const override { return parking; }
    // The count goes up before the answer is given, so a call is counted whatever hasChatBar says.
    bool WriteChatLog() override
    {
        ++chatLogs;
        return hasChatBar;
    }
    ShipParking parking;
    bool hasChatBar = true;
    int chatLogs = 0;
};

// Builds the text a notice should have from its lines. A newline goes in only once there is text
// before it, so {"a", "b"} gives "a\nb" with no break at either end. The first line must not be
// empty, or the break after it would be missing.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

// The log-out screen in a real window under SDL's dummy driver, in a fresh working
// folder with the border map of the sample installation (written once for all tests). The player's character has
// experience 12,000 and reputation 2,000 (a tax of 10,000 an hour), 1,234,567 credits
// on person and 8,765,433 in the bank, read from a real status update.
class LogOutWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    LogOutWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        // The constructor body runs after the members are built, so dir_ already exists when the
        // definition file is copied.
        CopySampleFile("data/interface/Defs/logout.def");
        const std::vector<uint8_t> status = {7, 0, 0, 0, 100, 0, 0x87, 0xD6, 0x12, 0, 0xF9, 0xBF, 0x85, 0};
        PacketReader reader(status.data(), status.size());
        character_.ReadStatusUpdate(reader);
        character_.SetExperience(12000.0f);
        character_.SetReputation(2000.0f);
        // A pointer, so a test that changes character_ later changes what the next opened screen
        // works from.
        world_.character = &character_;
    }

    // Opens a screen the way the tests need it: the callback is set before the window joins the
    // list, so no closing goes uncounted, and OnAttached is called by hand once it is in. The list
    // deletes the window later; callers must not.
    LogOutWnd* Open()
    {
        auto* wnd = new LogOutWnd(LogOutWndSetup {.options = options_, .world = world_, .session = shownSession_, .settings = &settings_});
        wnd->SetClosedCallback([this] { ++closings_; });
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    void ClickOn(const Wnd* child) { Click(child->GetX() + child->GetWidth() / 2, child->GetY() + child->GetHeight() / 2); }
    // Gives the notice for one parking place. The place must be set before Open, because the text
    // is read straight afterwards with no update in between. The text is copied out before
    // closing, since the window is gone when UpdateUntilDeleted returns, and each call therefore
    // starts with a new screen.
    std::string Notice(const ShipParking& parking)
    {
        session_.parking = parking;
        LogOutWnd* wnd = Open();
        const std::string text = wnd->GetNotice()->GetText();
        wnd->Close();
        UpdateUntilDeleted();
        return text;
    }

    // First of the fixture's own members, so it is built before the others and destroyed after
    // them.
    KvTest::TempDir dir_{true};
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                 {"BorderSmallGrayMetal", 11, 50, 50},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BlueButtonLarge", 4, 8, 8},
                                 {"BlueCheckBoxSmall", 4, 8, 8}}};
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    GalaxySettings settings_;
    Brisk::ScopedService<GalaxySettings> settingsInstalled_{settings_};
    RecordingSession session_;
    // The session the screen is handed (none: outside the game world).
    LogOutSession* shownSession_ = &session_;
    RecordingExit exit_;
    ClientOptions options_;
    int closings_ = 0;
};

TEST_F(LogOutWndTest, TheScreenHasItsFrameButtonsAndCheckBox)
{
    LogOutWnd* wnd = Open();
    // The expected path has backslashes and lower case, unlike the name under which the
    // constructor copied the file.
    EXPECT_EQ(wnd->GetDefPath(), "data\\interface\\defs\\logout.def");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();  // the sample installation has the border map
    EXPECT_EQ(wnd->GetTitle()->GetText(), "Confirm Log-Out");
    EXPECT_EQ(wnd->GetActionMenu(), nullptr);
    EXPECT_EQ(wnd->GetLogOutButton()->GetText(), "Log Out");
    EXPECT_EQ(wnd->GetLogOutButton()->GetX(), 264);
    EXPECT_EQ(wnd->GetLogOutButton()->GetY(), 362);
    EXPECT_EQ(wnd->GetCancelButton()->GetText(), "Cancel");
    EXPECT_EQ(wnd->GetCancelButton()->GetX(), 532);
    EXPECT_EQ(wnd->GetCancelButton()->GetWidth(), 144);
    EXPECT_EQ(wnd->GetNotice()->GetX(), 114);
    EXPECT_EQ(wnd->GetNotice()->GetFontName(), "Courier New");  // the face the game's "Courier" stands for
    EXPECT_EQ(wnd->GetNotice()->GetFontSize(), 18);
    EXPECT_EQ(wnd->GetSaveChatLogBox()->GetLabel()->GetText(), "Save the chat log");
    EXPECT_NE(wnd->GetSaveChatLogBox()->GetTooltip(), nullptr);
    // In seconds; the screen logs out by itself when this has run down, as the key and lifetime
    // test shows.
    EXPECT_DOUBLE_EQ(wnd->GetLifetime(), 30.0);
}

// Compares the whole notice for each place, markup included, so a changed space or colour tag
// fails the test. The cases also settle which flag wins when several are set.
TEST_F(LogOutWndTest, EachPlaceShowsItsNotice)
{
    // Makes a ShipParking inside the table below: the lambda passed in changes a fresh object by
    // reference, and the fields it leaves alone keep their defaults.
    auto place = [](auto set) {
        ShipParking parking;
        set(parking);
        return parking;
    };
    // The balances add up to 10,000,000 credits, which at a tax of 10,000 an hour last 1,000
    // hours.
    const std::string protectedSpace
        = "   You are about to park in U.N.-Protected space. Your ship will be safe from harm while here, but you will be taxed "
          "~{green}~10,000~{normal}~ credits per hour (your experience minus reputation in credits). If you run out of credits you will "
          "be kicked out of U.N.-Protected space and your ship will be in danger. Since you have ~{green}~1,234,567~{normal}~ credits on "
          "your person and ~{green}~8,765,433~{normal}~ credits in your galactic bank account, you can afford to remain in "
          "U.N.-Protected space for ~{green}~1,000~{normal}~ hours.";
    const std::string openSpace
        = "   ~{yellow}~Danger! ~{white}~You are about to log off in open space. Your ship will remain parked here while you are offline "
          "and will be in danger of being destroyed by passers-by. It is safer to park in U.N.-Protected space or a Wharfhold.";
    // The colony's own 500,000 credits count towards the tax too: 10,500,000 / 10,000 = 1,050
    // hours. The 3 days come from the galaxy's protection setting, left here at its default.
    const std::string protectedColony
        = "   You are about to park in a U.N.-Protected colony. All colonies are protected by the U.N. for ~{yellow}~3~{normal}~ days "
          "after they are started. If you log out here, your ship will be safe from harm, but you will be taxed ~{green}~10,000~{normal}~ "
          "credits per hour (your experience minus reputation in credits). If you run out of credits you will be kicked out of the "
          "colony into open space and your ship will be in danger. Since you have ~{green}~1,234,567~{normal}~ credits on your person, "
          "~{green}~500,000~{normal}~ credits in your colony, and ~{green}~8,765,433~{normal}~ credits in your galactic bank account, "
          "you can afford to remain on this U.N.-Protected colony for ~{green}~1,050~{normal}~ hours.";
    const std::string colony
        = "   You are about to log off while in a colony. Your character can stay in the colony for free, but if the colony is "
          "successfully invaded by another player, your ship will be ejected into nearby space and will be in danger.";
    const std::string openPlanet
        = "   ~{yellow}~Danger! ~{white}~You are about to log off on a planet in open space.  Your ship will remain parked here while "
          "you are offline and will be in danger of being destroyed by passers-by. It is safer to park in U.N.-Protected space or a "
          "Wharfhold.";
    const std::string starBase
        = "   You are about to park in a Star Base, which is considered U.N.-Protected space. Your ship will be safe from harm while "
          "here, but you will be taxed ~{green}~10,000~{normal}~ credits per hour (your experience minus your rep in credits). If you "
          "run out of credits you will be kicked out of U.N.-Protected space and your ship will be in danger. Since you have "
          "~{green}~1,234,567~{normal}~ credits on your person and ~{green}~8,765,433~{normal}~ credits in your galactic bank account, "
          "you can afford to remain in U.N.-Protected space for ~{green}~1,000~{normal}~ hours.";
    // The inn charges its own rate in place of the tax: 10,000,000 / 2,500 = 4,000 hours.
    const std::string station
        = "   You are about to log off while in a Wharf Hold. Your character will check in to this port's Deep Space Inn and be charged "
          "~{green}~2,500~{normal}~ credits every hour your character stays here. If you run out of credits you will be kicked out to "
          "nearby space and your ship will be in danger. Since you have ~{green}~1,234,567~{normal}~ credits on your person and "
          "~{green}~8,765,433~{normal}~ credits in your galactic bank account, you can afford to stay at the Inn for "
          "~{green}~4,000~{normal}~ hours.";

    struct Case {
        const char* name;
        ShipParking parking;
        std::vector<std::string> lines;
    };
    // A protected system wins over a colony on the surface, so that case shows the space notice.
    // An unprotected colony reads differently by where the player is: its screen gives the
    // ejection warning, the surface gives the open planet one. A station screen without a station,
    // or no flag at all, drops the first paragraph but keeps the blank and fuel lines.
    const std::vector<Case> cases = {
        {"protected space", place([](ShipParking& p) { p.inSpace = p.systemProtected = true; }), {protectedSpace, kBlank, kWarpFuel}},
        {"open space", place([](ShipParking& p) { p.inSpace = true; }), {openSpace, kBlank, kWarpFuel}},
        {"protected colony screen",
         place([](ShipParking& p) { p.colonyScreen = p.hasColony = p.colonyProtected = true, p.colonyCredits = 500000; }),
         {protectedColony, kBlank, kWarpFuel}},
        {"colony screen", place([](ShipParking& p) { p.colonyScreen = p.hasColony = true; }), {colony, kBlank, kWarpFuel}},
        {"surface of a protected system",
         place([](ShipParking& p) { p.onSurface = p.systemProtected = p.hasColony = true; }),
         {protectedSpace, kBlank, kWarpFuel}},
        {"surface with a protected colony",
         place([](ShipParking& p) { p.onSurface = p.hasColony = p.colonyProtected = true, p.colonyCredits = 500000; }),
         {protectedColony, kBlank, kWarpFuel}},
        {"surface with an open colony", place([](ShipParking& p) { p.onSurface = p.hasColony = true; }), {openPlanet, kBlank, kWarpFuel}},
        {"bare surface", place([](ShipParking& p) { p.onSurface = true; }), {openPlanet, kBlank, kWarpFuel}},
        {"star dock", place([](ShipParking& p) { p.starDock = true; }), {starBase, kBlank, kWarpFuel}},
        {"station", place([](ShipParking& p) { p.stationScreen = p.hasStation = true, p.innRate = 2500; }), {station, kBlank, kWarpFuel}},
        {"station screen without a station", place([](ShipParking& p) { p.stationScreen = true; }), {kBlank, kWarpFuel}},
        {"earth", place([](ShipParking& p) { p.earthScreen = true; }), {protectedSpace, kBlank, kWarpFuel}},
        {"nowhere known", ShipParking{}, {kBlank, kWarpFuel}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Notice(c.parking), Joined(c.lines)) << c.name;
}

// A protection time of -1 makes the galaxy a peaceful one. The tax and open space notices give way
// to one friendly text, except on a surface whose colony is unprotected, where a warning remains.
TEST_F(LogOutWndTest, AGalaxyWithoutProtectionShowsThePeacefulNotices)
{
    ASSERT_TRUE(settings_.GetSetting(GalaxySettings::kUNProtectionSecondsId)->SetInt(-1, false));
    const std::string pax = "You are now logging off of a pax server (no player-killing allowed). Therefore taxes are not charged and you "
                            "will be safe from harm while you are gone. Have a nice day!";
    // Starts with two spaces where the other danger notices have three; the comparison is exact,
    // so the difference matters.
    const std::string danger
        = "  ~{yellow}~Danger! ~{white}~Although this is PAX server (no player-killing allowed), you are about to park in a PK-allowed "
          "zone where you can be damaged while offline (a planet surface with a colony not under UN protection). Your ship is at risk "
          "here.";
    ShipParking parking;
    parking.inSpace = true;
    // The same unprotected space gave the danger notice in the test above, so the change comes
    // from the setting alone.
    EXPECT_EQ(Notice(parking), Joined({pax, kBlank, kWarpFuel}));
    parking = ShipParking{};
    parking.onSurface = parking.hasColony = parking.colonyProtected = true;
    EXPECT_EQ(Notice(parking), Joined({pax, kBlank, kWarpFuel}));
    parking.colonyProtected = false;
    EXPECT_EQ(Notice(parking), Joined({danger, kBlank, kWarpFuel}));
}

// The flag replaces the whole notice: even in protected space there is no tax paragraph, and the
// blank and fuel lines are missing too.
TEST_F(LogOutWndTest, ATeamBattleGalaxyShowsOnlyTheThanks)
{
    world_.blitzkrieg = true;
    ShipParking parking;
    parking.inSpace = parking.systemProtected = true;
    EXPECT_EQ(Notice(parking), "\t~{yellow}~Thanks for playing Blitzkrieg! ~{white}~Your character will not be affected by logging out. "
                               "\n\n\tInactivity can result in rating loss if you go for a long time without playing any games. The "
                               "minimum suggested rate is about 10 games per week.");
}

TEST_F(LogOutWndTest, TaxAndHoursFollowTheFigures)
{
    ShipParking parking;
    parking.inSpace = parking.systemProtected = true;
    // Pulls out the first and last green numbers, which in the space and station notices are the
    // hourly charge and the hours, with the two balances between them. With the fixture's starting
    // figures the space notice would give "10,000 1,000". The text must hold at least one green
    // number.
    auto figures = [](const std::string& text) {
        // The tax and the hours: the first and last numbers in green.
        const std::string open = "~{green}~", close = "~{normal}~";
        const size_t first = text.find(open) + open.size();
        const size_t last = text.rfind(open) + open.size();
        return text.substr(first, text.find(close, first) - first) + " " + text.substr(last, text.find(close, last) - last);
    };
    // Experience below reputation: taxed 1 credit an hour.
    character_.SetExperience(100.0f);
    // 100 - 2,000 is negative, so the tax is held at 1 credit and 10,000,000 credits last as many
    // hours.
    EXPECT_EQ(figures(Notice(parking)), "1 10,000,000");
    // Far above: the tax stops at 5,000,000.
    character_.SetExperience(90000000.0f);
    // 90,000,000 - 2,000 is far over the limit, so the tax is 5,000,000 and the money lasts
    // 10,000,000 / 5,000,000 = 2 hours.
    EXPECT_EQ(figures(Notice(parking)), "5,000,000 2");

    // A regular customer's inn rate of 1 halves to 0: the hours are counted at 1 credit.
    parking = ShipParking{};
    parking.stationScreen = parking.hasStation = true;
    // The notice shows the charge as 0 while the hours are divided by 1, which avoids dividing by
    // zero. The experience is still 90,000,000 here, so the tax plays no part at the inn.
    EXPECT_EQ(figures(Notice(parking)), "0 10,000,000");
    // A negative protection time is the default 15 days.
    ASSERT_TRUE(settings_.GetSetting(GalaxySettings::kUNProtectionSecondsId)->SetInt(5 * 86400 + 100, false));
    parking = ShipParking{};
    parking.colonyScreen = parking.hasColony = parking.colonyProtected = true;
    // The setting is 5 * 86,400 + 100 = 432,100 seconds; the notice gives whole days and drops the
    // 100 seconds left over.
    EXPECT_NE(Notice(parking).find("for ~{yellow}~5~{normal}~ days"), std::string::npos);
}

// A null session leaves the notice with no lines at all, unlike a session with no known place,
// which still shows the blank and fuel lines.
TEST_F(LogOutWndTest, WithoutASessionThereIsNoNotice)
{
    shownSession_ = nullptr;
    LogOutWnd* wnd = Open();
    EXPECT_EQ(wnd->GetNotice()->GetText(), "");
    EXPECT_EQ(wnd->GetNotice()->GetLineCount(), 0);
    shownSession_ = &session_;
}

// Each way out must close the screen exactly once. All but Cancel also ask for one log-out without
// reconnecting, and that includes letting the 30 seconds run out.
TEST_F(LogOutWndTest, LogOutCancelKeysAndTheLifetime)
{
    struct Case {
        const char* name;
        std::function<void(LogOutWnd*)> act;
        std::vector<bool> requests;
    };
    const std::vector<Case> cases = {
        {"log out button", [this](LogOutWnd* wnd) { ClickOn(wnd->GetLogOutButton()); }, {false}},
        {"cancel button", [this](LogOutWnd* wnd) { ClickOn(wnd->GetCancelButton()); }, {}},
        {"l", [this](LogOutWnd*) { feed_->Text("l"), Pump(); }, {false}},
        {"L", [this](LogOutWnd*) { feed_->Text("L"), Pump(); }, {false}},
        {"enter", [this](LogOutWnd*) { feed_->Tap(SDL_SCANCODE_RETURN, SDLK_RETURN), Pump(); }, {false}},
        {"30 seconds", [this](LogOutWnd*) { manager_.List().Update(29.0), manager_.List().Update(1.0); }, {false}},
        // A second L after the first asks for nothing more: the screen has gone.
        {"l twice", [this](LogOutWnd*) { feed_->Text("l"), feed_->Text("l"), Pump(); }, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder and the counter belong to the fixture and are shared by the cases, so both
        // start again here.
        exit_.requests.clear();
        closings_ = 0;
        LogOutWnd* wnd = Open();
        c.act(wnd);  // the list's update may have destroyed the screen by now
        EXPECT_EQ(exit_.requests, c.requests);
        EXPECT_EQ(closings_, 1);
        // An update of no length lets the list delete the closed screen before the next case opens
        // one, without using up any lifetime.
        manager_.List().Update(0.0);
    }
}

// Escape is not a way to cancel here, and 29.5 seconds is still inside the lifetime of 30.
TEST_F(LogOutWndTest, OtherKeysAndTimeShortOfThirtySecondsChangeNothing)
{
    LogOutWnd* wnd = Open();
    feed_->Text("x");
    feed_->Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    Pump();
    manager_.List().Update(29.5);
    EXPECT_FALSE(wnd->IsClosed());
    EXPECT_TRUE(exit_.requests.empty());
}

// The log is written when the box is ticked on this screen, not when the option was already on at
// opening. Logging out goes ahead in all four cases.
TEST_F(LogOutWndTest, TheChatLogIsWrittenOnlyWhenCheckedHere)
{
    struct Case {
        const char* name;
        bool optionOn;
        bool click;
        int logs;
    };
    const std::vector<Case> cases = {
        {"checked here", false, true, 1},
        {"left unchecked", false, false, 0},
        {"already on", true, false, 0},
        {"unchecked here", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session_.chatLogs = 0;
        // Must come before Open, because the box takes its first state from the option. It is set
        // again for each case, since closing a screen stores the box's state back into it.
        options_.saveChatLog = c.optionOn;
        LogOutWnd* wnd = Open();
        EXPECT_EQ(wnd->GetSaveChatLogBox()->IsChecked(), c.optionOn);
        if (c.click)
            ClickOn(wnd->GetSaveChatLogBox()->GetBox());
        // A click flips the box, so it ends up ticked when exactly one of the two is true: off and
        // clicked is ticked, on and clicked is not.
        EXPECT_EQ(wnd->GetSaveChatLogBox()->IsChecked(), c.optionOn != c.click);
        ClickOn(wnd->GetLogOutButton());
        EXPECT_EQ(session_.chatLogs, c.logs);
        EXPECT_EQ(exit_.requests.size(), 1u);
        exit_.requests.clear();
        manager_.List().Update(0.0);
    }
}

// The choice is kept even when the player cancels: it goes into the options object and, if it
// changed, into the file.
TEST_F(LogOutWndTest, ClosingStoresTheChoiceInTheOptionsFile)
{
    options_.saveChatLog = false;
    LogOutWnd* wnd = Open();
    ClickOn(wnd->GetSaveChatLogBox()->GetBox());
    ClickOn(wnd->GetCancelButton());
    EXPECT_TRUE(options_.saveChatLog);
    EXPECT_TRUE(exit_.requests.empty());
    // A separate object, so the value checked comes from the file and not from the options the
    // screen was given.
    ClientOptions saved;
    ASSERT_TRUE(saved.Load(ClientOptions::kFileName));
    EXPECT_TRUE(saved.saveChatLog);
    manager_.List().Update(0.0);

    // Unchanged, the file is not written again.
    ASSERT_EQ(std::remove(ClientOptions::kFileName), 0);
    // The option is now on and the box is left alone, so closing has nothing new to store; the
    // file removed above must stay missing.
    Open()->Close();
    EXPECT_FALSE(saved.Load(ClientOptions::kFileName));
}

}  // namespace

}  // namespace FileLogOutWndTest

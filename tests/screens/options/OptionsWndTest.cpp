#include "screens/options/OptionsWnd.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "hud/panels/PortFastButtons.h"
#include "screens/port/WharfholdMain.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/WndRef.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropListWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <string>

namespace FileOptionsWndTest {
namespace {

using namespace PortTest;

// The shell's options answers as the screen tests need them (the shell sits above the
// screens): the options record's e-mail alert switch goes to the options screen the
// test opened, while it is open.
class OpenOptionsScreen final : public OptionFlagSender {
public:
    void SendOptionFlag(bool flag) override
    {
        if (OptionsWnd* open = screen.Get())
            open->SendOptionFlag(flag);
    }

    WndRef<OptionsWnd> screen;

private:
    Brisk::ScopedService<OptionFlagSender> installed_ {*this};
};

// The options screen in a real window under SDL's dummy driver, in a fresh working
// folder with the sample installation's border map, over real option and key-map
// records (read from and written to that folder). Keys and clicks go through the
// toolkit's routing; requests are recorded as the connection frames them.
class OptionsWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    OptionsWndTest() : SampleFilesWindowFixture(1024, 768) { CopySampleFile("data/interface/Defs/Options.def"); }
    // The screens go while the records and the working folder they write to still exist.
    void TearDown() override { manager_.List().DeleteAll(); }

    OptionsWnd* Open(bool fullScreen = true)
    {
        auto* wnd = new OptionsWnd(OptionsWndSetup{.requests = channel_,
            .options = &options_,
            .keys = &keys_,
            .fullScreen = fullScreen,
            .toggleFullScreen = [this] { ++toggles_; },
            .toggleGameTips = [this] { ++tips_; },
            .rebuildChatBar = [this] { ++chatBars_; },
            .closed = [this] { ++closings_; }});
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        open_.screen = wnd;
        return wnd;
    }
    void ClickOn(const Wnd* part) { Click(part->GetX() + part->GetWidth() / 2, part->GetY() + part->GetHeight() / 2); }
    void Tap(SDL_Scancode scancode, SDL_Keycode sym)
    {
        feed_->Tap(scancode, sym);
        Pump();
    }
    void CloseAndDrop(OptionsWnd* wnd)
    {
        wnd->Close();
        UpdateUntilDeleted();
    }

    KvTest::TempDir dir_{true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                 {"BorderSmallGrayMetal", 11, 50, 50},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BluePlasmaInset", 1, 16, 16},
                                 {"BluePlasma384", 1, 8, 8},
                                 {"BluePlasmaListItem2", 2, 8, 8},
                                 {"BlueScrollBarInteriorVert", 1, 8, 8},
                                 {"BlueScrollBarThumbVert", 1, 8, 8},
                                 {"BlueUpArrowButton32", 2, 8, 8},
                                 {"BlueDownArrowButton32", 2, 8, 8},
                                 {"SliderThumb", 2, 16, 16},
                                 {"SliderTrack", 2, 64, 8},
                                 {"BlueButtonLarge", 4, 8, 8},
                                 {"BlueButtonSmall", 4, 8, 8},
                                 {"BlueCheckBoxSmall", 4, 8, 8}}};
    ProtocolTest::RecordingChannel channel_;
    OpenOptionsScreen open_;
    ClientOptions options_;
    KeyMap keys_;
    int toggles_ = 0;
    int tips_ = 0;
    int chatBars_ = 0;
    int closings_ = 0;
};

}  // namespace

TEST_F(OptionsWndTest, TheScreenShowsTheOptionsAndTheFirstAction)
{
    options_.effectsVolume = 0.25f;
    options_.receiveShouts = false;
    options_.chatTimeStamps = true;
    options_.musicOff = true;
    OptionsWnd* wnd = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();  // the sample installation has the border map
    EXPECT_EQ(wnd->GetTitle()->GetText(), "Options");
    EXPECT_EQ(wnd->GetDefPath(), "data\\Interface\\Defs\\Options.def");
    EXPECT_NEAR(wnd->GetEffectsSlider()->GetValue(), 0.25f, 0.01f);
    EXPECT_NEAR(wnd->GetMusicSlider()->GetValue(), 0.45f, 0.01f);
    EXPECT_TRUE(wnd->GetPauseButton()->IsSelected());
    EXPECT_FALSE(wnd->GetMuteButton()->IsSelected());
    const struct {
        int32_t box;
        const char* label;
        int32_t y;
        bool checked;
    } boxes[] = {
        {OptionsWnd::kFilter, "Filter out obscenities", 245, true},
        {OptionsWnd::kShouts, "Receive Shouts", 281, false},
        {OptionsWnd::kGameTips, "Game Tips Help Messages", 317, true},
        {OptionsWnd::kChatFocus, "Chat Bar Always Has Keyboard Focus", 425, true},
        {OptionsWnd::kTimeStamps, "Show time-stamps on chat messages", 461, true},
        {OptionsWnd::kEmailAlerts, "~{gray}~Receive email alerts (temp disabled)", 497, false},
        {OptionsWnd::kBiggerText, "Bigger Text Size in Chat", 533, false},
    };
    for (const auto& box : boxes) {
        RichTextCheckBox* check = wnd->GetCheckBox(box.box);
        EXPECT_EQ(check->GetLabel()->GetText(), box.label);
        EXPECT_EQ(check->GetY(), box.y) << box.label;
        EXPECT_EQ(check->IsChecked(), box.checked) << box.label;
        EXPECT_NE(check->GetTooltip(), nullptr) << box.label;
    }
    EXPECT_EQ(wnd->GetActionList()->GetList()->GetRowCount(), 26);
    EXPECT_EQ(wnd->GetActionList()->GetButton()->GetText(), "Fire Prime Weapon");
    EXPECT_EQ(wnd->GetPrimaryBox()->GetEditText(), "CTRL");
    EXPECT_EQ(wnd->GetAlternateBox()->GetEditText(), "Not assigned");
    // The first choice, made while building, leaves the starting help.
    EXPECT_EQ(wnd->GetHelpText()->GetText(), OptionsWnd::kStartHelp);
    EXPECT_EQ(wnd->GetWindowModeButton()->GetText(), "Switch to Windowed");
    CloseAndDrop(wnd);
    EXPECT_EQ(Open(false)->GetWindowModeButton()->GetText(), "Switch to Fullscreen");
}

// Capturing a key into the primary box takes it from the action that had it, and a
// typing key turns the chat line's hold on the keyboard off; Escape unassigns.
TEST_F(OptionsWndTest, KeyCaptureClearsADuplicateAndEscapeUnassigns)
{
    keys_.SetSecondaryKey(3, 'W');
    OptionsWnd* wnd = Open();
    wnd->OnSelectionChanged(OptionsWnd::kActionListId, 8);
    EXPECT_EQ(wnd->GetActionList()->GetButton()->GetText(), "Enter Mode");
    EXPECT_EQ(wnd->GetPrimaryBox()->GetEditText(), "F3");
    EXPECT_EQ(wnd->GetAlternateBox()->GetEditText(), "END");
    EXPECT_EQ(wnd->GetHelpText()->GetText(),
              "Assign a key to the action ~{yellow}~Enter Mode~{normal}~ by clicking the primary key box or the alternate key box.");

    ClickOn(wnd->GetPrimaryBox());
    ASSERT_TRUE(wnd->GetPrimaryBox()->HasFocus());
    EXPECT_EQ(wnd->GetHelpText()->GetText(), "Press the primary key you want assigned to ~{yellow}~Enter Mode~{normal}~. ESCAPE to unassign.");
    Tap(SDL_SCANCODE_W, SDLK_w);
    EXPECT_EQ(wnd->GetPrimaryBox()->GetEditText(), "W");
    EXPECT_EQ(keys_.GetPrimaryKey(8), 'W');
    EXPECT_EQ(keys_.GetSecondaryKey(3), KeyMap::kUnbound);
    EXPECT_FALSE(options_.chatKeepsFocus);
    EXPECT_FALSE(wnd->GetCheckBox(OptionsWnd::kChatFocus)->IsChecked());
    // The focus stays: a further key replaces the binding.
    ASSERT_TRUE(wnd->GetPrimaryBox()->HasFocus());
    options_.chatKeepsFocus = true;
    Tap(SDL_SCANCODE_LCTRL, SDLK_LCTRL);
    EXPECT_EQ(keys_.GetPrimaryKey(8), 0x11);
    EXPECT_EQ(keys_.GetPrimaryKey(0), KeyMap::kUnbound);  // "Fire Prime Weapon" had Ctrl
    EXPECT_TRUE(options_.chatKeepsFocus);

    ClickOn(wnd->GetAlternateBox());
    ASSERT_TRUE(wnd->GetAlternateBox()->HasFocus());
    Tap(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    EXPECT_EQ(wnd->GetAlternateBox()->GetEditText(), "Not assigned");
    EXPECT_EQ(keys_.GetSecondaryKey(8), KeyMap::kUnbound);
    EXPECT_FALSE(wnd->GetAlternateBox()->HasFocus());
    // Without a key box focused, keys bind nothing.
    Tap(SDL_SCANCODE_Q, SDLK_q);
    EXPECT_EQ(keys_.FindActionForKey('Q'), KeyMap::kNoAction);

    // A press elsewhere on the screen ends the capture.
    ClickOn(wnd->GetPrimaryBox());
    Click(200, 600);
    EXPECT_FALSE(wnd->GetPrimaryBox()->HasFocus());
}

// A function key typed into a key box is a binding: the port's quick-action column
// under the screen leaves it alone, and buys again once the box has let the keyboard go.
TEST_F(OptionsWndTest, AFunctionKeyTypedIntoAKeyBoxBuysNothingAtThePort)
{
    CopySampleFile("data/interface/Defs/WharfholdInfo.def");
    GameTest::RecordingClient world;
    ClientCharacter character;
    world.character = &character;
    ClientStarSystem system {nullptr, 9};
    system.CreateWharfhold();
    // As the shell hands a dock: the options screen's key boxes asked through the keyboard.
    auto* port = new WharfholdMain(&system, 0, 0, 1024, 768, DockRooms {.isBindingKeys = [this] { return OptionsWnd::HasKeyboard(manager_); }});
    manager_.List().Add(port, false);
    port->OnAttached();
    PortFastButtons* column = port->GetFastButtons();
    ASSERT_NE(column, nullptr);

    OptionsWnd* wnd = Open();
    wnd->OnSelectionChanged(OptionsWnd::kActionListId, 8);
    ClickOn(wnd->GetPrimaryBox());
    ASSERT_TRUE(wnd->GetPrimaryBox()->HasFocus());
    column->OnKeyDown(PortFastButtons::kFirstKey);
    EXPECT_FALSE(column->OnKeyUp(PortFastButtons::kFirstKey));
    EXPECT_TRUE(channel_.frames.empty());

    Click(200, 600);
    ASSERT_FALSE(wnd->GetPrimaryBox()->HasFocus());
    column->OnKeyDown(PortFastButtons::kFirstKey);
    EXPECT_TRUE(column->OnKeyUp(PortFastButtons::kFirstKey));
    ASSERT_FALSE(channel_.frames.empty());
    EXPECT_EQ(channel_.frames[0][2] | channel_.frames[0][3] << 8, 25) << "the shields' trade request";
}

// The check boxes switch their options; closing writes "options.dat", which reads back
// as the screen left it, and the screen's end writes "keymap.cfg".
TEST_F(OptionsWndTest, ChangesAreWrittenAndReadBack)
{
    OptionsWnd* wnd = Open();
    for (int32_t box : {OptionsWnd::kFilter, OptionsWnd::kShouts, OptionsWnd::kGotoMode, OptionsWnd::kShieldsText,
                        OptionsWnd::kTimeStamps, OptionsWnd::kBiggerText, OptionsWnd::kGameTips})
        ClickOn(wnd->GetCheckBox(box)->GetBox());
    EXPECT_EQ(chatBars_, 1);
    EXPECT_EQ(tips_, 1);
    wnd->OnSliderChanged(OptionsWnd::kMusicId, 0.75f, 0);
    wnd->OnSelectionChanged(OptionsWnd::kActionListId, 9);
    ClickOn(wnd->GetPrimaryBox());
    Tap(SDL_SCANCODE_F5, SDLK_F5);
    EXPECT_EQ(keys_.GetPrimaryKey(9), 116);
    CloseAndDrop(wnd);
    EXPECT_EQ(closings_, 1);

    ClientOptions read;
    ASSERT_TRUE(read.Load(ClientOptions::kFileName));
    EXPECT_FALSE(read.filterObscenities);
    EXPECT_FALSE(read.receiveShouts);
    EXPECT_FALSE(read.gotoModeAlwaysOn);
    EXPECT_TRUE(read.alwaysShowShieldsText);
    EXPECT_TRUE(read.chatTimeStamps);
    EXPECT_TRUE(read.biggerChatText);
    EXPECT_FALSE(read.chatKeepsFocus);  // F5 would be typed into the chat
    EXPECT_NEAR(read.musicVolume, 0.75f, 0.0001f);
    KeyMap readKeys;
    EXPECT_EQ(readKeys.GetPrimaryKey(9), 116);
    EXPECT_EQ(readKeys.GetPrimaryKey(14), KeyMap::kUnbound);
}

// Reset writes the defaults at once and shows the chosen action's default keys.
TEST_F(OptionsWndTest, ResetToDefaultsSavesTheKeyMapAtOnce)
{
    OptionsWnd* wnd = Open();
    wnd->OnSelectionChanged(OptionsWnd::kActionListId, 3);
    ClickOn(wnd->GetPrimaryBox());
    Tap(SDL_SCANCODE_W, SDLK_w);
    ClickOn(wnd->GetResetButton());
    EXPECT_EQ(keys_.GetPrimaryKey(3), 0x26);
    EXPECT_EQ(wnd->GetPrimaryBox()->GetEditText(), "UP ARROW");
    EXPECT_EQ(wnd->GetActionList()->GetButton()->GetText(), "Thrust");
    KeyMap written;
    EXPECT_EQ(written.GetPrimaryKey(3), 0x26);
}

// The e-mail alert box sends its new state to the galaxy each time it is clicked.
TEST_F(OptionsWndTest, TheEmailAlertBoxSendsTheFlagEachClick)
{
    OptionsWnd* wnd = Open();
    ClickOn(wnd->GetCheckBox(OptionsWnd::kEmailAlerts)->GetBox());
    ClickOn(wnd->GetCheckBox(OptionsWnd::kEmailAlerts)->GetBox());
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[0], Frame(88, {B({1})}));
    EXPECT_EQ(channel_.frames[1], Frame(88, {B({0})}));
    EXPECT_FALSE(options_.emailAlerts);
}

// Skip releases a pressed pause; muting and unmuting keeps the music paused; the
// window-mode button closes the screen and asks for the toggle.
TEST_F(OptionsWndTest, MusicButtonsAndTheWindowModeSwitch)
{
    OptionsWnd* wnd = Open();
    ClickOn(wnd->GetPauseButton());
    EXPECT_TRUE(options_.musicOff);
    ClickOn(wnd->GetMuteButton());
    EXPECT_TRUE(options_.soundOff);
    ClickOn(wnd->GetMuteButton());
    EXPECT_FALSE(options_.soundOff);
    EXPECT_TRUE(options_.musicOff);
    ClickOn(wnd->GetSkipButton());
    EXPECT_FALSE(wnd->GetPauseButton()->IsSelected());
    EXPECT_FALSE(options_.musicOff);

    ClickOn(wnd->GetWindowModeButton());
    EXPECT_EQ(toggles_, 1);
    EXPECT_TRUE(wnd->IsClosed());
    EXPECT_EQ(closings_, 1);
    manager_.List().Update(0.0);
}

}  // namespace FileOptionsWndTest

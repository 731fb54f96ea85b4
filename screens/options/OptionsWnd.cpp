/*
 * Builds the options screen and turns the player's input into changes of the option record, the
 * key map and the sound manager handed over in setup_. The constructor creates the controls and
 * queues them in waiting_; OnAttached() hands them to the window in that order and sets them from
 * the records. After that, input arrives by child id: sliders, commands and list choices act at
 * once, while key releases go to the focused key box for the action in action_. Close() writes the
 * options, and the destructor writes the key map.
 */
#include "screens/options/OptionsWnd.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Log.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/options/KeyBox.h"
#include "screens/options/KeyCapture.h"
#include "screens/player/KeyNames.h"
#include "ui/KeyboardFocus.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropListWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <utility>

namespace {

constexpr uint32_t kOptionsWndLabelColor = 0xC0B4B0;
constexpr uint32_t kOptionsWndValueColor = 0xC7C7C7;
constexpr int32_t kOptionsWndCentred = 1;
constexpr int32_t kRightAligned = 2;
constexpr int32_t kCheckBoxX = 105;
constexpr int32_t kCheckBoxY = 245;
constexpr int32_t kCheckBoxStep = 36;
constexpr int32_t kCheckBoxWidth = 360;
constexpr int32_t kCheckBoxSize = 16;
constexpr int32_t kCheckBoxFontSize = 16;
constexpr int32_t kActionRowHeight = 28;
constexpr int32_t kActionFontSize = 16;

// One row of the check box column. The e-mail entry has a null tooltip because its text contains
// the account's address and is put together in OnAttached().
struct BoxText {
    const char* label;
    const char* tooltip;
};

// Top to bottom, as OptionsWnd::Box numbers them.
constexpr BoxText kBoxes[OptionsWnd::kCheckBoxCount] = {
    {"Filter out obscenities", "With this option checked on, bad words in the chat are replaced with symbols like #@!*."},
    {"Receive Shouts", "With this option checked, galaxy-wide shout chats will not be shown."},
    {"Game Tips Help Messages",
     "Un-check this box to turn off the green help messages that come up periodically for new players in the chat."},
    {"Go-to Mode Always On",
     "With this option checked, clicks on the arena surface will immediately order your ship to go there. Without it, "
     "you must click the arrow button on the right first before clicking a location to go to."},
    {"Always Show My Shields Text",
     "When on, the text read-out showing your shields percentage near your ship will always be there."},
    {"Chat Bar Always Has Keyboard Focus",
     "Un-check this to help chatting not interfere with game control keys. The red focus rectangle appears when you hit "
     "enter or slash, then you can chat."},
    {"Show time-stamps on chat messages",
     "With this option checked on, all chat messages will be preceded by the time they were received in universal GMT "
     "London time."},
    {"~{gray}~Receive email alerts (temp disabled)", nullptr},
    {"Bigger Text Size in Chat",
     "Check this option to make the chat easier to read by making all the letters bigger."},
};

// The attaching order of the boxes.
constexpr int32_t kBoxOrder[OptionsWnd::kCheckBoxCount] = {0, 6, 7, 1, 2, 3, 4, 5, 8};

std::unique_ptr<RichTextSprite> OptionsWndLabel(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text,
                                      int32_t fontSize, uint32_t color, int32_t alignment)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams{.x = x,
        .y = y,
        .width = width,
        .height = height,
        .text = text,
        .fontName = "Courier",
        .fontSize = fontSize,
        .charWidth = -1,
        .color = color,
        .alignment = alignment,
        .systemMemory = true});
}

std::unique_ptr<ButtonWnd> OptionsWndSmallButton(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text)
{
    return std::make_unique<ButtonWnd>(x, y, width, height,
                                       ButtonLook{.skinName = "BlueButtonSmall", .label = text, .fontSize = 12, .fontName = "vt100"});
}

std::unique_ptr<ButtonWnd> OptionsWndLargeButton(int32_t x, int32_t y, const std::string& text)
{
    return std::make_unique<ButtonWnd>(x, y, 185, 25,
                                       ButtonLook{.skinName = "BlueButtonLarge", .label = text, .fontSize = 16, .fontName = "Courier"});
}

std::string Highlighted(const std::string& name)
{
    return "~{yellow}~" + name + "~{normal}~";
}

}  // namespace

// Takes ownership into waiting_; the returned pointer stays good because the move changes the
// owner and not the object. Controls that no handler has to recognise share id 0.
template <typename Child> Child* OptionsWnd::Keep(std::unique_ptr<Child> child, int32_t id)
{
    Child* raw = child.get();
    raw->SetID(id);
    waiting_.push_back(std::move(child));
    return raw;
}

// setup is moved into setup_, so the body must read setup_ and not the emptied parameter.
OptionsWnd::OptionsWnd(OptionsWndSetup setup) : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(std::move(setup))
{
    Keep(std::make_unique<StretchWnd>(675, 245, 155, 30, "BluePlasmaInset", nullptr), 0);
    Keep(std::make_unique<StretchWnd>(675, 280, 155, 30, "BluePlasmaInset", nullptr), 0);
    Keep(OptionsWndLabel(520, 250, 155, 30, "Primary key:", 16, kOptionsWndLabelColor, kRightAligned), 0);
    Keep(OptionsWndLabel(520, 285, 155, 30, "Alternate key:", 16, kOptionsWndLabelColor, kRightAligned), 0);
    help_ = Keep(OptionsWndLabel(525, 323, 290, 80, kStartHelp, 16, kOptionsWndLabelColor, 0), 0);
    Keep(OptionsWndLabel(506, 138, 304, 30, "Customize Controls", 20, kOptionsWndLabelColor, kOptionsWndCentred), 0);
    Keep(OptionsWndLabel(520, 185, 310, 30, "Select an action to change:", 14, kOptionsWndLabelColor, 0), 0);
    Keep(OptionsWndLabel(100, 160, 150, 32, "Sound Volume:", 18, kOptionsWndValueColor, 0), 0);
    Keep(OptionsWndLabel(100, 192, 150, 32, "Music Volume:", 18, kOptionsWndValueColor, 0), 0);
    auto slider = [](int32_t y) {
        return std::make_unique<SliderWnd>(SliderWnd::Params{
            .x = 290, .y = y, .width = 185, .height = 32, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack", .scaledThumb = true});
    };
    effects_ = Keep(slider(150), kEffectsId);
    music_ = Keep(slider(182), kMusicId);
    // kBoxOrder settles just the order of attaching. Place, id and slot follow the box number: box
    // 6, the second one made, gets y = 245 + 36 * 6 = 461, id 11 + 6 = 17 and boxes_[6].
    for (int32_t box : kBoxOrder) {
        boxes_[size_t(box)] = Keep(std::make_unique<RichTextCheckBox>(RichTextCheckBox::Params{.x = kCheckBoxX,
                                       .y = kCheckBoxY + kCheckBoxStep * box,
                                       .width = kCheckBoxWidth,
                                       .height = kCheckBoxStep,
                                       .label = kBoxes[box].label,
                                       .fontSize = kCheckBoxFontSize,
                                       .boxSize = kCheckBoxSize}),
                                   kFirstCheckBoxId + box);
    }
    reset_ = Keep(OptionsWndLargeButton(590, 440, "Reset to Defaults"), kResetId);
    // Names the mode the button leads to, not the present one. It needs no update later, because
    // pressing it closes the screen.
    windowMode_ = Keep(OptionsWndLargeButton(590, 540, setup_.fullScreen ? "Switch to Windowed" : "Switch to Fullscreen"), kWindowModeId);
    pause_ = Keep(OptionsWndSmallButton(290, 215, 50, 20, "||"), kPauseId);
    pause_->SetToggle(true);
    skip_ = Keep(OptionsWndSmallButton(350, 215, 50, 20, ">>"), kSkipId);
    mute_ = Keep(OptionsWndSmallButton(432, 216, 41, 16, "mute"), kMuteId);
    mute_->SetToggle(true);
    actions_ = Keep(std::make_unique<DropListWnd>(DropListWnd::Params{.x = 520,
                        .y = 204,
                        .width = 310,
                        .height = 30,
                        .label = "Key for:",
                        .listRect = Brisk::Rect{270, 150, 270 + 250, 150 + 400}}),
                    kActionListId);
    primary_ = Keep(std::make_unique<KeyBox>(678, 250, 155, 30), kPrimaryBoxId);
    alternate_ = Keep(std::make_unique<KeyBox>(678, 285, 155, 30), kAlternateBoxId);
}

// Close() empties setup_.closed, so the hook runs once whichever way the screen ends. The key map
// is written here even after a normal close, so it has to outlive the screen.
OptionsWnd::~OptionsWnd()
{
    // Destroyed without a close (its draw list going): the client still forgets it.
    if (setup_.closed)
        setup_.closed();
    // A failed write keeps the old file.
    if (setup_.keys)
        static_cast<void>(setup_.keys->Save(KeyMap::kFileName));
}

void OptionsWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    for (std::unique_ptr<Wnd>& child : waiting_)
        AttachChild(child.release(), kNextChildSlot, nullptr, false);
    waiting_.clear();

    pause_->SetTooltip("Pause or play music", 0);
    skip_->SetTooltip("Skip to next track", 0);
    mute_->SetTooltip("Mute all audio", 0);
    reset_->SetTooltip("Change all key assignments back to original settings (cannot undo!)", 0);
    windowMode_->SetTooltip(setup_.fullScreen ? "Switches the application to a window" : "Switches the application to fullscreen", 0);
    const std::string emailTip = "With this option checked, a copy of each mail you receive in wharfhold will be sent to "
                                 + (setup_.email.empty() ? std::string("<no email>") : setup_.email);
    for (int32_t box = 0; box < kCheckBoxCount; ++box)
        boxes_[size_t(box)]->SetTooltip(box == kEmailAlerts ? emailTip.c_str() : kBoxes[box].tooltip, 0);

    ListWnd::RowText row;
    row.fontName = "vt100";
    row.fontSize = kActionFontSize;
    row.color = kOptionsWndValueColor;
    row.rowHeight = kActionRowHeight;
    // Rows are added in action order without gaps, because OnSelectionChanged() passes the row's
    // index to ChooseAction() as the action number.
    for (int32_t action = 0; action < KeyMap::kActionCount; ++action)
        actions_->GetList()->AddTextRow(KeyNames::KeyActionName(action), row, action);
    actions_->GetList()->Refresh();

    // Runs while constructing_ is still true, so that its ChooseAction(0) leaves kStartHelp in the
    // help text. Once the flag is cleared, a newly chosen action replaces that text.
    SyncControls();
    constructing_ = false;
}

void OptionsWnd::SyncControls()
{
    if (ClientOptions* options = setup_.options) {
        effects_->MoveToFraction(options->effectsVolume);
        music_->MoveToFraction(options->musicVolume);
        // Listed in the order of OptionsWnd::Box, since the loop below matches them by position.
        // The game tips value comes from setup_ and not from the option record.
        const bool values[kCheckBoxCount] = {options->filterObscenities, options->receiveShouts, setup_.gameTips,
                                             options->gotoModeAlwaysOn, options->alwaysShowShieldsText, options->chatKeepsFocus,
                                             options->chatTimeStamps, options->emailAlerts, options->biggerChatText};
        for (int32_t box = 0; box < kCheckBoxCount; ++box)
            boxes_[size_t(box)]->SetChecked(values[box]);
        pause_->SetSelected(options->musicOff);
        mute_->SetSelected(options->soundOff);
    }
    actions_->GetList()->SelectItem(0, false, false);
    ChooseAction(0);
}

// Clears the stored pointer to a child that is going away; the null checks in the other methods
// depend on this. A new control pointer needs its own forget() line here.
void OptionsWnd::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(effects_);
    forget(music_);
    forget(pause_);
    forget(skip_);
    forget(mute_);
    for (RichTextCheckBox*& box : boxes_)
        forget(box);
    forget(actions_);
    forget(primary_);
    forget(alternate_);
    forget(help_);
    forget(reset_);
    forget(windowMode_);
    InterfaceScreen::OnChildClosed(child);
}

// Looks at the direct parent of the focused element, so a focused child of any kind counts, not
// just a key box. A null parent gives false as well.
bool OptionsWnd::HasKeyboard(const KeyboardFocus& keyboard)
{
    const Wnd* focus = keyboard.GetFocus();
    return focus && dynamic_cast<const OptionsWnd*>(focus->GetParent()) != nullptr;
}

RichTextEdit* OptionsWnd::FocusedKeyBox() const
{
    if (primary_ && primary_->HasFocus())
        return primary_;
    if (alternate_ && alternate_->HasFocus())
        return alternate_;
    return nullptr;
}

// The base class goes first, so a focus change made there is already visible to FocusedKeyBox(). A
// click outside both boxes then ends the capture; a click from one box to the other is left alone.
bool OptionsWnd::OnLButtonDown(int32_t x, int32_t y)
{
    InterfaceScreen::OnLButtonDown(x, y);
    auto inside = [x, y](const RichTextEdit* box) { return box && box->HitTest(x, y); };
    if (RichTextEdit* box = FocusedKeyBox(); box && !inside(primary_) && !inside(alternate_))
        box->ReleaseFocus();
    return HitTest(x, y);
}

bool OptionsWnd::OnKeyUp(int32_t key)
{
    InterfaceScreen::OnKeyUp(key);
    RichTextEdit* box = FocusedKeyBox();
    // action_ stays -1 until ChooseAction() accepts an action, which it cannot do without a key
    // map.
    if (!box || action_ < 0 || !setup_.keys)
        return false;
    const KeyCapture::Result result = KeyCapture::Assign(*setup_.keys, action_, box == primary_, key);
    // A key such as W (87) is also text for the chat line. So that it can serve the action, the
    // chat line gives up its standing focus, in the record and on the check box.
    if (result.chatFocusOff && setup_.options) {
        setup_.options->chatKeepsFocus = false;
        if (RichTextCheckBox* chatFocus = boxes_[kChatFocus])
            chatFocus->SetChecked(false);
    }
    box->SetEditText(result.boxText, false, false, false);
    if (result.releaseFocus)
        box->ReleaseFocus();
    return true;
}

bool OptionsWnd::OnSliderChanged(int32_t sender, float position, int32_t flags)
{
    ClientOptions* options = setup_.options;
    if (!options)
        return false;
    if (sender == kEffectsId) {
        options->effectsVolume = position;
        if (setup_.sound) {
            setup_.sound->SetEffectsVolume(position);
            // The sample is for judging the level by ear: it comes after SetEffectsVolume() to be
            // heard at the new volume, and it waits for kFinal so that a drag does not play it at
            // every step.
            if (flags & SliderWnd::kFinal) {
                setup_.sound->StopLoopingSounds();
                setup_.sound->PlaySound(kSampleSound, kSampleLevel, false, false);
            }
        }
        return true;
    }
    if (sender == kMusicId) {
        options->musicVolume = position;
        if (setup_.sound)
            setup_.sound->SetMusicVolume(position);
        return true;
    }
    return false;
}

// An action outside the map, or no key map, keeps the former choice. action_ is set before the
// rest because ShowHelpFor() takes the action's name from it.
void OptionsWnd::ChooseAction(int32_t action)
{
    if (!setup_.keys || action < 0 || action >= KeyMap::kActionCount)
        return;
    action_ = action;
    if (ButtonWnd* button = actions_ ? actions_->GetButton() : nullptr)
        button->SetText(KeyNames::KeyActionName(action));
    if (primary_)
        primary_->SetEditText(KeyNames::VirtualKeyName(setup_.keys->GetPrimaryKey(action)), false, false, false);
    if (alternate_)
        alternate_->SetEditText(KeyNames::VirtualKeyName(setup_.keys->GetSecondaryKey(action)), false, false, false);
    if (!constructing_)
        ShowHelpFor(nullptr);
}

bool OptionsWnd::OnSelectionChanged(int32_t sender, int32_t index)
{
    if (sender != kActionListId)
        return InterfaceScreen::OnSelectionChanged(sender, index);
    ChooseAction(index);
    return true;
}

bool OptionsWnd::OnFocusChanged(Brisk::DrawListElement* focus)
{
    ShowHelpFor(focus);
    return InterfaceScreen::OnFocusChanged(focus);
}

// Picks among three prompts. A focused key box asks for a key, no focus at all asks for a click on
// a box, and focus elsewhere brings back kStartHelp.
void OptionsWnd::ShowHelpFor(const Brisk::DrawListElement* focus)
{
    if (!help_)
        return;
    const std::string name = Highlighted(KeyNames::KeyActionName(action_));
    std::string text = kStartHelp;
    // The test of focus itself matters once a key box is gone: primary_ is then null, and a null
    // focus would otherwise count as that box.
    if (focus && focus == primary_)
        text = "Press the primary key you want assigned to " + name + ". ESCAPE to unassign.";
    else if (focus && focus == alternate_)
        text = "Press the additional key you want assigned to " + name + ". ESCAPE to unassign.";
    else if (!focus)
        text = "Assign a key to the action " + name + " by clicking the primary key box or the alternate key box.";
    help_->SetText(text, false);
}

// Pausing takes a length in seconds, so an open-ended pause is a very long one: 10,000,000 seconds
// are about 115 days. Zero ends it.
void OptionsWnd::SetMusicPaused(bool paused)
{
    if (setup_.sound)
        setup_.sound->PauseMusic(paused ? kPauseSeconds : 0.0);
    if (setup_.options)
        setup_.options->musicOff = paused;
}

// Flips the value in the record and does not ask the check box, so the two agree only if they
// started out equal, which SyncControls() sees to.
void OptionsWnd::ToggleBox(int32_t box)
{
    ClientOptions* options = setup_.options;
    if (!options)
        return;
    switch (box) {
    case kFilter:
        options->filterObscenities = !options->filterObscenities;
        break;
    case kShouts:
        options->receiveShouts = !options->receiveShouts;
        break;
    case kGameTips:
        if (setup_.toggleGameTips)
            setup_.toggleGameTips();
        else
            Brisk::LogNotHandled("ChatBar", "ToggleGameTips");
        break;
    case kGotoMode:
        options->gotoModeAlwaysOn = !options->gotoModeAlwaysOn;
        break;
    case kShieldsText:
        options->alwaysShowShieldsText = !options->alwaysShowShieldsText;
        break;
    case kChatFocus:
        options->chatKeepsFocus = !options->chatKeepsFocus;
        break;
    case kTimeStamps:
        options->chatTimeStamps = !options->chatTimeStamps;
        break;
    // The record is given the wanted value and not flipped here, since the switch also has to
    // reach the galaxy: the record's sender call leads back to SendOptionFlag().
    case kEmailAlerts:
        options->SetServerFlag(!options->emailAlerts);
        break;
    case kBiggerText:
        options->biggerChatText = !options->biggerChatText;
        if (setup_.rebuildChatBar)
            setup_.rebuildChatBar();
        else
            Brisk::LogNotHandled("ArenaView", "CreateChatBar");
        break;
    default:
        break;
    }
}

bool OptionsWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kPauseId:
        SetMusicPaused(pause_ && pause_->IsSelected());
        return true;
    // Skipping while paused also ends the pause. The button has to be released by hand, as
    // SetMusicPaused() changes the sound and the record but not the button.
    case kSkipId:
        if (pause_ && pause_->IsSelected()) {
            SetMusicPaused(false);
            pause_->SetSelected(false);
        }
        if (setup_.sound) {
            setup_.sound->SetMusicGap(0.0f);
            setup_.sound->SkipTrack();
        }
        return true;
    case kMuteId: {
        const bool muted = mute_ && mute_->IsSelected();
        // The second argument is false while the pause button is down, which lets the sound
        // manager tell music the player paused from music that the mute silenced.
        if (setup_.sound)
            setup_.sound->SetSoundOff(muted, !(pause_ && pause_->IsSelected()));
        if (setup_.options)
            setup_.options->soundOff = muted;
        return true;
    }
    case kResetId:
        if (setup_.keys) {
            const int32_t action = action_;
            // The new map is written at once, without waiting for the destructor. The boxes are
            // then refilled, since SetDefaults() changes the map but not the text they show.
            setup_.keys->SetDefaults();
            static_cast<void>(setup_.keys->Save(KeyMap::kFileName));
            ChooseAction(action);
        }
        return true;
    case kWindowModeId:
        // Closing first stores the options before the display mode changes. setup_ is still read
        // afterwards, so Close() must not destroy the screen at once.
        Close();
        if (setup_.toggleFullScreen)
            setup_.toggleFullScreen();
        else
            Brisk::LogNotHandled("KVClient", "RequestFullScreenToggle");
        return true;
    default:
        // Ids 11 to 19 stand for boxes 0 to 8: id 16, for example, gives 16 - 11 = 5, kChatFocus.
        if (sender >= kFirstCheckBoxId && sender < kFirstCheckBoxId + kCheckBoxCount) {
            ToggleBox(sender - kFirstCheckBoxId);
            return true;
        }
        return InterfaceScreen::OnCommand(sender);
    }
}

void OptionsWnd::SendOptionFlag(bool flag)
{
    // Without a game connection the request is logged as not sent; the switch stays set here.
    static_cast<void>(SessionRequests::SendOptionFlag(setup_.requests, flag));
}

void OptionsWnd::Close()
{
    if (IsClosed())
        return;
    // A failed save keeps the old file; the record keeps the choices for the save at exit.
    if (setup_.options)
        static_cast<void>(setup_.options->Store());
    InterfaceScreen::Close();
    if (setup_.closed) {
        // The hook is taken out of setup_ before it runs, so neither the destructor nor a nested
        // call can run it again. The explicit null is needed because a moved-from std::function
        // may still hold something. Nothing of the screen is touched after the call.
        auto closed = std::move(setup_.closed);
        setup_.closed = nullptr;
        closed();
    }
}

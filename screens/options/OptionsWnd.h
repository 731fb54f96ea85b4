#pragma once

#include "client/settings/OptionFlagSender.h"
#include "ui/InterfaceScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class ButtonWnd;
class ClientOptions;
class DropListWnd;
class KeyMap;
class KeyboardFocus;
class RequestChannel;
class RichTextCheckBox;
class RichTextEdit;
class RichTextSprite;
class SliderWnd;
class SoundManager;
class StretchWnd;

// What the options screen edits and the client object's hooks it calls. The records
// outlive the screen. Each hook that is not given is logged as not handled when the
// player uses it; without a sound manager the volumes are only stored.
struct OptionsWndSetup {
    // Where the e-mail alert switch's request goes.
    RequestChannel& requests;
    ClientOptions* options = nullptr;
    KeyMap* keys = nullptr;
    SoundManager* sound = nullptr;
    bool fullScreen = true;
    // The client's deferred switch between full screen and a window.
    std::function<void()> toggleFullScreen;
    // The chat's game tips: whether they are on, and the chat bar's switch.
    bool gameTips = true;
    std::function<void()> toggleGameTips;
    // The chat bar made again for its new text size.
    std::function<void()> rebuildChatBar;
    // The account's e-mail address for the alert box's tip; empty when unknown.
    std::string email;
    // Runs once as the screen closes: the client forgets its pointer there.
    std::function<void()> closed;
};

// "Options": the sound volumes and music buttons, nine chat and play switches, the
// key bindings of the 26 game actions (two keys each, captured from the keyboard in
// two key boxes; a key taken for one action leaves every other) with a reset to the
// defaults, and the switch between full screen and a window.
//
// Changes take effect in memory at once; "options.dat" is written when the screen
// closes and "keymap.cfg" at a reset and when the screen goes (a failed write keeps
// the old file; the records still hold the choices). While it is the open options
// screen the shell hands it the options record's OptionFlagSender calls, so the e-mail
// alert switch reaches the galaxy (without a game connection the request is logged as
// not sent).
class OptionsWnd : public InterfaceScreen, public OptionFlagSender {
public:
    static constexpr const char* kTitle = "Options";
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\Options.def";
    static constexpr int32_t kCheckBoxCount = 9;
    static constexpr int32_t kSampleSound = 31;
    static constexpr int32_t kSampleLevel = 190;
    static constexpr double kPauseSeconds = 10000000.0;
    static constexpr const char* kStartHelp
        = "Use this to assign new keys to game actions. You can have up to two keys assigned to any game action.";

    enum ChildId : int32_t {
        kEffectsId = 1,
        kMusicId,
        kPauseId,
        kSkipId,
        kMuteId,
        kActionListId,
        kPrimaryBoxId,
        kAlternateBoxId,
        kResetId,
        kWindowModeId,
        kFirstCheckBoxId,
    };
    // The check boxes, top to bottom.
    enum Box : int32_t {
        kFilter = 0,
        kShouts,
        kGameTips,
        kGotoMode,
        kShieldsText,
        kChatFocus,
        kTimeStamps,
        kEmailAlerts,
        kBiggerText,
    };

    explicit OptionsWnd(OptionsWndSetup setup);
    ~OptionsWnd() override;

    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnKeyUp(int32_t key) override;
    bool OnSliderChanged(int32_t sender, float position, int32_t flags) override;
    bool OnSelectionChanged(int32_t sender, int32_t index) override;
    bool OnCommand(int32_t sender) override;
    bool OnFocusChanged(Brisk::DrawListElement* focus) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    // OptionFlagSender: request type 88.
    void SendOptionFlag(bool flag) override;

    // Whether the keyboard's focus is on a control of an open options screen (a key
    // box capturing a key): the quick-action columns then leave their function keys
    // to it.
    static bool HasKeyboard(const KeyboardFocus& keyboard);

    // Shows an action's keys in the two boxes (and names it on the list's button).
    void ChooseAction(int32_t action);
    int32_t GetSelectedAction() const { return action_; }

    SliderWnd* GetEffectsSlider() const { return effects_; }
    SliderWnd* GetMusicSlider() const { return music_; }
    ButtonWnd* GetPauseButton() const { return pause_; }
    ButtonWnd* GetSkipButton() const { return skip_; }
    ButtonWnd* GetMuteButton() const { return mute_; }
    RichTextCheckBox* GetCheckBox(int32_t box) const { return boxes_[size_t(box)]; }
    DropListWnd* GetActionList() const { return actions_; }
    RichTextEdit* GetPrimaryBox() const { return primary_; }
    RichTextEdit* GetAlternateBox() const { return alternate_; }
    RichTextSprite* GetHelpText() const { return help_; }
    ButtonWnd* GetResetButton() const { return reset_; }
    ButtonWnd* GetWindowModeButton() const { return windowMode_; }

private:
    template <typename Child> Child* Keep(std::unique_ptr<Child> child, int32_t id);
    void SyncControls();
    void ToggleBox(int32_t box);
    void ShowHelpFor(const Brisk::DrawListElement* focus);
    void SetMusicPaused(bool paused);
    RichTextEdit* FocusedKeyBox() const;

    OptionsWndSetup setup_;
    bool constructing_ = true;
    int32_t action_ = -1;
    // Owned here until attached, in attaching order; from then on by the draw list.
    std::vector<std::unique_ptr<Wnd>> waiting_;
    SliderWnd* effects_ = nullptr;
    SliderWnd* music_ = nullptr;
    ButtonWnd* pause_ = nullptr;
    ButtonWnd* skip_ = nullptr;
    ButtonWnd* mute_ = nullptr;
    std::array<RichTextCheckBox*, kCheckBoxCount> boxes_{};
    DropListWnd* actions_ = nullptr;
    RichTextEdit* primary_ = nullptr;
    RichTextEdit* alternate_ = nullptr;
    RichTextSprite* help_ = nullptr;
    ButtonWnd* reset_ = nullptr;
    ButtonWnd* windowMode_ = nullptr;
};

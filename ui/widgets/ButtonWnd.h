#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Brisk {
class Sprite;
}
class RichTextSprite;
class StretchWnd;

// How a button looks: its skin (a registry sprite whose frames are its states, or a
// stretch frame of a named skin), its label (rich text, an icon sprite by name, or
// none) and where the label sits inside it.
struct ButtonLook {
    static constexpr int32_t kSkinSprite = 0;
    static constexpr int32_t kSkinFrame = 1;  // any other kind: no skin
    static constexpr int32_t kLabelText = 1;
    static constexpr int32_t kLabelIcon = 2;  // the label text names a sprite; any other kind: no label

    std::string skinName;
    std::string label;
    int32_t skinKind = kSkinFrame;
    bool commandOnPress = false;
    int32_t labelKind = kLabelText;
    int32_t fontSize = 20;
    int32_t labelInsetX = 0;
    int32_t labelInsetY = 0;
    std::string fontName = "vt100";
};

// The push button of the toolkit, and the base of the scroll-bar arrows and thumbs.
// A press and release over it sends OnCommand(its id) to the parent window (on the
// press instead with command-on-press). It can be a toggle that stays lit while
// checked, blink to draw attention, repeat its command while held (once at the first
// tick, then every 0.1 s of tick time from 618 ms on; the release then sends none),
// play a click sound and show the hand cursor while the pointer is over it.
//
// The skin's frames show its states: with four, 0 pressed, 1 hovered, 2 normal, 3
// pressed while hovered; two-frame skins show 1 normally and 0 when lit. A lit
// button's label is drawn one pixel lower and to the right. The button owns its skin,
// label and icon and draws them itself. A press that did not begin on the button, or
// a release away from it, sends nothing; a button without a parent sends nothing; a
// disabled or hidden one ignores the mouse. An unknown skin leaves it without frames
// (and, for a sprite skin, at the size it was given).
class ButtonWnd : public Wnd {
public:
    static constexpr int32_t kClickSound = 42;
    static constexpr int32_t kClickLevel = 130;
    static constexpr uint32_t kLabelColor = 0xC7C7C7;
    static constexpr uint32_t kUncheckedLabelColor = 0x000100;
    static constexpr uint32_t kRepeatDelayMs = 618;
    static constexpr double kRepeatSeconds = 0.1;

    ButtonWnd(int32_t x, int32_t y, int32_t width, int32_t height, const ButtonLook& look);
    // The 144 x 32 answer button of the dialogs and confirmation screens: the
    // "BlueButtonLarge" frame with a "Courier" label, reporting `id`.
    static std::unique_ptr<ButtonWnd> LargeBlue(int32_t x, int32_t y, const std::string& text, int32_t id);
    // No label.
    ButtonWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName, int32_t skinKind, bool commandOnPress);
    // Takes over a ready skin sprite (moved to x, y) and label element; the label keeps
    // its place relative to the button.
    ButtonWnd(int32_t x, int32_t y, int32_t width, int32_t height, std::unique_ptr<Brisk::Sprite> skin,
              std::unique_ptr<Brisk::DrawListElement> label, bool commandOnPress);
    ~ButtonWnd() override;

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // Every tick while its command repeats; else the blink's next change and its parts'.
    double NextTickDueIn() const override;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void SetDrawList(Brisk::DrawList* list) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnMouseLeave(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    void RestoreSurfaces() override { RestoreLook(); }
    void OnAttached() override;
    bool Refresh() override { return true; }
    Brisk::Sprite* GetSprite() const override;

    // The skin's, label's and icon's z follow the button's: label above icon above skin.
    virtual void SetLayer(int32_t z);
    virtual void RestoreLook();

    // --- label
    void SetText(const std::string& text);
    // "none" without a rich-text label.
    std::string GetText() const;
    std::string GetLabelFont() const;
    void SetLabelFontSize(int32_t size);
    int32_t GetLabelCenterOffset() const;
    RichTextSprite* GetLabel() const { return richLabel_; }
    Brisk::Sprite* GetIcon() const { return icon_.get(); }
    StretchWnd* GetSkinFrame() const { return skinFrame_.get(); }

    // --- state
    void SetSelected(bool checked);
    bool IsSelected() const { return checked_; }
    void SetToggle(bool on) { toggle_ = on; }
    void SetBlinking(bool on);
    bool IsBlinking() const { return blinking_; }
    bool IsBlinkPhase() const { return blinkPhase_; }
    void SetBlinkInterval(int32_t ms) { blinkIntervalMs_ = ms; }
    void SetDisabled(bool on) { disabled_ = on; }
    bool IsDisabled() const { return disabled_; }
    void SetHoverLook(bool on) { hoverLook_ = on; }
    bool IsHovered() const { return hovered_; }
    void SetHandCursor(bool on) { handCursor_ = on; }
    void SetClickSound(int32_t id, int32_t level) { clickSound_ = id, clickLevel_ = level; }
    void SetPressRequired(bool on) { pressRequired_ = on; }
    void SetCommandOnPress(bool on) { commandOnPress_ = on; }
    void SetAutoRepeat(bool on) { autoRepeat_ = on; }
    void SetRecolorLabel(bool on) { recolorLabel_ = on; }
    bool IsButtonPressed() const { return pressed_; }
    // For a toggle, pressed or checked; otherwise pressed.
    bool IsLit() const;

    // --- skin
    // The alpha of every skin frame, unless the frames are shared with other sprites.
    void SetSkinBitmapMode(uint8_t alpha);
    // The skin frame takes the button's size.
    void FitSkinFrame();
    int32_t GetFrameCount() const;
    // An index not below the frame count shows frame 0.
    void SetFrame(int32_t index);
    // The skin frame shown now.
    int32_t GetShownFrame() const;

protected:
    // The skin's, icon's and label's PostDraw, without choosing the frames.
    void PostDrawParts();

private:
    void Init(const ButtonLook& look);
    void SendCommand();
    // The frames of the skin and the icon for the current state.
    void ChooseFrames();
    void ShiftLabel(int32_t d);

    std::unique_ptr<Brisk::DrawListElement> label_;
    RichTextSprite* richLabel_ = nullptr;  // the label when it is rich text
    std::unique_ptr<Brisk::Sprite> icon_;
    std::unique_ptr<Brisk::Sprite> skinSprite_;
    std::unique_ptr<StretchWnd> skinFrame_;
    int32_t skinKind_ = -1;
    int32_t labelFontSize_ = 0;
    bool pressed_ = false;
    bool commandOnPress_ = false;
    bool pressRequired_ = true;
    bool toggle_ = false;
    bool checked_ = false;
    bool blinking_ = false;
    bool blinkPhase_ = false;
    uint32_t blinkTime_ = 0;
    int32_t blinkIntervalMs_ = 1000;
    bool hoverLook_ = true;
    bool hovered_ = false;
    bool handCursor_ = true;
    bool disabled_ = false;
    int32_t clickSound_ = kClickSound;
    int32_t clickLevel_ = kClickLevel;
    int32_t labelInsetX_ = 0;
    int32_t labelInsetY_ = 0;
    double repeatSeconds_ = 0.0;
    bool held_ = false;
    uint32_t pressTime_ = 0;
    bool autoRepeat_ = false;
    bool repeatStarted_ = false;
    bool recolorLabel_ = false;
    bool labelShifted_ = false;
};

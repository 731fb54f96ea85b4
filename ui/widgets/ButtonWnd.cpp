/*
 * Draws a push or toggle button from a skin and a label or icon, and turns mouse clicks into
 * commands for the parent window. The parts are not child windows: the button owns them and
 * forwards ticks, drawing, position, layer and draw list to them itself. Mouse handlers and Tick
 * change the pressed, hovered, checked and blink state, from which PostDraw picks the skin's
 * frame. A command goes out on press, on release or repeatedly while held, depending on the
 * button's flags. Draw may nudge the label and PostDrawParts moves it back, so the two must be
 * paired.
 */
#include "ui/widgets/ButtonWnd.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/StretchSprite.h"
#include "ui/KeyboardFocus.h"
#include "ui/PointerState.h"
#include "ui/UiSounds.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>

// Makes the 144 by 32 button whose fixed width the confirmation dialog's layout counts on. The id
// is what the parent receives in OnCommand.
std::unique_ptr<ButtonWnd> ButtonWnd::LargeBlue(int32_t x, int32_t y, const std::string& text, int32_t id)
{
    ButtonLook look;
    look.skinName = "BlueButtonLarge";
    look.label = text;
    look.skinKind = ButtonLook::kSkinFrame;
    look.labelKind = ButtonLook::kLabelText;
    look.fontSize = 20;
    look.labelInsetX = 5;
    look.labelInsetY = 4;
    look.fontName = "Courier";
    auto button = std::make_unique<ButtonWnd>(x, y, 144, 32, look);
    button->SetID(id);
    return button;
}

ButtonWnd::ButtonWnd(int32_t x, int32_t y, int32_t width, int32_t height, const ButtonLook& look) : Wnd(x, y, width, height, -1.0)
{
    Init(look);
}

ButtonWnd::ButtonWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& skinName, int32_t skinKind, bool commandOnPress)
    : Wnd(x, y, width, height, -1.0)
{
    ButtonLook look;
    look.skinName = skinName;
    look.skinKind = skinKind;
    look.commandOnPress = commandOnPress;
    look.labelKind = 0;
    Init(look);
}

// Takes over ready-made parts. The label's insets are worked out from where the caller placed it,
// so it must already stand in button coordinates on the screen: a label at x 105 in a button at x
// 100 gets an inset of 5, which later moves preserve. A label that is not rich text is still
// drawn, but the text methods do not reach it.
ButtonWnd::ButtonWnd(int32_t x, int32_t y, int32_t width, int32_t height, std::unique_ptr<Brisk::Sprite> skin,
                     std::unique_ptr<Brisk::DrawListElement> label, bool commandOnPress)
    : Wnd(x, y, width, height, -1.0), label_(std::move(label)), skinSprite_(std::move(skin)), commandOnPress_(commandOnPress)
{
    richLabel_ = dynamic_cast<RichTextSprite*>(label_.get());
    if (skinSprite_) {
        skinKind_ = ButtonLook::kSkinSprite;
        skinSprite_->MoveTo(x, y, false);
    }
    if (label_) {
        labelInsetX_ = label_->GetX() - x;
        labelInsetY_ = label_->GetY() - y;
    }
}

ButtonWnd::~ButtonWnd() = default;

// Sets up the skin before the label, because a sprite skin can change the button's size and the
// label's box is cut from that size. With a 144 by 32 button and insets 5 and 4, the label gets
// 139 by 28.
void ButtonWnd::Init(const ButtonLook& look)
{
    const int32_t x = GetX(), y = GetY();
    skinKind_ = look.skinKind;
    commandOnPress_ = look.commandOnPress;
    labelFontSize_ = look.fontSize;
    labelInsetX_ = look.labelInsetX;
    labelInsetY_ = look.labelInsetY;
    if (skinKind_ == ButtonLook::kSkinSprite) {
        skinSprite_ = std::make_unique<Brisk::Sprite>(true);
        ApplyNamedSprite(*skinSprite_, look.skinName);
        skinSprite_->MoveTo(x, y, false);
        // Without frames the button keeps the size it was given, so it stays usable.
        if (skinSprite_->FrameCount() > 0) {
            SetWidth(skinSprite_->GetWidth());
            SetHeight(skinSprite_->GetHeight());
        }
    } else if (skinKind_ == ButtonLook::kSkinFrame) {
        skinFrame_ = std::make_unique<StretchWnd>(x, y, GetWidth(), GetHeight(), look.skinName, nullptr);
    }
    if (look.labelKind == ButtonLook::kLabelText) {
        auto label = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x + labelInsetX_,
            .y = y + labelInsetY_,
            .width = GetWidth() - labelInsetX_,
            .height = GetHeight() - labelInsetY_,
            .text = look.label,
            .fontName = look.fontName,
            .fontSize = look.fontSize,
            .charWidth = -1,
            .color = kLabelColor,
            .alignment = 1,
            .shadowDepth = 2,
            .systemMemory = true });
        richLabel_ = label.get();
        label_ = std::move(label);
        SetText(look.label);
    } else if (look.labelKind == ButtonLook::kLabelIcon) {
        icon_ = std::make_unique<Brisk::Sprite>(true);
        ApplyNamedSprite(*icon_, look.label);
        icon_->MoveTo(x + labelInsetX_, y + labelInsetY_, false);
    }
}

void ButtonWnd::SendCommand()
{
    // A button without a parent window drops the command.
    if (Wnd* parent = GetParentWnd())
        parent->OnCommand(GetID());
}

void ButtonWnd::Tick(double seconds)
{
    // The phase flips once more than the interval has passed, and the time restarts from now, so a
    // late tick causes one flip rather than several.
    if (blinking_ && MillisecondsSince(blinkTime_) > blinkIntervalMs_) {
        blinkTime_ = UiTickMs();
        blinkPhase_ = !blinkPhase_;
        Invalidate();
    }
    // Auto-repeat needs the button still pressed, not just held: leaving the button clears the
    // press and so ends the repeat. The first tick within the delay sends one command at once.
    // After the delay, tick time is added up and a command goes out whenever the sum passes
    // kRepeatSeconds.
    if (held_ && autoRepeat_ && pressed_) {
        bool send = false;
        if (MillisecondsSince(pressTime_) > static_cast<int32_t>(kRepeatDelayMs)) {
            repeatSeconds_ += seconds;
            if (repeatSeconds_ > kRepeatSeconds) {
                repeatSeconds_ = 0.0;
                send = true;
            }
        } else if (!repeatStarted_) {
            repeatStarted_ = true;
            send = true;
        }
        // The timing runs on while the button is hidden, but no command is sent.
        if (send && !IsHidden())
            SendCommand();
    }
    Wnd::Tick(seconds);
    if (skinFrame_)
        skinFrame_->Tick(seconds);
    if (skinSprite_)
        skinSprite_->Tick(seconds);
    if (icon_)
        icon_->Tick(seconds);
    if (label_)
        label_->Tick(seconds);
}

// Answers the earliest moment at which the button or one of its parts needs a tick. A repeating
// button asks for one immediately, since its repeat time grows only by the seconds passed to Tick.
// The parts are asked here because the button is what ticks them.
double ButtonWnd::NextTickDueIn() const
{
    if (held_ && autoRepeat_ && pressed_)
        return 0.0;
    double due = Wnd::NextTickDueIn();
    if (blinking_)
        due = std::min(due, SecondsUntilMoreThan(blinkTime_, blinkIntervalMs_));
    const Brisk::DrawListElement* parts[] = {skinFrame_.get(), skinSprite_.get(), icon_.get(), label_.get()};
    for (const Brisk::DrawListElement* part : parts)
        if (part)
            due = std::min(due, part->NextTickDueIn());
    return due;
}

bool ButtonWnd::IsLit() const
{
    // The checked state shows only on a toggle; on other buttons it is stored without lighting
    // them.
    return toggle_ ? pressed_ || checked_ : pressed_;
}

// Maps the state to a frame according to how many the skin has. With up to two, an unlit button
// shows 1 and a lit one 0, and the blink phase swaps them. With three, lit is 0, hovered or
// blinking 1, and idle 2. With four or more, lit is 0, lit and hovered or blinking 3, unlit and
// hovered or blinking 1, and idle 2. A one-frame skin asked for 1 falls back to 0 in SetFrame.
void ButtonWnd::ChooseFrames()
{
    const int32_t frames = GetFrameCount();
    const bool lit = IsLit();
    const bool hovered = hoverLook_ && hovered_;
    const bool b = blinkPhase_;
    int32_t frame;
    if (frames <= 2)
        frame = lit == b ? 1 : 0;
    else if (frames == 3)
        frame = lit ? 0 : hovered ? 1 : b ? 1 : 2;
    else if (lit)
        frame = hovered ? 3 : b ? 3 : 0;
    else
        frame = hovered ? 1 : b ? 1 : 2;
    SetFrame(frame);
    if (icon_) {
        if (lit)
            icon_->SetFrame(0);
        else if (icon_->FrameCount() > 1)
            icon_->SetFrame(1);
    }
}

void ButtonWnd::ShiftLabel(int32_t d)
{
    label_->MoveTo(label_->GetX() + d, label_->GetY() + d, false);
}

void ButtonWnd::Draw(const Brisk::Rect& clip)
{
    // Remembers whether this draw shifted the label, as the lit state may change before
    // PostDrawParts undoes the shift. A lit button's label sits one pixel right and down.
    labelShifted_ = label_ && IsLit();
    if (labelShifted_)
        ShiftLabel(1);
    if (label_)
        label_->Draw(clip);
    if (icon_)
        icon_->Draw(clip);
    if (skinSprite_)
        skinSprite_->Draw(clip);
    if (skinFrame_)
        skinFrame_->Draw(clip);
}

void ButtonWnd::PostDraw()
{
    // The frame has to be chosen before the skin's own PostDraw runs.
    ChooseFrames();
    PostDrawParts();
}

void ButtonWnd::PostDrawParts()
{
    if (skinFrame_)
        skinFrame_->PostDraw();
    if (skinSprite_)
        skinSprite_->PostDraw();
    if (icon_)
        icon_->PostDraw();
    if (label_)
        label_->PostDraw();
    if (labelShifted_)
        ShiftLabel(-1);
    labelShifted_ = false;
}

void ButtonWnd::SetX(int32_t x)
{
    if (skinSprite_)
        skinSprite_->SetX(x);
    if (skinFrame_)
        skinFrame_->SetX(x);
    // Label and icon keep their inset from the button's corner: with an inset of 5, moving the
    // button to x 200 puts them at 205.
    if (label_)
        label_->MoveTo(x + labelInsetX_, label_->GetY(), false);
    if (icon_)
        icon_->SetX(x + labelInsetX_);
    Wnd::SetX(x);
}

void ButtonWnd::SetY(int32_t y)
{
    if (skinSprite_)
        skinSprite_->SetY(y);
    if (skinFrame_)
        skinFrame_->SetY(y);
    if (label_)
        label_->MoveTo(label_->GetX(), y + labelInsetY_, false);
    if (icon_)
        icon_->SetY(y + labelInsetY_);
    Wnd::SetY(y);
}

// The parts never join the list as children, so each must be given it here.
void ButtonWnd::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    if (skinFrame_)
        skinFrame_->SetDrawList(list);
    if (skinSprite_)
        skinSprite_->SetDrawList(list);
    if (icon_)
        icon_->SetDrawList(list);
    if (label_)
        label_->SetDrawList(list);
}

bool ButtonWnd::OnMouseMove(int32_t x, int32_t y)
{
    if (disabled_ || IsHidden())
        return false;
    if (HitTest(x, y)) {
        // Invalidates only when the hover state changes, not on every move inside the button.
        if (hoverLook_ && !hovered_) {
            hovered_ = true;
            Invalidate();
        }
        if (handCursor_)
            if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
                pointer->SetCursor(2, true, false);
    } else if (hoverLook_ && hovered_) {
        hovered_ = false;
        Invalidate();
    }
    return Wnd::OnMouseMove(x, y);
}

bool ButtonWnd::OnMouseLeave(int32_t x, int32_t y)
{
    if (pressed_) {
        // Leaving cancels the press. When a press is required, coming back and releasing over the
        // button then sends nothing.
        pressed_ = false;
        Invalidate();
    }
    if (hoverLook_ && hovered_) {
        hovered_ = false;
        Invalidate();
    }
    Wnd::OnMouseLeave(x, y);
    return false;
}

bool ButtonWnd::OnLButtonDown(int32_t x, int32_t y)
{
    // The base press tracking is left out: a button never starts a drag.
    if (disabled_ || IsHidden() || !HitTest(x, y))
        return false;
    pressed_ = true;
    if (commandOnPress_)
        SendCommand();
    // A negative sound number means a silent button.
    if (clickSound_ >= 0)
        PlayControlSound(clickSound_, clickLevel_);
    held_ = true;
    pressTime_ = UiTickMs();
    repeatSeconds_ = 0.0;
    Invalidate();
    return true;
}

bool ButtonWnd::OnLButtonUp(int32_t x, int32_t y)
{
    // Cleared before any test, so letting go ends the auto-repeat even if the button was disabled,
    // hidden or left in the meantime.
    held_ = false;
    repeatStarted_ = false;
    if (disabled_ || IsHidden())
        return false;
    if (!HitTest(x, y)) {
        pressed_ = false;
        Invalidate();
        return false;
    }
    // The release is consumed without a command when the press did not begin here or was cancelled
    // by leaving. Without this flag, a release over the button is enough to count as a click.
    if (pressRequired_ && !pressed_)
        return true;
    // A button that commands on press has already sent its command, and its checked state is not
    // flipped here. Otherwise a toggle flips first, so the parent sees the new state when the
    // command arrives. An auto-repeating button sends from Tick instead.
    if (!commandOnPress_) {
        if (toggle_)
            SetSelected(!checked_);
        if (!autoRepeat_)
            SendCommand();
    }
    pressed_ = false;
    Invalidate();
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get())
        keyboard->SetFocusClaimed(true);
    return true;
}

void ButtonWnd::OnAttached()
{
    // Only a label that is itself a window has a single-line setting to take over.
    if (label_)
        if (Wnd* label = dynamic_cast<Wnd*>(label_.get()))
            label->SetSingleLine(IsSingleLine());
    if (skinFrame_) {
        skinFrame_->SetDrawList(GetDrawList());
        // Called by hand, since the frame is not attached as a child.
        skinFrame_->OnAttached();
    }
}

Brisk::Sprite* ButtonWnd::GetSprite() const
{
    return skinSprite_.get();
}

// Stacks the parts over the skin: at layer 100 the skin gets 100, the icon 101 and the label 102.
void ButtonWnd::SetLayer(int32_t z)
{
    if (skinSprite_)
        skinSprite_->SetZ(z, false);
    if (skinFrame_)
        skinFrame_->SetLayer(z);
    if (label_)
        label_->SetZ(z + 2, false);
    if (icon_)
        icon_->SetZ(z + 1, false);
    SetZ(z, false);
}

void ButtonWnd::RestoreLook()
{
    if (skinSprite_)
        skinSprite_->RestoreFrames();
    if (skinFrame_)
        skinFrame_->RestoreSurfaces();
    if (icon_)
        icon_->RestoreFrames();
    if (richLabel_)
        richLabel_->Rebuild();
}

void ButtonWnd::SetText(const std::string& text)
{
    if (richLabel_)
        richLabel_->SetText(text, false);
}

std::string ButtonWnd::GetText() const
{
    // Without a rich-text label the answer is the literal word "none", not an empty string.
    return richLabel_ ? richLabel_->GetText() : "none";
}

std::string ButtonWnd::GetLabelFont() const
{
    return richLabel_ ? richLabel_->GetFontName() : "none";
}

void ButtonWnd::SetLabelFontSize(int32_t size)
{
    labelFontSize_ = size;
    if (richLabel_)
        richLabel_->SetFontSize(size);
}

int32_t ButtonWnd::GetLabelCenterOffset() const
{
    // The offset from the top that centres one line: a 32-high button with font size 20 gives 6.
    // It is only reported, not applied.
    return richLabel_ ? (GetHeight() - richLabel_->GetFontSize()) / 2 : 0;
}

// Changes the state and look without sending a command, so owners can call it without hearing back
// from the button.
void ButtonWnd::SetSelected(bool checked)
{
    checked_ = checked;
    if (recolorLabel_ && richLabel_)
        richLabel_->SetColor(checked ? kLabelColor : kUncheckedLabelColor);
    Invalidate();
}

void ButtonWnd::SetBlinking(bool on)
{
    blinking_ = on;
    // Blinking starts in its highlighted phase, and stopping clears the phase so the button does
    // not stay highlighted.
    blinkPhase_ = on;
}

void ButtonWnd::SetSkinBitmapMode(uint8_t alpha)
{
    // Shared frames are left alone, since a new alpha there would show wherever else they are
    // used. The stretch alpha below is set either way.
    if (skinSprite_ && !skinSprite_->AreFramesShared())
        skinSprite_->SetAlpha(alpha);
    if (skinFrame_) {
        Brisk::StretchSprite& sprite = skinFrame_->GetStretchSprite();
        if (!sprite.AreFramesShared())
            sprite.SetAlpha(alpha);
        sprite.SetStretchAlpha(alpha);
    }
}

void ButtonWnd::FitSkinFrame()
{
    Invalidate();
    // SetX and SetY move the frame without resizing it, so this brings it to the button's present
    // bounds.
    if (skinFrame_)
        skinFrame_->SetSpriteRect(GetBoundingRect());
    Invalidate();
}

// A skin of either kind that was never created counts as 0 frames, and any other skin kind as 1.
int32_t ButtonWnd::GetFrameCount() const
{
    if (skinKind_ == ButtonLook::kSkinSprite)
        return skinSprite_ ? static_cast<int32_t>(skinSprite_->FrameCount()) : 0;
    if (skinKind_ == ButtonLook::kSkinFrame)
        return skinFrame_ ? skinFrame_->GetFrameCount() : 0;
    return 1;
}

void ButtonWnd::SetFrame(int32_t index)
{
    // An index past the end falls back to frame 0, which also covers a skin without frames. Only
    // the upper end is checked, so the index must not be negative.
    if (index >= GetFrameCount())
        index = 0;
    if (skinSprite_)
        skinSprite_->SetFrame(static_cast<uint32_t>(index));
    if (skinFrame_)
        skinFrame_->SetFrame(index);
}

int32_t ButtonWnd::GetShownFrame() const
{
    if (skinSprite_)
        return skinSprite_->GetCurrentFrame();
    return skinFrame_ ? skinFrame_->GetStretchSprite().GetCurrentFrame() : 0;
}

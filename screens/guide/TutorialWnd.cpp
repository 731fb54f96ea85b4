/*
 * Builds the tutorial's message window and reports its buttons to the owner through callbacks. The
 * constructor creates the parts, `OnAttached` attaches them, and button presses arrive in
 * `OnCommand` by their ids. The finished mark decides whether closing leaves a line in the chat.
 * Closing and destruction both lead to `Gone`, which tells the owner to forget its pointer.
 */
#include "screens/guide/TutorialWnd.h"
#include "ui/ChildPart.h"

#include "engine/core/Log.h"
#include "engine/gfx/Bitmap.h"
#include "hud/Portrait.h"
#include "hud/chat/ChatLine.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

namespace {

constexpr int32_t kGuidePortrait = 5;
constexpr int32_t kGuideLayers = 17;
constexpr int32_t kClosedUnfinishedLine = 24;
constexpr int32_t kBlinkMs = 500;

}  // namespace

TutorialWnd::TutorialWnd(const std::string& text, Actions actions, ChatLine& chat)
    : Wnd(117, 86, 217, 203, 0.0), actions_(std::move(actions)), chat_(chat)
{
    // `TutorialStage` sets its own layer, 800004, over this one before adding the window to the
    // list.
    SetZ(kLayer, false);
    ownBackground_ = std::make_unique<StretchWnd>(113, 75, 225, 225, "BackgroundLargeBluePlasma", nullptr);
    // The guide's picture, composed once into a bitmap the window keeps.
    portrait_ = std::make_unique<Brisk::Bitmap>();
    portrait_->CreateSurface(Portrait::kWidth, Portrait::kHeight, Brisk::SurfaceOptions { .systemMemory = true, .fillAndKey = true });
    // Without a surface the portrait is left undrawn and the window is still built.
    if (portrait_->GetSurface()) {
        Portrait guide;
        guide.SetLayerMask(kGuideLayers);
        guide.SetPortraitIndex(kGuidePortrait);
        guide.DrawTo(portrait_->GetSurface());
    }
    ownFrame_ = std::make_unique<StretchWnd>(117, 86, 100, 120, "", portrait_.get());
    ownClose_ = std::make_unique<ButtonWnd>(302, 86, 32, 32,
        ButtonLook { .skinName = "BlueButtonSmall", .label = "X", .fontSize = 20, .labelInsetX = 5, .labelInsetY = 4, .fontName = "Courier" });
    ownClose_->SetID(kCloseId);
    ownNext_ = std::make_unique<ButtonWnd>(188, 272, 75, 23,
        ButtonLook { .skinName = "BlueButtonLarge", .label = ">> Next", .fontSize = 15, .labelInsetX = 5, .labelInsetY = 4, .fontName = "Courier" });
    ownNext_->SetID(kNextId);
    ownNext_->SetBlinkInterval(kBlinkMs);
    // Plain pointers to the button and the text are kept for access; `OnChildClosed` clears them
    // when the child closes.
    next_ = ownNext_.get();
    ownText_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 120, .y = 206, .width = 214, .height = 83, .fontName = "vt100", .fontSize = 14, .charWidth = -1, .color = 0xC0B4B0 });
    text_ = ownText_.get();
    text_->Clear(false);
    text_->SetText("~{yellow}~" + text, false);
    text_->RenderText();
}

TutorialWnd::~TutorialWnd()
{
    // Covers a window destroyed without `Close`, whose owner would otherwise keep a dangling
    // pointer.
    Gone();
}

void TutorialWnd::Gone()
{
    // The callback is moved out and the member emptied before the call, because a moved-from
    // std::function has no specified content. The second call, from the destructor after `Close`,
    // then finds nothing to do.
    if (auto gone = std::move(actions_.gone)) {
        actions_.gone = nullptr;
        gone(this);
    }
}

void TutorialWnd::OnAttached()
{
    AttachOwned(*this, ownBackground_);
    AttachOwned(*this, ownFrame_);
    AttachOwned(*this, ownClose_);
    AttachOwned(*this, ownNext_);
    AttachOwned(*this, ownText_);
}

void TutorialWnd::OnChildClosed(Wnd* child)
{
    if (child == next_)
        next_ = nullptr;
    if (child == text_)
        text_ = nullptr;
}

bool TutorialWnd::OnLButtonDown(int32_t x, int32_t y)
{
    // The right and lower edges are outside: at x 117 and width 217 the last column inside is 333.
    if (x >= GetX() && x < GetX() + GetWidth() && y >= GetY() && y < GetY() + GetHeight())
        return true;
    return Wnd::OnLButtonDown(x, y);
}

bool TutorialWnd::OnCommand(int32_t sender)
{
    if (sender == kCloseId) {
        if (actions_.close)
            actions_.close();
    } else if (sender == kNextId) {
        // Set before the callback and kept from then on, so a later close leaves no chat line. The
        // window itself stays open here, for instance when the current command waits for a player
        // action.
        finished_ = true;
        if (actions_.next)
            actions_.next();
    }
    return false;
}

void TutorialWnd::Close()
{
    // A repeated close would otherwise add the chat line again.
    if (IsClosed())
        return;
    if (!finished_)
        chat_.AddCatalogLine(kClosedUnfinishedLine);
    // The owner lets go of its pointer before the base class closes the window.
    Gone();
    Wnd::Close();
}

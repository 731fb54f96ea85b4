/*
 * Builds a yes/no dialog and carries its answer back to the owner. The constructor places the
 * dialog and creates its parts, and attaching hands those parts over to the draw list. Button
 * commands and keys both lead to OnYes, OnNo or OnCloseBox, and then to Close. An answer is stored
 * first, then reported to the parent, then to the matching callback; the closed callback comes
 * last, just before the window itself closes.
 */
#include "ui/widgets/AreYouSureWnd.h"

#include "engine/gfx/ScreenLayout.h"
#include "ui/KeyboardFocus.h"
#include "ui/ScreenSession.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

namespace {

// Over an open full-size screen a dialog sits this far from the screen's corner.
constexpr int32_t kOverScreenX = 64;
constexpr int32_t kOverScreenY = 100;

}  // namespace

AreYouSureWnd::AreYouSureWnd(const AreYouSureWndParams& params)
    : Wnd(params.x, params.y, params.width == -1 ? kDefaultWidth : params.width, params.height == -1 ? kDefaultHeight : params.height,
          params.lifetime)
{
    int32_t x = params.x;
    int32_t y = params.y;
    const int32_t width = GetWidth();
    const int32_t height = GetHeight();
    // Each coordinate is defaulted on its own: with x -1 and y 50 over a screen at (10, 20), the
    // dialog lands at (74, 50). The base was built with the raw -1, so the position is set again
    // before the parts are laid out from it.
    if (x == -1 || y == -1) {
        int32_t placedX = 0;
        int32_t placedY = 0;
        const ScreenSession* session = Brisk::ServiceSlot<ScreenSession>::Get();
        if (session && session->IsScreenOpen()) {
            session->GetScreenPosition(placedX, placedY);
            placedX += kOverScreenX;
            placedY += kOverScreenY;
        } else {
            Brisk::GlobalScreenLayout().CenterBox(width, height, placedX, placedY);
        }
        if (x == -1)
            x = placedX;
        if (y == -1)
            y = placedY;
        SetX(x);
        SetY(y);
    }

    ownBackground_ = std::make_unique<StretchWnd>(x, y, width, height, "BluePlasma384", nullptr);
    background_ = ownBackground_.get();
    ownTitle_ = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x + 20,
        .y = y + 10,
        .width = width - 40,
        .height = 36,
        .text = params.title,
        .fontName = "Zarovuz bold",
        .fontSize = 30,
        .charWidth = -1,
        .color = kTextColor,
        .alignment = 1,
        .shadowDepth = 3,
        .systemMemory = true });
    title_ = ownTitle_.get();
    ownMessage_ = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x + 20,
        .y = y + 46,
        .width = width - 40,
        .height = height - 94,
        .text = params.message,
        .fontName = "Courier",
        .fontSize = 18,
        .charWidth = -1,
        .color = kTextColor,
        .shadowDepth = 2,
        .systemMemory = true });
    message_ = ownMessage_.get();
    // Both buttons keep 20 pixels from the sides. The no button starts 164 from the right edge,
    // its 144 of width plus that margin, so in a 400-wide dialog at x 0 it spans 236 to 380.
    ownYes_ = ButtonWnd::LargeBlue(x + 20, y + 140, params.yesText, kYesId);
    yes_ = ownYes_.get();
    ownNo_ = ButtonWnd::LargeBlue(x + width - 164, y + 140, params.noText, kNoId);
    no_ = ownNo_.get();
    if (params.withCloseButton) {
        ownClose_ = std::make_unique<ButtonWnd>(x + width - 35, y + 7, 24, 24, "BlueXButton36", ButtonLook::kSkinFrame, false);
        ownClose_->SetID(kCloseId);
        close_ = ownClose_.get();
        escapeMeansNo_ = false;
    }
    SetZ(kLayer, false);
}

AreYouSureWnd::~AreYouSureWnd() = default;

// The raw pointer must follow the owning one, as the getter and OnChildClosed use the raw one.
// Replacing works only before attachment, because OnAttached is what hands the owned part over.
void AreYouSureWnd::ReplaceMessage(std::unique_ptr<RichTextSprite> message)
{
    ownMessage_ = std::move(message);
    message_ = ownMessage_.get();
}

void AreYouSureWnd::ReplaceTitle(std::unique_ptr<RichTextSprite> title)
{
    ownTitle_ = std::move(title);
    title_ = ownTitle_.get();
}

void AreYouSureWnd::ReplaceYesButton(std::unique_ptr<ButtonWnd> button)
{
    ownYes_ = std::move(button);
    // The new button gets the dialog's own id, since OnCommand tells the buttons apart by nothing
    // else.
    ownYes_->SetID(kYesId);
    yes_ = ownYes_.get();
}

void AreYouSureWnd::ReplaceNoButton(std::unique_ptr<ButtonWnd> button)
{
    ownNo_ = std::move(button);
    ownNo_->SetID(kNoId);
    no_ = ownNo_.get();
}

void AreYouSureWnd::OnAttached()
{
    // Releasing empties the owning pointer, so a part is never freed twice nor attached again by a
    // second call. The raw pointers stay valid for the getters until OnChildClosed clears them.
    if (ownBackground_)
        AttachChild(ownBackground_.release(), kNextChildSlot, nullptr, false);
    if (ownMessage_)
        AttachChild(ownMessage_.release(), kNextChildSlot, nullptr, false);
    if (ownTitle_)
        AttachChild(ownTitle_.release(), kNextChildSlot, nullptr, false);
    if (ownNo_)
        AttachChild(ownNo_.release(), kNextChildSlot, nullptr, false);
    if (ownYes_)
        AttachChild(ownYes_.release(), kNextChildSlot, nullptr, false);
    if (ownClose_)
        AttachChild(ownClose_.release(), kNextChildSlot, nullptr, false);
    if (AcceptsKeys())
        SetFocus();
}

void AreYouSureWnd::OnChildClosed(Wnd* child)
{
    // The lambda is generic because the parts have different types; it takes the pointer by
    // reference to null the member itself.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(background_);
    forget(yes_);
    forget(no_);
    forget(close_);
    forget(message_);
    forget(title_);
}

void AreYouSureWnd::NotifyParent()
{
    if (DrawListElement* parent = GetParent())
        parent->OnCommand(GetID());
}

void AreYouSureWnd::OnYes()
{
    // Set before anyone is told, so a parent that reads GetResult inside its OnCommand already
    // sees the answer.
    result_ = 1;
    NotifyParent();
    if (yesCallback_)
        yesCallback_();
}

void AreYouSureWnd::OnNo()
{
    result_ = 0;
    NotifyParent();
    if (noCallback_)
        noCallback_();
}

bool AreYouSureWnd::AcceptsKeys() const
{
    const ScreenSession* session = Brisk::ServiceSlot<ScreenSession>::Get();
    const KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    const bool chatHoldsKeys = session && session->IsChatEntryFocused();
    const bool chatPinned = keyboard && keyboard->IsChatEntryPinned();
    // Keys are refused only when the chat entry has them and is not pinned. A missing session
    // counts as no chat focus, a missing keyboard service as not pinned.
    return !(chatHoldsKeys && !chatPinned);
}

bool AreYouSureWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kYesId:
        OnYes();
        // Repeated because OnYes is virtual and an override need not set the result.
        result_ = 1;
        break;
    case kNoId:
        OnNo();
        break;
    case kCloseId:
        // Without a close button this id is not handled, and the dialog stays open.
        if (!close_)
            return false;
        OnCloseBox();
        break;
    default:
        return false;
    }
    Close();
    return true;
}

bool AreYouSureWnd::OnEnterKey(int32_t /*sender*/)
{
    return OnCommand(kYesId);
}

bool AreYouSureWnd::OnChar(int32_t character)
{
    Wnd::OnChar(character);
    switch (character) {
    case 'Y':
    case 'y':
        OnYes();
        break;
    case 'N':
    case 'n':
        OnNo();
        break;
    case kEscape:
        if (escapeMeansNo_)
            OnNo();
        else
            OnCloseBox();
        break;
    case kEnter:
        // OnCommand already closes the dialog on this path, so the Close below is skipped.
        return OnEnterKey(GetID());
    default:
        // Any other character gives up the focus and is reported as not handled; the dialog stays
        // open.
        if (HasFocus())
            ReleaseFocus();
        return false;
    }
    Close();
    return true;
}

void AreYouSureWnd::Close()
{
    if (IsClosed())
        return;
    Callback closed;
    // The callback is moved out before it runs, so a Close called from inside it finds the member
    // empty and cannot run it a second time. The window is not yet closed at that moment.
    closed.swap(closedCallback_);
    if (closed)
        closed();
    Wnd::Close();
}

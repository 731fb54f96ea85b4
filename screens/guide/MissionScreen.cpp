/*
 * Supplies the common body of the mission screens: a panel, a text inside it, button creation and
 * the notice to the owner. The constructor creates the parts and OnAttached hands them to the
 * window tree, after which the raw pointers merely borrow them. OnChildClosed clears those
 * pointers and lets the derived class do the same through ForgetPart, so later calls must check
 * for null.
 */
#include "screens/guide/MissionScreen.h"

#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

namespace {

constexpr uint32_t kDetailColor = 0xC0B4B0;
constexpr int32_t kDetailMargin = 8;

}  // namespace

MissionScreen::MissionScreen(const std::string& title, const Place& inset, RequestChannel& requests)
    : InterfaceScreen(title, kBorderMap, true, false), requests_(requests)
{
    ownInset_ = std::make_unique<StretchWnd>(inset.x, inset.y, inset.width, inset.height, "BluePlasmaInset", nullptr);
    inset_ = ownInset_.get();
    // The text keeps 8 from the panel's left, top and right edges and 4 from the bottom. A panel
    // of {175, 146, 584, 350} gives a text at 183, 154 that is 568 wide and 338 high, ending at
    // 492 above the panel's 496.
    ownDetail_ = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = inset.x + kDetailMargin,
        .y = inset.y + kDetailMargin,
        .width = inset.width - 2 * kDetailMargin,
        .height = inset.height - kDetailMargin - 4,
        .fontName = "vt100",
        .fontSize = 14,
        .charWidth = -1,
        .color = kDetailColor });
    detail_ = ownDetail_.get();
}

MissionScreen::~MissionScreen()
{
    Gone();
}

void MissionScreen::Gone()
{
    // The callback is moved to a local and the member emptied before the call, so the destructor
    // after a Close, or a nested call, finds nothing left to run.
    if (auto onGone = std::move(onGone_)) {
        onGone_ = nullptr;
        onGone(this);
    }
}

std::unique_ptr<ButtonWnd> MissionScreen::MakeButton(const Place& place, const std::string& label, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(place.x, place.y, place.width, place.height,
        ButtonLook { .skinName = "BlueButtonLarge", .label = label, .fontSize = 20, .labelInsetX = 5, .labelInsetY = 10, .fontName = "Courier" });
    button->SetID(id);
    return button;
}

bool MissionScreen::OnKeyDown(int32_t key)
{
    // Enter would otherwise reach the view; on these screens it does nothing.
    if (key == kEnterKey)
        return true;
    return InterfaceScreen::OnKeyDown(key);
}

void MissionScreen::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachPart(ownInset_);
    AttachPart(ownDetail_);
}

void MissionScreen::OnChildClosed(Wnd* child)
{
    if (child == inset_)
        inset_ = nullptr;
    if (child == detail_)
        detail_ = nullptr;
    ForgetPart(child);
    InterfaceScreen::OnChildClosed(child);
}

void MissionScreen::Close()
{
    if (IsClosed())
        return;
    // The owner is told before the base class closes the screen, so it has dropped its pointer by
    // then.
    Gone();
    InterfaceScreen::Close();
}

void MissionScreen::SetDetailText(const std::string& text)
{
    if (!detail_)
        return;
    detail_->Clear(false);
    detail_->SetText(text, false);
    detail_->RenderText();
    detail_->Invalidate();
    Invalidate();
}

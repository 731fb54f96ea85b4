/*
 * Adds a bonus caption and a read-only bonus field to the shared quantity panel. Both are built in
 * the constructor, owned by unique pointers until the panel is attached, and then handed over as
 * child windows while plain pointers go on referring to them. Setting an amount recalculates the
 * bonus from the promo dollars already used. The action command goes to the store's callback and
 * not to the base class.
 */
#include "screens/store/AdmiralBuySell.h"

#include "game/text/NumberFormat.h"
#include "screens/store/StoreOffers.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"

namespace {

constexpr uint32_t kAdmiralBuySellGreen = 0x00B000;

}  // namespace

AdmiralBuySell::AdmiralBuySell(const BuySellSetup& setup, std::function<void()> order, std::function<int32_t()> promoDollarsUsed)
    : BuySellWnd(BuySellLayout {.x = 500,
                                .y = 146,
                                .width = 325,
                                .height = 305,
                                .withPicture = true,
                                .withPrice = true,
                                .withMessage = true,
                                .messageFontSize = 14}, setup)
    , order_(std::move(order))
    , promoDollarsUsed_(std::move(promoDollarsUsed))
{
    SetCaptions("Purchase", "Charge");
    SetMessage("What would you like, captain?");
    ownBonusCaption_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 679, .y = 280, .width = 60, .height = 20, .text = "Bonus:", .fontName = "Courier", .fontSize = 18, .charWidth = -1, .color = kAdmiralBuySellGreen});
    bonusCaption_ = ownBonusCaption_.get();
    ownBonusField_ = std::make_unique<TextEditWnd>(
        TextEditWndParams {.x = 736, .y = 280, .width = 83, .height = 22, .fontName = "Courier", .fontSize = 16});
    ownBonusField_->editable = false;
    // Only a first text: bonus_ is still 0 here, and UpdateBonus overwrites the field.
    ownBonusField_->SetEditText("4000");
    bonusField_ = ownBonusField_.get();
    // Both parts start hidden, until SetBonusHidden(false) shows them.
    bonusCaption_->SetHidden(true, true);
    bonusField_->SetHidden(true, true);
}

AdmiralBuySell::~AdmiralBuySell() = default;

void AdmiralBuySell::OnAttached()
{
    BuySellWnd::OnAttached();
    // After release() the owning pointer is null, so attaching again skips the part. A panel that
    // is never attached still frees it through the unique pointer.
    if (ownBonusCaption_)
        AttachChild(ownBonusCaption_.release(), kNextChildSlot, nullptr, false);
    if (ownBonusField_)
        AttachChild(ownBonusField_.release(), kNextChildSlot, nullptr, false);
}

void AdmiralBuySell::OnChildClosed(Wnd* child)
{
    if (child == bonusCaption_)
        bonusCaption_ = nullptr;
    if (child == bonusField_)
        bonusField_ = nullptr;
    BuySellWnd::OnChildClosed(child);
}

bool AdmiralBuySell::OnCommand(int32_t sender)
{
    // The action ends here with or without a callback, so the base class does not see it.
    if (sender == kActionId) {
        if (order_)
            order_();
        return false;
    }
    return BuySellWnd::OnCommand(sender);
}

void AdmiralBuySell::SetAmount(int32_t amount, bool clamp)
{
    // The base class goes first because it may clamp the amount, and the bonus is worked out from
    // GetAmount(). Without a callback the whole promo allowance counts as used.
    BuySellWnd::SetAmount(amount, clamp);
    UpdateBonus(promoDollarsUsed_ ? promoDollarsUsed_() : StoreOffers::kPromoDollars);
}

void AdmiralBuySell::UpdateBonus(int32_t promoDollarsUsed)
{
    // Stored before the field is tested, so GetBonusAmount stays right after the field has closed.
    bonus_ = StoreOffers::Bonus(GetAmount(), promoDollarsUsed);
    if (!bonusField_)
        return;
    const std::string text = FormatNumber(bonus_);
    bonusField_->SetEditText(text);
    // The caret goes behind the last character of the new text.
    bonusField_->SetCaretPos(static_cast<int32_t>(text.size()));
    bonusField_->Invalidate();
}

void AdmiralBuySell::SetBonusHidden(bool hidden)
{
    if (bonusCaption_)
        bonusCaption_->SetHidden(hidden, true);
    if (bonusField_)
        bonusField_->SetHidden(hidden, true);
    if (bonusCaption_)
        bonusCaption_->Invalidate();
}

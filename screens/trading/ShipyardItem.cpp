/*
 * Builds a background and two texts in the constructor, hands them to the window in OnAttached and
 * from then on reaches them through plain pointers. OnChildClosed nulls those pointers, so Update
 * and SetHighlighted test them before use. What the right column shows is decided in PriceText
 * alone, both for the constructor and for Update.
 */
#include "screens/trading/ShipyardItem.h"

#include "screens/trading/TradeAmounts.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/StretchWnd.h"

namespace {

constexpr int32_t kAlignLeft = 0;
constexpr int32_t kShipyardItemAlignRight = 2;

}  // namespace

ShipyardItem::ShipyardItem(const ShipyardItemParams& params)
    : Wnd(params.x, params.y, params.width, params.height, -1.0)
    , name_(params.name)
    , itemCode_(params.itemCode)
    , grade_(params.grade)
    , unitPrice_(params.unitPrice)
    , stock_(params.stock)
    , percentBase_(params.percentBase)
    , fixedPriceText_(params.fixedPriceText)
{
    ownBackground_ = std::make_unique<StretchWnd>(params.x, params.y, params.width, params.height, kBackgroundSkin, nullptr);
    background_ = ownBackground_.get();
    // Both texts share one box, inset on the left and right, and differ in alignment: a row 200
    // wide with an inset of 10 leaves 180.
    const int32_t textWidth = params.width - 2 * params.insetX;
    auto text = [&](uint32_t colour, int32_t alignment, const std::string& content) {
        return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = params.x + params.insetX,
            .y = params.y + params.insetY,
            .width = textWidth,
            .height = params.height - params.insetY,
            .text = content,
            .fontName = params.fontName,
            .fontSize = params.fontSize,
            .charWidth = -1,
            .color = colour,
            .alignment = alignment });
    };
    ownName_ = text(params.nameColor, kAlignLeft, name_);
    nameText_ = ownName_.get();
    ownPrice_ = text(params.priceColor, kShipyardItemAlignRight, PriceText());
    priceText_ = ownPrice_.get();
}

ShipyardItem::~ShipyardItem() = default;

std::string ShipyardItem::PriceText() const
{
    if (!fixedPriceText_.empty())
        return fixedPriceText_;
    return TradeAmounts::RowPriceText(unitPrice_, stock_, percentBase_);
}

void ShipyardItem::OnAttached()
{
    // After release() the raw pointers still reach the children but the owners are empty, so a
    // second call would pass null children.
    AttachChild(ownBackground_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownName_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownPrice_.release(), kNextChildSlot, nullptr, false);
}

void ShipyardItem::OnChildClosed(Wnd* child)
{
    if (child == background_)
        background_ = nullptr;
    if (child == nameText_)
        nameText_ = nullptr;
    if (child == priceText_)
        priceText_ = nullptr;
    Wnd::OnChildClosed(child);
}

void ShipyardItem::SetHighlighted(bool on)
{
    // Returning ahead of the base call leaves the highlighted state of such a row untouched as
    // well.
    if (!background_ || background_->GetFrameCount() == 0)
        return;
    // Taken before the base call, so that it compares with the old state; the frame is set either
    // way, but only a change asks for a redraw.
    const bool changed = on != IsHighlighted();
    Wnd::SetHighlighted(on);
    background_->SetFrame(on ? 1 : 0);
    if (changed)
        Invalidate();
}

void ShipyardItem::Update(int32_t unitPrice, uint32_t priceColor, int32_t stock, uint32_t nameColor)
{
    // Colours are compared with what the live texts carry; a closed text takes no part in the
    // test.
    const bool priceChanged = unitPrice != unitPrice_ || (priceText_ && priceText_->GetColor() != priceColor)
                              || (nameText_ && nameText_->GetColor() != nameColor);
    stock_ = stock;
    if (priceChanged) {
        // Stored ahead of PriceText, which reads the member and not the argument.
        unitPrice_ = unitPrice;
        if (priceText_) {
            priceText_->SetColor(priceColor);
            priceText_->SetText(PriceText(), false);
        }
        if (nameText_)
            nameText_->SetColor(nameColor);
    }
    Invalidate();
}

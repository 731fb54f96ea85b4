/*
 * Builds a trade panel from a layout and runs it: typing, slider moves and the MAX button all end
 * in one stored amount, from which the box text and the total price are rewritten. SetItem loads
 * what is traded and its limits, OnCommand sends the trade or haggle request, and ShowResult words
 * the server's answer and takes over a new balance or unit price. A layout may omit parts and
 * children can close on their own, so the methods test a part's pointer before using it.
 */
#include "screens/trading/BuySellWnd.h"
#include "ui/ChildPart.h"

#include "engine/core/CRand.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "engine/gfx/Bitmap.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ResourceColors.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/TradeRequests.h"
#include "protocol/roles/ShipClient.h"
#include "screens/trading/ItemIcon.h"
#include "screens/trading/TradeAmounts.h"
#include "space/TutorialEvents.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int32_t, 4> kHagglePercents = {2, 5, 10, 15};
constexpr const char* kFont = "Courier";
constexpr int32_t kAlignRight = 2;
constexpr const char* kPortrait = "Portrait0005";

std::unique_ptr<RichTextSprite> BuySellWndText(int32_t x, int32_t y, int32_t width, int32_t height, int32_t size, uint32_t colour,
                                     const std::string& text, int32_t alignment = 0)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x,
        .y = y,
        .width = width,
        .height = height,
        .text = text,
        .fontName = kFont,
        .fontSize = size,
        .charWidth = -1,
        .color = colour,
        .alignment = alignment });
}

// Both number boxes come from here and start at "0". The id is what OnTextChanged later uses to
// tell the panel's own boxes from other senders.
std::unique_ptr<RichTextEdit> Box(int32_t x, int32_t y, int32_t width, int32_t height, int32_t id)
{
    auto box = std::make_unique<RichTextEdit>(RichTextEditParams { .x = x,
        .y = y,
        .width = width,
        .height = height,
        .fontName = kFont,
        .fontSize = 15,
        .color = BuySellWnd::kTextColor,
        .frameSkin = "BluePlasmaInset" });
    box->SetID(id);
    // The number stands inside the inset's frame, not on its top-left corner.
    box->SetHorizontalOffset(5);
    box->SetLineOffset(4);
    box->SetEditText("0", false, false, false);
    return box;
}

std::unique_ptr<ButtonWnd> BuySellWndButton(int32_t x, int32_t y, int32_t width, int32_t height, const ButtonLook& look, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(x, y, width, height, look);
    button->SetID(id);
    return button;
}

}  // namespace

// Builds the parts the layout asks for without attaching them; OnAttached does that. Child
// positions are the panel's own x and y plus an offset, not relative to its corner. temper_ is
// drawn once per panel, so the shopkeeper's answers in ShowResult keep one tone throughout.
BuySellWnd::BuySellWnd(const BuySellLayout& layout, const BuySellSetup& setup)
    : Wnd(layout.x, layout.y, layout.width, layout.height, -1.0)
    , setup_(setup)
    , temper_(Brisk::SharedCRand().Next() % 3)
    , decimalPrice_(layout.decimalPrice)
{
    const int32_t x = layout.x;
    const int32_t y = layout.y;
    const int32_t w = layout.width;
    const int32_t h = layout.height;
    ownBackground_ = std::make_unique<StretchWnd>(x, y, w, h, "BluePlasma384", nullptr);
    background_ = ownBackground_.get();

    // The icon takes the right half of the title row, so the title narrows to the left half. A
    // compact panel has no title at all, because its action button stands in that place; title_ is
    // then null and SetItem ignores a title.
    if (layout.withIcon) {
        if (!layout.compact)
            ownTitle_ = BuySellWndText(x + 8, y + 10, w / 2 - 8, 30, 14, kTitleColor, "");
        ownIconBox_ = std::make_unique<StretchWnd>(x + w / 2 + w / 32 - 16, y + 6, 32, 32, "", nullptr);
        iconBox_ = ownIconBox_.get();
    } else if (!layout.compact) {
        ownTitle_ = BuySellWndText(x + 5, y + 10, w - 5, 30, 14, kTitleColor, "");
    }
    title_ = ownTitle_.get();

    int32_t pictureWidth = 0;
    if (layout.withPicture) {
        int32_t pw = 100, ph = 120;
        // Shrinks the portrait in steps of 5 by 6, keeping its shape, until it ends at least 5
        // pixels above the panel's bottom edge. With h = 260 it goes from 100 x 120 to 65 x 78,
        // since 174 + 78 = 252 fits within 255. The loop gives up at a height of 6, so the size
        // stays positive.
        while (174 + ph > h - 5 && ph > 6) {
            pw -= 5;
            ph -= 6;
        }
        pictureWidth = pw;
        ownPictureBox_ = std::make_unique<StretchWnd>(x + 8, y + 174, pw, ph, kPortrait, nullptr);
        pictureBox_ = ownPictureBox_.get();
        // The skin's own bitmap is remembered so that SetPicture can return to it when it has no
        // other picture to show.
        shopkeeper_ = pictureBox_->GetBitmap();
    }
    if (layout.withMessage) {
        const int32_t left = layout.withPicture ? 112 : 10;
        int32_t width = layout.withPicture ? w - pictureWidth - 20 : w - 20;
        // The text starts at 112 even beside a shrunken portrait, so the width is cut again to
        // keep a 7 pixel right margin. With w = 300 and a portrait 65 wide, 215 becomes 181.
        width = std::min(width, w - 7 - left);
        ownMessage_ = BuySellWndText(x + left, y + 174, width, 120, layout.messageFontSize, kTextColor, kWelcome);
        message_ = ownMessage_.get();
    }
    if (layout.withPrice) {
        ownPriceLabel_ = BuySellWndText(x + 19, y + 42, 70, 25, 18, kTextColor, "Price:");
        priceLabel_ = ownPriceLabel_.get();
        ownPriceBox_ = Box(x + 74, y + 40, 84, 25, kPriceBoxId);
        priceBox_ = ownPriceBox_.get();
    }
    ownAmountLabel_ = BuySellWndText(x + w / 2 + 10, y + 42, 70, 25, 18, kTextColor, "Amount:");
    amountLabel_ = ownAmountLabel_.get();
    const int32_t amountX = x + w / 2 + 74;
    // The box is 82 wide unless the panel is too narrow, and then it stops 4 pixels short of the
    // right edge. With w = 300 it starts at 224 and is 72 wide.
    const int32_t amountWidth = std::min(82, x + w - 4 - amountX);
    ownAmountBox_ = Box(amountX, y + 40, amountWidth, 25, kAmountBoxId);
    amountBox_ = ownAmountBox_.get();

    ownSlider_ = std::make_unique<SliderWnd>(SliderWnd::Params {
        .x = x + 20, .y = y + 75, .width = w - 41, .height = 32, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack" });
    ownSlider_->SetID(kSliderId);
    slider_ = ownSlider_.get();
    ownMinLabel_ = BuySellWndText(x + 12, y + 107, 100, 16, 14, kTextColor, "1");
    minLabel_ = ownMinLabel_.get();
    ownMaxLabel_ = BuySellWndText(x + w - 113, y + 107, 100, 16, 14, kTextColor, "1", kAlignRight);
    maxLabel_ = ownMaxLabel_.get();

    if (layout.compact) {
        ownAction_ = BuySellWndButton(x + 8, y + 10, 90, 30,
            ButtonLook { .skinName = "BlueButtonLarge", .label = "Buy", .fontSize = 20, .labelInsetX = 5, .labelInsetY = 4, .fontName = kFont },
            kActionId);
    } else {
        ownAction_ = BuySellWndButton(x + 8, y + 124, 144, 38,
            ButtonLook { .skinName = "BlueButtonLarge",
                .label = "Buy",
                .skinKind = ButtonLook::kSkinSprite,
                .fontSize = 20,
                .labelInsetX = 5,
                .labelInsetY = 7,
                .fontName = kFont },
            kActionId);
    }
    action_ = ownAction_.get();
    // The buttons are 39 wide at a pitch of 41, starting just right of the full-size action
    // button. Their ids run on from kHaggleFirstId in the order of kHagglePercents, and OnCommand
    // subtracts that id to find the percentage, so tips, percentages and ids must stay in step.
    if (layout.withHaggle) {
        static constexpr std::array<const char*, 4> kTips = {"Haggle 2% off", "Haggle 5% off", "Haggle 10% off", "Haggle 15% off"};
        for (size_t i = 0; i < kHagglePercents.size(); ++i) {
            ownHaggle_[i] = BuySellWndButton(x + 154 + 41 * static_cast<int32_t>(i), y + 124, 39, 38,
                ButtonLook { .skinName = "BlueButtonSmall",
                    .label = std::to_string(kHagglePercents[i]) + "%",
                    .fontSize = 18,
                    .labelInsetX = 4,
                    .labelInsetY = 8,
                    .fontName = kFont },
                kHaggleFirstId + static_cast<int32_t>(i));
            ownHaggle_[i]->SetTooltip(kTips[i], 0);
            haggle_[i] = ownHaggle_[i].get();
        }
    }
    if (layout.withMax) {
        ownMax_ = BuySellWndButton(amountX + amountWidth - 41, y + 40 - 24, 38, 20,
            ButtonLook { .skinName = "BlueButtonSmall", .label = "MAX", .fontSize = 16, .labelInsetX = 1, .labelInsetY = 1, .fontName = kFont },
            kMaxId);
        max_ = ownMax_.get();
    }
    if (layout.withClose) {
        ownClose_ = BuySellWndButton(x + w - 27, y + 3, 24, 24,
            ButtonLook { .skinName = "BlueButtonSmall", .label = "X", .fontSize = 20, .labelInsetX = 5, .labelInsetY = 2, .fontName = kFont },
            kCloseId);
        close_ = ownClose_.get();
    }
}

// Defined here, where the part types are complete, as destroying the unique_ptr members requires.
BuySellWnd::~BuySellWnd() = default;

// Hands the parts built by the constructor to the window, starting with the background, which
// covers the whole panel and lies beneath the others. Parts the layout left out are passed as
// empty pointers, so AttachOwned has to accept those. From here on the methods reach the parts
// through the raw pointers.
void BuySellWnd::OnAttached()
{
    AttachOwned(*this, ownBackground_);
    AttachOwned(*this, ownPictureBox_);
    AttachOwned(*this, ownTitle_);
    AttachOwned(*this, ownPriceLabel_);
    AttachOwned(*this, ownAmountLabel_);
    AttachOwned(*this, ownMessage_);
    AttachOwned(*this, ownMinLabel_);
    AttachOwned(*this, ownMaxLabel_);
    AttachOwned(*this, ownIconBox_);
    AttachOwned(*this, ownPriceBox_);
    AttachOwned(*this, ownAmountBox_);
    AttachOwned(*this, ownAction_);
    for (auto& button : ownHaggle_)
        AttachOwned(*this, button);
    AttachOwned(*this, ownMax_);
    AttachOwned(*this, ownClose_);
    AttachOwned(*this, ownSlider_);
}

void BuySellWnd::OnChildClosed(Wnd* child)
{
    // Takes each pointer by reference, whatever its type, and clears it if it names the closing
    // child. Any new child pointer needs a line below, or the null tests elsewhere would let a
    // dangling pointer through.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(background_);
    forget(iconBox_);
    forget(pictureBox_);
    forget(title_);
    forget(message_);
    forget(priceLabel_);
    forget(amountLabel_);
    forget(minLabel_);
    forget(maxLabel_);
    forget(priceBox_);
    forget(amountBox_);
    forget(slider_);
    forget(action_);
    for (ButtonWnd*& button : haggle_)
        forget(button);
    forget(max_);
    forget(close_);
    Wnd::OnChildClosed(child);
}

// --- configuration

void BuySellWnd::SetCaptions(const std::string& sellCaption, const std::string& buyCaption)
{
    sellCaption_ = sellCaption;
    buyCaption_ = buyCaption;
    // Before the first SetItem the mode is not yet known, so the captions are only stored and
    // SetItem puts the right one on the button.
    if (action_ && configured_)
        action_->SetText(sellMode_ ? sellCaption_ : buyCaption_);
}

void BuySellWnd::SetAmountLimit(int32_t characters)
{
    if (amountBox_)
        amountBox_->SetCharacterLimit(characters);
}

// Loads an item, its mode, price and limits, then brings the icon, labels, boxes and slider into
// line. It may be called repeatedly with the same figures without disturbing an amount being
// typed.
void BuySellWnd::SetItem(const BuySellItem& item)
{
    const int32_t maximum = std::max(item.maximum, 0);
    // Title, minimum, extra and resetAmount are not compared, so a change in those alone needs
    // force, as does showing the controls again after HideControls for the same item. The
    // comparison is with the current maximum_, so after LimitToAffordable or ReduceMaximum has
    // lowered it, the item's original maximum counts as a change.
    if (configured_ && !item.force && item.sellMode == sellMode_ && item.itemCode == itemCode_ && item.unitPrice == unitPrice_
        && maximum == maximum_)
        return;
    configured_ = true;
    // The children are revealed before the icon is set, because SetItemIcon may have to hide the
    // icon box again.
    if (controlsHidden_) {
        SetChildrenHidden(false, true);
        controlsHidden_ = false;
    }
    sellMode_ = item.sellMode;
    itemCode_ = item.itemCode;
    unitPrice_ = item.unitPrice;
    extra_ = item.extra;
    if (item.title && title_ && title_->GetText() != *item.title)
        title_->SetText(*item.title, false);
    if (iconBox_) {
        int32_t iconCode = itemCode_;
        // Panels that trade by cargo index convert 0 to 8 for the picture only. itemCode_ keeps
        // the index, and that is what OnCommand sends.
        if (cargoIndexKind_ && iconCode >= 0 && iconCode <= 8)
            iconCode = CargoIndexToItem(iconCode);
        SetItemIcon(iconCode, extra_);
    }
    if (action_)
        action_->SetText(sellMode_ ? sellCaption_ : buyCaption_);
    if (item.resetAmount)
        amount_ = 0;
    maximum_ = maximum;
    // With nothing to trade the minimum falls to 0, so the amount can be 0 and the action sends
    // nothing. Otherwise the amount is raised to the minimum: after a reset, a minimum of 1 and a
    // maximum of 40 give 1.
    minimum_ = maximum_ == 0 ? 0 : item.minimum;
    amount_ = std::max(std::min(amount_, maximum_), minimum_);
    SetMaximumLabel(FormatNumber(maximum_));
    if (minLabel_)
        minLabel_->SetText(FormatNumber(minimum_), false);
    MoveSlider(static_cast<float>(amount_ - minimum_) / static_cast<float>(std::max(maximum_, 1)));
    SetAmount(amount_, true);
    UpdatePrice();
    Invalidate();
}

// Colonists count as a resource item but keep their own picture, so they are left out of the
// tinting.
bool BuySellWnd::IsTintedResource(int32_t itemCode)
{
    constexpr int32_t kColonists = 122;
    return IsResourceItem(itemCode) && itemCode != kColonists;
}

// Returns a bitmap owned by the panel, or the frame itself when no surface can be made, in which
// case the icon simply appears untinted. The frame is only read, as the sprite shares it with
// other items.
Brisk::Bitmap* BuySellWnd::TintedResourceIcon(Brisk::Bitmap& frame, int32_t itemCode)
{
    // One cargo picture serves every resource: each shows it in its own colour.
    constexpr uint32_t kMagenta = 0xFF00FF;
    constexpr int kMultiplyLifted = 5;
    auto tinted = std::make_unique<Brisk::Bitmap>();
    if (!tinted->CreateSurface(frame.Width(), frame.Height(), Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true}))
        return &frame;
    // Pixels the blit leaves alone keep the key colour, so the tinted copy has the same cut-out
    // shape as the frame.
    tinted->Fill(kMagenta);
    frame.BlitTinted({.target = tinted->GetSurface(),
                      .blendMode = kMultiplyLifted,
                      .tint = ResourceColorOf(ItemToCargoIndex(itemCode)).Rgb(),
                      .composite = frame.HasPerPixelAlpha(),
                      .colorKey = true});
    // The last tinted picture stays until the box has let it go for this one.
    previousTintedIcon_ = std::move(tintedIcon_);
    tintedIcon_ = std::move(tinted);
    return tintedIcon_.get();
}

// Finds the sprite and frame for an item and shows it. With no registry or no such sprite the box
// is emptied and hidden, so the previous item's picture does not stay beside the new one.
void BuySellWnd::SetItemIcon(int32_t itemCode, int32_t extra)
{
    if (!iconBox_)
        return;
    const ItemIconChoice choice = ItemIconSprite(itemCode, extra);
    const Brisk::Sprite* sprite = setup_.sprites ? setup_.sprites->Find(choice.sprite) : nullptr;
    if (!sprite) {
        iconBox_->SetBitmap(nullptr);
        iconBox_->SetHidden(true, false);
        return;
    }
    // A frame the sprite lacks keeps the old picture.
    if (Brisk::Bitmap* frame = sprite->GetFrame(choice.frame)) {
        iconBox_->SetBitmap(IsTintedResource(itemCode) ? TintedResourceIcon(*frame, itemCode) : frame);
        // Released only after SetBitmap, since until then the box could still be pointing at the
        // older tinted picture.
        previousTintedIcon_.reset();
        // Follows the panel's own state, so setting an item on a hidden panel does not make its
        // icon appear alone.
        iconBox_->SetHidden(IsHidden(), false);
    }
    iconBox_->Invalidate();
}

// --- amount

std::string BuySellWnd::FormatAmount(int32_t value) const
{
    return groupedAmount_ ? FormatNumber(value) : std::to_string(value);
}

// writingBoxes_ marks the change as the panel's own. Without it OnTextChanged would treat the new
// text as typing and go through OnAmountEdited and SetAmount back to here.
void BuySellWnd::WriteAmountBox(const std::string& text)
{
    if (!amountBox_)
        return;
    writingBoxes_ = true;
    amountBox_->SetEditText(text, false, false, false);
    amountBox_->MoveCaretToEnd();
    amountBox_->Invalidate();
    writingBoxes_ = false;
}

void BuySellWnd::MoveSlider(float fraction)
{
    if (slider_)
        slider_->MoveToFraction(std::clamp(fraction, 0.0f, 1.0f));
}

void BuySellWnd::SetMaximumLabel(const std::string& text)
{
    if (maxLabel_)
        maxLabel_->SetText(text, false);
}

// Stores the amount and writes it to the box; -1 stands for the amount already held. With clamp
// the box shows the value stepped down by amountStep_ while amount_ keeps the clamped one.
// AmountToSend reads the box again, so the figure shown is the one that goes into the request.
// Callers move the slider and update the price themselves.
void BuySellWnd::SetAmount(int32_t amount, bool clamp)
{
    if (amount == -1)
        amount = amount_;
    int32_t value = amount;
    int32_t shown = amount;
    if (clamp) {
        value = TradeAmounts::Clamp(amount, minimum_, maximum_);
        shown = TradeAmounts::StepDown(value, amountStep_);
    }
    WriteAmountBox(FormatAmount(shown));
    amount_ = value;
}

int32_t BuySellWnd::ReadBox() const
{
    return amountBox_ ? Brisk::ParseYesNo(amountBox_->GetEditText().c_str()) : amount_;
}

// Runs while the player types, so the value is not clamped: with a minimum of 10, the "1" on the
// way to "15" must not be replaced. An empty box is left alone for the same reason. amount_ can
// therefore lie outside the limits until ApplyTypedAmount runs.
void BuySellWnd::OnAmountEdited()
{
    if (!amountBox_ || amountBox_->GetEditText().empty())
        return;
    SetAmount(ReadBox(), false);
    MoveSlider(TradeAmounts::SliderFraction(amount_, minimum_, maximum_));
    UpdatePrice();
}

// Settles the typing: the box is read and clamped, and an empty box gets the last amount back.
void BuySellWnd::ApplyTypedAmount()
{
    if (amountBox_ && !amountBox_->GetEditText().empty())
        SetAmount(ReadBox(), true);
    else
        SetAmount(-1, true);
    MoveSlider(TradeAmounts::SliderFraction(amount_, minimum_, maximum_));
    UpdatePrice();
}

// Applies any unfinished typing first, so the request cannot carry an unclamped amount. A result
// of 0 tells OnCommand not to send.
int32_t BuySellWnd::AmountToSend()
{
    ApplyTypedAmount();
    return amount_ > 0 ? amount_ : 0;
}

void BuySellWnd::UpdatePrice()
{
    if (!priceBox_)
        return;
    // The total is kept in 64 bits, as amount times price can exceed an int32_t; the whole-number
    // form is clamped to that range before it is formatted.
    const int64_t total = TradeAmounts::TotalPrice(amount_, unitPrice_, priceStep_);
    const std::string text = decimalPrice_ ? FormatDecimal(static_cast<float>(total), 2, dollarPrice_)
                                           : FormatNumber(Brisk::ClampToInt(total), dollarPrice_);
    writingBoxes_ = true;
    priceBox_->SetEditText(text, false, false, false);
    priceBox_->Invalidate();
    writingBoxes_ = false;
}

void BuySellWnd::SetAmountToMaximum()
{
    // Set directly, so the -1 below means "keep this" and only has the box rewritten.
    amount_ = maximum_;
    UpdatePrice();
    MoveSlider(1.0f);
    SetAmount(-1, true);
    UpdatePrice();
    Invalidate();
}

// Lowers the maximum of a purchase to what the player's credits and free holds allow at this
// price. Sales are not limited this way, and without a ship or player record the old limits stay.
void BuySellWnd::LimitToAffordable(float unitPrice)
{
    if (sellMode_)
        return;
    const ClientShip* ship = PlayerShip();
    const ClientCharacter* player = setup_.world.GetPlayerCharacter();
    if (!ship || !player)
        return;
    const int32_t cap = TradeAmounts::AffordableCap(player->GetCredits(), unitPrice, ship->GetFreeCargoSpace());
    maximum_ = cap;
    if (amount_ > cap)
        amount_ = cap;
    SetAmount(-1, true);
    SetMaximumLabel(std::to_string(cap));
    MoveSlider(cap + 1 < 1 ? 0.0f : std::min(1.0f, static_cast<float>(amount_) / static_cast<float>(cap + 1)));
}

void BuySellWnd::ReduceMaximum(int32_t n)
{
    // Never drops below 0: taking 8 from a maximum of 5 leaves 0, and the slider then goes to its
    // start without dividing by zero.
    maximum_ = std::max(maximum_ - n, 0);
    SetAmount(-1, true);
    SetMaximumLabel(std::to_string(maximum_));
    MoveSlider(maximum_ > 0 ? static_cast<float>(amount_) / static_cast<float>(maximum_) : 0.0f);
}

// --- input

bool BuySellWnd::OnSliderChanged(int32_t sender, float value, int32_t flags)
{
    if (sender != kSliderId)
        return Wnd::OnSliderChanged(sender, value, flags);
    // The end flags go along with the fraction, so the conversion can tell the slider's two ends
    // from positions near them. The slider itself is not moved again here, as the player is
    // holding it.
    const int32_t amount = TradeAmounts::SliderAmount(value, (flags & SliderWnd::kAtStart) != 0,
                                                      (flags & SliderWnd::kAtEnd) != 0, minimum_, maximum_);
    SetAmount(amount, true);
    UpdatePrice();
    return true;
}

bool BuySellWnd::OnTextChanged(int32_t sender)
{
    if (sender != kAmountBoxId && sender != kPriceBoxId)
        return Wnd::OnTextChanged(sender);
    // Typing in the price box lands here too. It rereads the amount, and unless that box is empty,
    // UpdatePrice then replaces the typed price with the computed one.
    if (!writingBoxes_)
        OnAmountEdited();
    return true;
}

bool BuySellWnd::OnChildFocusChanged(Brisk::DrawListElement* focus)
{
    if (focus && focus == amountBox_)
        ApplyTypedAmount();
    return false;
}

bool BuySellWnd::OnLButtonDown(int32_t x, int32_t y)
{
    // A press outside the panel is another window's: the screen's buttons below it.
    if (IsHidden() || !HitTest(x, y))
        return false;
    Wnd::OnLButtonDown(x, y);
    // A press on the amount box puts the caret at the end, wherever in the text it fell, so digits
    // typed next are appended. Any other press inside the panel is still reported as handled.
    if (amountBox_ && amountBox_->editable && !amountBox_->IsHidden() && amountBox_->HitTest(x, y)) {
        amountBox_->SetFocus();
        amountBox_->MoveCaretToEnd();
    }
    return true;
}

bool BuySellWnd::OnEnterKey(int32_t /*sender*/)
{
    // Dropping the focus applies the typed amount before the action reads it. Enter
    // comes from the box that has the focus, which is one of the panel's own.
    if (amountBox_)
        amountBox_->ReleaseFocus();
    if (priceBox_)
        priceBox_->ReleaseFocus();
    OnCommand(kActionId);
    return true;
}

void BuySellWnd::FocusAmount(bool focus)
{
    if (!amountBox_)
        return;
    if (focus) {
        amountBox_->SetFocus();
    } else {
        amountBox_->ReleaseFocus();
    }
}

// Handles the panel's own buttons, and Enter by way of OnEnterKey; ids it does not know go to the
// base class.
bool BuySellWnd::OnCommand(int32_t sender)
{
    if (sender >= kHaggleFirstId && sender < kHaggleFirstId + static_cast<int32_t>(kHagglePercents.size())) {
        const int32_t percent = kHagglePercents[static_cast<size_t>(sender - kHaggleFirstId)];
        // Haggling applies to resources only. The request carries the percentage where a trade
        // carries the amount, so the typed amount is neither applied nor sent.
        if (IsResourceItem(itemCode_))
            SendTrade(TradeRequests::TradeKind::Haggle, itemCode_, percent, 0);
        else
            SetMessage(kNoHaggle);
        return true;
    }
    switch (sender) {
    case kCloseId:
        Close();
        return true;
    case kActionId: {
        const int32_t amount = AmountToSend();
        if (amount == 0)
            return false;
        const auto kind = sellMode_ ? TradeRequests::TradeKind::Sell : TradeRequests::TradeKind::Buy;
        if (!sellMode_)
            Tutorial::ResourceBought();
        SendTrade(kind, itemCode_, amount, 0);
        return true;
    }
    case kMaxId:
        SetAmountToMaximum();
        return true;
    default:
        return Wnd::OnCommand(sender);
    }
}

// The item is noted on the player's record before the request goes out, for sales and haggles as
// well as purchases. Code and record both use the 16-bit form of the item code.
bool BuySellWnd::SendTrade(TradeRequests::TradeKind kind, int32_t itemCode, int32_t amount, uint8_t value)
{
    const auto code = static_cast<uint16_t>(itemCode);
    if (ClientCharacter* player = setup_.world.GetPlayerCharacter())
        player->SetLastPurchase(code);
    return TradeRequests::SendTradeRequest(setup_.requests, kind, code, amount, value);
}

const ClientShip* BuySellWnd::PlayerShip() const
{
    return setup_.ships.PlayerShip();
}

// --- texts

void BuySellWnd::SetMessage(const std::string& text)
{
    if (!message_)
        return;
    message_->SetText(text, false);
    Invalidate();
}

void BuySellWnd::SetPicture(Brisk::Bitmap* picture)
{
    if (!pictureBox_)
        return;
    // The panel shows a copy, so the caller may free its bitmap afterwards. A null picture or a
    // failed copy brings the shopkeeper back.
    std::unique_ptr<Brisk::Bitmap> copy = picture ? picture->CreateResizedCopy(picture->Width(), picture->Height(), true) : nullptr;
    pictureBox_->SetBitmap(copy ? copy.get() : shopkeeper_);
    // Assigned after SetBitmap, because this frees the previous copy, which the box was showing
    // until then.
    shownPicture_ = std::move(copy);
    pictureBox_->Invalidate();
}

// The message is shown again after everything has been hidden. controlsHidden_ has the next
// SetItem that takes effect bring the controls back.
void BuySellWnd::HideControls(bool keepMessage)
{
    SetChildrenHidden(true, true);
    if (keepMessage && message_)
        message_->SetHidden(false, true);
    controlsHidden_ = true;
}

// The meaning of value depends on the code: the player's new credits for 0, the new unit price for
// 3, 7 and 15, and unused for the other codes. The mode and temper_ only choose the wording.
void BuySellWnd::ShowResult(int32_t code, int32_t value)
{
    if (!message_)
        return;
    const bool sell = sellMode_;
    std::string line;
    bool newPrice = false;
    switch (code) {
    case 0: {
        static constexpr std::array<const char*, 4> kDeals
            = {"You got yourself a deal.", "I accept your proposal.", "Done.", "Good doing business with you, friend."};
        // The mask gives an index from 0 to 3, so it fits exactly four lines and must change if
        // their number does.
        line = kDeals[static_cast<size_t>(Brisk::SharedCRand().Next() & 3)];
        if (ClientCharacter* player = setup_.world.GetPlayerCharacter())
            player->SetCredits(value);
        break;
    }
    case 1: line = "We do not currently have that in stock."; break;
    case 3:
        line = temper_ == 0 ? "You are a shrewd bargainer. I accept your new price."
             : temper_ == 1 ? (sell ? "Fine! Greedy traders!" : "Okay, but that's as low as I'll go.")
                            : (sell ? "You captains will be the death of me, but I'll take it!" : "Okay, but that's my final offer.");
        newPrice = true;
        break;
    case 4: line = sell ? "No! You ask for too much." : "I'm sorry, that's as low as I can go on that."; break;
    case 5:
        line = temper_ == 0 ? "What do I look like, an Antarean?"
             : temper_ == 1 ? (sell ? "I wouldn't pay that much for spice!" : "I'm not going any lower. Take it or leave it.")
                            : "You're wasting my time.";
        break;
    case 6:
        line = temper_ == 0 ? "My patience is wearing thin." : temper_ == 1 ? "This offer is not negotiable!" : "I grow weary of this haggling game.";
        break;
    case 7:
        line = temper_ == 0 ? "What are you trying to pull? Get out of my store!"
             : temper_ == 1 ? "That's it. Security!! Get this swindler out of my store!"
                            : "Get out, thief!";
        newPrice = true;
        break;
    case 8: line = "Nice try, but you can't afford that."; break;
    case 9: line = "There is no room on your ship for that."; break;
    case 10: line = "I'm sorry, but I can't afford that right now."; break;
    case 11: line = "I'm done trading with you! Just go."; break;
    case 12: line = "Your ship is already equipped with that!"; break;
    case 13: line = "You must be the CEO of a corporation to purchase a Corporate Flagship."; break;
    case 14: line = "You must have a U.N. Commission to purchase an Imperial Starcruiser."; break;
    case 15:
        line = temper_ == 0 ? "I would be honored to accept that offer from such a fine captain!" : "I am compelled to accept this offer.";
        newPrice = true;
        break;
    case 16: line = "Sorry, but you don't have enough Admiral Tokens to buy that."; break;
    case 17: line = "The necessary facility (building) to perform this action is not present."; break;
    default: break;
    }
    // A code without words, such as 2, leaves the earlier message standing.
    if (!line.empty())
        message_->SetText(line, false);
    // The new price has to be stored before the total is worked out again. A purchase is then
    // limited afresh, since a different price changes how many the player can afford.
    if (newPrice) {
        unitPrice_ = static_cast<float>(value);
        UpdatePrice();
        LimitToAffordable(unitPrice_);
    }
    Invalidate();
}

// --- reading

ButtonWnd* BuySellWnd::GetHaggleButton(int32_t index) const
{
    // Null for an index outside 0 to 3, for a layout without haggling, and for a button that has
    // closed.
    return index >= 0 && index < 4 ? haggle_[index] : nullptr;
}

std::string BuySellWnd::GetMessage() const { return message_ ? message_->GetText() : std::string(); }
std::string BuySellWnd::GetTitleText() const { return title_ ? title_->GetText() : std::string(); }
std::string BuySellWnd::GetPriceText() const { return priceBox_ ? priceBox_->GetEditText() : std::string(); }
std::string BuySellWnd::GetAmountText() const { return amountBox_ ? amountBox_->GetEditText() : std::string(); }
std::string BuySellWnd::GetMinimumText() const { return minLabel_ ? minLabel_->GetText() : std::string(); }
std::string BuySellWnd::GetMaximumText() const { return maxLabel_ ? maxLabel_->GetText() : std::string(); }
std::string BuySellWnd::GetActionCaption() const { return action_ ? action_->GetText() : std::string(); }

/*
 * Builds one refinery row and keeps its texts, colour and slider in step with the values given to
 * it. The constructor makes the parts in coordinates relative to the row, and OnAttached shifts
 * them to the place the list chose. A moved slider changes no value here: it is reported through
 * the callback, and the screen answers with SetWork, SyncSlider and SetRate. Update takes a whole
 * new set of values and rewrites the texts that differ.
 */
#include "screens/colony/RefineryItem.h"

#include "game/text/NumberFormat.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kWidth = 505;
constexpr int32_t kHeight = 30;

std::string RateText(int32_t rate)
{
    char text[24];
    std::snprintf(text, sizeof text, "%4d/hr", rate);
    return text;
}

std::string WorkText(int32_t work)
{
    return std::to_string(work) + "%";
}

std::unique_ptr<RichTextSprite> RowText(int32_t x, int32_t y, int32_t width, const std::string& text, const char* font, int32_t size,
                                        uint32_t colour, int32_t alignment)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = 30, .text = text, .fontName = font, .fontSize = size, .charWidth = -1, .color = colour, .alignment = alignment });
}

}  // namespace

RefineryItem::RefineryItem(const std::string& name, int32_t rate, int32_t stock, int32_t work, int32_t resource, SliderMoved moved)
    : Wnd(0, 0, kWidth, kHeight, -1.0)
    , resource_(resource)
    , work_(work)
    , rate_(rate)
    , stock_(stock)
    , color_(RowColor(rate, stock))
    , moved_(std::move(moved))
{
    ownBackground_ = std::make_unique<StretchWnd>(0, 0, kWidth, kHeight, "BluePlasmaListItem2", nullptr);
    background_ = ownBackground_.get();
    ownName_ = RowText(15, 5, 370, name, "Courier", 20, color_, 0);
    nameText_ = ownName_.get();
    ownRate_ = RowText(120, 5, 225, RateText(rate), "Courier", 20, color_, 0);
    rateText_ = ownRate_.get();
    ownStock_ = RowText(389, 5, 100, FormatNumber(stock), "Courier", 20, color_, 2);
    stockText_ = ownStock_.get();
    ownWork_ = RowText(378, 9, 60, WorkText(work), "vt100", 14, color_, 0);
    workText_ = ownWork_.get();
    ownSlider_ = std::make_unique<SliderWnd>(SliderWnd::Params {
        .x = 231, .y = 12, .width = 140, .height = 10, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack", .scaledThumb = true, .activatable = true });
    ownSlider_->SetID(kSliderId);
    slider_ = ownSlider_.get();
}

// Defaulted here, where the widget types are complete, because the header only forward-declares
// what its unique_ptr members delete.
RefineryItem::~RefineryItem() = default;

uint32_t RefineryItem::RowColor(int32_t rate, int32_t stock)
{
    // A rate of 0 counts as normal even with no stock.
    if (rate >= 0)
        return kNormalColor;
    return stock <= 0 ? kEmptyColor : kDrainingColor;
}

void RefineryItem::OnAttached()
{
    // The row is placed by the list after it was made: its parts follow it.
    const int32_t x = GetX(), y = GetY();
    auto attach = [this, x, y](auto& part) {
        if (!part)
            return;
        // In a row placed at 100, 200 the name made at 15, 5 moves to 115, 205. Releasing the part
        // below empties its pointer, so a second attachment does not shift it again.
        part->MoveTo(x + part->GetX(), y + part->GetY(), false, false);
        AttachChild(part.release(), kNextChildSlot, nullptr, false);
    };
    attach(ownBackground_);
    attach(ownName_);
    attach(ownRate_);
    attach(ownStock_);
    attach(ownWork_);
    attach(ownSlider_);
    if (workText_)
        workText_->SetTooltip("These can also be set using the /setrefinery command.", 0);
    // Forced because the constructor did not place the thumb at the row's share.
    SyncSlider(true);
}

void RefineryItem::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(background_);
    forget(nameText_);
    forget(rateText_);
    forget(stockText_);
    forget(workText_);
    forget(slider_);
    Wnd::OnChildClosed(child);
}

void RefineryItem::SetHighlighted(bool on)
{
    // Compared before the base call, after which the old state could no longer be read.
    const bool changed = on != IsHighlighted();
    Wnd::SetHighlighted(on);
    if (background_ && background_->GetFrameCount() > 1)
        background_->SetFrame(on ? 1 : 0);
    if (changed)
        Invalidate();
}

bool RefineryItem::OnSliderChanged(int32_t sender, float /*value*/, int32_t flags)
{
    if (sender != kSliderId)
        return false;
    // The slider id is the same in every row, so the resource is what tells the screen which
    // slider moved.
    if (moved_)
        moved_(resource_, flags);
    return true;
}

void RefineryItem::UpdateColor()
{
    const uint32_t colour = RowColor(rate_, stock_);
    if (colour == color_)
        return;
    color_ = colour;
    for (RichTextSprite* text : {nameText_, rateText_, stockText_, workText_}) {
        if (text) {
            text->SetColor(colour);
            text->Invalidate();
        }
    }
}

void RefineryItem::Update(int32_t rate, int32_t stock, int32_t work)
{
    // Both values are stored before the colour is chosen, so it is not picked from a new rate and
    // an old stock. The texts are compared below because these two fields already hold the new
    // values by then.
    rate_ = rate;
    stock_ = stock;
    UpdateColor();
    if (workText_ && workText_->GetText() != WorkText(work))
        SetWork(work);
    if (stockText_ && stockText_->GetText() != FormatNumber(stock))
        SetStock(stock);
    if (rateText_ && rateText_->GetText() != RateText(rate))
        SetRate(rate);
}

void RefineryItem::SetRate(int32_t rate)
{
    rate_ = rate;
    UpdateColor();
    if (rateText_) {
        rateText_->SetText(RateText(rate), false);
        rateText_->Invalidate();
    }
}

void RefineryItem::SetStock(int32_t stock)
{
    stock_ = stock;
    UpdateColor();
    if (stockText_) {
        stockText_->SetText(FormatNumber(stock), false);
        stockText_->Invalidate();
    }
}

void RefineryItem::SetWork(int32_t work)
{
    work_ = work;
    if (workText_) {
        workText_->SetText(WorkText(work), false);
        workText_->Invalidate();
    }
}

int32_t RefineryItem::SliderPercent() const
{
    if (!slider_)
        return work_;
    // The range is cut into bands of 1/101: position 0.5 gives 50.5 and so 50.
    const float percent = slider_->GetValue() * 101.0f;
    return percent > 0.0f ? static_cast<int32_t>(percent) : 0;
}

void RefineryItem::SyncSlider(bool force)
{
    if (!slider_)
        return;
    // The added constant is half a band. For 40 the thumb goes to about 0.40099, which reads back
    // as 40.5 and truncates to 40, well away from slipping to 39. A thumb already within the band
    // is left where it is unless forced.
    if (force || SliderPercent() != work_)
        slider_->MoveToFraction(static_cast<float>(work_) / 101.0f + 0.004950495f);
}

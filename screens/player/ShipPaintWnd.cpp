/*
 * Extends the colour picker with a paint style, a finish and a strength, and reports the combined
 * paint job to a preview callback. The constructor makes the extra controls, and OnAttached
 * attaches them and fills the lists. A choice in a list or on the slider is stored first, and
 * UpdateControls then refreshes the picker and sends the preview. Style and finish are held both
 * in the base picker and here, so the setters write both.
 */
#include "screens/player/ShipPaintWnd.h"

#include "engine/gfx/blitters/BlitTables.h"
#include "game/tables/PaintStyles.h"
#include "screens/player/ColorSwatchWnd.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/SliderWnd.h"

#include <memory>
#include <string>

namespace {

constexpr int32_t kHintDrop = 9;
constexpr int32_t kSwatchWidth = 96;
constexpr int32_t kSwatchHeight = 84;
constexpr int32_t kNameLabelWidth = 176;
// Measured from the window's top edge; OnAttached adds GetY().
constexpr int32_t kHsvBoxTop = 272;

// x and y are screen positions rather than offsets: the constructor adds the window's own position
// before calling.
std::unique_ptr<DropDownListWnd> PaintList(int32_t x, int32_t y, const char* caption)
{
    return std::make_unique<DropDownListWnd>(DropDownListWnd::Params{.x = x,
        .y = y,
        .width = 168,
        .height = 32,
        .skinName = "BlueButtonLarge",
        .caption = caption,
        .fonts = {.listSize = 14, .captionSize = 20, .buttonSize = 14}});
}

// Shows `index` when the list has it, else the first entry; the stored index stays.
void SelectWithin(DropDownListWnd& list, int32_t index, size_t count)
{
    // The sign is tested before the cast, since -1 as size_t would be a huge number. With 4
    // entries, index 3 is shown as it is, while 4 or -1 shows entry 0.
    list.SetSelectedIndex(index >= 0 && size_t(index) < count ? index : 0);
}

}  // namespace

ShipPaintWnd::ShipPaintWnd(Planes planes, const ShipPaintWndSetup& setup)
    : ColorPickerWnd(planes, kModeShipColor, ColorPickerLayout::PaintShop(setup.ownerX, setup.ownerY), setup.client),
      hullType_(setup.hullType),
      styleIndex_(setup.styleIndex),
      finishIndex_(setup.finishIndex), previewChanged_(setup.previewChanged)
{
    // Only the base picker needs telling here; this class's own copies were set in the initializer
    // list.
    ColorPickerWnd::SetStyleIndex(setup.styleIndex);
    ColorPickerWnd::SetFinishIndex(setup.finishIndex);
    const int32_t x = GetX();
    const int32_t y = GetY();
    styleList_.Reset(PaintList(x + 88, y + 372, "Style: "));
    styleList_->SetID(kStyleListId);
    finishList_.Reset(PaintList(x + 360, y + 372, "Finish: "));
    finishList_->SetID(kFinishListId);
    strengthLabel_.Reset(RichTextSprite::Label(
        {.x = x + 38, .y = y + 328, .width = 128, .height = 32, .text = "Strength: ", .fontName = "vt100", .fontSize = 16, .color = kCaptionColor}));
    strengthSlider_.Reset(std::make_unique<SliderWnd>(SliderWnd::Params{
        .x = x + 128, .y = y + 322, .width = 256, .height = 32, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack", .scaledThumb = true}));
    strengthSlider_->SetID(kStrengthSliderId);

    SetHintText(kPaintHint);
    if (RichTextSprite* hint = GetHint()) {
        // Moves the hint down and shortens it by the same amount, so its bottom edge stays put: a
        // top of 300 and height of 60 become 309 and 51, both ending at 360.
        hint->MoveTo(hint->GetX(), hint->GetY() + kHintDrop, true, true);
        hint->SetHeight(hint->GetHeight() - kHintDrop);
    }
}

ShipPaintWnd::~ShipPaintWnd() = default;

void ShipPaintWnd::UpdateControls(bool moveMarkers)
{
    ColorPickerWnd::UpdateControls(moveMarkers);
    // The callback is optional; without one only the picker's own controls are refreshed.
    if (!previewChanged_)
        return;
    int32_t red = 0, green = 0, blue = 0;
    GetRGB(red, green, blue);
    Common::Ship::PaintJob paint;
    paint.SetColor(uint8_t(red), uint8_t(green), uint8_t(blue));
    paint.SetByte(3, uint8_t(GetAlpha()));
    // The stored index is sent, even where the list shows its first entry because the index is out
    // of range. The cast keeps the low eight bits, so an index has to lie within 0 to 255 to
    // arrive unchanged.
    paint.SetByte(4, uint8_t(styleIndex_));
    paint.SetByte(5, uint8_t(finishIndex_));
    previewChanged_(paint);
}

void ShipPaintWnd::OnAttached()
{
    ColorPickerWnd::OnAttached();
    strengthLabel_.Attach(*this);
    strengthSlider_.Attach(*this);
    styleList_.Attach(*this);
    finishList_.Attach(*this);

    // Full strength to start, whatever the ship's stored strength: moving the thumb
    // here is not a choice, so the picker's fourth byte keeps the stored one.
    if (strengthSlider_)
        strengthSlider_->SetFraction(1.0f);
    if (styleList_) {
        // The styles depend on the hull type, while the finishes are the same for all hulls. Items
        // are added in table order, so a list position can serve directly as the style index in
        // OnSelectionChanged.
        const auto styles = PaintStyles(GetHullType());
        for (const PaintStyle& style : styles)
            styleList_->AddItem(style.name);
        SelectWithin(*styleList_.get(), styleIndex_, styles.size());
    }
    if (finishList_) {
        const auto finishes = PaintFinishes();
        for (const PaintFinish& finish : finishes)
            finishList_->AddItem(finish.name);
        SelectWithin(*finishList_.get(), finishIndex_, finishes.size());
    }
    if (ColorSwatchWnd* swatch = GetSwatch()) {
        swatch->SetWidth(kSwatchWidth);
        swatch->SetHeight(kSwatchHeight);
    }
    if (RichTextSprite* name = GetNameLabel())
        name->SetWidth(kNameLabelWidth);
    // Only the height on screen changes; the box keeps its horizontal position.
    if (RichTextCheckBox* box = GetHsvBox())
        box->MoveTo(box->GetX(), GetY() + kHsvBoxTop, true, true);
}

void ShipPaintWnd::OnChildClosed(Wnd* child)
{
    // The child is offered to each holder until one recognises it, so that no pointer to a closed
    // control is kept. Children that none of the four recognises belong to the base picker.
    if (styleList_.Forget(child) || finishList_.Forget(child) || strengthLabel_.Forget(child) || strengthSlider_.Forget(child))
        return;
    ColorPickerWnd::OnChildClosed(child);
}

void ShipPaintWnd::SetStyleIndex(int32_t value)
{
    ColorPickerWnd::SetStyleIndex(value);
    // This copy is the one UpdateControls writes into the paint job; without it the preview would
    // keep the old style.
    styleIndex_ = value;
}

void ShipPaintWnd::SetFinishIndex(int32_t value)
{
    ColorPickerWnd::SetFinishIndex(value);
    finishIndex_ = value;
}

bool ShipPaintWnd::OnSelectionChanged(int32_t sender, int32_t index)
{
    if (sender == kStyleListId)
        SetStyleIndex(index);
    else if (sender == kFinishListId)
        SetFinishIndex(index);
    else
        return false;
    // Runs after the setter, so the reported paint job already carries the new choice. An unknown
    // sender has returned before this and triggers no preview.
    UpdateControls(true);
    return true;
}

bool ShipPaintWnd::OnSliderChanged(int32_t sender, float fraction, int32_t /*flags*/)
{
    if (sender != kStrengthSliderId)
        return false;
    // The slider's fraction becomes a byte because a paint job stores its parts as bytes. Only a
    // change reported by the slider gets here, so the ship's stored strength stays until the
    // player moves the thumb.
    SetStrength(Brisk::FloatToByte(fraction));
    UpdateControls(true);
    return true;
}

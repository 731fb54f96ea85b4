#pragma once

#include "game/records/PaintJob.h"
#include "screens/player/ColorPickerWnd.h"
#include "ui/ChildPart.h"

#include <cstdint>
#include <functional>

class DropDownListWnd;
class RichTextSprite;
class SliderWnd;

// Where the paint picker opens and what it starts from: the owning screen's corner,
// the ship's hull (its styles fill the style list) and the paint job's style and
// finish indexes.
struct ShipPaintWndSetup {
    int32_t ownerX = 0;
    int32_t ownerY = 0;
    int32_t hullType = 0;
    int32_t styleIndex = 0;
    int32_t finishIndex = 0;
    // The client object's part of a colour purchase (whether the change is free; none:
    // never free).
    ColorPickerClient* client = nullptr;
    // Each change of the paint job the picker shows; nothing when empty.
    std::function<void(const Common::Ship::PaintJob& paint)> previewChanged;
};

// The colour picker that buys a ship's paint job: the colour as in the plain picker,
// plus the paint's style (from the hull's list), finish and strength (the picker's
// fourth byte). "Done" buys the whole paint job in one colour request, after a price
// confirmation unless the change is free. A hull without styles leaves the style list
// empty; a stored index outside its list shows the list's first entry while the
// stored index is kept until the player chooses. A colour too dark to read names
// itself uncoloured.
class ShipPaintWnd : public ColorPickerWnd {
public:
    enum PaintPartId : int32_t {
        kStyleListId = 100,
        kFinishListId,
        kStrengthSliderId,
    };
    static constexpr const char* kPaintHint = "Choose a color, strength, and style for your paint job.";

    ShipPaintWnd(Planes planes, const ShipPaintWndSetup& setup);
    ~ShipPaintWnd() override;

    // --- window
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool OnSelectionChanged(int32_t sender, int32_t index) override;
    bool OnSliderChanged(int32_t sender, float fraction, int32_t flags) override;

    // --- picker
    void SetStyleIndex(int32_t value) override;
    void SetFinishIndex(int32_t value) override;
    bool UsesNameColorRule() const override { return false; }
    bool UsesBrightnessRule() const override { return true; }
    // The picker's update, then the paint job it shows goes to the owner's preview.
    void UpdateControls(bool moveMarkers) override;

    // --- paint
    // The hull whose styles the list offers; outside 0-15 there are none.
    virtual int32_t GetHullType() const { return hullType_; }

    int32_t GetStyleIndex() const { return styleIndex_; }
    int32_t GetFinishIndex() const { return finishIndex_; }
    DropDownListWnd* GetStyleList() const { return styleList_.get(); }
    DropDownListWnd* GetFinishList() const { return finishList_.get(); }
    SliderWnd* GetStrengthSlider() const { return strengthSlider_.get(); }
    RichTextSprite* GetStrengthLabel() const { return strengthLabel_.get(); }

private:
    int32_t hullType_;
    int32_t styleIndex_;
    int32_t finishIndex_;
    std::function<void(const Common::Ship::PaintJob& paint)> previewChanged_;
    ChildPart<DropDownListWnd> styleList_;
    ChildPart<DropDownListWnd> finishList_;
    ChildPart<RichTextSprite> strengthLabel_;
    ChildPart<SliderWnd> strengthSlider_;
};

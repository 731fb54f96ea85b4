/*
 * Keeps a ship's hull picture, paint and shield text in step with the values its derived classes
 * pass in. ApplyHullType swaps the frame and sets the tint option, ApplyPaintJob sets the tint
 * mode and lays a mask on the current frame, and each passes the other's half of SetTintMode back
 * unchanged. Drawing the shield text and reporting its area share ShipLabelCorner, so the two
 * agree.
 */
#include "space/ships/GShip.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "game/tables/PaintStyles.h"
#include "space/SpaceSpriteSet.h"
#include "ui/text/RichTextSprite.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kShipNameLabelHeight = 40;
constexpr int32_t kShipNameLabelFontSize = 15;
constexpr int32_t kShieldLabelWidth = 120;
constexpr int32_t kShieldLabelHeight = 40;
constexpr int32_t kShieldLabelGap = 15;
constexpr int32_t kLowPercent = 20;
constexpr int32_t kCriticalPercent = 5;
constexpr float kSmokeHealth = 601.0f;
constexpr float kNoSmoke = 10000000.0f;

}  // namespace

GShip::GShip(int32_t labelWidth)
    : GNamedObj(labelWidth, kShipNameLabelHeight, "Courier", kShipNameLabelFontSize, false)
{
    SetObjectKind(ObjectKind::Ship);
    shieldLabel_ = RichTextSprite::Label(RichTextSpriteParams{.width = kShieldLabelWidth,
        .height = kShieldLabelHeight,
        .text = "Shields",
        .fontName = "vt100",
        .fontSize = 20,
        .color = kShieldTextColor});
}

GShip::~GShip() = default;

// Worse damage smokes faster: health 600 gives 0.4325 seconds, 100 gives 0.0825. From 601 on the
// interval is too long to be reached.
float GShip::GetSmokeInterval(float health)
{
    return health < kSmokeHealth ? health * 0.0007f + 0.0125f : kNoSmoke;
}

// The limits are inclusive: 5 is critical, 6 to 20 low, 21 normal. The lower limit must be tested
// first, since it also satisfies the second test.
uint32_t GShip::ShieldTextColor(int32_t percent, uint32_t normal)
{
    if (percent <= kCriticalPercent)
        return kShieldCriticalColor;
    if (percent <= kLowPercent)
        return kShieldLowColor;
    return normal;
}

// True for hulls 1 to 7, 11, 13 and 15.
bool GShip::HullUsesBlitSwitch(int32_t hull)
{
    return hull >= 1 && hull <= 15 && hull != 8 && hull != 9 && hull != 10 && hull != 12 && hull != 14;
}

void GShip::ApplyHullType(int32_t hull)
{
    // A hull the tables do not know would leave the ship without a record for its
    // flight values and shields: the ship keeps the one it has.
    if (!IsKnownHull(hull))
        return;
    // hullType_ starts at -1, so the first known hull always loads its picture.
    if (hull != hullType_) {
        hullType_ = hull;
        if (const SpaceSpriteSet* sprites = Brisk::ServiceSlot<const SpaceSpriteSet>::Get()) {
            // The old frames go first, leaving the new picture as the only one.
            ClearFrames();
            AddFrame(sprites->GetShipBitmap(hull).release(), false);
        } else {
            Brisk::LogNotHandled("SpaceSpriteSet", "GetShipBitmap");
        }
    }
    SetTintMode(GetTintMode(), HullUsesBlitSwitch(hull) ? 1 : 0);
}

void GShip::ApplyPaintJob(const Common::Ship::PaintJob& job, int32_t hull)
{
    // Must be read before paintJob_ is overwritten, or the style would never seem to have changed.
    const uint8_t oldStyle = paintJob_.Style();
    paintJob_ = job;
    SetTint(job.Red(), job.Green(), job.Blue(), job.Fourth());
    SetTintMode(PaintFinishDrawMode(job.Finish()), GetTintOption());
    Brisk::Bitmap* frame = GetCurrentBitmap();
    if (job.Style() == oldStyle || frame == nullptr)
        return;
    const PaintStyle* style = FindPaintStyle(hull, job.Style());
    // A style the hull lacks falls back to its style 0; if that is missing too, the frame is left
    // alone.
    if (style == nullptr)
        style = FindPaintStyle(hull, 0);
    if (style != nullptr)
        frame->LoadPaintMask(style->image, true);
}

void GShip::WriteShieldText(int32_t percent, uint32_t normalColor, bool always)
{
    if (!shieldLabel_)
        return;
    // Set even when the text stays the same, because the caller may pass another normal colour.
    shieldLabel_->SetColor(ShieldTextColor(percent, normalColor));
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", percent);
    if (always || shieldLabel_->GetText() != text)
        shieldLabel_->SetText(text, false);
}

void GShip::DrawShipLabel(float zoom, const Brisk::Rect& clip)
{
    if (!shieldLabel_)
        return;
    int32_t left = 0, top = 0;
    ShipLabelCorner(zoom, left, top);
    shieldLabel_->MoveTo(left, top, false);
    shieldLabel_->Draw(clip);
    shieldLabel_->PostDraw();
}

void GShip::AddShipLabelArea(float zoom, std::vector<Brisk::Rect>& areas) const
{
    if (!shieldLabel_)
        return;
    int32_t left = 0, top = 0;
    ShipLabelCorner(zoom, left, top);
    AddLabelArea(*shieldLabel_, left, top, areas);
}

// Callers must have tested shieldLabel_. A frame 64 wide and high at zoom 1 with its corner at
// (100, 200) puts a label 120 wide at 100 + 32 - 60 = 72 and 200 + 64 + 15 = 279. The gap does not
// scale with the zoom.
void GShip::ShipLabelCorner(float zoom, int32_t& left, int32_t& top) const
{
    // The frame's own size at the zoom, from the screen corner PlaceOnScreen set.
    const Brisk::Bitmap* frame = GetCurrentBitmap();
    const float width = frame ? static_cast<float>(frame->Width()) : 0.0f;
    const float height = frame ? static_cast<float>(frame->Height()) : 0.0f;
    left = GetLeft() + static_cast<int32_t>(std::lround(width * zoom * 0.5f)) - shieldLabel_->GetWidth() / 2;
    top = static_cast<int32_t>(std::lround(height * zoom + static_cast<float>(GetTop()))) + kShieldLabelGap;
}

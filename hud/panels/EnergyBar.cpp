/*
 * Shows energy, shields and warp fuel as fills around a centre piece, with number labels and
 * pointer hints. Values arrive through the setters, or from the session in Tick, which update the
 * labels and invalidate the window. Draw then works out the track and the lit part of each fill
 * and stores both, and PostDraw paints from those stored rectangles, so it depends on a Draw
 * having run before it.
 */
#include "hud/panels/EnergyBar.h"

#include "engine/draw/Sprite.h"
#include "engine/gfx/BackBuffer.h"
#include "engine/gfx/Bitmap.h"
#include "space/SessionView.h"
#include "ui/Tooltip.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr uint32_t kEnergyLabelColor = 0xC7C7C7;
constexpr int32_t kLabelSize = 15;
// The numbers stand above the fills.
constexpr int32_t kLabelDepth = 4;

std::unique_ptr<Brisk::Sprite> NamedSprite(const char* name, int32_t x, int32_t y)
{
    auto sprite = std::make_unique<Brisk::Sprite>(true);
    ApplyNamedSprite(*sprite, name);
    sprite->SetFrame(0);
    sprite->SetX(x);
    sprite->SetY(y);
    return sprite;
}

std::unique_ptr<RichTextSprite> Number(int32_t x, int32_t y, int32_t width, int32_t alignment, const char* text)
{
    return RichTextSprite::Label({.x = x,
                                  .y = y,
                                  .width = width,
                                  .height = 22,
                                  .text = text,
                                  .fontName = "Courier",
                                  .fontSize = kLabelSize,
                                  .color = kEnergyLabelColor,
                                  .alignment = alignment});
}

// The longest value, -2147483648, takes 11 characters and the terminator, so 16 bytes hold any
// int32_t.
std::string EnergyDecimal(int32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

bool Inside(const Brisk::Rect& rect, int32_t x, int32_t y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Shows the hint at the pointer on entering its area, hides it on leaving.
void FollowPointer(Tooltip& tip, const Brisk::Rect& area, int32_t x, int32_t y)
{
    if (Inside(area, x, y)) {
        // A hint that is shown or still waiting is not entered again, so moving about inside the
        // area does not restart it.
        if (!tip.IsShown() && !tip.IsPending())
            tip.OnPointerEnter(x, y);
    } else if (tip.IsShown() || tip.IsPending()) {
        tip.OnPointerLeave(x, y);
    }
}

}  // namespace

// The outer pieces span the window exactly: with centreX 512 the shield fill starts at 512 - 70 -
// 287 = 155, which is also the window's left edge, and the energy fill ends at 869, which is 155 +
// 714.
EnergyBar::EnergyBar(int32_t centreX, int32_t y, const SessionView* session)
    : Wnd(centreX - kWidth / 2, y, kWidth, kHeight, -1.0), session_(session)
{
    const int32_t c = centreX;
    cap_ = NamedSprite("EnergyBarCap", c - kCapHalfWidth, 0);
    fills_[kEnergy] = NamedSprite("EnergyBarRight", c + kCapHalfWidth, 0);
    fills_[kShield] = NamedSprite("EnergyBarLeft", c - kCapHalfWidth - kBarLength, 0);
    fills_[kWarpLeft] = NamedSprite("WarpFuelBarLeft", c - kWarpHalfGap - kWarpLength, 18);
    fills_[kWarpRight] = NamedSprite("WarpFuelBarRight", c + kWarpHalfGap, 18);
    // The starting texts match the fields' initial values. SetEnergy skips an unchanged value, so
    // a different text here would stay wrong until the energy moved.
    energyText_.Reset(Number(c + 32, 0, 200, 0, "1000"));
    shieldText_.Reset(Number(c - 232, 0, 200, 2, "100"));
    warpText_.Reset(Number(c + 24, 18, 100, 0, "500"));
    energyTip_ = std::make_unique<Tooltip>("Energy Bar", this, std::nullopt, std::nullopt);
    shieldTip_ = std::make_unique<Tooltip>("Shield Bar", this, std::nullopt, std::nullopt);
    warpTip_ = std::make_unique<Tooltip>("Warp Fuel Bar", this, std::nullopt, std::nullopt);
    // The three areas share edges but no points, as Inside leaves out the right and bottom edges:
    // x equal to the centre belongs to energy, and y 18 to warp fuel.
    energyRect_ = {c, 2, c + kCapHalfWidth + kBarLength, 18};
    shieldRect_ = {c - kCapHalfWidth - kBarLength, 2, c, 18};
    warpRect_ = {c - kWarpHalfGap - kWarpLength, 18, c + kWarpHalfGap + kWarpLength, 32};
}

EnergyBar::~EnergyBar() = default;

int32_t EnergyBar::FillWidth(int32_t value, int32_t maximum, int32_t length)
{
    if (maximum <= 0 || value <= 0)
        return 0;
    // Adding 0.999 before the cut to an integer rounds up: 1 of 1000 over 287 pixels gives 0.287 +
    // 0.999 = 1.286, so one pixel is lit.
    const float lit = static_cast<float>(value) / static_cast<float>(maximum) * static_cast<float>(length) + 0.999f;
    return lit >= static_cast<float>(length) ? length : static_cast<int32_t>(lit);
}

int32_t EnergyBar::WarpWidth(int32_t warpFuel)
{
    if (warpFuel <= 0)
        return 0;
    // Here the fraction is dropped: 500 units light 75 of 150 pixels, while 5 units come to 0.75
    // and light none.
    const float lit = static_cast<float>(std::min(warpFuel, kWarpFull)) / static_cast<float>(kWarpFull) * static_cast<float>(kWarpLength);
    return std::min(static_cast<int32_t>(lit), kWarpLength);
}

void EnergyBar::SetEnergy(int32_t value)
{
    // The clamp uses the maximum held now, so a new maximum must be set before the value. The
    // inner max keeps the upper bound from falling below 0, which std::clamp requires.
    const int32_t shown = std::clamp(value, 0, std::max(maxEnergy_, 0));
    if (shown == energy_)
        return;
    energy_ = shown;
    if (energyText_)
        energyText_->SetText(EnergyDecimal(shown), false);
    Invalidate();
}

void EnergyBar::SetShields(int32_t value, int32_t maximum)
{
    shields_ = value;
    maxShields_ = maximum;
    if (shieldText_)
        shieldText_->SetText(EnergyDecimal(value), false);
    Invalidate();
}

void EnergyBar::SetWarpFuel(int32_t value)
{
    warpFuel_ = value;
    if (warpText_)
        warpText_->SetText(EnergyDecimal(value), false);
    Invalidate();
}

void EnergyBar::OnAttached()
{
    for (ChildPart<RichTextSprite>* label : {&energyText_, &shieldText_, &warpText_})
        label->Attach(*this, kLabelDepth);
}

void EnergyBar::OnChildClosed(Wnd* child)
{
    // The call does not say which label closed, so all three holders are told. The setters test
    // their holder before writing text.
    for (ChildPart<RichTextSprite>* label : {&energyText_, &shieldText_, &warpText_})
        label->Forget(child);
}

void EnergyBar::Tick(double seconds)
{
    Wnd::Tick(seconds);
    if (session_ && session_->HasSession()) {
        const BarReading energy = session_->EnergyBar();
        const BarReading shields = session_->ShieldBar();
        // A new maximum moves the lit length even where the value stands.
        if (energy.maximum != maxEnergy_) {
            maxEnergy_ = energy.maximum;
            Invalidate();
        }
        SetEnergy(energy.value);
        if (shields.value != shields_ || shields.maximum != maxShields_)
            SetShields(shields.value, shields.maximum);
    }
    // The hints advance with or without a session.
    energyTip_->Tick();
    shieldTip_->Tick();
    warpTip_->Tick();
}

void EnergyBar::Draw(const Brisk::Rect& clip)
{
    cap_->Draw(clip);
    const int32_t warp = WarpWidth(warpFuel_);
    const int32_t litLength[kFillCount] = {FillWidth(energy_, maxEnergy_, kBarLength), FillWidth(shields_, maxShields_, kBarLength),
                                           warp, warp};
    for (int fill = 0; fill < kFillCount; ++fill) {
        Brisk::Sprite& sprite = *fills_[fill];
        sprite.SetFrame(0);
        sprite.Draw(clip);
        // The visible part is read back after drawing, so the track already takes the clip into
        // account, and the lit part can only narrow it.
        tracks_[fill] = sprite.GetVisiblePart();
        Brisk::Rect lit = tracks_[fill];
        const bool growsLeft = fill == kShield || fill == kWarpLeft;
        if (growsLeft)
            lit.left = std::max(lit.left, sprite.GetFrameWidth() - litLength[fill]);
        else
            lit.right = std::min(lit.right, litLength[fill]);
        if (lit.right <= lit.left)
            lit = Brisk::Rect{};
        lit_[fill] = lit;
        sprite.SetVisiblePart(lit);
    }
}

void EnergyBar::PostDraw()
{
    Platform::Surface* target = Brisk::GetBackSurface();
    for (int fill = 0; fill < kFillCount; ++fill) {
        Brisk::Sprite& sprite = *fills_[fill];
        // A second frame, where the skin has one, is painted over the whole track first, and the
        // lit part of frame 0 then covers it. The cap comes last, on top of the fills.
        if (sprite.FrameCount() > 1) {
            sprite.SetFrame(1);
            sprite.SetVisiblePart(tracks_[fill]);
            sprite.DrawVisiblePart(target);
            sprite.SetFrame(0);
        }
        sprite.SetVisiblePart(lit_[fill]);
        sprite.DrawVisiblePart(target);
    }
    cap_->DrawVisiblePart(target);
}

bool EnergyBar::OnMouseMove(int32_t x, int32_t y)
{
    // All three hints get every move, so crossing from one area into the next hides the old hint
    // and starts the new one in the same call.
    FollowPointer(*energyTip_, energyRect_, x, y);
    FollowPointer(*shieldTip_, shieldRect_, x, y);
    FollowPointer(*warpTip_, warpRect_, x, y);
    return false;
}

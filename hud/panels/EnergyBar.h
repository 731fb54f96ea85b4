#pragma once

#include "engine/core/Geometry.h"
#include "ui/ChildPart.h"
#include "ui/Wnd.h"
#include "ui/text/RichTextSprite.h"

#include <cstdint>
#include <memory>

namespace Brisk {
class Sprite;
}
class SessionView;
class Tooltip;

// The gauge at the top centre of the game view: energy grows right from the centre
// piece, shields left, and the warp fuel, shorter, outwards to both sides under it,
// each with its number and a hint. It only shows what it is given; with a session it
// takes the session's energy and shield values itself each tick.
//
// A maximum of zero or less, or a value at or below zero, draws an empty fill (never a
// division by zero or a NaN turned into a pixel count); values above the maximum draw
// a full fill with the true number. Missing skins draw nothing.
class EnergyBar : public Wnd {
public:
    static constexpr int32_t kBarLength = 287;
    static constexpr int32_t kCapHalfWidth = 70;
    static constexpr int32_t kWarpHalfGap = 10;
    static constexpr int32_t kWarpLength = 150;
    static constexpr int32_t kWarpFull = 1000;
    static constexpr int32_t kWidth = 714;
    static constexpr int32_t kHeight = 46;

    // `session` may be null: the owner then feeds the values.
    EnergyBar(int32_t centreX, int32_t y, const SessionView* session);
    ~EnergyBar() override;

    void Tick(double seconds) override;
    // Every tick: it follows the session's energy and shields.
    double NextTickDueIn() const override { return 0.0; }
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool ConsumesMouse() const override { return false; }

    void SetMaxEnergy(int32_t maximum) { maxEnergy_ = maximum; }
    // Clamped to 0..the maximum; an unchanged value renders nothing.
    void SetEnergy(int32_t value);
    void SetShields(int32_t value, int32_t maximum);
    void SetWarpFuel(int32_t value);

    int32_t GetEnergy() const { return energy_; }
    int32_t GetShields() const { return shields_; }
    int32_t GetMaxShields() const { return maxShields_; }
    int32_t GetWarpFuel() const { return warpFuel_; }
    // The number labels; null once closed with the bar.
    const RichTextSprite* EnergyText() const { return energyText_.get(); }
    const RichTextSprite* ShieldText() const { return shieldText_.get(); }
    const RichTextSprite* WarpText() const { return warpText_.get(); }
    const Tooltip& EnergyTip() const { return *energyTip_; }
    const Tooltip& ShieldTip() const { return *shieldTip_; }
    const Tooltip& WarpTip() const { return *warpTip_; }

    // The lit pixels of a fill of `length` for value of maximum: any fraction of a
    // pixel shows as a whole one; 0 for a maximum or value of zero or less.
    static int32_t FillWidth(int32_t value, int32_t maximum, int32_t length);
    // The lit pixels of each warp fill: full at 1000 units, fractions dropped.
    static int32_t WarpWidth(int32_t warpFuel);

private:
    enum Fill { kEnergy, kShield, kWarpRight, kWarpLeft, kFillCount };

    std::unique_ptr<Brisk::Sprite> cap_;
    std::unique_ptr<Brisk::Sprite> fills_[kFillCount];
    ChildPart<RichTextSprite> energyText_, shieldText_, warpText_;
    std::unique_ptr<Tooltip> energyTip_, shieldTip_, warpTip_;
    // Each fill's whole visible track and its lit part, from the last Draw.
    Brisk::Rect tracks_[kFillCount];
    Brisk::Rect lit_[kFillCount];
    Brisk::Rect energyRect_, shieldRect_, warpRect_;
    const SessionView* session_;
    int32_t energy_ = 1000;
    int32_t maxEnergy_ = 1000;
    int32_t shields_ = 100;
    int32_t maxShields_ = 100;
    int32_t warpFuel_ = 500;
};

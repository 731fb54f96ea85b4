#pragma once

#include "game/records/PaintJob.h"
#include "space/bodies/GNamedObj.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RichTextSprite;

// The common base of the player's ship and every other ship. A ship is a named
// object (its name label shows the captain's rank and name and follows the named
// objects' rule of when it shows); on top of that it keeps the ship's hull (which
// picks its picture, its paint styles and its flight values), its paint job and the
// shield text drawn under the ship, and it answers the ship kind predicates.
//
// A hull outside 0..15 has no picture and no record: the frame stays as it was and
// the flight values take their defaults. Without the space sprite set installed the
// picture is logged as not handled and the ship keeps its frame. Without a font the
// shield text draws nothing.
class GShip : public GNamedObj {
public:
    static constexpr int kHullTypes = 16;
    static constexpr uint32_t kShieldTextColor = 0xB0B0B0;
    static constexpr uint32_t kShieldLowColor = 0x00E5E5;
    static constexpr uint32_t kShieldCriticalColor = 0x0000D5;

    explicit GShip(int32_t labelWidth);
    ~GShip() override;


    int32_t GetHullType() const { return hullType_; }
    // True for a hull the server may name (0..15).
    static bool IsKnownHull(int32_t hull) { return hull >= 0 && hull < kHullTypes; }
    const Common::Ship::PaintJob& GetPaintJob() const { return paintJob_; }
    RichTextSprite* GetShieldLabel() const { return shieldLabel_.get(); }
    int32_t GetShownPercent() const { return shownPercent_; }

    // Seconds between two damage-smoke puffs at a health; none above 600.
    static float GetSmokeInterval(float health);
    // The colour of the shield text at a percentage, `normal` above 20.
    static uint32_t ShieldTextColor(int32_t percent, uint32_t normal);
    // Whether hulls of this number are drawn with the tinted blits' switch on.
    static bool HullUsesBlitSwitch(int32_t hull);

protected:
    // The hull's picture, loaded afresh, replaces the frames when the hull changed;
    // the blit switch follows the hull either way.
    void ApplyHullType(int32_t hull);
    // Stores the paint job, tints the sprite, takes the finish's blend mode and, when
    // the style changed, the style's mask of `hull` onto the current frame.
    void ApplyPaintJob(const Common::Ship::PaintJob& job, int32_t hull);
    // Writes "N%" into the shield text in the percentage's colour; with `always`
    // also when the text did not change.
    void WriteShieldText(int32_t percent, uint32_t normalColor, bool always);
    // Places the shield text centred under the ship at the zoom and draws it.
    void DrawShipLabel(float zoom, const Brisk::Rect& clip);
    // Where DrawShipLabel draws the shield text at the zoom, inside the clip rectangle.
    void AddShipLabelArea(float zoom, std::vector<Brisk::Rect>& areas) const;
    void SetShownPercent(int32_t percent) { shownPercent_ = percent; }

private:
    // The shield text's top left corner when placed under the ship at the zoom.
    void ShipLabelCorner(float zoom, int32_t& left, int32_t& top) const;

    std::unique_ptr<RichTextSprite> shieldLabel_;
    int32_t shownPercent_ = 0;
    int32_t hullType_ = -1;
    Common::Ship::PaintJob paintJob_;
};

#pragma once

#include "client/StarFieldBackground.h"

#include <cstdint>
#include <vector>

// Where the star field's screen places lie in the star system for one scroll step: a
// star's world place is its offset from the view's centre over the zoom, from the ship.
// A star is in the flying area when its world distance is neither beyond the area's
// radius nor inside the inner zone (a distance that is not a number is neither).
struct FlyingAreaView {
    static constexpr float kRadiusSquared = StarFieldBackground::kFlyingRadius * StarFieldBackground::kFlyingRadius;

    float centreX = 0.0f, centreY = 0.0f;
    float inverseZoom = 1.0f;
    float shipX = 0.0f, shipY = 0.0f;
    float innerRadiusSquared = 0.0f;

    float WorldX(float x) const { return (x - centreX) * inverseZoom + shipX; }
    float WorldY(float y) const { return (y - centreY) * inverseZoom + shipY; }
    bool Holds(float x, float y) const
    {
        const float worldX = WorldX(x), worldY = WorldY(y);
        const float distance = worldX * worldX + worldY * worldY;
        return !(distance > kRadiusSquared || distance < innerRadiusSquared);
    }
    // Whether a scroll with `other` sets every star's area bits as this one does.
    bool SameAs(const FlyingAreaView& other) const
    {
        return centreX == other.centreX && centreY == other.centreY && inverseZoom == other.inverseZoom && shipX == other.shipX
            && shipY == other.shipY && innerRadiusSquared == other.innerRadiusSquared;
    }
};

// The star field's far stars whose flying-area bits follow the view (the classes past
// the always-inside ones and short of the near ones, which alone move in normal flight,
// at finite places), filed by square cells of the screen, each cell with the exact
// bounds of its stars. When the ship or the zoom moves, a cell whose bounds lie wholly
// inside the area (or wholly out of it) has every star's bits decided by one test, and
// only the stars of cells the area's edges cross are tested one by one; a cell that
// stays wholly inside or outside is not walked at all.
//
// The bounds are taken through the very float steps a star's own test takes, each of
// which rounds monotonically, so a cell's verdict is exactly the verdict of each of its
// stars. A view that is not a usable one (zoom not positive, places not finite) tests
// every star. The filing holds star indices: it must be built again whenever a star
// moves, is replaced or changes class.
class FlyingAreaCells {
public:
    // Files the far stars of `stars`, each cell's verdict unknown.
    void Build(const std::vector<StarFieldBackground::Star>& stars);
    // Notes that every filed star's area bits are the ones `view` gives it.
    void Settle(const FlyingAreaView& view);
    // Sets each filed star's area bits for `view`; true when any star's bits changed.
    bool Apply(std::vector<StarFieldBackground::Star>& stars, const FlyingAreaView& view);

    size_t CellCount() const { return cells_.size(); }
    size_t StarCount() const { return members_.size(); }

private:
    enum class Verdict : uint8_t { kInside, kOutside, kMixed };
    struct Cell {
        float minX, maxX, minY, maxY;
        uint32_t first, end;  // its stars in members_
        Verdict verdict;
    };
    struct Bounds {
        float minX, maxX, minY, maxY;
    };

    static bool Usable(const FlyingAreaView& view);
    static Verdict Judge(const Bounds& bounds, const FlyingAreaView& view);

    std::vector<Cell> cells_;  // only cells that hold stars
    std::vector<uint32_t> members_;
    Bounds all_{};  // the bounds of every filed star
    size_t settledInside_ = 0, settledOutside_ = 0;  // cells with that verdict
};

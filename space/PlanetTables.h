#pragma once

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/GraphicsHost.h"
#include "engine/gfx/blitters/LazySphereTables.h"
#include "engine/gfx/blitters/SphereTables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace Brisk {
class Bitmap;
}

// The tables planets are drawn with: the disc mask (which pixels of a 64 x 64 square
// belong to the planet's disc), the rotation table (for each of 128 angles, the texel
// every disc pixel shows when the planet is turned by that angle) and the sphere normal
// map (the normal of a unit sphere at every pixel, the light map of the planets lit by
// the system's star). Build makes the disc mask and the normal map when the client
// initialises, and hands the disc and rotation tables to the engine's sphere blits for
// the life of the object; the rotation table, the largest, is made by its first reader
// (a sphere blit or Rotation(), on any thread). The client hands the normal map to the
// bitmaps that use its light map (GraphicsHost::GetSharedLightMap). Nothing here can
// fail: the tables depend on nothing but arithmetic.
class PlanetTables {
public:
    static constexpr int kSize = 64;
    static constexpr int kAngles = Brisk::SphereTables::kPhases;

    // One row of the disc mask: its disc pixels, the first of them, and where the row's
    // entries start within one angle of the rotation table.
    struct DiscRow {
        int count = 0;
        int firstColumn = 0;
        int startIndex = 0;
    };

    // Builds the disc mask and the normal map and installs the disc and rotation tables
    // (the latter made on first use) for the sphere blits until the object is destroyed.
    // The client calls it once at initialisation.
    static std::unique_ptr<PlanetTables> Build();

    const DiscRow& Row(int row) const { return discRows_[row]; }
    int TotalCount() const { return totalCount_; }
    // The rotation table, in the form the sphere blits read: Index(angle, row, i) is the
    // texel (row x 64 + column) that disc pixel i of the row shows at that angle.
    const Brisk::SphereTables& Rotation() const { return rotation_.Get(); }
    // The rotation table computed now, as its first reader makes it.
    Brisk::SphereTables MakeRotationTable() const;
    Brisk::LightMapView SphereNormalMap() const { return Brisk::LightMapView { normalMap_.data(), kSize, kSize }; }

private:
    PlanetTables() : rotation_([this] { return MakeRotationTable(); }) {}

    void BuildDiscMask();
    void BuildSphereNormalMap();

    std::array<DiscRow, kSize> discRows_ {};
    int totalCount_ = 0;
    Brisk::LazySphereTables rotation_;
    std::vector<uint32_t> normalMap_;
    std::optional<Brisk::ScopedService<Brisk::LazySphereTables>> installed_;
};

// The sphere normal map as 64 x 64 light-map words, row by row.
std::vector<uint32_t> SphereNormalWords();

// Gives a 64 x 64 planet bitmap the sphere normal map as its own light map; false for a
// bitmap of another size.
bool MakeSphereNormalBitmap(Brisk::Bitmap& bitmap);

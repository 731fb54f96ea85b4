/*
 * Draws a turning sphere from a flat texture, using lookup tables that give the texel to show for
 * a phase, row and column. The three draws share one walk over the sphere, ForEachSphereTexel, and
 * differ in the visitor they pass: it copies the texel, blackens the pixel in a pattern, or shades
 * the texel by the light map. The tables come from the graphics host, so without a host nothing is
 * drawn.
 */
#include "engine/Bitmap.h"

#include "engine/BlitClip.h"
#include "engine/BlitTables.h"
#include "engine/LightModel.h"
#include "engine/SphereTables.h"
#include "engine/SurfaceLock.h"
#include "engine/SurfaceResult.h"

#include <algorithm>
#include <cmath>

namespace Brisk {
namespace {

constexpr float kPhaseAngle = 0.049087387f;  // one of 128 steps of a turn
constexpr float kTurn = 6.2831855f;

// Null when no host is set or it gives no tables; the draws then return kOk without locking a
// surface.
const SphereTables* Spheres()
{
    GraphicsHost* host = GetGraphicsHost();
    return host ? host->GetSphereTables() : nullptr;
}

// Walks the sphere's texels of rows [firstRow, endRow) and columns [firstColumn,
// endColumn) at a phase, with their destination inside the target, calling
// visit(destination pixel, texel index) for each texel the source holds.
template <typename Visit>
void ForEachSphereTexel(const SphereTables& tables, const SurfaceLock& source, int sourceWidth, int sourceHeight, const SurfaceLock& target,
                        int x, int y, int phase, int firstColumn, int firstRow, int endColumn, int endRow, Visit visit)
{
    // Phases out of range stop at the first or last one instead of wrapping round.
    phase = std::clamp(phase, 0, SphereTables::kPhases - 1);
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, SphereTables::kRows);
    for (int row = firstRow; row < endRow; ++row) {
        const int destinationRow = y + row - firstRow;
        if (destinationRow < 0 || destinationRow >= target.Height())
            continue;
        const int spanStart = tables.SpanStart(row);
        // A row of the sphere covers only its span. With a span of 20 columns from 10, asking for
        // [0, 25) walks columns 10 to 24, and column 10 lands at x + 10.
        const int from = std::max(firstColumn, spanStart), to = std::min(endColumn, spanStart + tables.SpanWidth(row));
        uint32_t* d = target.Row(destinationRow);
        for (int column = from; column < to; ++column) {
            const int destinationColumn = x + column - firstColumn;
            if (destinationColumn < 0 || destinationColumn >= target.Width())
                continue;
            const int index = tables.Index(phase, row, column - spanStart);
            // The index counts texels row by row in a square texture: were its side 256, index 515
            // would be row 2, column 3.
            const int textureRow = index / SphereTables::kTextureSize, textureColumn = index % SphereTables::kTextureSize;
            // A bitmap smaller than the tables' texture leaves gaps in the sphere rather than
            // being read past its edge.
            if (textureRow >= sourceHeight || textureColumn >= sourceWidth)
                continue;
            const uint32_t texel = source.Row(textureRow)[textureColumn];
            if (!IsMagenta(texel))
                visit(d[destinationColumn], texel, textureRow, textureColumn, column, row);
        }
    }
}

}  // namespace

int32_t Bitmap::BlitSphere(int x, int y, int phase, Platform::Surface* target, const Rect& sphere)
{
    const SphereTables* tables = Spheres();
    if (!surface_ || !tables)
        return SurfaceResult::kOk;
    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok()) {
        HandleSurfaceLost(in.Result());
        return in.Result();
    }
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return out.Result();
    // The recorded and the locked size may differ, so the smaller one bounds the reads.
    ForEachSphereTexel(*tables, in, std::min(width_, in.Width()), std::min(height_, in.Height()), out, x, y, phase, sphere.left, sphere.top,
                       sphere.right, sphere.bottom, [](uint32_t& d, uint32_t texel, int, int, int, int) { d = texel; });
    return SurfaceResult::kOk;
}

int32_t Bitmap::BlitSphereShadow(int x, int y, int phase, Platform::Surface* target, int firstColumn, int firstRow, int endColumn, int endRow,
                                 int pattern)
{
    const SphereTables* tables = Spheres();
    if (!surface_ || !tables)
        return SurfaceResult::kOk;
    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok()) {
        HandleSurfaceLost(in.Result());
        return in.Result();
    }
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return out.Result();
    // (x, y) is where the first column and row land; whatever falls off the target is skipped.
    ForEachSphereTexel(*tables, in, std::min(width_, in.Width()), std::min(height_, in.Height()), out, x, y, phase, firstColumn, firstRow,
                       endColumn, endRow, [pattern](uint32_t& d, uint32_t, int, int, int column, int row) {
                           // The bits of pattern choose the diagonals to blacken: 1 takes odd
                           // sums, a checkerboard, 2 takes sums 2, 3, 6, 7 and so on, and 0 takes
                           // none. The sums use sphere coordinates, so the pattern moves with the
                           // sphere.
                           if (pattern & (column + row))
                               d = 0;
                       });
    return SurfaceResult::kOk;
}

int32_t Bitmap::BlitSphereLit(int x, int y, int phase, Platform::Surface* target, const Rect& sphere, float lightX, float lightY,
                              float intensity)
{
    const SphereTables* tables = Spheres();
    const LightMapView map = GetLightMap();
    if (!surface_ || !tables || !map.words)
        return SurfaceResult::kOk;
    SurfaceLock in(surface_, SurfaceLock::kSource);
    if (!in.Ok()) {
        HandleSurfaceLost(in.Result());
        return in.Result();
    }
    SurfaceLock out(target, SurfaceLock::kTargetOrBack);
    if (!out.Ok())
        return out.Result();
    // Clamped here as well as in the walk, so that the light's angle matches the texels drawn.
    const int clamped = std::clamp(phase, 0, SphereTables::kPhases - 1);
    // The angle runs back as the phase advances: phase 0 gives a full turn, phase 32 gives 6.2832
    // - 1.5708 = 4.7124, three quarters of one.
    const LightModel model = LightModel::Flat(lightX, lightY, kTurn - float(clamped) * kPhaseAngle, intensity, true, true);
    ForEachSphereTexel(*tables, in, std::min(width_, in.Width()), std::min(height_, in.Height()), out, x, y, clamped, sphere.left, sphere.top,
                       sphere.right, sphere.bottom, [&](uint32_t& d, uint32_t texel, int textureRow, int textureColumn, int, int) {
                           // The light word is found by texture position, so a texel keeps its own
                           // word at every phase.
                           d = model.Shade(texel, map.words[size_t(textureRow) * map.width + textureColumn]);
                       });
    return SurfaceResult::kOk;
}

}  // namespace Brisk

/*
 * Draws a textured sphere at its natural size by looking up, for each pixel of the disc, which
 * texel the current phase puts there. The three public blits fetch the installed sphere tables and
 * pass a small visitor to WalkSphereTexels, which does the locking, clipping and magenta skipping.
 * The visitor alone decides what is written: the texel itself, black in a pattern, or the texel
 * shaded through the bitmap's light map. A missing surface or table set draws nothing and still
 * answers kOk.
 */
#include "engine/gfx/Bitmap.h"

#include "engine/gfx/SurfaceResult.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "engine/gfx/blitters/LightModel.h"
#include "engine/gfx/blitters/SphereTables.h"
#include "engine/gfx/blitters/TexelWalk.h"

#include <algorithm>
#include <cmath>

namespace Brisk {
namespace {

constexpr float kPhaseAngle = 0.049087387f;  // one of 128 steps of a turn
constexpr float kBlitSphereTurn = 6.2831855f;

// Locks the bitmap and the target, and walks the sphere's texels of rows
// [firstRow, endRow) and columns [firstColumn, endColumn) at a phase, with their
// destination inside the target, calling visit(destination pixel, texel, texture row,
// texture column, column, row) for each texel the source holds that is not magenta.
template <typename Visit>
int32_t WalkSphereTexels(Bitmap& bitmap, const SphereTables& tables, Platform::Surface* target, int x, int y, int phase, int firstColumn,
                         int firstRow, int endColumn, int endRow, Visit visit)
{
    return WithBlitLocks(bitmap, target, LockFailure{.handleSourceLost = &bitmap}, [&](const SurfaceLock& source, const SurfaceLock& out) {
        // Texel reads are bounded by the smaller of the bitmap's size and the locked surface's, so
        // neither a short surface nor a smaller bitmap is read past its end.
        const int sourceWidth = std::min(bitmap.Width(), source.Width()), sourceHeight = std::min(bitmap.Height(), source.Height());
        // Phases do not wrap round: -3 draws as phase 0, and one past the last draws as the last.
        // The tables are therefore indexed only with a phase they hold.
        phase = std::clamp(phase, 0, SphereTables::kPhases - 1);
        firstRow = std::max(firstRow, 0);
        endRow = std::min(endRow, SphereTables::kRows);
        for (int row = firstRow; row < endRow; ++row) {
            // The first row drawn lands on y: with firstRow 10 and y 50, sphere row 12 goes to
            // target row 52. Rows and columns that fall off the target are skipped one by one, so
            // x and y may be negative.
            const int destinationRow = y + row - firstRow;
            if (destinationRow < 0 || destinationRow >= out.Height())
                continue;
            const int spanStart = tables.SpanStart(row);
            // The disc covers only part of each row, so the wanted columns are cut to the row's
            // span. If they do not meet, from is not below to and the loop does nothing.
            const int from = std::max(firstColumn, spanStart), to = std::min(endColumn, spanStart + tables.SpanWidth(row));
            uint32_t* d = out.Row(destinationRow);
            for (int column = from; column < to; ++column) {
                const int destinationColumn = x + column - firstColumn;
                if (destinationColumn < 0 || destinationColumn >= out.Width())
                    continue;
                // The table takes the column counted from the span's start, not from the sphere's
                // left edge, and answers one number that holds the texel's row and column
                // together.
                const int index = tables.Index(phase, row, column - spanStart);
                const int textureRow = index / SphereTables::kTextureSize, textureColumn = index % SphereTables::kTextureSize;
                if (textureRow >= sourceHeight || textureColumn >= sourceWidth)
                    continue;
                const uint32_t texel = source.Row(textureRow)[textureColumn];
                if (!IsMagenta(texel))
                    visit(d[destinationColumn], texel, textureRow, textureColumn, column, row);
            }
        }
        return SurfaceResult::kOk;
    });
}

}  // namespace

int32_t Bitmap::BlitSphere(const BlitParams& params, int phase, const Rect& sphere)
{
    const int x = params.x, y = params.y;
    Platform::Surface* const target = params.target;
    const SphereTables* tables = InstalledSphereTables("BlitSphere");
    if (!surface_ || !tables)
        return SurfaceResult::kOk;
    return WalkSphereTexels(*this, *tables, target, x, y, phase, sphere.left, sphere.top, sphere.right, sphere.bottom,
                            [](uint32_t& d, uint32_t texel, int, int, int, int) { d = texel; });
}

int32_t Bitmap::BlitSphereShadow(const BlitParams& params, int phase, const Rect& sphere, int pattern)
{
    const int x = params.x, y = params.y;
    const int firstColumn = sphere.left, firstRow = sphere.top, endColumn = sphere.right, endRow = sphere.bottom;
    Platform::Surface* const target = params.target;
    const SphereTables* tables = InstalledSphereTables("BlitSphereShadow");
    if (!surface_ || !tables)
        return SurfaceResult::kOk;
    // (x, y) is where the first column and row land; whatever falls off the target is skipped.
    return WalkSphereTexels(*this, *tables, target, x, y, phase, firstColumn, firstRow, endColumn, endRow,
                            [pattern](uint32_t& d, uint32_t, int, int, int column, int row) {
                                // The sum is of sphere coordinates, so the pattern travels with
                                // the sphere. Pattern 1 blackens the pixels whose column and row
                                // add up to an odd number, a checkerboard, and pattern 0 draws
                                // nothing. The write clears the alpha byte too.
                                if (pattern & (column + row))
                                    d = 0;
                            });
}

int32_t Bitmap::BlitSphereLit(const BlitParams& params, int phase, const Rect& sphere, float lightX, float lightY, float intensity)
{
    const int x = params.x, y = params.y;
    Platform::Surface* const target = params.target;
    const SphereTables* tables = InstalledSphereTables("BlitSphereLit");
    const LightMapView map = GetLightMap();
    if (!surface_ || !tables || !map.words)
        return SurfaceResult::kOk;
    // The light's angle and the texel walk must use the same phase, so it is clamped here, before
    // either takes it.
    const int clamped = std::clamp(phase, 0, SphereTables::kPhases - 1);
    // The model is built once for the whole blit, with a full turn less the phase's angle: phase
    // 32 gives 6.283 - 1.571 = 4.712.
    const LightModel model = LightModel::Flat(lightX, lightY, kBlitSphereTurn - float(clamped) * kPhaseAngle, intensity, true, true);
    return WalkSphereTexels(*this, *tables, target, x, y, clamped, sphere.left, sphere.top, sphere.right, sphere.bottom,
                            [&](uint32_t& d, uint32_t texel, int textureRow, int textureColumn, int, int) {
                                // The light map is read at the texel's own row and column, so each
                                // texel keeps its map word wherever the phase moves it on the
                                // disc.
                                d = model.Shade(texel, map.words[size_t(textureRow) * map.width + textureColumn]);
                            });
}

}  // namespace Brisk

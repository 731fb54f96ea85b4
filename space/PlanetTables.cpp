/*
 * Works out which pixels of a square lie on a disc, which texel each of them shows at every angle,
 * and a packed sphere normal for each pixel of the square. Build fills the mask and the normals
 * before it installs the rotation table, because that table is computed later from the finished
 * mask.
 */
#include "space/PlanetTables.h"

#include "engine/gfx/Bitmap.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

std::unique_ptr<PlanetTables> PlanetTables::Build()
{
    std::unique_ptr<PlanetTables> tables(new PlanetTables);
    tables->BuildDiscMask();
    tables->BuildSphereNormalMap();
    // The member installed_ is declared after rotation_ and so is destroyed before it, which ends
    // the installation while the table still exists.
    tables->installed_.emplace(tables->rotation_);
    return tables;
}

void PlanetTables::BuildDiscMask()
{
    totalCount_ = 0;
    for (int row = 0; row < kSize; ++row) {
        DiscRow& disc = discRows_[row];
        disc = DiscRow { .startIndex = totalCount_ };
        for (int column = 0; column < kSize; ++column) {
            // Row 0 lies 31.5 from the centre, so only columns 29 to 34 pass (2.5 sideways gives
            // 31.599): count is 6 and row 1 starts at entry 6.
            if (std::sqrt((column - 31.5) * (column - 31.5) + (row - 31.5) * (row - 31.5)) >= 31.6)
                continue;
            if (disc.count == 0)
                disc.firstColumn = column;
            ++disc.count;
        }
        totalCount_ += disc.count;
    }
}

Brisk::SphereTables PlanetTables::MakeRotationTable() const
{
    std::vector<uint16_t> entries;
    entries.reserve(size_t(kAngles) * totalCount_);
    std::array<Brisk::SphereTables::Span, kSize> spans {};
    for (int row = 0; row < kSize; ++row)
        spans[row] = Brisk::SphereTables::Span { discRows_[row].firstColumn, discRows_[row].count };
    for (int k = 0; k < kAngles; ++k) {
        const double angle = k * 2.0 * kPi / kAngles;
        const double cosine = std::cos(angle), sine = std::sin(angle);
        for (int row = 0; row < kSize; ++row)
            for (int column = spans[row].start; column < spans[row].start + spans[row].width; ++column) {
                // Truncation toward zero keeps the texel inside the square: a disc pixel is at
                // most about 32.3 from (32, 32), so results run from -0.8, which becomes 0, to
                // 63.8, which becomes 63.
                const int sourceColumn = int((column - 32) * cosine - (row - 32) * sine + 31.5);
                const int sourceRow = int((column - 32) * sine + (row - 32) * cosine + 31.5);
                entries.push_back(uint16_t(sourceColumn + kSize * sourceRow));
            }
    }
    return Brisk::SphereTables(spans, std::move(entries));
}

void PlanetTables::BuildSphereNormalMap()
{
    normalMap_ = SphereNormalWords();
}

std::vector<uint32_t> SphereNormalWords()
{
    constexpr int size = PlanetTables::kSize;
    std::vector<uint32_t> words;
    words.reserve(size_t(size) * size);
    auto channel = [](float v) { return uint32_t(int((v * 0.5f + 0.5f) * 255.0f)); };
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column) {
            const float x = float(column - 32) / 32.0f, y = -float(row - 32) / 32.0f;
            // The absolute value keeps the root real outside the unit circle: pixel (0, 0) has x =
            // -1 and y = 1, and gets z = 1.
            const float z = std::sqrt(std::fabs(x * x + y * y - 1.0f));
            words.push_back(0xFF000000u | channel(x) << 16 | channel(y) << 8 | channel(z));
        }
    return words;
}

bool MakeSphereNormalBitmap(Brisk::Bitmap& bitmap)
{
    return bitmap.SetNormalMap(SphereNormalWords(), PlanetTables::kSize, PlanetTables::kSize);
}

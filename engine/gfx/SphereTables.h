#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brisk {

// Index tables that map a 64 x 64 texture (longitude across, latitude down) onto a
// disc of 64 rows, in 128 rotation phases about the vertical axis: for each row the
// span of the disc and, per phase, the texel index (row x 64 + column) seen at each
// span column. The sphere blits only read them; indices are always inside the
// texture, so a 64 x 64 bitmap can never be read past.
class SphereTables {
public:
    static constexpr int kRows = 64;
    static constexpr int kTextureSize = 64;
    static constexpr int kPhases = 128;

    SphereTables();

    int SpanStart(int row) const { return spanStart_[row]; }
    int SpanWidth(int row) const { return spanWidth_[row]; }
    int RowOffset(int row) const { return rowOffset_[row]; }
    int PhaseStride() const { return phaseStride_; }
    // The texel seen at span column `column` (0 .. SpanWidth - 1) of `row` at `phase` (0-127).
    uint16_t Index(int phase, int row, int column) const { return indices_[size_t(phase) * phaseStride_ + rowOffset_[row] + column]; }

private:
    std::array<int, kRows> spanStart_{};
    std::array<int, kRows> spanWidth_{};
    std::array<int, kRows> rowOffset_{};
    int phaseStride_ = 0;
    std::vector<uint16_t> indices_;
};

}  // namespace Brisk

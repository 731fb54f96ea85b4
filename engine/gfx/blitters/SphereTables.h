#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brisk {

// The index tables the sphere blits map a 64 x 64 texture onto a disc with, in 128
// rotation phases: for each of the disc's 64 rows the span it covers (first column and
// width), and per phase one texel index (row x 64 + column) for every disc pixel, row
// by row, so a row's entries start at the sum of the earlier rows' widths. The engine
// only reads them: the client installs them with ServiceSlot<LazySphereTables>, which
// makes them on first use; while none are installed the sphere blits draw nothing and
// log that they were not handled.
//
// Tables whose spans leave the 64 columns, whose index count is not 128 phases of the
// spans' pixels, or with an index outside the texture are refused whole: they come out
// empty (every span 0 wide), so the blits draw nothing rather than read past a table
// or a texture.
class SphereTables {
public:
    static constexpr int kRows = 64;
    static constexpr int kTextureSize = 64;
    static constexpr int kPhases = 128;

    struct Span {
        int start = 0;
        int width = 0;
    };

    SphereTables(const std::array<Span, kRows>& spans, std::vector<uint16_t> indices);

    bool Empty() const { return phaseStride_ == 0; }
    int SpanStart(int row) const { return spanStart_[row]; }
    int SpanWidth(int row) const { return spanWidth_[row]; }
    int RowOffset(int row) const { return rowOffset_[row]; }
    // The number of disc pixels, the entries of one phase.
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

// The installed tables for a sphere blit; null, with a "not handled" line for `call`
// in "debug.log", while none are installed.
const SphereTables* InstalledSphereTables(const char* call);

}  // namespace Brisk

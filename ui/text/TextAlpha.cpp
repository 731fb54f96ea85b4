/*
 * Turns the brightness of a drawn text pixel into its alpha, and keeps the answers in one table
 * for each of the last few run colours.
 */
#include "ui/text/TextAlpha.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The tables of the colours drawn last, the most recent first.
constexpr size_t kKeptAlphaTables = 8;

}  // namespace

float TextAlpha::UnitLength(uint32_t rgb)
{
    const float r = static_cast<float>(rgb >> 16 & 0xFF) / 255.0f;
    const float g = static_cast<float>(rgb >> 8 & 0xFF) / 255.0f;
    const float b = static_cast<float>(rgb & 0xFF) / 255.0f;
    return std::sqrt(r * r + g * g + b * b);
}

uint32_t TextAlpha::Plain(uint32_t pixel, uint32_t rgb, float runLength)
{
    // The clamp leaves 1 to 255 after truncation, so no drawn pixel turns fully clear: 0x808080 in
    // a white run gives 128 / 255 * 256 = 128.5, stored as 128.
    const float alpha = std::min(std::max(UnitLength(pixel) / runLength * 256.0f, 1.3f), 255.3f);
    return rgb | static_cast<uint32_t>(alpha) << 24;
}

TextAlpha::TextAlpha(uint32_t rgb)
{
    static std::array<std::unique_ptr<Table>, kKeptAlphaTables> tables;
    size_t found = 0;
    while (found < tables.size() && tables[found] && tables[found]->rgb != rgb)
        ++found;
    if (found == tables.size())
        --found;  // the least recent one makes room
    if (!tables[found] || tables[found]->rgb != rgb) {
        if (!tables[found])
            tables[found] = std::make_unique<Table>();
        *tables[found] = Table{};
        tables[found]->rgb = rgb;
        tables[found]->runLength = UnitLength(rgb);
    }
    // Only the pointers move, so a table keeps its address when newer colours push it back.
    std::rotate(tables.begin(), tables.begin() + static_cast<std::ptrdiff_t>(found), tables.begin() + static_cast<std::ptrdiff_t>(found) + 1);
    table_ = tables.front().get();
}

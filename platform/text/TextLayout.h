#pragma once

#include <cstdint>
#include <string_view>

#include "platform/text/Fonts.h"

namespace Platform {

// The rectangle text is laid into: left and top inclusive, right and bottom exclusive.
struct TextBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The formatting choices of the game's text calls, with the system's numbers so the
// values the game stores keep their meaning. Prefix characters ("&") are never
// interpreted, with or without kNoPrefix: every caller of the game asks for that.
namespace TextFormat {
constexpr uint32_t kLeft = 0x0;
constexpr uint32_t kCenter = 0x1;
constexpr uint32_t kRight = 0x2;
constexpr uint32_t kSingleLine = 0x20;
constexpr uint32_t kCalcRect = 0x400;
constexpr uint32_t kNoPrefix = 0x800;
constexpr uint32_t kWordBreak = 0x10;
}  // namespace TextFormat

// Lays out Windows-1252 text in a box as the system's text call does, and draws it
// or measures it:
// - lines end at "\n" (a "\r" before it is dropped) unless kSingleLine is set, which
//   also keeps the text on one line whatever its width;
// - kWordBreak breaks a line before the word that would cross the right edge, at a
//   blank; a single word wider than the box stays whole and is cut at the edge;
// - kCenter and kRight place each line in the box's width;
// - kCalcRect draws nothing and sets the box's right to left + the widest line and
//   its bottom to top + the lines' height.
// Drawing is clipped to the box. Answers the height of the text, 0 when nothing is
// laid out (empty text) or the target cannot be drawn into.
class TextLayout {
public:
    // `clip`, when given, cuts the drawing further (the box always cuts it).
    static int Draw(Font& font, const PixelTarget& target, std::string_view text, TextBox& box, uint32_t format, uint32_t colour,
                    const ClipRect* clip = nullptr);
    // Measures only (as with kCalcRect); the box's right and bottom are set.
    static int Measure(Font& font, std::string_view text, TextBox& box, uint32_t format);

private:
    static int Run(Font& font, const PixelTarget* target, std::string_view text, TextBox& box, uint32_t format, uint32_t colour,
                   const ClipRect* clip);
};

}  // namespace Platform

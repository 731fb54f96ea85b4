#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

// The system's message box sizes itself to the longest line of its text and never
// wraps: a long sentence made a box wider than the screen, its ends out of sight. These
// break the text at blanks into lines the screen can hold before it is shown.
namespace MessageBoxText {

// The most characters a line may hold on a desktop `desktopWidth` pixels wide (0 or
// less: not known), allowing for the box's margins and the widest letters, and at
// most kMostColumns for a readable measure.
constexpr size_t kMostColumns = 72;
constexpr size_t kFewestColumns = 20;
size_t ColumnsFor(int desktopWidth);

// `text` with its lines broken at blanks so none is longer than `columns` characters
// (a word longer than that is cut); line breaks already in the text are kept, and the
// blanks at a break are dropped.
std::string Wrap(std::string_view text, size_t columns);

}  // namespace MessageBoxText
}  // namespace Platform

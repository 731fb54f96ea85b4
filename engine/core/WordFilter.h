#pragma once

#include <string>
#include <string_view>

namespace Brisk {

// The filter that masks offensive words in chat, names and labels. The list is a
// fixed set of lower-case words matched as plain substrings without regard to case,
// not only as whole words. Masks are drawn from the shared C-library generator, so
// the same seed gives the same symbols. Main thread only.

// Replaces every occurrence of a listed word by as many symbols of # @ ! * $ %.
void FilterBadWords(std::string& text);

// True when a listed word occurs in the first 1,023 characters.
bool ContainsBadWord(std::string_view text);

}  // namespace Brisk

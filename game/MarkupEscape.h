#pragma once

#include <string>
#include <string_view>

// A text from another player (a name) made safe to put into colour markup: every "~"
// becomes "~~", which the markup shows as one "~", so the text cannot open a tag.
std::string EscapeMarkup(std::string_view text);

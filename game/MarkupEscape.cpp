/*
 * Copies the text character by character, so "a~b" comes out as "a~~b".
 */
#include "game/MarkupEscape.h"

std::string EscapeMarkup(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text) {
        escaped += c;
        if (c == '~')
            escaped += '~';
    }
    return escaped;
}

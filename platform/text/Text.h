#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Platform {

// The game keeps its texts as Windows-1252 bytes; these convert at the edges where
// text meets the system (typed characters, clipboard, fonts, file names). The five
// bytes that Windows-1252 leaves undefined map to the C1 controls of the same
// number, as Windows itself does, so every byte survives a round trip.
uint32_t Cp1252ToCodePoint(uint8_t byte);

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int CodePointToCp1252(uint32_t codePoint);

std::string Cp1252ToUtf8(std::string_view text);

// Characters without a Windows-1252 byte become '?'; broken UTF-8 sequences too.
std::string Utf8ToCp1252(std::string_view text);

}  // namespace Platform

// Feeds arbitrary bytes to the game's text helpers that see typed or received text:
// markup stripping, coordinate and planet-designation parsing, the name score, and
// the number formatters with arbitrary arguments.
#include "game/galaxy/NameMatch.h"
#include "game/text/GameText.h"
#include "game/text/NumberFormat.h"

#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string plain = StripMarkup(text);
    if (plain.size() > text.size())
        __builtin_trap();

    const std::string terminated = text.c_str();
    int x = 0, y = 0;
    ParseCoordinates(terminated.c_str(), &x, &y);
    IsPlanetDesignation(terminated.c_str());
    HashString(terminated.c_str());

    const size_t half = terminated.size() / 2;
    const std::string first = terminated.substr(0, half);
    const std::string second = terminated.substr(half);
    NameMatchScore(first.c_str(), second.c_str(), true, 0, 256);
    NameMatchScore(second.c_str(), first.c_str(), false, static_cast<int>(size % 50), 300);

    if (size >= 12) {
        int32_t value, width, extra;
        float number;
        std::memcpy(&value, data, 4);
        std::memcpy(&width, data + 4, 4);
        std::memcpy(&extra, data + 8, 4);
        std::memcpy(&number, data, 4);
        FormatNumber(value, data[0] & 1, width, data[1] & 1, extra);
        FormatDecimal(number, width % 40, data[2] & 1, data[3] & 1);
        NumberToCode6(static_cast<uint32_t>(value));
    }
    return 0;
}

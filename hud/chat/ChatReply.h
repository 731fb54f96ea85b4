#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The reply shortcut of the chat entry line: "/r " (or "/reply ") becomes a private
// tell to the last player who sent one. The name is taken only from a private tell's
// line (its category flag) and only from its sender field, the part before the first
// "tells you" marker, and it must read as a character name, so neither a shout, a
// colony name nor the text of a message can plant a name. Pure functions.
namespace ChatReply {

constexpr int32_t kTellFlag = 0x800000;
constexpr size_t kMostLineLength = 1022;

// The sender of a private tell line (its text with markup and its category flags),
// or none.
std::optional<std::string> SenderOfTell(std::string_view text, int32_t flags);
// What a character may be named: 2 to 15 characters of letters, digits and . ' " -,
// with at least one letter. A blank never: a name with one could not be addressed by
// "/t <name> <text>", whose name ends at the first blank.
bool IsCharacterName(std::string_view name);
// "/t <name> " when the text is the reply shortcut (letter case ignored) and a name is
// known, else none.
std::optional<std::string> Expand(std::string_view text, const std::string& replyName);

}  // namespace ChatReply

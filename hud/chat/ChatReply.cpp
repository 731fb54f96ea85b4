/*
 * Finds out who sent a private tell and turns the typed reply shortcut into the start of a tell to
 * that player. SenderOfTell cuts the name out of the marked-up line and returns it only if
 * IsCharacterName accepts it. Nothing is remembered here, so Expand needs the name from its
 * caller.
 */
#include "hud/chat/ChatReply.h"

namespace ChatReply {

namespace {

constexpr std::string_view kTellMarker = "~{cyan}~tells you";

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// The whole text must equal the shortcut with its blank: "/r " matches, "/r" and "/r hello" do
// not.
bool IsShortcut(std::string_view text)
{
    auto same = [&](std::string_view word) {
        if (text.size() != word.size())
            return false;
        for (size_t i = 0; i < text.size(); ++i) {
            const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
            if (c != word[i])
                return false;
        }
        return true;
    };
    return same("/r ") || same("/reply ");
}

}  // namespace

bool IsCharacterName(std::string_view name)
{
    if (name.size() < 2 || name.size() > 15)
        return false;
    bool letter = false;
    for (char c : name) {
        if (IsLetter(c))
            letter = true;
        else if (!(c >= '0' && c <= '9') && c != '.' && c != '\'' && c != '"' && c != '-')
            return false;
    }
    return letter;
}

std::optional<std::string> SenderOfTell(std::string_view text, int32_t flags)
{
    if ((flags & kTellFlag) == 0 || text.size() > kMostLineLength)
        return std::nullopt;
    // The first marker ends the sender field: whatever follows is the message, which
    // may carry a marker of its own.
    const size_t marker = text.find(kTellMarker);
    if (marker == std::string_view::npos)
        return std::nullopt;
    const std::string_view sender = text.substr(0, marker);
    // In "12:05:Ann~{cyan}~tells you" the last colon before the marker is at index 5, which leaves
    // "Ann"; the cut at '~' below removes markup that follows the name.
    const size_t colon = sender.rfind(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    std::string_view name = sender.substr(colon + 1);
    name = name.substr(0, name.find('~'));
    if (!IsCharacterName(name))
        return std::nullopt;
    return std::string(name);
}

std::optional<std::string> Expand(std::string_view text, const std::string& replyName)
{
    if (replyName.size() < 2 || !IsShortcut(text))
        return std::nullopt;
    return "/t " + replyName + " ";
}

}  // namespace ChatReply

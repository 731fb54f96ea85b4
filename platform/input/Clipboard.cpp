/*
 * Carries text between SDL's clipboard and the game. Line ends are changed on the Windows-1252
 * bytes: before the conversion on the way out, after it on the way in.
 */
#include "platform/input/Clipboard.h"

#include <SDL.h>

#include "platform/text/Text.h"

namespace Platform {

std::string ClipboardFromGameText(std::string_view cp1252)
{
    std::string lines;
    lines.reserve(cp1252.size());
    for (size_t i = 0; i < cp1252.size(); ++i) {
        // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone or
        // final CR stays.
        if (cp1252[i] == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n')
            continue;
        lines += cp1252[i];
    }
    return Cp1252ToUtf8(lines);
}

std::string GameTextFromClipboard(std::string_view utf8)
{
    std::string text = Utf8ToCp1252(utf8);
    std::string lines;
    lines.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // An LF that already follows a CR gets no second one, so existing pairs pass unchanged.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            lines += '\r';
        lines += text[i];
    }
    return lines;
}

bool SetClipboardText(std::string_view cp1252)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    return SDL_SetClipboardText(ClipboardFromGameText(cp1252).c_str()) == 0;
}

std::string GetClipboardText()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText())
        return std::string();
    char* text = SDL_GetClipboardText();
    if (!text)
        return std::string();
    std::string result = GameTextFromClipboard(text);
    // SDL allocated the text, so SDL must free it.
    SDL_free(text);
    return result;
}

}  // namespace Platform

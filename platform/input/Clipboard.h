#pragma once

#include <string>
#include <string_view>

namespace Platform {

// The system clipboard's text, over SDL. The game's side is Windows-1252 with "\r\n"
// line ends; the system's is UTF-8 with "\n". Both directions convert, so a text the
// code page cannot hold arrives with '?' for the missing characters. SDL's video
// system must be running (a window exists); without it, or when the system refuses,
// `SetClipboardText` answers false and `GetClipboardText` an empty text.
bool SetClipboardText(std::string_view cp1252);
std::string GetClipboardText();

// The conversions alone.
std::string ClipboardFromGameText(std::string_view cp1252);
std::string GameTextFromClipboard(std::string_view utf8);

}  // namespace Platform

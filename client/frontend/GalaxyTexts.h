#pragma once

#include <cstdint>
#include <string>

// The texts of the galaxy list and the two helpers its info texts are built with.
namespace GalaxyTexts {

constexpr const char* SelectPrompt = "Select a galaxy to play.";
constexpr const char* Connecting = "Connecting, please wait...";
constexpr const char* ConnectionFailed
    = "Connection failed. You could try re-starting the application, opening your firewall, or trying again later.";
constexpr const char* AwaitingResponse = "Still awaiting response from this server, please wait...";
constexpr const char* ServerDown = "This server appears to be down.";
constexpr const char* AccountDataError = "~{white}~Account Data Error.";
constexpr const char* AccountStatusHeading = "~{red}~Account Status:~{normal}~";

// printf into a string (the C locale's digits); a format error gives "".
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The date of a wall time as the galaxy texts show it.
std::string DateText(int64_t time);
// The connection failure text for a galaxy port.
std::string ConnectFailure(int32_t port);

}  // namespace GalaxyTexts

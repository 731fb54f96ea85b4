#pragma once

// Where the game's services live, shared by the client and the launcher: the login
// server used when "client.cfg" names none, and the addresses the programs' messages
// point the player to. Deployment values; one place to change them.
namespace ServiceAddresses {

constexpr const char* kDefaultLoginHost = "login.korvane.example";
constexpr const char* kMakerWebAddress = "https://www.korvane.example";
constexpr const char* kDownloadPage = "https://www.korvane.example/download";
constexpr const char* kSupportPage = "https://www.korvane.example/support";
constexpr const char* kSupportEmail = "support@korvane.example";

} // namespace ServiceAddresses

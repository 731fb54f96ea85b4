#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// What a line typed into the chat bar means: a chat line for the server, or one of
// the client's own slash commands, found by the first row of the command table that
// matches (letter case ignored; some rows compare the command word, others the whole
// line). A slash command the client does not know goes to the server as it was typed.
// Pure: the chat bar carries the command out.
namespace ChatCommands {

constexpr size_t kMostLeadingBlanks = 5;
constexpr size_t kMostPartLength = 1022;

enum class Action {
    None,  // nothing to do: the line is empty or blanks only
    SendLine,
    Map,
    GoTo,
    GoToPort,
    ToggleBackground,
    GalaxyInfo,
    HeadForPort,
    Land,
    Invade,
    CancelProtection,
    GalaxyMap,
    Minimise,
    Maximise,
    ShowTime,
    Trade,
    Help,
    OwnProfile,
    Mail,
    SaveLog,
    CycleFuelMessages,
    ToggleTips,
    Tutorial,
    Warp,
    Scan,
};

struct Command {
    Action action = Action::None;
    // The line without its leading blanks: what is sent to the server.
    std::string text;
    std::string word;
    std::string argument;
    // The line also goes to the server after the client's own action.
    bool alsoSent = false;
};

// The line with at most five leading blanks removed.
std::string_view TrimLeadingBlanks(std::string_view line);
// `ownName` is the player's character name (the own-profile row); empty matches none.
Command Parse(std::string_view line, std::string_view ownName);
// The action's name for logs and tests ("SendLine", "Map", ...).
const char* ActionName(Action action);

}  // namespace ChatCommands

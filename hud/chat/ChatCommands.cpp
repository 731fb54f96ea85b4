/*
 * Works out what a typed chat line asks for, by string comparison alone. Parse trims the line and
 * keeps it as the text to send; a line that does not start with a slash is plain chat at once. Any
 * other line is split at its first blank into word and argument, and SlashAction tries its rows on
 * them. The rows depend on their order, because two of them share the words "/p" and "/port".
 */
#include "hud/chat/ChatCommands.h"

#include <initializer_list>

namespace ChatCommands {

namespace {

// Folds ASCII letters only, whatever the locale: 'G' (71) becomes 71 - 65 + 97 = 103, 'g'. The
// bytes of accented UTF-8 letters pass unchanged, so those letters match only exactly.
char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> choices)
{
    for (std::string_view choice : choices)
        if (SameText(text, choice))
            return true;
    return false;
}

bool IsHelpRequest(std::string_view line)
{
    return IsOneOf(line, {"/help", "/?", "/h", "help", "?", "shout"});
}

bool IsOwnProfileRequest(std::string_view line, std::string_view ownName)
{
    // Without this check an empty name would let "/who " with nothing after it count as the
    // player's own profile.
    if (ownName.empty())
        return false;
    for (std::string_view prefix : {"/who ", "/profile ", "/char ", "/pro "}) {
        // The length is tested first, so both substr calls stay in range and nothing may follow
        // the name. For the own name "Ann", "/who ann" has 5 + 3 = 8 characters and matches; "/who
        // Bob" does not and ends as SendLine.
        if (line.size() == prefix.size() + ownName.size() && SameText(line.substr(0, prefix.size()), prefix) &&
            SameText(line.substr(prefix.size()), ownName))
            return true;
    }
    return false;
}

// The table in its order of precedence; the first row that matches wins.
Action SlashAction(std::string_view line, std::string_view word, std::string_view argument, std::string_view ownName)
{
    if (SameText(word, "/map"))
        return Action::Map;
    if (IsOneOf(word, {"/g", "/go", "/goto"}))
        return Action::GoTo;
    // Must stand before the row for "/port" and "/p" below, which takes the same words with any
    // argument. "/p 12" has an argument of two characters and gives GoToPort; "/p 5" and a bare
    // "/p" fall through to HeadForPort.
    if (IsOneOf(word, {"/p", "/port"}) && argument.size() >= 2)
        return Action::GoToPort;
    // Compared with the whole line: "/bg" matches, while "/bg on" or "/bg" with a trailing blank
    // matches no row and ends as SendLine.
    if (IsOneOf(line, {"/background", "/bg"}))
        return Action::ToggleBackground;
    if (IsOneOf(line, {"/info", "/galaxy", "/galaxyinfo"}))
        return Action::GalaxyInfo;
    if (IsOneOf(word, {"/port", "/p"}))
        return Action::HeadForPort;
    if (IsOneOf(word, {"/land", "/l"}))
        return Action::Land;
    if (IsOneOf(word, {"/invade", "/i"}))
        return Action::Invade;
    if (IsOneOf(line, {"/cancelun", "/cancelprotection"}))
        return Action::CancelProtection;
    if (SameText(line, "/m"))
        return Action::GalaxyMap;
    if (IsOneOf(line, {"/min", "/minimize"}))
        return Action::Minimise;
    if (IsOneOf(line, {"/max", "/maximize"}))
        return Action::Maximise;
    if (IsOneOf(line, {"/time", "/date", "/clock"}))
        return Action::ShowTime;
    if (IsOneOf(word, {"/hail", "/trade"}))
        return Action::Trade;
    if (IsHelpRequest(line))
        return Action::Help;
    if (IsOwnProfileRequest(line, ownName))
        return Action::OwnProfile;
    if (SameText(line, "/mail"))
        return Action::Mail;
    if (SameText(line, "/savelog"))
        return Action::SaveLog;
    if (SameText(line, "/showfuelmessages"))
        return Action::CycleFuelMessages;
    if (SameText(line, "/tips"))
        return Action::ToggleTips;
    if (IsOneOf(word, {"/tutorial", "/tut"}))
        return Action::Tutorial;
    if (SameText(line, "/warp"))
        return Action::Warp;
    if (SameText(word, "/scan"))
        return Action::Scan;
    return Action::SendLine;
}

}  // namespace

std::string_view TrimLeadingBlanks(std::string_view line)
{
    size_t blanks = 0;
    while (blanks < line.size() && blanks < kMostLeadingBlanks && line[blanks] == ' ')
        ++blanks;
    return line.substr(blanks);
}

Command Parse(std::string_view line, std::string_view ownName)
{
    Command command;
    // Only kMostLeadingBlanks are removed: with six blanks before "/map" one stays in front, so
    // the line does not start with a slash and is sent as chat.
    const std::string_view text = TrimLeadingBlanks(line);
    if (text.empty() || text.find_first_not_of(' ') == std::string_view::npos)
        return command;
    command.text = std::string(text);
    if (text.front() != '/') {
        command.action = Action::SendLine;
        return command;
    }
    const size_t blank = text.find(' ');
    command.word = std::string(text.substr(0, blank).substr(0, kMostPartLength));
    // Only the first blank is dropped, so further blanks stay in the argument: "/goto" followed by
    // two blanks and a 5 gives " 5".
    if (blank != std::string_view::npos)
        command.argument = std::string(text.substr(blank + 1).substr(0, kMostPartLength));
    command.action = SlashAction(text, command.word, command.argument, ownName);
    command.alsoSent = command.action == Action::ShowTime || command.action == Action::Warp;
    return command;
}

const char* ActionName(Action action)
{
    switch (action) {
    case Action::None: return "None";
    case Action::SendLine: return "SendLine";
    case Action::Map: return "Map";
    case Action::GoTo: return "GoTo";
    case Action::GoToPort: return "GoToPort";
    case Action::ToggleBackground: return "ToggleBackground";
    case Action::GalaxyInfo: return "GalaxyInfo";
    case Action::HeadForPort: return "HeadForPort";
    case Action::Land: return "Land";
    case Action::Invade: return "Invade";
    case Action::CancelProtection: return "CancelProtection";
    case Action::GalaxyMap: return "GalaxyMap";
    case Action::Minimise: return "Minimise";
    case Action::Maximise: return "Maximise";
    case Action::ShowTime: return "ShowTime";
    case Action::Trade: return "Trade";
    case Action::Help: return "Help";
    case Action::OwnProfile: return "OwnProfile";
    case Action::Mail: return "Mail";
    case Action::SaveLog: return "SaveLog";
    case Action::CycleFuelMessages: return "CycleFuelMessages";
    case Action::ToggleTips: return "ToggleTips";
    case Action::Tutorial: return "Tutorial";
    case Action::Warp: return "Warp";
    case Action::Scan: return "Scan";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    return "?";
}

}  // namespace ChatCommands

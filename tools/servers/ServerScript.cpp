#include "tools/servers/ServerScript.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace TestServers {

namespace {

bool ParseNumber(const std::string& word, uint32_t limit, uint32_t& out)
{
    if (word.empty())
        return false;
    char* end = nullptr;
    unsigned long value = std::strtoul(word.c_str(), &end, 0);
    if (*end != '\0' || value > limit)
        return false;
    out = static_cast<uint32_t>(value);
    return true;
}

bool ParseHex(const std::string& text, std::vector<uint8_t>& out)
{
    std::string digits;
    for (char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
        else if (!std::isspace(static_cast<unsigned char>(c)))
            return false;
    }
    if (digits.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < digits.size(); i += 2)
        out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return true;
}

bool ParseAction(std::istringstream& words, ScriptAction& action)
{
    std::string name, argument;
    words >> name >> argument;
    std::string rest;
    std::getline(words, rest);
    uint32_t number = 0;
    if (name == "send" || name == "send-compressed") {
        action.kind = name == "send" ? ScriptAction::Kind::Send : ScriptAction::Kind::SendCompressed;
        if (!ParseNumber(argument, 0xFFFF, number))
            return false;
        action.type = static_cast<uint16_t>(number);
        return ParseHex(rest, action.body);
    }
    if (name == "scramble-out" || name == "unscramble-in") {
        action.kind = name == "scramble-out" ? ScriptAction::Kind::ScrambleOut : ScriptAction::Kind::UnscrambleIn;
        if (!ParseNumber(argument, 0xFFFF, number) || !ParseHex(rest, action.body) || !action.body.empty())
            return false;
        action.key = static_cast<uint16_t>(number);
        return true;
    }
    action.kind = ScriptAction::Kind::Close;
    return name == "close" && argument.empty();
}

}  // namespace

bool ServerScript::Parse(const std::string& text, ServerScript& script, std::string& error)
{
    script = {};
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#')
            continue;
        size_t colon = line.find(':');
        std::istringstream trigger(line.substr(0, colon == std::string::npos ? 0 : colon));
        std::istringstream words(colon == std::string::npos ? "" : line.substr(colon + 1));
        std::string kind, typeWord, extra;
        trigger >> kind >> typeWord >> extra;
        uint32_t type = 0;
        ScriptAction action;
        bool valid = colon != std::string::npos && extra.empty() && ParseAction(words, action);
        if (valid && kind == "connect" && typeWord.empty())
            script.onConnect.push_back(action);
        else if (valid && kind == "on" && ParseNumber(typeWord, 0xFFFF, type))
            script.onMessage[static_cast<uint16_t>(type)].push_back(action);
        else {
            error = "line " + std::to_string(number) + ": not understood: " + line;
            return false;
        }
    }
    return true;
}

}  // namespace TestServers

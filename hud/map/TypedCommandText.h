#pragma once

#include <string>

// The chat-line commands built from text a player typed on the galaxy map or the
// galaxy information screen. Typed text is cleaned before it joins a command: control
// characters (which would end or split the line) and '~' (which starts colour markup
// in every chat view) are removed; a number typed for a numeric setting loses the
// commas of its digit groups too, and keeps everything else (a sign, a point) for the
// server to judge. The server decides whether the player may make the change;
// nothing here grants a right.
namespace TypedCommandText {

std::string WithoutControls(const std::string& typed);
std::string WithoutGroupCommas(const std::string& typed);

// ".setting <n> <value>"; `numericKind` 0 (whole) or 1 (decimal), -1 for free text.
std::string SettingCommand(int setting, const std::string& typed, int numericKind);
// ".namesystem <id> <name>".
std::string NameSystemCommand(int system, const std::string& typed);

}  // namespace TypedCommandText

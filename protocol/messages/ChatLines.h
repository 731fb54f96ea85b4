#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ChatMessage;

// Lines for the session's chat bar, from a message or a catalogue entry; `call` names
// the handler in the not-handled log line written when no chat bar is installed.
namespace ChatLines {
void Add(const ChatMessage& message, const char* call);
void AddText(int32_t flags, const std::string& text, const char* call);
// The catalogue entry with its placeholders filled by `strings` in order.
void AddEntry(int entry, const std::vector<std::string>& strings, const char* call);
}  // namespace ChatLines

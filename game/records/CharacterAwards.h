#pragma once

#include "game/text/ChatMessage.h"

#include <cstdint>
#include <memory>
#include <string>

class ClientCharacter;

// The award texts of a character's profile: the title of one award entry, and the
// one sentence that lists a character's titles and placings as a catalogue message.

// The title of a yearly (codes 1-6, 10-33) or later-year (40-42) award entry; empty
// for the other codes.
std::string AwardTitle(int32_t entry);

// Catalogue message 152 with the character's name and the sentence, or 153 with the
// name alone when there is nothing to list. The name is escaped for the markup.
std::unique_ptr<ChatMessage> AwardsText(const ClientCharacter& character);

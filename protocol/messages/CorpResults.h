#pragma once

#include <cstdint>
#include <string>

// The texts of the corporation result codes the game server answers a corporation
// request with; the register screen, the own-corporation screen and the chat line
// show the same text for a code. A code without a text of its own (the server may
// add codes) gives the general "try again" text; code 15 is deliberately empty.
namespace CorpResults {

std::string CorpResultText(int32_t code);

} // namespace CorpResults

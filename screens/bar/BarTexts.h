#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct BarAnswer;

// The bar's words as pure functions of what the screen looked up: the patrons' offers,
// the bartender's answers and the dice game's faces and outcomes. A passenger kind
// outside the table and an unknown answer code or outcome give a neutral text or
// none, never a read past a table.
namespace BarTexts {

constexpr const char* kGreeting = "The bartender says: What can I get you?";
constexpr const char* kNoConversation = "No one at the bar seems interested in conversation right now.";
constexpr int32_t kPassengerKindCount = 5;
constexpr int32_t kPassengerOffer = 1;
constexpr int32_t kEscortOffer = 5;
constexpr int32_t kEscortPayUnit = 35000;

// The patron offer of a port, with the destination as the galaxy knows it.
struct PatronOffer {
    int32_t kind = 0;
    int32_t parameter = 0;
    int32_t destinationId = 0;
    bool destinationKnown = false;
    std::string systemName;
    // The destination's galaxy place divided by 100.
    int32_t x = 0;
    int32_t y = 0;
    // Negative: unknown.
    int32_t hops = -1;
};

// What an answer's text needs beyond the answer: the character, the accepted ride's
// destination (-1 until an offer was shown), the random pick of codes 2 and 3, the
// place names the screen looked up for codes 6, 7 and 13.
struct AnswerContext {
    bool female = false;
    int32_t rideX = -1;
    int32_t rideY = -1;
    int32_t choice = 0;
    // Codes 6 and 7: the planet name made of the answer's system, planet and moon.
    std::string planetName;
    // Code 13: whether the system id is inside the galaxy, and its name (empty when
    // the galaxy has no record of it).
    bool systemInGalaxy = false;
    std::string systemName;
};

// "An insurance salesman" .. "A tipsy mechanic"; "A stranger" outside 0..4.
std::string PassengerKind(int32_t index);
// The offer's text, or none when there is no offer (another kind, or a destination the
// player does not know).
std::optional<std::string> FormatPatronOffer(const PatronOffer& offer);
// The bartender's text for an answer code; none for codes 14 and up.
std::optional<std::string> AnswerText(const BarAnswer& answer, const AnswerContext& context);

// "Unrolled", "Fortune", "Friend", "Barge", "Avenger", "Whale"; "unknown" otherwise.
std::string DieFaceName(int32_t value);
// The prompt line after a game's end: the colour tag and the outcome's words.
std::string OutcomeText(int32_t outcome, int32_t amount);

}  // namespace BarTexts

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the store's offers are worked out from: the token balance and the player's
// figures at the moment an offer is chosen.
struct StoreFigures {
    float tokens = 0.0f;
    int32_t tourneyPoints = 0;
    int32_t fuel = 0;
    int32_t emptyHolds = 0;
    int32_t credits = 0;
    int32_t freeModuleSlots = 0;
    int32_t badges = 0;
    int32_t activeAugments = 0;
    int32_t doubleDomeCredits = 0;
    int32_t shipColorCredits = 0;
    int32_t nameColorCredits = 0;
    int32_t personalColonies = 0;
    int32_t cleanableColonies = 0;
    int32_t announcedColonies = 0;
    // The colony registry does not yet hold every colony the server announced, so
    // the colony counts are not to be trusted.
    bool coloniesMissing = false;
    bool freeRecreate = false;
    bool ownsWeedLeaf = false;
    bool blitzkrieg = false;
    std::string specialItemNames[2];
};

// One spend offer as the quantity panel shows it.
struct StoreOffer {
    std::string title;
    int32_t maximum = 0;
    float unitPrice = 0.0f;
    int32_t minimum = 1;
    bool wholePrice = false;
    std::string description;
};

// A row of the spend list: its caption, its offer number, whether it needs the ship
// docked (drawn grey away from a port).
struct StoreRow {
    std::string caption;
    int32_t offer = 0;
    bool portOnly = false;
};

// The premium store's spend side as pure functions: the rows a galaxy lists, each
// offer's title, limits, price and words from the balance and the player's figures,
// and the bonus a promotion adds. Every quotient is taken in floating point and
// truncated, held to 0 .. INT32_MAX, so no balance or figure from the server can make
// a negative or overflowing maximum. An offer outside 0..22 has no configuration.
namespace StoreOffers {

constexpr int32_t kOfferCount = 23;
constexpr int32_t kPromoDollars = 50;
constexpr int32_t kRecreateCharacter = 4;
constexpr int32_t kCorpAllPlanets = 7;
constexpr int32_t kCleanPollution = 22;

std::vector<StoreRow> Rows(bool blitzkrieg);
bool Configure(int32_t offer, const StoreFigures& figures, StoreOffer& out);
// Nukes and the Intergalactics' Ship are sold only in ports and bases.
bool IsPortOnly(int32_t offer);
// A quarter of the amount, up to the promotion's cap of (50 - used) x 1000 tokens.
int32_t Bonus(int32_t amount, int32_t promoDollarsUsed);
int32_t PromoDollarsLeft(int32_t promoDollarsUsed);
// The words of the server's answer to a spend or purchase request (the completed
// purchase, code 4, is worded by the store itself).
std::string ResultText(int32_t code, float balance, float amount, bool tournament, const std::string& supportAddress);

}  // namespace StoreOffers

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A step of player-to-player trade as the server sends it.
struct TradeOffer {
    uint8_t kind = 0;
    uint32_t partnerId = 0;
    uint8_t value = 0;
    uint32_t amount = 0;
    std::string partnerName;
    bool flag = false;
    uint32_t second = 0;
};

// One of the player's planets that can be traded: its row label and its code
// (moon << 16 | planet).
struct TradeablePlanet {
    std::string label;
    uint32_t code = 0;
};

// Player-to-player trade and the premium store as their messages reach them: the
// session's Comm alert and trade screen, and the store and character re-creation
// screens. The screens install it while the session exists; a call for a screen
// that is not open has no effect, and with none installed the messages are logged
// as not handled.
class TradeScreens {
public:
    virtual void SetCommAlert() = 0;
    // Opens the trade screen with a partner.
    virtual void OpenTrade(const TradeOffer& offer) = 0;
    // Any other step, for the open trade screen.
    virtual void HandleTradeStep(const TradeOffer& offer) = 0;
    // Rebuilds the open trade screen's list: the fixed kinds, then these planets.
    virtual void ShowTradeablePlanets(const std::vector<TradeablePlanet>& planets) = 0;

    virtual void ShowPurchaseResult(uint8_t result, float amount, uint32_t value) = 0;
    virtual void ShowRecreateResult(uint8_t result, float amount) = 0;
    virtual void SetMinimumPurchase(uint8_t amount) = 0;
    virtual void ShowReferralResult(uint8_t result) = 0;

protected:
    ~TradeScreens() = default;
};

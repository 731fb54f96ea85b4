#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/StationScreen.h"
#include "protocol/roles/TradeScreens.h"

#include <functional>

class ScreenHost;

// The trade messages' and the station chat's way to the screens: a step of
// player-to-player trade and the list of tradeable planets go to the open trade screen,
// which the screen host knows; a station's message waits on the open merchant docks.
// While a trade screen is open it is the trade's only answer: a new partner's offer and
// the Comm alert wait until it closes (logged as not handled), and the store's answers
// go to the store. With none open every trade message goes to the session's docked
// screens (`session`), which raise the alert and open the trade screen; between
// sessions they are logged as not handled. A station message with no merchant docks
// open is answered false, and the chat shows it instead. Installed as `TradeScreens`
// and `StationScreen` for its life, which is the client's. Main thread only.
class TradeAnswers final : public TradeScreens, public StationScreen {
public:
    // `session` answers the session's docked screens; null between sessions.
    TradeAnswers(ScreenHost& host, std::function<TradeScreens*()> session);

    void SetCommAlert() override;
    void OpenTrade(const TradeOffer& offer) override;
    void HandleTradeStep(const TradeOffer& offer) override;
    void ShowTradeablePlanets(const std::vector<TradeablePlanet>& planets) override;
    void ShowPurchaseResult(uint8_t result, float amount, uint32_t value) override;
    void ShowRecreateResult(uint8_t result, float amount) override;
    void SetMinimumPurchase(uint8_t amount) override;
    void ShowReferralResult(uint8_t result) override;

    bool SetPendingMessage(const ChatMessage& message) override;

private:
    // Who answers a message that is not the open trade screen's: the open trade screen
    // (as its own answers), else the session's docked screens; null (logged as not
    // handled under `call`) between sessions.
    TradeScreens* Answerer(const char* call) const;

    ScreenHost& host_;
    std::function<TradeScreens*()> session_;
    Brisk::ScopedService<TradeScreens> installed_;
    Brisk::ScopedService<StationScreen> stationInstalled_;
};

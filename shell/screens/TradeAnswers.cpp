/*
 * Routes trade messages by whether a trade window is open. Trade steps and planet lists go to that
 * window first and otherwise to the session's own TradeScreens, while a new offer, an alert or a
 * recreate result is logged and dropped during a trade. Purchase, minimum purchase and referral
 * answers skip this choice and go straight to PremiumStoreAnswers.
 */
#include "shell/screens/TradeAnswers.h"

#include "screens/port/TradeWnd.h"
#include "screens/port/WharfholdInfo.h"
#include "screens/store/PremiumStoreAnswers.h"
#include "shell/screens/ScreenHost.h"

#include <utility>

TradeAnswers::TradeAnswers(ScreenHost& host, std::function<TradeScreens*()> session)
    : host_(host), session_(std::move(session)), installed_(*this), stationInstalled_(*this)
{
}

// Null means the call has already been logged under its name, so callers just skip it. The session
// is asked for at each call and not stored.
TradeScreens* TradeAnswers::Answerer(const char* call) const
{
    if (host_.OpenScreen<TradeWnd>(ScreenKind::Trade)) {
        // The open trade is the only one: a second partner and the alert wait for its end.
        Brisk::LogNotHandled("TradeWnd", call);
        return nullptr;
    }
    TradeScreens* session = session_ ? session_() : nullptr;
    if (!session)
        Brisk::LogNotHandled("TradeScreens", call);
    return session;
}

void TradeAnswers::SetCommAlert()
{
    if (TradeScreens* session = Answerer("SetCommAlert"))
        session->SetCommAlert();
}

void TradeAnswers::OpenTrade(const TradeOffer& offer)
{
    if (TradeScreens* session = Answerer("OpenTrade"))
        session->OpenTrade(offer);
}

void TradeAnswers::HandleTradeStep(const TradeOffer& offer)
{
    // The window must be tried before Answerer, which refuses while a trade is open; the other way
    // round, each step of a running trade would be dropped.
    if (TradeWnd* trade = host_.OpenScreen<TradeWnd>(ScreenKind::Trade))
        trade->HandleTradeStep(offer);
    else if (TradeScreens* session = Answerer("HandleTradeStep"))
        session->HandleTradeStep(offer);
}

void TradeAnswers::ShowTradeablePlanets(const std::vector<TradeablePlanet>& planets)
{
    if (TradeWnd* trade = host_.OpenScreen<TradeWnd>(ScreenKind::Trade))
        trade->ShowTradeablePlanets(planets);
    else if (TradeScreens* session = Answerer("ShowTradeablePlanets"))
        session->ShowTradeablePlanets(planets);
}

// The store's answers are the open store's, in a session or not.
void TradeAnswers::ShowPurchaseResult(uint8_t result, float amount, uint32_t value)
{
    PremiumStoreAnswers::PurchaseResult(result, amount, value);
}

void TradeAnswers::ShowRecreateResult(uint8_t result, float amount)
{
    if (TradeScreens* session = Answerer("ShowRecreateResult"))
        session->ShowRecreateResult(result, amount);
}

void TradeAnswers::SetMinimumPurchase(uint8_t amount)
{
    PremiumStoreAnswers::PromoDollarsUsed(amount);
}

void TradeAnswers::ShowReferralResult(uint8_t result)
{
    PremiumStoreAnswers::ReferralResult(result);
}

bool TradeAnswers::SetPendingMessage(const ChatMessage& message)
{
    WharfholdInfo* docks = host_.OpenScreen<WharfholdInfo>(ScreenKind::PortInfo);
    // False covers both cases: no port information screen is open, or the open one did not take
    // the message.
    return docks && docks->SetPendingMessage(message);
}

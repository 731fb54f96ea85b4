#pragma once

#include <cstdint>
#include <string>

// What the session asks of the docked screen that replaces its view (the trading
// port, the star dock, Earth or a colony) and of the trade screen: the client holds
// those screens, the session only knows that one is up. Installed by the client for
// the life of the game world; with none installed there is no docked screen to leave,
// no colony screen open, no trade screen to close and no Earth screen to tell.
class DockedScreenHost {
public:
    // Sends the leave request of the docked screen that is up; false when none is.
    virtual bool LeaveDockedScreen() = 0;
    // Whether the colony's surface screen is open (it holds the heads-up windows).
    virtual bool IsColonyScreenOpen() const = 0;
    // Closes the open trade screen (a duel starting ends the trade); false when none is.
    virtual bool CloseTradeScreen() = 0;
    // Offers a recruiting notice code to the open Earth screen; false when no Earth
    // screen is open or it does not take the code.
    virtual bool OfferRecruitResult(int code) = 0;
    // What the server's notices report of a robbery at the port, for the open merchant
    // docks to word with the robbery's outcome: the player's reputation and how much
    // the robbery lowered it, and the amount named when caught (the fine) or when the
    // cash was taken. False when the merchant docks are not open.
    virtual bool ReportRobberyReputation(int32_t figure, int32_t change) = 0;
    virtual bool ReportRobberyAmount(bool caught, const std::string& text) = 0;

protected:
    ~DockedScreenHost() = default;
};

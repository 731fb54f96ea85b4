#pragma once

// What the session asks of the docked screen that replaces its view (the trading
// port, the star dock or Earth): the client holds that screen, the session only knows
// that one is up. Installed by the client for the life of the game world; with none
// installed there is no docked screen to leave and no Earth screen to tell.
class DockedScreenHost {
public:
    // Sends the leave request of the docked screen that is up; false when none is.
    virtual bool LeaveDockedScreen() = 0;
    // Offers a recruiting notice code to the open Earth screen; false when no Earth
    // screen is open or it does not take the code.
    virtual bool OfferRecruitResult(int code) = 0;

protected:
    ~DockedScreenHost() = default;
};

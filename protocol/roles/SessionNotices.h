#pragma once

// What the notice handlers change in the in-space session: its travel state, its
// notice timer, its enter mode, and the Earth screen it may have open. The session
// installs it for its life; with none installed there is no session, and handlers
// that need one log the message as not handled and change nothing.
class SessionNotices {
public:
    // 0 is normal travel.
    virtual void SetTravelState(int state) = 0;
    virtual void StartNoticeTimer(double seconds) = 0;
    virtual bool IsEnterModeOn() const = 0;
    virtual void SetEnterMode(bool on) = 0;
    // Offers a recruiting result to the open Earth screen; false when no Earth screen
    // is open or it does not take it.
    virtual bool OfferRecruitResult(int code) = 0;
    // The session state under which a single arrival is announced with the second of
    // its two texts.
    virtual bool UsesSecondArrivalText() const = 0;

protected:
    ~SessionNotices() = default;
};

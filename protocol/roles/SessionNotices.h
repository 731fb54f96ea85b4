#pragma once

#include <cstdint>

// A stat or relation change as the server reports it: its kind, the character's new
// totals, the subject (an object id, or for some kinds a packed location) and two
// amounts whose meaning the kind gives.
struct StatChange {
    uint32_t kind = 0;
    float experience = 0.0f;
    float reputation = 0.0f;
    uint32_t subject = 0;
    float amount = 0.0f;
    float change = 0.0f;
};

// What the notice handlers change in the in-space session: its travel state, its
// notice timer, its enter mode, the Earth screen it may have open, and the chat
// lines of stat changes. The session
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
    // Words a stat or relation change for the chat bar, before the handler stores the
    // new totals in the character record.
    virtual void ReportStatChange(const StatChange& change) = 0;

protected:
    ~SessionNotices() = default;
};

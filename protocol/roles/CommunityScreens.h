#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the rankings, with the rank the list gives it (0 for an absent row).
struct RankingEntry {
    bool present = false;
    int rank = 0;
    uint32_t experience = 0;
    std::string name;
    // Bits 0 to 6 the portrait, bit 7 set when the reputation is not negative.
    uint8_t portrait = 0;
    uint8_t layers = 0;
    uint32_t characterId = 0;
    // Bit 0: online now.
    uint8_t flags = 0;
    uint32_t tier = 0;
    float rating = 0.0f;
    // 0 qualified, 1 at risk, 2 not qualified.
    uint32_t qualification = 0;
};

struct Rankings {
    std::vector<RankingEntry> entries;
    // The rank of the row with the player's own character id; -1 when none has it.
    int playerRank = -1;
    bool hasOwnRow = false;
    uint32_t ownRank = 0;
    RankingEntry ownRow;
    std::string prizeLabel;
    float prizePool = 0.0f;
    bool bigBang = false;
};

// One captain of the who-is-online list.
struct WhoEntry {
    uint32_t characterId = 0;
    uint32_t teamId = 0;
    float reputation = 0.0f;
    std::string name;
    uint32_t portrait = 0;
    uint32_t layers = 0;
    uint32_t rankingPosition = 0;
    uint32_t tier = 0;
    // The rating in a Blitzkrieg galaxy.
    float experience = 0.0f;
    std::string profile;
    bool nearby = false;
    uint32_t value = 0;
    bool flag = false;
};

struct SeasonClock {
    uint8_t flag = 0;
    uint32_t a = 0;
    std::string text;
    uint32_t b = 0;
    bool c = false;
    bool d = false;
};

struct Mail {
    std::string sender;
    uint32_t date = 0;
    std::string subject;
    std::string body;
};

struct BlitzRow {
    std::string name;
    uint32_t value1 = 0;
    uint32_t rating = 0;
    uint32_t captures = 0;
    uint32_t playerKills = 0;
    uint32_t defenceKills = 0;
    // In units of 12 seconds.
    uint32_t timePlayed = 0;
    uint32_t value7 = 0;
    uint32_t value8 = 0;
    float score = 0.0f;
    uint32_t credits = 0;
    uint8_t colorFlags = 0;
    uint32_t teamId = 0;
    std::string teamName;
};

struct BlitzSummary {
    uint32_t secondsLeft = 0;
    std::string title;
    std::vector<BlitzRow> rows;
};

// The community screens as their messages fill them: rankings with the season
// clock, the who-is-online list, mail and the Blitzkrieg summary. The client installs
// it for its life; a call for a screen that is not open has no effect (the server's
// summary opens its screen), and with none installed the messages are logged as not
// handled.
class CommunityScreens {
public:
    virtual void ShowRankings(const Rankings& rankings) = 0;
    virtual void ShowWhoList(const std::vector<WhoEntry>& entries) = 0;
    // What the server says of the player's spectating, for the who-is-online list's
    // buttons: state 0 spectates the object with this id, 1 spectates no more; other
    // states change nothing.
    virtual void ShowSpectatingState(uint32_t objectId, uint32_t state) = 0;
    virtual void UpdateSeasonClock(const SeasonClock& clock) = 0;
    // The open mail screen asks for its inbox again on its next frame.
    virtual void RequestInbox() = 0;
    virtual void ShowInbox(const std::vector<Mail>& mails) = 0;
    // 3 sent; 0 and 5 not sent; others change nothing.
    virtual void ShowMailSendResult(uint8_t result) = 0;
    // With `open` set the session opens the summary (shown for 60 seconds) if it is
    // not open; without it only an open summary takes the statistics.
    virtual void ShowBlitzSummary(bool open, const BlitzSummary& summary) = 0;

protected:
    ~CommunityScreens() = default;
};

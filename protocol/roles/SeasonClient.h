#pragma once

#include <string>

// What the season message asks of the client object: the status bar's mode
// indicator and the season's start, alert and flags. The client installs it for its
// life; with none installed the calls are logged as not handled.
class SeasonClient {
public:
    virtual void ShowModeIndicator(int indicator, const std::string& text) = 0;
    // Records the wall time, shows mode indicator 7 and sets the first season flag.
    virtual void MarkSeasonStart() = 0;
    // Sound 49 at level 160 unless the second season flag is set; then sets it.
    virtual void PlaySeasonAlert() = 0;
    virtual void ClearSeasonFlags() = 0;

protected:
    ~SeasonClient() = default;
};

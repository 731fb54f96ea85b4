#pragma once

#include <cstdint>
#include <string>

// What the rankings and the corporation screens ask of the client object: the
// galaxy's name (shown, and part of the rankings export's file name) and a line in the
// chat bar (an export's outcome, a corporation result with no corporation screen
// open), and the galaxy's game-end value from the session's account values (negative:
// the galaxy has no end, so the rankings show no clock). The client installs it for its
// life. With none installed the name is empty, the value 0 and the lines are logged as
// not handled.
class CommunityClient {
public:
    virtual std::string GalaxyName() const = 0;
    virtual void AddChatLine(const std::string& text) = 0;
    virtual int32_t GameEndValue() const = 0;

protected:
    ~CommunityClient() = default;
};

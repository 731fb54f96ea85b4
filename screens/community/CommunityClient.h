#pragma once

#include <string>

// What the rankings and the corporation screens ask of the client object: the
// galaxy's name (shown, and part of the rankings export's file name) and a line in the
// chat bar (an export's outcome, a corporation result with no corporation screen
// open). The client installs it for its life. With none installed the name is empty
// and the lines are logged as not handled.
class CommunityClient {
public:
    virtual std::string GalaxyName() const = 0;
    virtual void AddChatLine(const std::string& text) = 0;

protected:
    ~CommunityClient() = default;
};

#pragma once

#include <cstdint>

// What the character re-creation screen asks of the client object: the galaxy's kind,
// which words the attributes' help, and the machine identifier the create request
// carries. The client installs it for its life. With none installed the galaxy counts
// as an ordinary one and the request carries 0.
class RecreateCharClient {
public:
    // A team-battle galaxy, and one of those that plays soccer.
    virtual bool IsBlitzkriegGalaxy() const = 0;
    virtual bool IsSoccerGame() const = 0;
    virtual uint32_t GetMachineId() const = 0;

protected:
    ~RecreateCharClient() = default;
};

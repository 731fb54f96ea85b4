#pragma once

// The ship's course controller as the control sampling sees it: while it is engaged
// it flies the ship and the sampled state is not sent; a steering key hands the ship
// back to the player. While none is installed the player flies.
class ShipAutopilot {
public:
    virtual ~ShipAutopilot() = default;

    virtual bool IsEngaged() const = 0;
    virtual void Reset() = 0;
};

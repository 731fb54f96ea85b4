#pragma once

#include "engine/core/ServiceSlot.h"

// Who the player is, as the world model needs it to judge ownership, hostility and
// the galaxy's rules: the player's character and corporation, alliances, money, the
// galaxy's team-battle and timed-protection rules and the ship's team. The client
// object implements it and installs itself while it lives. Without a client object
// the callers answer as the game does without one: character, corporation and team
// 0, no alliances, no money, reputation 0, an ordinary galaxy.
class PlayerStanding {
public:
    virtual ~PlayerStanding() = default;

    virtual int CharacterId() const = 0;
    virtual int CorporationId() const = 0;
    // The player's character contracts with the corporation.
    virtual bool IsAlliedCorporation(int corporationId) const = 0;
    virtual float Reputation() const = 0;
    virtual double Credits() const = 0;
    virtual double BankBalance() const = 0;
    virtual bool IsBlitzkriegGalaxy() const = 0;
    virtual bool HasTimedProtection() const = 0;
    // The team number of the player's ship, 0 without a ship.
    virtual int ShipTeam() const = 0;
};

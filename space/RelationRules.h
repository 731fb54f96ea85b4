#pragma once

#include "engine/core/ServiceSlot.h"

// What the hostility and retrieval rules of space objects ask of the client object
// beyond the player's standing: the spectator flag, the galaxy's U.N. protection,
// whether the player is on a planet surface and the character's corporation-access
// flag. The client implements it and installs itself for its lifetime. While none is
// installed the rules answer as for a player in open space of an ordinary galaxy: not
// spectating, no U.N. protection, not on a surface, no corporation access.
class RelationRules {
public:
    virtual ~RelationRules() = default;

    // The player watches a team battle instead of flying in it.
    virtual bool IsObserver() const = 0;
    virtual bool HasUNProtection() const = 0;
    virtual bool IsOnPlanetSurface() const = 0;
    // The status update's flag that lets the player use the corporation's objects.
    virtual bool HasCorporationAccess() const = 0;
};

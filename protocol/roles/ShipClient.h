#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/records/PaintJob.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ClientShip;

// A ship's appearance as the server sends it: hull, shields, the captain's skill (a),
// the duel opponent's id or 0 (b), equipment, the module pairs (item code, level),
// three special-module values and the six-byte paint job.
struct ShipAppearance {
    uint32_t objectId = 0;
    uint8_t hullType = 0;
    float shields = 0.0f;
    uint32_t a = 0;
    uint32_t b = 0;
    std::vector<uint32_t> equipment;
    std::vector<std::pair<uint32_t, uint8_t>> modules;
    std::array<uint32_t, 3> special {};
    Common::Ship::PaintJob paint;
};

// The ship status screen's figures of one ship.
struct ShipStatusInfo {
    std::string text1;
    std::string text2;
    uint8_t hullType = 0;
    uint32_t value1 = 0;
    uint32_t value2 = 0;
    std::array<uint32_t, 3> items {};
    std::array<uint8_t, 3> grades {};
    std::array<uint32_t, 12> values {};
    std::vector<std::pair<uint32_t, uint8_t>> pairs;
    std::array<uint8_t, 3> paint {};
    uint32_t value3 = 0;
    uint32_t itemW = 0;
    uint8_t gradeW = 0;
};

// The player's ship record and the ship screens, as the ship handlers reach them
// through the client object. The client installs it for its life; with none
// installed the record is absent and the calls are logged as not handled.
class ShipClient {
public:
    // The player's ship record. None installed: null.
    virtual ClientShip* PlayerShip() = 0;
    // The record was read anew from the ship message: the session's view of the
    // player's ship shows it again.
    virtual void RefreshShipView() = 0;
    // Applies an appearance to the player's ship record and object, or to the other
    // ship's object, and gives an open ship status screen of the object its paint.
    virtual void ApplyShipAppearance(const ShipAppearance& appearance) = 0;

    // The id the open ship status screen shows, or -1 while it is closed.
    virtual int32_t ShipStatusShownId() const = 0;
    virtual void OpenShipStatus(int32_t characterId) = 0;
    // The screen takes the ship's figures (it keeps them only as its own rules say).
    virtual void ShowShipInfo(int32_t characterId, const ShipStatusInfo& info, bool open) = 0;

protected:
    ~ShipClient() = default;
};

// The player's ship record through the installed client; null without one.
inline ClientShip* InstalledPlayerShip()
{
    ShipClient* client = Brisk::ServiceSlot<ShipClient>::Get();
    return client ? client->PlayerShip() : nullptr;
}

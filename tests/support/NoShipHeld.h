#pragma once

#include "protocol/roles/ShipClient.h"

#include <cstdint>

namespace KvTest {

// The ship role of a client that holds no ship record yet (before the first ship
// message): a screen handed it finds no ship, as it would in the game then. Every
// other call changes nothing.
class NoShipHeld : public ShipClient {
public:
    ClientShip* PlayerShip() override { return nullptr; }
    void RefreshShipView() override {}
    void ApplyShipAppearance(const ShipAppearance&) override {}
    int32_t ShipStatusShownId() const override { return -1; }
    void OpenShipStatus(int32_t) override {}
    void ShowShipInfo(int32_t, const ShipStatusInfo&, bool) override {}
};

}  // namespace KvTest

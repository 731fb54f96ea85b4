#pragma once

#include "game/records/ClientShip.h"
#include "protocol/roles/ShipClient.h"

#include <cstdint>

namespace KvTest {

// The player's ship record and nothing else: what a test installs as the `ShipClient`
// when the code under test only reads the record (the session's energy and hardware,
// the HUD's bars, a port screen's hold). Every other call changes nothing; a test that
// needs the ship view, the appearance or the status screen uses a recording client.
class ShipRecordOnly : public ShipClient {
public:
    ClientShip* PlayerShip() override { return &record; }
    void RefreshShipView() override {}
    void ApplyShipAppearance(const ShipAppearance&) override {}
    int32_t ShipStatusShownId() const override { return -1; }
    void OpenShipStatus(int32_t) override {}
    void ShowShipInfo(int32_t, const ShipStatusInfo&, bool) override {}

    ClientShip record;
};

}  // namespace KvTest

#include "space/PlayerShipRecord.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "protocol/roles/ShipClient.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

namespace FilePlayerShipRecordTest {
namespace {

// The client's ship record and nothing else.
class RecordOnly : public ShipClient {
public:
    ClientShip* PlayerShip() override { return &record; }
    void RefreshShipView() override {}
    void ApplyShipAppearance(const ShipAppearance&) override {}
    int32_t ShipStatusShownId() const override { return -1; }
    void OpenShipStatus(int32_t) override {}
    void ShowShipInfo(int32_t, const ShipStatusInfo&, bool) override {}

    ClientShip record;
};

TEST(PlayerShipRecordTest, TheRecordIsReachedOnlyInTheGameWorld)
{
    RecordOnly client;
    Brisk::ScopedService<ShipClient> installedClient(client);
    EXPECT_EQ(PlayerShipRecord::GetPlayerShipRecord(), nullptr);
    EXPECT_FALSE(PlayerShipRecord::HasAfterburners(nullptr));

    ObjectRoles session{};
    Brisk::ScopedService<const ObjectRoles> installedSession(session);
    EXPECT_EQ(PlayerShipRecord::GetPlayerShipRecord(), &client.record);
    EXPECT_FALSE(PlayerShipRecord::HasAfterburners(nullptr));
    client.record.SetModules({{70, 1}, {80, 0}});
    EXPECT_TRUE(PlayerShipRecord::HasAfterburners(nullptr));
    client.record.SetModules({{70, 1}});
    EXPECT_FALSE(PlayerShipRecord::HasAfterburners(nullptr));
}

TEST(PlayerShipRecordTest, WithoutAClientThereIsNoRecord)
{
    ObjectRoles session{};
    Brisk::ScopedService<const ObjectRoles> installedSession(session);
    EXPECT_EQ(PlayerShipRecord::GetPlayerShipRecord(), nullptr);
    EXPECT_FALSE(PlayerShipRecord::HasAfterburners(nullptr));
}

}  // namespace

}  // namespace FilePlayerShipRecordTest

/*
 * Checks that the player's ship record is found only while both a ship client and the object roles
 * are installed, and that the afterburner question answers no, even for a null argument, when
 * there is no record.
 */
#include "space/PlayerShipRecord.h"

#include "engine/core/ServiceSlot.h"
#include "game/records/ClientShip.h"
#include "protocol/roles/ShipClient.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/ShipRecordOnly.h"

#include <gtest/gtest.h>

namespace FilePlayerShipRecordTest {
namespace {

TEST(PlayerShipRecordTest, TheRecordIsReachedOnlyInTheGameWorld)
{
    KvTest::ShipRecordOnly client;
    Brisk::ScopedService<ShipClient> installedClient(client);
    EXPECT_EQ(PlayerShipRecord::GetPlayerShipRecord(), nullptr);
    EXPECT_FALSE(PlayerShipRecord::HasAfterburners(nullptr));

    ObjectRoles session{};
    Brisk::ScopedService<const ObjectRoles> installedSession(session);
    EXPECT_EQ(PlayerShipRecord::GetPlayerShipRecord(), &client.record);
    EXPECT_FALSE(PlayerShipRecord::HasAfterburners(nullptr));
    // Only the entry {80, 0} differs between this list and the next, so it is what turns the
    // answer to yes; {70, 1} by itself does not.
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

// The open galaxy map as the session tells it of each system the player enters: the
// selection follows the player out of the system it showed and stays on a system the
// player picked elsewhere; the chart is drawn again either way.
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/map/GalaxyMap.h"
#include "net/PacketReader.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "tests/game/WorldWriters.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace FileEnteredSystemMapTest {
namespace {

class EnteredSystemMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(galaxy.CreateStarSystems(4));
        for (int id = 1; id < 4; ++id) {
            BuildPacket packet(12, PacketForm::Plain);
            WorldTest::WriteSystemRecord(packet, {.x = 100.0f * float(id), .id = id});
            const auto bytes = WorldTest::BodyBytes(packet);
            PacketReader reader(bytes.data(), bytes.size());
            ASSERT_TRUE(galaxy.GetStarSystem(id)->ReadFromPacket(reader));
        }
        view->Step().SetGameConnected(true);
    }
    void Enter(int id)
    {
        view->PlaceSession().ClearObjects(true);
        view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(id));
    }

    ClientGalaxy galaxy;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

}  // namespace

TEST_F(EnteredSystemMapTest, TheSelectionFollowsThePlayerOutOfTheSystemItShowed)
{
    Enter(1);
    GalaxyMap map(false);
    map.SetSelectedSystem(1);
    map.ClearDirty();
    ASSERT_FALSE(map.IsDirty());

    Enter(2);
    EXPECT_EQ(map.SelectedSystem(), 2);
    EXPECT_TRUE(map.IsDirty());

    // A system picked elsewhere stays picked; the chart still shows the move.
    map.SetSelectedSystem(3);
    map.ClearDirty();
    Enter(1);
    EXPECT_EQ(map.SelectedSystem(), 3);
    EXPECT_TRUE(map.IsDirty());

    // The radar's chart is no full map: it keeps its own selection.
    GalaxyMap radarChart(true);
    radarChart.SetSelectedSystem(1);
    Enter(2);
    EXPECT_EQ(radarChart.SelectedSystem(), 1);
}

}  // namespace FileEnteredSystemMapTest

// The session's share of the turrets: they fire on this side once the client says the
// server no longer does.
#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace FileArenaViewClockTest {
namespace {

class ArenaViewClockTest : public ::testing::Test {
protected:
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

}  // namespace

TEST_F(ArenaViewClockTest, TheTurretsFireHereOnlyOnceTheServerStopsFiringThem)
{
    EXPECT_TRUE(view->World().ServerFiresTurrets());
    client.serverFiresTurrets = false;
    EXPECT_FALSE(view->World().ServerFiresTurrets());
    Brisk::ServiceSlot<ArenaClient>::Install(nullptr);
    EXPECT_TRUE(view->World().ServerFiresTurrets()) << "without a client the program's start applies";
}

}  // namespace FileArenaViewClockTest

#pragma once

#include "engine/core/ServiceSlot.h"
#include "space/SessionTimers.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <memory>

namespace SpaceTest {

// A session with its game connection up, its own timers and a recording client,
// shown nothing yet; a test may end it early by resetting `view`.
class ConnectedSessionFixture : public ::testing::Test {
protected:
    void SetUp() override { view->Step().SetGameConnected(true); }

    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

}  // namespace SpaceTest

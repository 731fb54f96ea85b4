// The ships' share of the server clock: the player's ship's corrections move the
// client's clock offset once 64 have come.
#include "space/session/PlayerShipLink.h"

#include "space/arena/ArenaView.h"

#include "engine/core/ServiceSlot.h"
#include "tests/space/SpaceFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace FilePlayerShipLinkClockTest {
namespace {

class PlayerShipLinkClockTest : public ::testing::Test {
protected:
    void Feed(const std::vector<float>& samples)
    {
        for (float sample : samples)
            view->ShipLink().AddCorrectionSample(sample);
    }

    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

}  // namespace

// Each full ring of 64 samples moves the offset by twice their mean, rounded; a ring
// whose correction rounds to nothing moves it one millisecond towards 0.
TEST_F(PlayerShipLinkClockTest, EveryFullRingOfSamplesCorrectsTheClockOffset)
{
    struct Case {
        const char* what;
        int64_t offset;
        float sample;
        int64_t expected;
    };
    const Case cases[] = {
        {"ahead by a mean of 10", 100, 10.0f, 120},
        {"behind by a mean of 7.5", 100, -7.5f, 85},
        {"a mean of 0.2 rounds to nothing: a step down", 100, 0.2f, 99},
        {"a step up from below 0", -5, 0.0f, -4},
        {"0 stays", 0, 0.1f, 0},
    };
    for (const Case& c : cases) {
        client.clockOffset = c.offset;
        Feed(std::vector<float>(PlayerShipLink::kCorrectionSamples - 1, c.sample));
        EXPECT_EQ(client.clockOffset, c.offset) << c.what << ": the ring is not full yet";
        Feed({c.sample});
        EXPECT_EQ(client.clockOffset, c.expected) << c.what;
    }

    // The mean is of the ring's own samples, in any order.
    client.clockOffset = 0;
    std::vector<float> mixed(PlayerShipLink::kCorrectionSamples / 2, 30.0f);
    mixed.resize(PlayerShipLink::kCorrectionSamples, -10.0f);
    Feed(mixed);
    EXPECT_EQ(client.clockOffset, 20);
}

// A sample no ship could have measured is dropped: it neither counts towards the ring
// nor poisons its mean.
TEST_F(PlayerShipLinkClockTest, ASampleOutOfReasonIsDropped)
{
    client.clockOffset = 50;
    Feed(std::vector<float>(PlayerShipLink::kCorrectionSamples - 1, 4.0f));
    Feed({std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(), 1e30f,
          -PlayerShipLink::kLargestCorrectionSample * 2.0f});
    EXPECT_EQ(client.clockOffset, 50);
    Feed({4.0f});
    EXPECT_EQ(client.clockOffset, 58);
}

}  // namespace FilePlayerShipLinkClockTest

// The client's server clock: the offset from the fastest ping and the age of stamps.
#include "shell/session/WorldHost.h"
#include "shell/session/GalaxyConnection.h"
#include "engine/core/Clock.h"
#include "tests/shell/fixtures/ClientFixture.h"

#include <limits>

namespace {

using GalaxyConnectionClockTest = ShellTest::ClientFixture;

// Far enough above zero that the 60000 ms taken off below cannot wrap the unsigned stamp.
constexpr uint32_t kServerNow = 5000000;

TEST_F(GalaxyConnectionClockTest, StampAgesAreMeasuredOnTheServersClockAndClamped)
{
    // A round trip of 0 ms adds no half trip, so the server's clock reads kServerNow at this
    // moment. The 0.05 s tolerance below covers the time that passes until the lag is read.
    client_->Connection().AddPingSample(0.0, kServerNow);
    struct Case {
        uint32_t stamp;
        double lag;
    };
    // Ages are held between 0 and 2.5 s: 3000 ms gives 2.5, and a stamp 5000 ms ahead gives 0.
    // Stamp 0 gives 0 as well, although an age of 5000 s would otherwise be held at 2.5.
    for (const Case& c : { Case { 0, 0.0 }, Case { kServerNow - 3000, 2.5 }, Case { kServerNow - 1000, 1.0 },
             Case { kServerNow + 5000, 0.0 }, Case { kServerNow - 60000, 2.5 } }) {
        EXPECT_NEAR(client_->Connection().GetServerTimeLag(c.stamp), c.lag, 0.05) << c.stamp;
        EXPECT_NEAR(client_->World().ServerTimeLag(c.stamp), c.lag, 0.05) << "the same through the space role";
    }
}

TEST_F(GalaxyConnectionClockTest, TheFastestRoundTripSetsTheOffset)
{
    EXPECT_EQ(client_->Connection().MinRoundTripMs(), 1000);
    const int64_t before = Brisk::GetTickMs();
    client_->Connection().AddPingSample(0.3, kServerNow);
    const int64_t after = Brisk::GetTickMs();
    // 300 ms becomes the minimum; the first call of four lets it creep up by 1 ms.
    EXPECT_EQ(client_->Connection().MinRoundTripMs(), 301);
    // The offset is the server's stamp plus half of the 300 ms trip, less the local time of the
    // call. That time lies between the two readings, so the later one gives the lower bound.
    EXPECT_GE(client_->Connection().GetServerClockOffset(), int64_t(kServerNow) + 150 - after);
    EXPECT_LE(client_->Connection().GetServerClockOffset(), int64_t(kServerNow) + 150 - before);

    const int64_t offset = client_->Connection().GetServerClockOffset();
    // A stamp 90 s ahead makes it plain if a sample that should be ignored moves the offset.
    client_->Connection().AddPingSample(0.5, kServerNow + 90000);
    EXPECT_EQ(client_->Connection().GetServerClockOffset(), offset) << "a slower round trip tells less";
    client_->Connection().AddPingSample(std::numeric_limits<double>::quiet_NaN(), kServerNow + 90000);
    client_->Connection().AddPingSample(-1.0, kServerNow + 90000);
    // 4e9 s is 4e12 ms, more than a 32-bit integer holds.
    client_->Connection().AddPingSample(4e9, kServerNow + 90000);
    EXPECT_EQ(client_->Connection().GetServerClockOffset(), offset) << "nonsense round trips change nothing";
    EXPECT_EQ(client_->Connection().MinRoundTripMs(), 301);
    client_->Connection().AddPingSample(0.301, kServerNow + 90000);
    EXPECT_EQ(client_->Connection().MinRoundTripMs(), 301);
    EXPECT_NE(client_->Connection().GetServerClockOffset(), offset) << "as fast as the minimum: renewed";
    client_->Connection().AddPingSample(0.9, kServerNow);
    EXPECT_EQ(client_->Connection().MinRoundTripMs(), 302) << "the fifth counted sample creeps up again";
}

TEST_F(GalaxyConnectionClockTest, AnAccountIsNewForTwentyOneDays)
{
    ASSERT_NE(client_->Front().GetAccountInfo(), nullptr);
    struct Case {
        int64_t age;
        bool isNew;
    };
    // The ages stand 60 s to either side of the limit, so a second passing between clock readings
    // cannot change the answer.
    for (const Case& c :
        { Case { 0, true }, Case { GalaxyConnection::kNewAccountAge - 60, true }, Case { GalaxyConnection::kNewAccountAge + 60, false } }) {
        client_->Front().GetAccountInfo()->creationTime = int32_t(Brisk::GetUnixTime() - c.age);
        client_->World().EnterWorld();
        EXPECT_EQ(client_->Connection().IsNewAccount(), c.isNew) << c.age;
    }
}

} // namespace

// A held key and quick taps through the program's loop while its frames are slow, in
// the sample galaxy on loopback: the loop takes every waiting message before its tick,
// so a key's release acts in the next tick however many repeated key-downs the system
// queued before it, and the control reports reach the galaxy's datagram port spaced as
// the session decides, never faster than its send budget allows.
//
// A slow frame is the loop being away: the test waits between passes while the window
// system queues what comes meanwhile, and the next pass's frame catches up the whole
// time, as it does after a frame that took that long to draw. What the galaxy receives
// is read with the time the system received each datagram, and each report is put in
// the pass that sent it, so the checks hold on a machine however loaded.
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/DisplayDevice.h"
#include "game/galaxy/ClientGalaxy.h"
#include "space/arena/ArenaView.h"
#include "tests/engine/SampleInstall.h"
#include "tests/shell/fixtures/LoopedClient.h"
#include "tests/shell/fixtures/NewcomerEntry.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "tools/servers/GameServer.h"
#include "ui/ScreenHistory.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include "space/session/PlayerFlight.h"

namespace FileHeldKeyUnderSlowFramesTest {
namespace {

// The clock the system stamps a received datagram with.
double WallSeconds()
{
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// A datagram socket on loopback that keeps, for each datagram, the time the system
// received it (not the time this thread got round to reading it).
class StampedDatagrams {
public:
    struct Datagram {
        std::vector<uint8_t> bytes;
        double receivedAt = 0.0;
    };

    ~StampedDatagrams()
    {
        if (handle_ >= 0)
            ::close(handle_);
    }

    bool Bind(uint16_t port)
    {
        handle_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        const int on = 1;
        if (handle_ < 0 || ::setsockopt(handle_, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) != 0)
            return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return true;
        ::close(handle_);
        handle_ = -1;
        return false;
    }

    // Every datagram waiting, oldest first.
    std::vector<Datagram> Take()
    {
        std::vector<Datagram> taken;
        for (;;) {
            uint8_t buffer[2048];
            iovec part{buffer, sizeof buffer};
            alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
            msghdr message{};
            message.msg_iov = &part;
            message.msg_iovlen = 1;
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            const ssize_t size = ::recvmsg(handle_, &message, 0);
            if (size < 0)
                return taken;
            Datagram datagram{std::vector<uint8_t>(buffer, buffer + size), WallSeconds()};
            for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
                if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_TIMESTAMPNS) {
                    timespec stamp{};
                    std::memcpy(&stamp, CMSG_DATA(header), sizeof stamp);
                    datagram.receivedAt = double(stamp.tv_sec) + double(stamp.tv_nsec) * 1e-9;
                }
            }
            taken.push_back(std::move(datagram));
        }
    }

private:
    int handle_ = -1;
};

// A control report as the galaxy received it: when, its control byte, and the pass of
// the loop that sent it.
struct Report {
    double receivedAt = 0.0;
    uint8_t controlBits = 0;
    size_t pass = 0;
};

// The movement datagram: kind 2 in the low bits of its first byte, 28 bytes, the
// control byte at 22.
constexpr uint8_t kMovementKind = 2;
constexpr size_t kMovementSize = 28;
constexpr size_t kControlByte = 22;
// The send budget: 24 at once (and one more, which overdraws it), then 12 a second.
constexpr double kBudgetSeconds = 2.0;
constexpr double kSendsPerSecond = 12.0;
constexpr double kHeartbeat = 0.25;
// The window system repeats a held key 30 times a second.
constexpr double kRepeatInterval = 1.0 / 30.0;

class HeldKeyUnderSlowFramesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GlobalScreenHistory().Clear();
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
        KvTest::WriteFile("client.cfg", "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\n");
        // The galaxy's datagram port is its game port + 1: a pair that is free.
        for (int attempt = 0; attempt < 20 && !server_; ++attempt) {
            auto candidate = std::make_unique<ShellTest::ServerThread<TestServers::GameServer>>();
            if (candidate->IsListening() && galaxyDatagrams_.Bind(uint16_t(candidate->Port() + 1)))
                server_ = std::move(candidate);
        }
        ASSERT_TRUE(server_) << "no free pair of ports";
        // The sample galaxy without its switch of the movement to the game connection:
        // the reports come as datagrams.
        server_->SetScript(KvTest::ReadSampleScript("galaxy.script", {{"on 12: send 83\n", ""}}));

        Brisk::GetDisplayDevice().SetFullscreen(false);
        looped_ = std::make_unique<ShellTest::LoopedClient>("held key under slow frames", 1024, 768, &keyMap_);
        ASSERT_EQ(looped_->Failure(), "");
        client_ = &looped_->Client();
        loop_ = &looped_->Loop();
        feed_ = &looped_->Feed();
        ASSERT_TRUE(feed_->WindowEvent(SDL_WINDOWEVENT_ENTER));
        ASSERT_TRUE(feed_->Motion(512, 600));

        const auto runUntil = [this](const std::function<bool()>& condition) {
            return KvTest::StepUntil(std::chrono::seconds(20), std::chrono::milliseconds(1), [this] { loop_->PumpMessage(); }, condition);
        };
        ASSERT_TRUE(ShellTest::EnterSampleGalaxyAsNewcomer(*client_, server_->Port(), runUntil));
        // The datagram connection is up once the heartbeat's first report arrives.
        ASSERT_TRUE(runUntil([this] {
            for (const StampedDatagrams::Datagram& datagram : galaxyDatagrams_.Take())
                if (IsMovement(datagram))
                    return true;
            return false;
        })) << "no control report reached the galaxy's datagram port";
    }

    void TearDown() override
    {
        looped_.reset();
        DestroyClientGalaxy();
        ClearScreenHistory();
    }

    static bool IsMovement(const StampedDatagrams::Datagram& datagram)
    {
        return datagram.bytes.size() == kMovementSize && (datagram.bytes[0] & 3) == kMovementKind;
    }

    // One pass of the loop, with the time it began.
    void Pass()
    {
        passStarts_.push_back(WallSeconds());
        loop_->PumpMessage();
        passEnds_.push_back(WallSeconds());
    }

    // The loop is away for `seconds`, as during a frame that takes that long; a held
    // key's repeated key-downs queue up meanwhile.
    void SlowFrame(double seconds, SDL_Scancode held = SDL_SCANCODE_UNKNOWN, SDL_Keycode heldKey = 0)
    {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        if (held == SDL_SCANCODE_UNKNOWN)
            return;
        for (double queued = kRepeatInterval; queued < seconds; queued += kRepeatInterval)
            ASSERT_TRUE(feed_->Key(true, held, heldKey, true));
    }

    // The reports received since the passes began, each in the last pass that had
    // begun when the system received it.
    std::vector<Report> Received()
    {
        std::vector<Report> reports;
        for (const StampedDatagrams::Datagram& datagram : galaxyDatagrams_.Take()) {
            if (!IsMovement(datagram) || passStarts_.empty() || datagram.receivedAt < passStarts_.front())
                continue;
            size_t pass = 0;
            while (pass + 1 < passStarts_.size() && passStarts_[pass + 1] <= datagram.receivedAt)
                ++pass;
            reports.push_back({datagram.receivedAt, datagram.bytes[kControlByte], pass});
        }
        return reports;
    }

    // The budget: in the passes from the first report's to the last one's, no more
    // reports than its burst and its refill over the time those passes took.
    void ExpectWithinTheBudget(const std::vector<Report>& reports)
    {
        for (size_t first = 0; first < reports.size(); ++first) {
            for (size_t last = first; last < reports.size(); ++last) {
                const double span = passEnds_[reports[last].pass] - passStarts_[reports[first].pass];
                const double allowed = kSendsPerSecond * (kBudgetSeconds + span) + 1.0;
                ASSERT_LE(double(last - first + 1), allowed)
                    << "reports " << first << " to " << last << " within " << span << " s";
            }
        }
    }

    // A report with the control byte of the one before it is the heartbeat's: two never
    // leave in the same pass, nor from passes less than its interval apart.
    void ExpectHeartbeatsSpaced(const std::vector<Report>& reports)
    {
        const Report* lastBeat = nullptr;
        for (size_t i = 1; i < reports.size(); ++i) {
            if (reports[i].controlBits != reports[i - 1].controlBits)
                continue;
            if (lastBeat) {
                EXPECT_NE(reports[i].pass, lastBeat->pass) << "two heartbeats in one pass, report " << i;
                EXPECT_GE(passEnds_[reports[i].pass] - passStarts_[lastBeat->pass], kHeartbeat)
                    << "heartbeats closer than their interval, report " << i;
            }
            lastBeat = &reports[i];
        }
    }

    bool Turning(uint8_t flag) { return client_->World().Arena()->Flight().GetControls().Has(flag); }

    KvTest::TempDir folder_{true};
    KeyMap keyMap_;
    Brisk::ScopedService<KeyMap> keyMapInstalled_{keyMap_};
    StampedDatagrams galaxyDatagrams_;
    std::unique_ptr<ShellTest::ServerThread<TestServers::GameServer>> server_;
    std::unique_ptr<ShellTest::LoopedClient> looped_;
    KVClient* client_ = nullptr;
    MainLoop* loop_ = nullptr;
    const KvTest::SdlEventFeed* feed_ = nullptr;
    std::vector<double> passStarts_;
    std::vector<double> passEnds_;
};

TEST_F(HeldKeyUnderSlowFramesTest, AReleaseBehindTheRepeatedKeyDownsActsInTheNextTick)
{
    ASSERT_TRUE(feed_->Key(true, SDL_SCANCODE_LEFT, SDLK_LEFT));
    Pass();
    ASSERT_TRUE(Turning(ShipControls::kTurnLeft));
    for (const double frame : {0.3, 0.6, 0.3, 0.6}) {
        SlowFrame(frame, SDL_SCANCODE_LEFT, SDLK_LEFT);
        Pass();
        ASSERT_TRUE(Turning(ShipControls::kTurnLeft)) << "the key is held";
    }
    SlowFrame(0.6, SDL_SCANCODE_LEFT, SDLK_LEFT);
    ASSERT_TRUE(feed_->Key(false, SDL_SCANCODE_LEFT, SDLK_LEFT));
    Pass();
    const size_t releasePass = passStarts_.size() - 1;
    EXPECT_FALSE(Turning(ShipControls::kTurnLeft)) << "the release waited behind the repeated key-downs";
    for (int frame = 0; frame < 4; ++frame) {
        SlowFrame(0.3);
        Pass();
    }

    const std::vector<Report> reports = Received();
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().pass, 0u) << "the press is reported in its own pass";
    bool releaseReported = false;
    for (size_t i = 0; i < reports.size(); ++i) {
        const bool turnsLeft = (reports[i].controlBits & ShipControls::kTurnLeft) != 0;
        if (reports[i].pass < releasePass)
            EXPECT_TRUE(turnsLeft) << "report " << i << " in pass " << reports[i].pass << ", while the key is held";
        else if (reports[i].pass > releasePass)
            EXPECT_FALSE(turnsLeft) << "report " << i << " in pass " << reports[i].pass << ", after the release";
        else
            releaseReported = releaseReported || !turnsLeft;
    }
    EXPECT_TRUE(releaseReported) << "the galaxy hears of the release in the pass that took it";
    ExpectHeartbeatsSpaced(reports);
    ExpectWithinTheBudget(reports);
}

TEST_F(HeldKeyUnderSlowFramesTest, QuickTapsBetweenSlowFramesStayWithinTheSendBudget)
{
    // A key pressed and let go while a frame runs still turns the ship for a tick, and
    // the galaxy hears both.
    SlowFrame(0.3);
    ASSERT_TRUE(feed_->Tap(SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    Pass();
    EXPECT_TRUE(Turning(ShipControls::kTurnRight)) << "the tap was lost";
    Pass();
    EXPECT_FALSE(Turning(ShipControls::kTurnRight));

    // Then a frenzy: a change in every quick pass, with slow frames between, as the
    // sends the budget held back pile up.
    for (int frame = 0; frame < 4; ++frame) {
        SlowFrame(0.6);
        for (int pass = 0; pass < 60; ++pass) {
            ASSERT_TRUE(feed_->Key(pass % 2 == 0, SDL_SCANCODE_RIGHT, SDLK_RIGHT));
            Pass();
        }
    }

    const std::vector<Report> reports = Received();
    const auto firstOfPass = [&reports](size_t pass) {
        for (const Report& report : reports)
            if (report.pass == pass)
                return &report;
        return static_cast<const Report*>(nullptr);
    };
    const Report* press = firstOfPass(0);
    const Report* release = firstOfPass(1);
    ASSERT_TRUE(press && release) << "each pass of the tap sent its change";
    EXPECT_NE(press->controlBits & ShipControls::kTurnRight, 0) << "the tap's press";
    EXPECT_EQ(release->controlBits & ShipControls::kTurnRight, 0) << "the tap's release";
    ExpectHeartbeatsSpaced(reports);
    ExpectWithinTheBudget(reports);
}

}  // namespace
}  // namespace FileHeldKeyUnderSlowFramesTest

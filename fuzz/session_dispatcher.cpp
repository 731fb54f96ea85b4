// Drives the dispatcher, with every protocol handler attached and the real in-space
// session behind the space and notice handlers, by a run of whole messages: each a u16
// type, a u16 body length and the body. One session lives through the whole run, so a
// record that makes an object is followed by the movement, labels, jumps and
// removals that find it. The requests the session sends go to a recording channel.
#include "engine/core/ServiceSlot.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "space/ArenaClient.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionAdapter.h"
#include "tests/protocol/RecordingRequests.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The client as the session asks it: a plain player, nothing spectated.
class QuietClient : public ArenaClient {
public:
    bool IsFrameRateLow() const override { return false; }
    bool IsEditorOrObserver() const override { return false; }
    void ForgetSpectated(int32_t) override {}
    void ClearSpectated() override {}
    int32_t SpectatedObjectId() const override { return 0; }
    bool IsAppForeground() const override { return true; }
    double SecondsSinceGalaxyLogin() const override { return 1000.0; }
    void SendTimeSync() override {}
    bool ServerFiresTurrets() const override { return true; }
    int64_t ServerClockOffset() const override { return offset; }
    void SetServerClockOffset(int64_t value) override { offset = value; }
    bool IsNewPlayer() const override { return true; }
    float AveragedFrameRate() const override { return 60.0f; }
    bool IsFrameRateHigh() const override { return true; }
    bool IsStaffAccount() const override { return false; }
    void SetStateTimer(int32_t value) override { stateValue = value; }
    bool IsStateTimerActive() const override { return stateValue != 0; }
    int64_t MsSinceGameMessage() const override { return 0; }
    int64_t MsSinceDatagram() const override { return ArenaClient::kNeverReceived; }
    int64_t offset = 0;
    int32_t stateValue = 0;
};

constexpr int32_t kPlayerShipId = 1000;
constexpr size_t kMostMessages = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const MessageDispatcher dispatcher = [] {
        MessageDispatcher attached;
        ProtocolHandlers::AttachAll(attached);
        return attached;
    }();
    QuietClient client;
    Brisk::ScopedService<ArenaClient> clientInstalled(client);
    ProtocolTest::RecordingChannel channel;
    SessionTimers timers;
    auto session = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
    session->Step().SetGameConnected(true);
    session->World().SetPlayerShipId(kPlayerShipId);
    session->Messages().PlacePlayerShip(Brisk::Vector2(0.0f, 0.0f));

    size_t at = 0;
    for (size_t message = 0; message < kMostMessages && size - at >= 4; ++message) {
        const uint16_t type = static_cast<uint16_t>(data[at] | data[at + 1] << 8);
        size_t length = static_cast<size_t>(data[at + 2] | data[at + 3] << 8);
        at += 4;
        if (length > size - at)
            length = size - at;
        // An exactly sized copy, so that any read past the end is seen by the sanitizer.
        std::vector<uint8_t> body(data + at, data + at + length);
        at += length;
        PacketReader reader(body.data(), body.size());
        dispatcher.Dispatch(type, reader);
        // The session's own step between messages, as the frames run it.
        session->Step().FixedStep(0.016);
    }
    session.reset();
    return 0;
}

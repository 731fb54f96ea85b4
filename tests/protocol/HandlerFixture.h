#pragma once

#include "net/BuildPacket.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "tests/game/PacketFixture.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ProtocolTest {

// One message as a server sends it, and what the handlers tell the recording roles
// of it; `check` looks at what else the message changed.
struct MessageSample {
    const char* name;
    uint16_t type;
    std::function<void(BuildPacket&)> fill;
    std::vector<std::string> expected;
    std::function<void()> check = [] {};
};

// Every message handler on one dispatcher, telling the recording roles a derived
// fixture installs, which write into log_. A message type the dispatcher does not
// take fails the test.
class HandlerFixture : public ::testing::Test {
protected:
    HandlerFixture() { ProtocolHandlers::AttachAll(dispatcher_); }

    // What one whole message told the roles.
    std::vector<std::string> Dispatch(uint16_t type, const std::vector<uint8_t>& body)
    {
        log_.clear();
        PacketReader reader(body.data(), body.size());
        EXPECT_TRUE(dispatcher_.Dispatch(type, reader));
        return log_;
    }

    // Each sample, whole, tells what it expects and passes its check; `prepare` sets
    // the roles up before each.
    void ExpectEachSampleHasItsEffect(const std::vector<MessageSample>& samples, const std::function<void()>& prepare = [] {})
    {
        for (const MessageSample& sample : samples) {
            SCOPED_TRACE(sample.name);
            prepare();
            EXPECT_EQ(Dispatch(sample.type, GameTest::Body(sample.fill)), sample.expected);
            sample.check();
        }
    }

    // Each sample cut at every length (each in a buffer of exactly its size, so the
    // sanitizers see any read past the end), read into an empty log after `prepare`;
    // `look` checks what the cut told.
    void DispatchEveryCut(const std::vector<MessageSample>& samples, const std::function<void()>& prepare = [] {},
                          const std::function<void()>& look = [] {})
    {
        for (const MessageSample& sample : samples) {
            SCOPED_TRACE(sample.name);
            GameTest::ForEachPrefix(GameTest::Body(sample.fill), [&](PacketReader& reader) {
                log_.clear();
                prepare();
                dispatcher_.Dispatch(sample.type, reader);
                look();
            });
        }
    }

    MessageDispatcher dispatcher_;
    std::vector<std::string> log_;
};

// With nothing installed the handlers still take every sample (and log what they
// would have told as not handled).
inline void ExpectSamplesReadWithNothingInstalled(const std::vector<MessageSample>& samples)
{
    MessageDispatcher dispatcher;
    ProtocolHandlers::AttachAll(dispatcher);
    for (const MessageSample& sample : samples) {
        SCOPED_TRACE(sample.name);
        const std::vector<uint8_t> body = GameTest::Body(sample.fill);
        PacketReader reader(body.data(), body.size());
        EXPECT_TRUE(dispatcher.Dispatch(sample.type, reader));
    }
}

}  // namespace ProtocolTest

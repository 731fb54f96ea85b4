// Server messages through the dispatcher into the world model: the burst of messages
// that follows a log-in to a galaxy of 500 star systems, and every cut of those
// messages, which must each be dropped well within a frame. Every role the handlers
// tell is installed as a recording stand-in, so no call ends in a log file.
#include "game/ClientColonyManager.h"
#include "game/ClientGalaxy.h"
#include "game/GalaxySettings.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/WorldWriters.h"
#include "tests/protocol/GalaxyRoles.h"
#include "tests/protocol/SessionRoles.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSystems = 500;
constexpr int kSystemsPerMessage = 50;
constexpr int kHoldings = 40;

struct Message {
    uint16_t type;
    std::vector<uint8_t> body;
};

std::vector<uint8_t> Body(const std::function<void(BuildPacket&)>& fill)
{
    return GameTest::Body(fill);
}

void AddLoginReply(BuildPacket& p)
{
    p.AddU8(0);
    p.AddString("Andromeda");
    for (uint32_t value : {1300u, 42u, 5000u, 9u})
        p.AddU32(value);
    p.AddU8(0);
    p.AddU16(0x1111);
    p.AddU8(0);
    p.AddU8(0);
    p.AddU8(0);
    p.AddU16(0x2222);
    p.AddU8(0);
    p.AddBool(true);
}

void AddHoldingsRow(BuildPacket& p, int i)
{
    p.AddU8(1);
    p.AddU32(static_cast<uint32_t>(0x10000 + i));
    p.AddU8(2);
    p.AddString("Colony " + std::to_string(i));
    p.AddFloat(1000.0f);
    p.AddFloat(5.0f);
    p.AddU32(1700000000);
    p.AddBool(false);
    p.AddU32(0);
    p.AddString("Founder");
    p.AddU32(500);
    p.AddFloat(1.0f);
    p.AddFloat(80.0f);
    p.AddU32(2);
    p.AddU32(42);
    p.AddBool(true);
    p.AddString("Vega IV");
}

// What the server sends after accepting a log-in: the reply, the galaxy header, every
// star system in batches, each system's planets and station, the account values,
// the options and the holdings list.
std::vector<Message> LoginBurst()
{
    std::vector<Message> burst;
    burst.push_back({1, Body(AddLoginReply)});
    burst.push_back({12, Body([](BuildPacket& p) {
                         p.AddU8(0);
                         for (uint32_t value : {static_cast<uint32_t>(kSystems), 3u, 0u, 1u})
                             p.AddU32(value);
                         p.AddU8(1);
                         p.AddU8(0);
                         p.AddU16(0);
                     })});
    for (int first = 0; first < kSystems; first += kSystemsPerMessage)
        burst.push_back({12, Body([&](BuildPacket& p) {
                             p.AddU8(1);
                             p.AddU32(kSystemsPerMessage);
                             p.AddU32(static_cast<uint32_t>(first));
                             for (int id = first; id < first + kSystemsPerMessage; ++id) {
                                 WorldTest::SystemSpec spec;
                                 spec.id = id;
                                 spec.x = static_cast<float>(id % 25) * 1000.0f;
                                 spec.y = static_cast<float>(id / 25) * 1000.0f;
                                 spec.links = {(id + 1) % kSystems, (id + kSystems - 1) % kSystems};
                                 spec.name = "System " + std::to_string(id);
                                 WorldTest::WriteSystemRecord(p, spec);
                             }
                         })});
    const WorldTest::PortSpec port;
    for (int id = 0; id < kSystems; ++id)
        burst.push_back({13, Body([&](BuildPacket& p) {
                             p.AddU32(static_cast<uint32_t>(id));
                             WorldTest::WritePlanetList(p, WorldTest::SamplePlanets(), id % 5 == 0 ? &port : nullptr, {});
                         })});
    burst.push_back({62, Body([](BuildPacket& p) {
                         p.AddU8(0);
                         p.AddU32(1);
                         p.AddU32(4);
                         p.AddU32(0);
                         p.AddU32(11);
                         p.AddU32(12);
                         p.AddBool(false);
                     })});
    burst.push_back({88, Body([](BuildPacket& p) { p.AddBool(true); })});
    burst.push_back({99, Body([](BuildPacket& p) {
                         p.AddBool(false);
                         p.AddBool(true);
                     })});
    burst.push_back({47, Body([](BuildPacket& p) {
                         p.AddU8(0);
                         p.AddU32(0);
                         p.AddU32(kHoldings);
                         p.AddBool(false);
                     })});
    burst.push_back({47, Body([](BuildPacket& p) {
                         p.AddU8(1);
                         for (int i = 0; i < kHoldings; ++i)
                             AddHoldingsRow(p, i);
                         p.AddU8(0);
                     })});
    return burst;
}

// The client object, the session and the screens as recording stand-ins.
struct InstalledRoles {
    ProtocolTest::Log log;
    GalaxySettings settings;
    Brisk::ScopedService<GalaxySettings> settingsInstalled {settings};
    ClientColonyManager registry;
    Brisk::ScopedService<ClientColonyManager> registryInstalled {registry};
    ProtocolTest::RecordingGalaxyMap map {log};
    ProtocolTest::RecordingColonyScreens screens {log};
    ProtocolTest::RecordingWorldSession session {log};
    ProtocolTest::RecordingSessionClient client {log};
    ProtocolTest::RecordingSessionState state {log};
    ProtocolTest::RecordingGameClient game {log};
    ProtocolTest::RecordingChannel channel {log};
};

MessageDispatcher AllHandlers()
{
    MessageDispatcher dispatcher;
    ProtocolHandlers::AttachAll(dispatcher);
    return dispatcher;
}

void Dispatch(const MessageDispatcher& dispatcher, const Message& message)
{
    PacketReader reader(message.body.data(), message.body.size());
    dispatcher.Dispatch(message.type, reader);
}

void BM_LoginBurst(benchmark::State& state)
{
    const std::vector<Message> burst = LoginBurst();
    const MessageDispatcher dispatcher = AllHandlers();
    InstalledRoles roles;
    for (auto _ : state) {
        roles.game.keys = {};
        for (const Message& message : burst)
            Dispatch(dispatcher, message);
        roles.log.clear();
        roles.channel.sent.clear();
        benchmark::DoNotOptimize(GetClientGalaxy()->GetStarSystemCount(true));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(burst.size()));
    // The burst did its work: every system known, the holdings in the registry.
    state.counters["systems"] = GetClientGalaxy()->GetStarSystemCount(true);
    state.counters["colonies"] = roles.registry.GetRecordCount();
    DestroyClientGalaxy();
}
BENCHMARK(BM_LoginBurst)->Unit(benchmark::kMillisecond);

// One message of each kind of the burst, cut at every length short of whole.
void BM_TruncatedBurstMessages(benchmark::State& state)
{
    std::vector<Message> cuts;
    uint16_t lastType = 0xFFFF;
    for (const Message& message : LoginBurst()) {
        if (message.type == lastType)
            continue;
        lastType = message.type;
        for (size_t length = 0; length < message.body.size(); ++length)
            cuts.push_back({message.type, std::vector<uint8_t>(message.body.begin(), message.body.begin() + static_cast<std::ptrdiff_t>(length))});
    }
    const MessageDispatcher dispatcher = AllHandlers();
    InstalledRoles roles;
    ResetClientGalaxy().CreateStarSystems(kSystems);
    for (auto _ : state) {
        for (const Message& cut : cuts)
            Dispatch(dispatcher, cut);
        roles.log.clear();
        roles.channel.sent.clear();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cuts.size()));
    DestroyClientGalaxy();
}
BENCHMARK(BM_TruncatedBurstMessages)->Unit(benchmark::kMillisecond);

}  // namespace

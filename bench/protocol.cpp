// Server messages through the dispatcher into the world model: the burst of messages
// that follows a log-in to a galaxy of 500 star systems, and every cut of those
// messages, which must each be dropped well within a frame. Every role the handlers
// tell is installed as a recording stand-in, so no call ends in a log file. Beside
// the burst, the floor to measure it against: a plain decoder of the same bytes that
// reads every field into flat records and checks only the lengths.
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/settings/GalaxySettings.h"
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
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The galaxy header announces this count and the batches and planet lists that follow use the ids
// 0 to 499.
constexpr int kSystems = 500;
// Must divide kSystems evenly, since each batch writes exactly this many records: 500 systems make
// ten messages, the last one starting at id 450.
constexpr int kSystemsPerMessage = 50;
constexpr int kHoldings = 40;

// The type travels beside the body because the dispatcher takes it as a separate argument; the
// body starts at the first field.
struct Message {
    uint16_t type;
    std::vector<uint8_t> body;
};

std::vector<uint8_t> Body(const std::function<void(BuildPacket&)>& fill)
{
    return GameTest::Body(fill);
}

// Field order and widths must stay in step with case 1 of DecodePlain, which reads the same
// sequence back. A field added here alone would shift the ones after it.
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
    // Marks that a row follows. The reader takes this byte in its loop condition, before the row's
    // own fields, and a 0 in its place ends the list.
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
    // The order matters: the header sets how many systems exist, the batches fill them, and the
    // planet lists then refer to them by id. In all there are 517 messages: one reply, one header,
    // ten batches, 500 planet lists and five short ones at the end.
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
    // A first byte of 1 sets these apart from the header, which has the same type 12 but starts
    // with 0.
    for (int first = 0; first < kSystems; first += kSystemsPerMessage)
        burst.push_back({12, Body([&](BuildPacket& p) {
                             p.AddU8(1);
                             p.AddU32(kSystemsPerMessage);
                             p.AddU32(static_cast<uint32_t>(first));
                             for (int id = first; id < first + kSystemsPerMessage; ++id) {
                                 WorldTest::SystemSpec spec;
                                 spec.id = id;
                                 // Lays the systems out on a grid 25 wide with 1000 units between
                                 // neighbours: id 137 lands in column 12, row 5, at (12000, 5000).
                                 spec.x = static_cast<float>(id % 25) * 1000.0f;
                                 spec.y = static_cast<float>(id / 25) * 1000.0f;
                                 // Links each system to its neighbours in a ring, so system 0
                                 // leads to 1 and 499. Adding kSystems - 1 steps back by one
                                 // without the remainder ever going negative.
                                 spec.links = {(id + 1) % kSystems, (id + kSystems - 1) % kSystems};
                                 spec.name = "System " + std::to_string(id);
                                 WorldTest::WriteSystemRecord(p, spec);
                             }
                         })});
    // One port serves all the systems that have a station, which are those whose id divides by 5:
    // 100 of the 500.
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
    // The holdings come in two messages of type 47: this one, starting with 0, announces the
    // count, and the next, starting with 1, carries the rows.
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
                         // Ends the rows: the reader stops at the first marker that is not 1.
                         p.AddU8(0);
                     })});
    return burst;
}

// The client object, the session and the screens as recording stand-ins.
struct InstalledRoles {
    // Declared first because the recorders below are built on it. Each installed service likewise
    // follows the object it installs, so on destruction it is withdrawn before that object goes.
    ProtocolTest::Log log;
    GalaxySettings settings;
    Brisk::ScopedService<GalaxySettings> settingsInstalled {settings};
    ClientColonyManager registry;
    Brisk::ScopedService<ClientColonyManager> registryInstalled {registry};
    ProtocolTest::RecordingGalaxyMap map {log};
    ProtocolTest::RecordingColonyScreens screens {log};
    ProtocolTest::RecordingShownPorts session {log};
    WorldTest::RecordingSystemRefresh systems;
    WorldTest::RecordingPlanetObjects planets;
    Brisk::ScopedService<StarSystemRefresh> systemsInstalled {systems};
    Brisk::ScopedService<PlanetObjects> planetsInstalled {planets};
    ProtocolTest::RecordingSessionClient client {log};
    ProtocolTest::RecordingSessionState state {log};
    ProtocolTest::RecordingGameClient game {log};
    ProtocolTest::RecordingSessionChannel channel {log};

    void Forget()
    {
        log.clear();
        channel.sent.clear();
        systems.refreshes.clear();
        systems.endedTogether.clear();
        planets.bodyRefreshes.clear();
        planets.placed.clear();
        planets.surfacesRefreshed.clear();
        planets.defenceOwners.clear();
    }
};

MessageDispatcher AllHandlers()
{
    MessageDispatcher dispatcher;
    ProtocolHandlers::AttachAll(dispatcher);
    return dispatcher;
}

// Makes a fresh reader for each call, so the same message can be dispatched again and again from
// its first byte.
void Dispatch(const MessageDispatcher& dispatcher, const Message& message)
{
    PacketReader reader(message.body.data(), message.body.size());
    dispatcher.Dispatch(message.type, reader);
}

// The burst, the handlers and the roles are set up before the loop. What is timed is dispatching
// the 517 messages, together with resetting the keys and emptying the records.
void BM_LoginBurst(benchmark::State& state)
{
    const std::vector<Message> burst = LoginBurst();
    const MessageDispatcher dispatcher = AllHandlers();
    InstalledRoles roles;
    for (auto _ : state) {
        // Puts the session keys back to their defaults, so that each log-in starts from the same
        // state as the first.
        roles.game.keys = {};
        for (const Message& message : burst)
            Dispatch(dispatcher, message);
        // The stand-ins' records are emptied each run, so they do not grow across runs.
        roles.Forget();
        benchmark::DoNotOptimize(GetClientGalaxy()->GetStarSystemCount(true));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(burst.size()));
    // The burst did its work: every system known, the holdings in the registry.
    state.counters["systems"] = GetClientGalaxy()->GetStarSystemCount(true);
    state.counters["colonies"] = roles.registry.GetRecordCount();
    // The galaxy is reached through a global accessor and would outlive this benchmark. It is
    // destroyed while the roles are still installed, as they are locals that go at the end of the
    // function.
    DestroyClientGalaxy();
}
BENCHMARK(BM_LoginBurst)->Unit(benchmark::kMillisecond);

// The plain decoder: a cursor over the body that reads little-endian fields, and
// flat records for what the burst carries, kept between runs as the model keeps its
// systems.
class PlainCursor {
public:
    // Keeps pointers into the body and copies nothing, so the body must outlive the cursor and
    // stay unchanged meanwhile.
    explicit PlainCursor(const std::vector<uint8_t>& body) : at_(body.data()), end_(body.data() + body.size()) {}
    // Stays false from the first read that did not fit, so a caller may read a run of fields and
    // check once at the end.
    bool ok() const { return ok_; }
    uint8_t U8() { return static_cast<uint8_t>(Take(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Take(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Take(4)); }
    // Copies the bits with memcpy, because reading an integer through a float pointer would break
    // the aliasing rules.
    float Float()
    {
        const uint32_t bits = U32();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Reads a length byte and then that many characters, so at most 255. Testing ok_ matters here:
    // a failed length read yields 0, which would otherwise pass as an empty string. On failure the
    // output keeps its old text.
    void String(std::string& out)
    {
        const size_t length = U8();
        if (!ok_ || static_cast<size_t>(end_ - at_) < length) {
            ok_ = false;
            return;
        }
        out.assign(reinterpret_cast<const char*>(at_), length);
        at_ += length;
    }

private:
    // Assembles the value with the lowest byte first, so the bytes 34 12 give 0x1234. A read that
    // does not fit returns 0 and leaves the cursor in place, and later reads fail too: with three
    // bytes left, a failed U32 also makes the next U8 return 0.
    uint64_t Take(int bytes)
    {
        if (!ok_ || end_ - at_ < bytes) {
            ok_ = false;
            return 0;
        }
        uint64_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<uint64_t>(at_[i]) << (8 * i);
        at_ += bytes;
        return value;
    }

    const uint8_t* at_;
    const uint8_t* end_;
    bool ok_ = true;
};

struct PlainSystem {
    float x = 0, y = 0;
    uint32_t third = 0;
    uint16_t id = 0;
    uint8_t starType = 0, constellation1 = 0, constellation2 = 0;
    float starSize = 0;
    bool isProtected = false;
    // The links and the name keep their storage when a record is decoded again, so later passes
    // can mostly do without allocating.
    std::vector<uint16_t> links;
    std::string name;
};

// Serves planets and moons alike, as both have the same layout in the message. The owner and
// corporation stay 0 unless ownerKind is 2.
struct PlainBody {
    uint8_t planetType = 0, look = 0, ownerKind = 0;
    float size = 0, x = 0, y = 0;
    uint32_t surfaceValue = 0, objectId = 0, owner = 0, corporation = 0;
    bool orbitsPlanet = false;
};

struct PlainPort {
    float x = 0, y = 0, fuel = 0;
    uint32_t values[8] = {};
    uint32_t prices[12] = {};
    uint32_t amounts[12] = {};
    uint8_t kind = 0, type = 0, a = 0, b = 0;
    bool named = false, regularCustomer = false;
    uint16_t c = 0;
    std::string name;
};

// Moons follow their planet directly in the one list. The port holds data of the current message
// only when hasPort is true; otherwise it may still contain an earlier one.
struct PlainPlanets {
    std::vector<PlainBody> bodies;
    bool hasPort = false;
    PlainPort port;
};

struct PlainHolding {
    uint8_t kind = 0, state = 0;
    uint32_t id = 0, founded = 0, flags = 0, value = 0, type = 0, owner = 0;
    float population = 0, growth = 0, tax = 0, morale = 0;
    bool contested = false, visible = false;
    std::string name, founder, location;
};

// The loose numbers share one array by message type: 0 to 5 come from the log-in reply, 6 to 8
// from the galaxy header, 9 to 13 from type 62, 14 from type 88 and 15 from type 99.
struct PlainWorld {
    std::vector<PlainSystem> systems;
    std::vector<PlainPlanets> planets;
    std::vector<PlainHolding> holdings;
    uint32_t values[16] = {};
    std::string galaxyName;
};

PlainBody ReadPlainBody(PlainCursor& in)
{
    PlainBody body;
    // Not stored, but it has to be read so that the fields behind it line up.
    in.U8();
    body.planetType = in.U8();
    body.look = in.U8();
    body.size = in.Float();
    body.x = in.Float();
    body.y = in.Float();
    body.surfaceValue = in.U32();
    body.orbitsPlanet = in.U8() != 0;
    body.objectId = in.U32();
    body.ownerKind = in.U8();
    // These two fields are present in the message only for this owner kind; reading them for
    // another would swallow eight bytes of what follows.
    if (body.ownerKind == 2) {
        body.owner = in.U32();
        body.corporation = in.U32();
    }
    return body;
}

void ReadPlainPort(PlainCursor& in, PlainPort& port)
{
    port.x = in.Float();
    port.y = in.Float();
    for (int i = 0; i < 4; ++i)
        port.values[i] = in.U32();
    for (uint32_t& price : port.prices)
        price = in.U32();
    for (uint32_t& amount : port.amounts)
        amount = in.U32();
    port.fuel = in.Float();
    port.kind = in.U8();
    port.values[4] = in.U32();
    port.values[5] = in.U32();
    port.type = in.U8();
    port.named = false;
    // With the top bit of type set, the name flag and the name are absent: 0x03 is followed by
    // both, 0x83 directly by the next field. The flag is reset beforehand because the record is
    // reused between passes.
    if ((port.type & 0x80) == 0) {
        port.named = in.U8() != 0;
        in.String(port.name);
    }
    port.a = in.U8();
    port.b = in.U8();
    port.c = in.U16();
    port.regularCustomer = in.U8() != 0;
    port.values[6] = in.U32();
}

// Returns true when the type is known, the ids are in range and the reads all fitted. Bytes left
// over are not looked at, and fields stored before a failure stay in the world.
bool DecodePlain(PlainWorld& world, const Message& message)
{
    PlainCursor in(message.body);
    switch (message.type) {
    case 1:
        in.U8();
        in.String(world.galaxyName);
        for (int i = 0; i < 4; ++i)
            world.values[i] = in.U32();
        in.U8();
        world.values[4] = in.U16();
        in.U8();
        in.U8();
        in.U8();
        world.values[5] = in.U16();
        in.U8();
        in.U8();
        break;
    case 12:
        if (in.U8() == 0) {
            const uint32_t count = in.U32();
            for (int i = 6; i < 9; ++i)
                world.values[i] = in.U32();
            in.U8();
            in.U8();
            in.U16();
            // The limit is tested before resizing, so a wrong count cannot ask for a huge
            // allocation. It also matches the 16-bit ids that the system records carry.
            if (in.ok() && count <= 0xFFFF)
                world.systems.resize(count);
        } else {
            const uint32_t count = in.U32();
            const uint32_t first = in.U32();
            for (uint32_t i = 0; i < count && in.ok(); ++i) {
                // The header must have made room for the system first. With 500 systems, a batch
                // of 50 starting at 450 ends at index 499 and passes; one starting at 451 is
                // refused at its last record.
                if (first + i >= world.systems.size())
                    return false;
                PlainSystem& system = world.systems[first + i];
                in.U8();
                system.x = in.Float();
                system.y = in.Float();
                system.third = in.U32();
                // The link count comes well before the links themselves, so it is held here until
                // the fixed fields in between have been read.
                const uint8_t links = in.U8();
                system.id = in.U16();
                system.starType = in.U8();
                system.starSize = in.Float();
                system.constellation1 = in.U8();
                system.constellation2 = in.U8();
                system.isProtected = in.U8() != 0;
                system.links.resize(links);
                for (uint16_t& link : system.links)
                    link = in.U16();
                in.String(system.name);
            }
        }
        break;
    case 13: {
        const uint32_t id = in.U32();
        // The cursor is tested as well as the range, because a failed read gives 0, which is a
        // valid system id.
        if (!in.ok() || id >= world.systems.size())
            return false;
        // Grown on the first planet list to run parallel to the systems, so that one id indexes
        // both.
        if (world.planets.size() < world.systems.size())
            world.planets.resize(world.systems.size());
        PlainPlanets& planets = world.planets[id];
        planets.bodies.clear();
        const uint32_t count = in.U32();
        for (uint32_t i = 0; i < count && in.ok(); ++i) {
            planets.bodies.push_back(ReadPlainBody(in));
            // Each planet is followed by its own moon count and moons. Both loops also test the
            // cursor, so a count larger than the body can hold stops at the first read that fails.
            const uint32_t moons = in.U32();
            for (uint32_t m = 0; m < moons && in.ok(); ++m)
                planets.bodies.push_back(ReadPlainBody(in));
        }
        planets.hasPort = in.U8() != 0;
        if (planets.hasPort)
            ReadPlainPort(in, planets.port);
        in.U32();
        break;
    }
    case 62:
        in.U8();
        for (int i = 9; i < 14; ++i)
            world.values[i] = in.U32();
        in.U8();
        break;
    case 88:
        world.values[14] = in.U8();
        break;
    case 99:
        world.values[15] = in.U8() | in.U8() << 1;
        break;
    case 47:
        if (in.U8() == 0) {
            in.U32();
            const uint32_t count = in.U32();
            in.U8();
            if (in.ok() && count <= 0xFFFF)
                world.holdings.reserve(count);
            // Drops the rows of the previous pass, which would otherwise pile up, while the
            // reserved storage stays.
            world.holdings.clear();
        } else {
            // A failed marker read returns 0, so a list that is cut short ends here just as a
            // finished one does.
            while (in.ok() && in.U8() == 1) {
                PlainHolding row;
                row.id = in.U32();
                row.kind = in.U8();
                in.String(row.name);
                row.population = in.Float();
                row.growth = in.Float();
                row.founded = in.U32();
                row.contested = in.U8() != 0;
                row.flags = in.U32();
                in.String(row.founder);
                row.value = in.U32();
                row.tax = in.Float();
                row.morale = in.Float();
                row.type = in.U32();
                row.owner = in.U32();
                row.visible = in.U8() != 0;
                in.String(row.location);
                // A row that ran out of bytes is dropped instead of being stored with zeros in its
                // last fields.
                if (in.ok())
                    world.holdings.push_back(std::move(row));
            }
        }
        break;
    default:
        return false;
    }
    return in.ok();
}

// The same bytes as BM_LoginBurst through the plain decoder.
void BM_PlainDecodeSameBurst(benchmark::State& state)
{
    const std::vector<Message> burst = LoginBurst();
    // Lives across the passes, so that vectors and strings are reused and the measured work is
    // chiefly decoding, not allocating.
    PlainWorld world;
    int decoded = 0;
    for (auto _ : state) {
        // Starts again in each pass, so the check after the loop compares the last pass alone with
        // the 517 messages of the burst.
        decoded = 0;
        for (const Message& message : burst)
            decoded += DecodePlain(world, message) ? 1 : 0;
        benchmark::DoNotOptimize(world.systems.data());
    }
    if (decoded != static_cast<int>(burst.size()))
        state.SkipWithError("the plain decoder refused a message of the burst");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(burst.size()));
    state.counters["systems"] = static_cast<double>(world.systems.size());
    state.counters["colonies"] = static_cast<double>(world.holdings.size());
}
BENCHMARK(BM_PlainDecodeSameBurst)->Unit(benchmark::kMillisecond);

// One message of each kind of the burst, cut at every length short of whole.
void BM_TruncatedBurstMessages(benchmark::State& state)
{
    std::vector<Message> cuts;
    // No message of the burst has this type, so the first one is not taken for a repeat.
    uint16_t lastType = 0xFFFF;
    for (const Message& message : LoginBurst()) {
        // Comparing with the previous type is enough because equal types stand next to each other
        // in the burst. The first of each is the one cut: for type 12 the header, for type 13
        // system 0 with its port, and for type 47 the count.
        if (message.type == lastType)
            continue;
        lastType = message.type;
        // Starts with the empty body and stops one byte short of the whole: a body of three bytes
        // gives cuts of 0, 1 and 2.
        for (size_t length = 0; length < message.body.size(); ++length)
            cuts.push_back({message.type, std::vector<uint8_t>(message.body.begin(), message.body.begin() + static_cast<std::ptrdiff_t>(length))});
    }
    const MessageDispatcher dispatcher = AllHandlers();
    InstalledRoles roles;
    // Creates the systems up front, since no whole header arrives here to do it. A cut planet list
    // then finds system 0, and its handler can get as far as the missing bytes.
    ResetClientGalaxy().CreateStarSystems(kSystems);
    for (auto _ : state) {
        for (const Message& cut : cuts)
            Dispatch(dispatcher, cut);
        roles.Forget();
    }
    // Counts cut messages, so the rate is in messages dropped per second and the time of a pass
    // covers the whole set of cuts.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(cuts.size()));
    DestroyClientGalaxy();
}
BENCHMARK(BM_TruncatedBurstMessages)->Unit(benchmark::kMillisecond);

}  // namespace

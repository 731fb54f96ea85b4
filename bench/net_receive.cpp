// Throughput of the game connection's receive path — receive ring, framing,
// descrambling and dispatch — in messages per second and MB/s, side by side in the
// same run with a plain memcpy of the same bytes; and of inflating compressed
// messages through the same path, next to zlib's own uncompress of the payloads
// (mixed binary records, as a galaxy message holds) and to libdeflate inflating them
// alone, the inflater the client calls: what the path adds beyond it (the ring,
// framing, descrambling, the unwrapping and the dispatch) is the client's own work
// on a compressed message; and of a burst of small messages
// over a real loopback connection, received as the client's frame receives: call after
// call of at most 200 messages each while more wait.
#include "net/ClientServerTCPSocket.h"
#include "net/CompressedBuildPacket.h"
#include "net/GameClient.h"
#include "net/Scrambling.h"
#include "tests/net/LoopbackPeer.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <libdeflate.h>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

constexpr uint16_t kReceiveKey = 0xB00C;
constexpr size_t kStreamBytes = 4 * 1024 * 1024;
// Compressed messages expand many times over: a smaller stream of them.
constexpr size_t kCompressedStreamBytes = 256 * 1024;

class BenchClient : public GameClient {
public:
    SessionKeys keys { 0, false, kReceiveKey, true };
    SessionKeys& GetSessionKeys() override { return keys; }
    InSpaceSession* GetInSpaceSession() override { return nullptr; }
    void ShowConnectionFailed() override { }
    void DropGameConnection() override { }
    void AddPingSample(double, uint32_t) override { }
};

// Counts what reaches the slots of the chat and notice messages.
class BenchSocket : public ClientServerTCPSocket {
public:
    using TCPPacketSocket::ProcessReceived;
    size_t handled = 0;
    size_t bodyBytes = 0;

protected:
    void HandleCommunication(PacketReader& message) override { Count(message); }
    void HandleServerNotice(PacketReader& message) override { Count(message); }

private:
    void Count(PacketReader& message)
    {
        ++handled;
        bodyBytes += message.Length();
    }
};

// A stream of scrambled server messages as the server would send them.
struct Stream {
    std::vector<uint8_t> bytes;
    size_t messages = 0;
};

// A body of mixed binary records as a galaxy message holds them: an increasing
// id, coordinates, a kind, flags, a level and a name, little-endian.
std::vector<uint8_t> GalaxyRecords(size_t size)
{
    static const char* const kNames[] = { "Arcturus", "Vega Prime", "Kessel", "Nova Station", "Helion", "Drift 7", "Tarsis", "Obol" };
    std::vector<uint8_t> body;
    uint32_t state = 12345, id = 1000;
    auto next = [&state] { return state = state * 1103515245u + 12345u, state >> 8; };
    auto put = [&body](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            body.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    while (body.size() < size) {
        put(id += 1 + next() % 4, 4);
        put(static_cast<uint32_t>(static_cast<int32_t>(next() % 200000) - 100000), 4);
        put(static_cast<uint32_t>(static_cast<int32_t>(next() % 200000) - 100000), 4);
        put(next() % 12, 2);
        put(next() & 0x13, 1);
        put(next() % 100, 1);
        const char* name = kNames[next() % 8];
        put(static_cast<uint32_t>(std::strlen(name)), 1);
        body.insert(body.end(), name, name + std::strlen(name));
    }
    body.resize(size);
    return body;
}

Stream MakeStream(size_t bodySize, bool compressed)
{
    Scrambling::Table table = Scrambling::PositionTable();
    Stream stream;
    std::vector<uint8_t> body(bodySize);
    for (size_t i = 0; i < bodySize; ++i)
        body[i] = static_cast<uint8_t>("the quick brown fox jumps over the lazy dog "[i % 44]);
    if (compressed)
        body = GalaxyRecords(bodySize);
    while (stream.bytes.size() < (compressed ? kCompressedStreamBytes : kStreamBytes)) {
        uint16_t type = stream.messages % 2 ? 9 : 50;
        body[0] = static_cast<uint8_t>(stream.messages);
        std::vector<uint8_t> frame;
        if (compressed) {
            CompressedBuildPacket packet(type);
            packet.AddBytes(body);
            packet.Finish();
            frame.assign(packet.Data(), packet.Data() + packet.Size());
        } else {
            BuildPacket packet(type, PacketForm::Plain);
            packet.AddBytes(body);
            packet.Finish();
            frame.assign(packet.Data(), packet.Data() + packet.Size());
        }
        Scrambling::ScrambleMessage(frame.data() + 2, frame.size() - 2, kReceiveKey, table);
        stream.bytes.insert(stream.bytes.end(), frame.begin(), frame.end());
        ++stream.messages;
    }
    return stream;
}

// Hands the stream over in receive-sized blocks, then works off what the ring
// still holds, as successive frames of the client would.
void Consume(BenchSocket& socket, const Stream& stream)
{
    for (size_t at = 0; at < stream.bytes.size(); at += TCPPacketSocket::kReceiveBlock) {
        socket.ProcessReceived(stream.bytes.data() + at, std::min(TCPPacketSocket::kReceiveBlock, stream.bytes.size() - at));
    }
    while (socket.HasUnparsedBytes())
        socket.ProcessReceived(nullptr, 0);
}

void BM_ReceivePath(benchmark::State& state)
{
    BenchClient client;
    Brisk::ServiceSlot<GameClient>::Install(&client);
    Stream stream = MakeStream(static_cast<size_t>(state.range(0)), false);
    BenchSocket socket;
    for (auto _ : state) {
        size_t before = socket.handled;
        Consume(socket, stream);
        if (socket.handled - before != stream.messages)
            state.SkipWithError("messages lost");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stream.messages));
    Brisk::ServiceSlot<GameClient>::Install(nullptr);
}
BENCHMARK(BM_ReceivePath)->Arg(16)->Arg(200)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_LoopbackBurst(benchmark::State& state)
{
    BenchClient client;
    Brisk::ServiceSlot<GameClient>::Install(&client);
    Stream stream = MakeStream(static_cast<size_t>(state.range(0)), false);
    for (auto _ : state) {
        state.PauseTiming();
        NetTest::LoopbackPeer peer;
        BenchSocket socket;
        bool connected = false;
        if (!peer.Accept([&] { connected = connected || socket.Connect("127.0.0.1", peer.Port(), false); }))
            state.SkipWithError("no loopback connection");
        while (!connected)
            connected = socket.Connect("127.0.0.1", peer.Port(), false);
        state.ResumeTiming();
        std::thread writer([&] { peer.Write(stream.bytes); });
        while (socket.handled < stream.messages && socket.Receive() != 0) {
        }
        writer.join();
        if (socket.handled != stream.messages)
            state.SkipWithError("messages lost");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stream.messages));
    Brisk::ServiceSlot<GameClient>::Install(nullptr);
}
BENCHMARK(BM_LoopbackBurst)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_MemcpySameBytes(benchmark::State& state)
{
    Stream stream = MakeStream(static_cast<size_t>(state.range(0)), false);
    std::vector<uint8_t> target(stream.bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), stream.bytes.data(), stream.bytes.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.bytes.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stream.messages));
}
BENCHMARK(BM_MemcpySameBytes)->Arg(16)->Arg(200)->Arg(4000)->Unit(benchmark::kMillisecond);

void BM_ReceiveCompressed(benchmark::State& state)
{
    BenchClient client;
    Brisk::ServiceSlot<GameClient>::Install(&client);
    Stream stream = MakeStream(static_cast<size_t>(state.range(0)), true);
    BenchSocket socket;
    size_t inflatedBytes = 0;
    for (auto _ : state) {
        size_t before = socket.bodyBytes;
        Consume(socket, stream);
        inflatedBytes += socket.bodyBytes - before;
    }
    state.SetBytesProcessed(static_cast<int64_t>(inflatedBytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * stream.messages));
    Brisk::ServiceSlot<GameClient>::Install(nullptr);
}
BENCHMARK(BM_ReceiveCompressed)->Arg(2000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The compressed payloads of the stream, unscrambled and without their type and
// declared size: the zlib streams the path hands to its inflater.
std::vector<std::vector<uint8_t>> CompressedPayloads(size_t bodySize)
{
    std::vector<std::vector<uint8_t>> payloads;
    Stream stream = MakeStream(bodySize, true);
    Scrambling::Table table = Scrambling::PositionTable();
    for (size_t at = 0; at < stream.bytes.size();) {
        size_t length = stream.bytes[at] | stream.bytes[at + 1] << 8;
        std::vector<uint8_t> message(stream.bytes.begin() + at + 2, stream.bytes.begin() + at + length);
        Scrambling::ScrambleMessage(message.data(), message.size(), kReceiveKey, table);
        payloads.emplace_back(message.begin() + 4, message.end());
        at += length;
    }
    return payloads;
}

void BM_ZlibUncompressSamePayloads(benchmark::State& state)
{
    // The same compressed payloads, unscrambled, inflated with zlib directly.
    size_t bodySize = static_cast<size_t>(state.range(0));
    const std::vector<std::vector<uint8_t>> payloads = CompressedPayloads(bodySize);
    std::vector<uint8_t> target(bodySize);
    size_t inflatedBytes = 0;
    for (auto _ : state) {
        for (const auto& payload : payloads) {
            uLongf size = target.size();
            if (uncompress(target.data(), &size, payload.data(), payload.size()) != Z_OK)
                state.SkipWithError("inflate failed");
            inflatedBytes += size;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(inflatedBytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * payloads.size()));
}
BENCHMARK(BM_ZlibUncompressSamePayloads)->Arg(2000)->Arg(30000)->Unit(benchmark::kMillisecond);

// The floor of the compressed path: the same payloads inflated by libdeflate alone,
// with one decompressor and one output buffer of the declared size, as the client's
// inflater makes them once per connection and keeps them.
void BM_LibdeflateSamePayloads(benchmark::State& state)
{
    size_t bodySize = static_cast<size_t>(state.range(0));
    const std::vector<std::vector<uint8_t>> payloads = CompressedPayloads(bodySize);
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    if (!decompressor) {
        state.SkipWithError("no decompressor");
        return;
    }
    std::vector<uint8_t> target(bodySize);
    size_t inflatedBytes = 0;
    for (auto _ : state) {
        for (const auto& payload : payloads) {
            size_t consumed = 0, produced = 0;
            if (libdeflate_zlib_decompress_ex(decompressor, payload.data(), payload.size(), target.data(), target.size(), &consumed, &produced)
                != LIBDEFLATE_SUCCESS)
                state.SkipWithError("inflate failed");
            inflatedBytes += produced;
        }
        benchmark::ClobberMemory();
    }
    libdeflate_free_decompressor(decompressor);
    state.SetBytesProcessed(static_cast<int64_t>(inflatedBytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * payloads.size()));
}
BENCHMARK(BM_LibdeflateSamePayloads)->Arg(2000)->Arg(30000)->Unit(benchmark::kMillisecond);

}  // namespace

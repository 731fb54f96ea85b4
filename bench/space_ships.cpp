// The ship-state readers on what the server may send: a corporation list whose count
// says 0xFFFFFFFF (refused before anything is allocated) beside a full list of 200
// ids, and one movement record; and the smoothing step of a remote ship.
#include "net/PacketReader.h"
#include "space/ships/ShipSmoothing.h"
#include "space/ships/ShipStateReader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Appends the value least significant byte first, whatever the host's byte order: 200 becomes C8
// 00 00 00.
void PutU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void BM_RefuseHugeIdList(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    PutU32(bytes, 0xFFFFFFFFu);
    // The 200 ids still follow the count, so this packet is 804 bytes long like the one in
    // BM_ReadFullIdList, and only the count differs.
    for (uint32_t i = 0; i < 200; ++i)
        PutU32(bytes, i);
    for (auto _ : state) {
        PacketReader reader(bytes.data(), bytes.size());
        std::vector<int32_t> ids;
        benchmark::DoNotOptimize(ShipStateReader::ReadIdList(reader, ids));
    }
}
BENCHMARK(BM_RefuseHugeIdList);

void BM_ReadFullIdList(benchmark::State& state)
{
    std::vector<uint8_t> bytes;
    PutU32(bytes, 200);
    for (uint32_t i = 0; i < 200; ++i)
        PutU32(bytes, i);
    for (auto _ : state) {
        PacketReader reader(bytes.data(), bytes.size());
        // The list starts without capacity on each pass, so any storage the ids need is allocated
        // and freed inside the timed loop.
        std::vector<int32_t> ids;
        benchmark::DoNotOptimize(ShipStateReader::ReadIdList(reader, ids));
    }
}
BENCHMARK(BM_ReadFullIdList);

void BM_ReadShipState(benchmark::State& state)
{
    // The record comes to 31 bytes: three 32-bit integers, four floats and three single bytes (12
    // + 16 + 3).
    std::vector<uint8_t> bytes;
    for (uint32_t value : {1000u, 7u, 42u})
        PutU32(bytes, value);
    for (float value : {-1500.0f, 1000.0f, 300.0f, 0.0f}) {
        uint32_t bits = 0;
        // Copies the float's bit pattern, so 300.0f goes out as 0x43960000; a cast would convert
        // it to the integer 300.
        std::memcpy(&bits, &value, 4);
        PutU32(bytes, bits);
    }
    bytes.insert(bytes.end(), {32, 1, 0});
    for (auto _ : state) {
        PacketReader reader(bytes.data(), bytes.size());
        ShipNetState ship;
        uint32_t location = 0;
        benchmark::DoNotOptimize(ShipStateReader::ReadShipState(reader, ship, location));
    }
}
BENCHMARK(BM_ReadShipState);

void BM_SmoothToward(benchmark::State& state)
{
    Brisk::Vector2 p(0.0f, 0.0f), u(300.0f, 0.0f);
    const ShipSmoothing::MotionState server{40.0, 10.0, 5.0, 0.0};
    for (auto _ : state) {
        const ShipSmoothing::Display shown = ShipSmoothing::SmoothToward(p, u, server, 1.0f / 60.0f);
        // Without this the unused result could let the compiler drop the call and time an empty
        // loop.
        benchmark::DoNotOptimize(shown);
    }
}
BENCHMARK(BM_SmoothToward);

}  // namespace

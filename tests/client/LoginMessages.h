#pragma once

#include "net/BuildPacket.h"
#include "tests/game/PacketFixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ClientTest {

// One galaxy of the login server's galaxy list (message 3). Kind 0 is regular, 1
// blitz, anything else a kind the client reads past. Left at 0 or empty, the id is 40
// + kind, the host 10.0.0.(kind + 1) and the port 7001 + kind.
struct GalaxyEntry {
    uint32_t kind = 0;
    std::string name;
    int32_t online = 0;
    uint32_t id = 0;
    std::string host = {};
    uint32_t port = 0;
};

// The galaxy's record field by field, as the login server writes it.
inline void AddGalaxy(BuildPacket& p, const GalaxyEntry& g)
{
    p.AddU32(g.kind);
    p.AddString(g.name);
    p.AddString(g.host.empty() ? "10.0.0." + std::to_string(g.kind + 1) : g.host);
    p.AddU32(g.port ? g.port : 7001 + g.kind);
    p.AddString("Open");
    for (uint32_t value : {30u, 90u, 6u, 999u, 86400u})  // NPCs, fuel time, corporation size, unused, age
        p.AddU32(value);
    p.AddString("Vega");
    p.AddU32(5000);
    p.AddString("Miners");
    p.AddU32(7000);
    p.AddU32(static_cast<uint32_t>(g.online));
    for (uint32_t value : {11u, 3u, 25u, 0xFFFFFFFFu, g.id ? g.id : 40u + g.kind})  // extra, growth, cost, length, id
        p.AddU32(value);
    p.AddLongText("A galaxy of " + g.name);
    p.AddU32(1);
    p.AddU32(0);
    p.AddBool(false);
    if (g.kind == 1) {
        p.AddU32(5);
        p.AddU32(1700000000);
        p.AddU32(604800);
    }
}

inline std::vector<uint8_t> GalaxyListBody(const std::vector<GalaxyEntry>& galaxies)
{
    return GameTest::Body([&](BuildPacket& p) {
        p.AddU32(static_cast<uint32_t>(galaxies.size()));
        for (const GalaxyEntry& galaxy : galaxies)
            AddGalaxy(p, galaxy);
    });
}

// The account data (message 18) of an account made in 2020 holding flags 44, 7 and
// 0xFFFFFFFF; status 2 is a banned account.
inline std::vector<uint8_t> AccountBody(uint8_t status = 2)
{
    return GameTest::Body([status](BuildPacket& p) {
        for (int i = 3; i <= 13; ++i)
            p.AddString("text " + std::to_string(i));
        p.AddU8(status);
        p.AddU32(150);
        p.AddU32(1600000000);
        p.AddU32(4200);
        p.AddU32(3);
        for (uint32_t flag : {44u, 7u, 0xFFFFFFFFu})
            p.AddU32(flag);
    });
}

}  // namespace ClientTest

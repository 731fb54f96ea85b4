/*
 * Turns plain descriptions of systems, planets, stations and belts into the byte layout that the
 * galaxy model reads. Each description has defaults, so a test sets only the fields it cares
 * about, and the matching writer appends the fields in wire order. WritePlanetList joins the body,
 * station and belt writers into one message, and BodyBytes then takes the bytes behind the packet
 * header for a PacketReader. The order of the Add calls is the format itself, so it must change
 * together with the reading code.
 */
#pragma once

// Writers of the galaxy model's wire records, built with the game's own packet
// writer. The tests, the fuzz seed corpora and the benchmarks share them, so every
// fixture is a message a server could send.
#include "net/BuildPacket.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace WorldTest {

// Writing narrows several fields: the id and the links go out as 16 bits, and the star type,
// constellation and star numbers as 8, so larger values are cut without notice.
struct SystemSpec {
    float x = 100.0f;
    float y = 200.0f;
    int third = 7;
    int id = 0;
    int starType = 2;
    float starSize = 1.5f;
    int constellationNumber = 3;
    int starNumber = 1;
    bool isProtected = false;
    std::vector<int> links;
    std::string name = "Vega";
};

// Serves planets and moons alike. The owner and corporation reach the message only when ownerKind
// is 2.
struct BodySpec {
    int planetType = 4;
    int look = 2;
    float size = 0.5f;
    float x = 1000.0f;
    float y = -500.0f;
    int surfaceValue = 300;
    bool orbitsPlanet = false;
    int objectId = 900;
    int ownerKind = 1;
    int owner = 0;
    int corporation = 0;
};

// The default type has its top bit set, so a name given without changing the type is never
// written. price0 is the first of twelve prices, each one higher than the last.
struct PortSpec {
    float x = 1200.0f;
    float y = 1300.0f;
    uint32_t tradeMask = 0x05;
    int innRate = 2500;
    int price0 = 150;
    uint8_t type = 0x81;
    // Written for a star base only (type's top bit clear): pirates hold it.
    bool pirates = true;
    std::string name;
    bool regularCustomer = false;
};

struct BeltSpec {
    std::vector<uint8_t> cells = {1, 0, 1, 1};
    float radius = 2000.0f;
    float width = 300.0f;
    float x = 0.0f;
    float y = 0.0f;
    uint32_t id = 77;
};

struct PlanetSpec {
    BodySpec body;
    std::vector<BodySpec> moons;
};

inline std::vector<uint8_t> BodyBytes(const BuildPacket& packet)
{
    return std::vector<uint8_t>(packet.Data() + BuildPacket::kHeaderSize, packet.Data() + packet.Size());
}

inline void WriteSystemRecord(BuildPacket& p, const SystemSpec& s)
{
    p.AddU8(0);
    p.AddFloat(s.x);
    p.AddFloat(s.y);
    p.AddU32(static_cast<uint32_t>(s.third));
    // The count stands six fields ahead of the links it describes. It is a single byte, so 256
    // links would be announced as 0 while all their ids still followed.
    p.AddU8(static_cast<uint8_t>(s.links.size()));
    p.AddU16(static_cast<uint16_t>(s.id));
    p.AddU8(static_cast<uint8_t>(s.starType));
    p.AddFloat(s.starSize);
    p.AddU8(static_cast<uint8_t>(s.constellationNumber));
    p.AddU8(static_cast<uint8_t>(s.starNumber));
    p.AddBool(s.isProtected);
    for (int link : s.links)
        p.AddU16(static_cast<uint16_t>(link));
    p.AddString(s.name);
}

inline void WriteBody(BuildPacket& p, const BodySpec& b)
{
    p.AddU8(0);
    p.AddU8(static_cast<uint8_t>(b.planetType));
    p.AddU8(static_cast<uint8_t>(b.look));
    p.AddFloat(b.size);
    p.AddFloat(b.x);
    p.AddFloat(b.y);
    p.AddU32(static_cast<uint32_t>(b.surfaceValue));
    p.AddBool(b.orbitsPlanet);
    p.AddU32(static_cast<uint32_t>(b.objectId));
    p.AddU8(static_cast<uint8_t>(b.ownerKind));
    // Only this kind adds the two 32-bit values, so the length of a body depends on its ownerKind.
    if (b.ownerKind == 2) {
        p.AddU32(static_cast<uint32_t>(b.owner));
        p.AddU32(static_cast<uint32_t>(b.corporation));
    }
}

inline void WritePortBase(BuildPacket& p, const PortSpec& s)
{
    p.AddFloat(s.x);
    p.AddFloat(s.y);
    p.AddU32(s.tradeMask);
    // The values not taken from the description are fixed, and most differ from one another, so a
    // reader that mixes up two fields is easier to notice.
    p.AddU32(1000000);
    p.AddU32(4321);
    p.AddU32(static_cast<uint32_t>(s.innRate));
    // Slot i costs price0 + i and has a stock of 10 * i, so each slot can be told apart: by
    // default slot 11 holds 161 and 110.
    for (int i = 0; i < 12; ++i)
        p.AddU32(static_cast<uint32_t>(s.price0 + i));
    for (int i = 0; i < 12; ++i)
        p.AddU32(static_cast<uint32_t>(10 * i));
    p.AddFloat(100000.0f);
    p.AddU8(1);
    p.AddU32(2);
    p.AddU32(3);
    p.AddU8(s.type);
    // For type 0x81 the test gives 0x80 and nothing is added; for 0x01 it gives 0 and the flag and
    // name follow. A reader must know the type before it can find the fields after it.
    if ((s.type & 0x80) == 0) {
        p.AddBool(s.pirates);
        p.AddString(s.name);
    }
    p.AddU8(4);
    p.AddU8(5);
    p.AddU16(600);
    p.AddBool(s.regularCustomer);
    p.AddU32(8);
}

// One offer of the first list: id, grade, price, amount, limit.
inline void WriteCommodity(BuildPacket& p, int id, int grade, int price, int amount, int limit)
{
    p.AddU32(static_cast<uint32_t>(id));
    p.AddU8(static_cast<uint8_t>(grade));
    p.AddU32(static_cast<uint32_t>(price));
    p.AddU32(static_cast<uint32_t>(amount));
    p.AddU32(static_cast<uint32_t>(limit));
}

inline void WriteBelt(BuildPacket& p, const BeltSpec& b)
{
    // The count comes from the cells themselves, so the two cannot disagree.
    p.AddU32(static_cast<uint32_t>(b.cells.size()));
    p.AddBytes(b.cells);
    p.AddFloat(b.radius);
    p.AddFloat(b.width);
    p.AddFloat(b.x);
    p.AddFloat(b.y);
    p.AddU32(b.id);
}

inline void WritePlanetList(BuildPacket& p, const std::vector<PlanetSpec>& planets, const PortSpec* port,
                            const std::vector<BeltSpec>& belts)
{
    p.AddU32(static_cast<uint32_t>(planets.size()));
    for (const PlanetSpec& planet : planets) {
        WriteBody(p, planet.body);
        // The moon count follows its planet directly and is written even when it is 0.
        p.AddU32(static_cast<uint32_t>(planet.moons.size()));
        for (const BodySpec& moon : planet.moons)
            WriteBody(p, moon);
    }
    // A null port leaves just this flag, with no station bytes before the belt count.
    p.AddBool(port != nullptr);
    if (port)
        WritePortBase(p, *port);
    p.AddU32(static_cast<uint32_t>(belts.size()));
    for (const BeltSpec& belt : belts)
        WriteBelt(p, belt);
}

// A system with three planets, the second with two moons, a station and a belt.
inline std::vector<PlanetSpec> SamplePlanets()
{
    // The three planets cover different cases: a size of 0, an owned planet with moons, and one
    // with owner kind 0.
    std::vector<PlanetSpec> planets(3);
    planets[0].body.size = 0.0f;
    planets[1].body.planetType = 6;
    planets[1].body.ownerKind = 2;
    planets[1].body.owner = 42;
    planets[1].body.corporation = 5;
    BodySpec moon;
    moon.orbitsPlanet = true;
    moon.size = 0.1f;
    moon.x = 1100.0f;
    planets[1].moons = {moon, moon};
    // Both moons are copies of one description, so the second is moved to tell them apart.
    planets[1].moons[1].x = 1300.0f;
    planets[2].body.size = 2.5f;
    planets[2].body.ownerKind = 0;
    return planets;
}

}  // namespace WorldTest

/*
 * Reads station messages into the record and answers questions about goods, prices, names and the
 * inn from it. ReadFromPacket fills a copy with the base values, the offers and the second list;
 * the copy replaces the record once the whole message was good, and then the session is told to
 * refresh. Session, player and shown place come from service slots and are checked for null.
 * Names, refreshes and the space object depend on the system id from GetStarSystemId.
 */
#include "game/galaxy/ClientWharfhold.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ColorMath.h"
#include "game/PlayerStanding.h"
#include "game/ShownPlace.h"
#include "game/galaxy/StationRefresh.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyCoordinates.h"
#include "net/PacketReader.h"

#include <algorithm>
#include <bit>

namespace {

// The smallest encodings of one offer in the two lists.
constexpr size_t kCommoditySize = 17;
constexpr size_t kSecondListEntrySize = 24;

// Refuses a count the remaining bytes can't hold before a list is built from it: with 40 bytes
// left and entries of 17, 40 / 17 gives 2, so a count of 3 fails.
bool ReadCount(PacketReader& packet, size_t entrySize, uint32_t& count)
{
    return packet.ReadU32(count) && count <= packet.Remaining() / entrySize;
}

}  // namespace

namespace {

// A trading station's base values after their place: the type byte's offset and the
// bytes of the whole record (a star base adds its flag and name after the type).
constexpr size_t kStationTypeAt = 133;
// 133 bytes before the type, the type byte itself, then nine more: two single bytes, a 16-bit
// value, a flag byte and a 32-bit value.
constexpr size_t kTradingStationBytes = 143;

}  // namespace

bool ClientWharfhold::ReadBase(PacketReader& packet, WharfholdData& d)
{
    // A trading station's values, all there, are checked once and taken straight from
    // the bytes: a log-in's planet lists carry a hundred of them, and a check per field
    // was most of their reading. Anything else goes field by field.
    const uint8_t* at = packet.Data() + packet.Position();
    // The length test must come before the look at the type byte, which could otherwise lie past
    // the end. A clear high bit means a star base, whose flag and name would shift the fixed
    // offsets after the type.
    if (packet.Failed() || packet.Remaining() < kTradingStationBytes || (at[kStationTypeAt] & 0x80) == 0)
        return ReadBaseFieldByField(packet, d);
    const float x = GalaxyCoordinates::Held(std::bit_cast<float>(PacketReader::LoadU32(at)));
    const float y = GalaxyCoordinates::Held(std::bit_cast<float>(PacketReader::LoadU32(at + 4)));
    const uint8_t type = at[kStationTypeAt];
    // Compared before the fields are overwritten; a new price or stock does not count as a change.
    const bool changed = x != d.x || y != d.y || type != d.type;
    d.x = x;
    d.y = y;
    d.tradeMask = PacketReader::LoadU32(at + 8);
    d.messageValue = static_cast<int32_t>(PacketReader::LoadU32(at + 12));
    d.cashOnHand = static_cast<int32_t>(PacketReader::LoadU32(at + 16));
    d.innRate = static_cast<int32_t>(PacketReader::LoadU32(at + 20));
    for (size_t i = 0; i < d.prices.size(); ++i)
        d.prices[i] = static_cast<int32_t>(PacketReader::LoadU32(at + 24 + 4 * i));
    for (size_t i = 0; i < d.stocks.size(); ++i)
        d.stocks[i] = static_cast<int32_t>(PacketReader::LoadU32(at + 72 + 4 * i));
    d.floatValue = std::bit_cast<float>(PacketReader::LoadU32(at + 120));
    d.values[0] = at[124];
    d.values[1] = static_cast<int32_t>(PacketReader::LoadU32(at + 125));
    d.values[2] = static_cast<int32_t>(PacketReader::LoadU32(at + 129));
    d.type = type;
    d.barCounters = {at[134], at[135], PacketReader::LoadU16(at + 136)};
    d.regularCustomer = at[138] != 0;
    d.furtherValue = static_cast<int32_t>(PacketReader::LoadU32(at + 139));
    // The values were taken without moving the reader, so it must be moved past them before the
    // offers can be read.
    packet.Skip(kTradingStationBytes);
    return changed;
}

bool ClientWharfhold::ReadBaseFieldByField(PacketReader& packet, WharfholdData& d)
{
    float x = 0, y = 0;
    packet.ReadFloat(x);
    packet.ReadFloat(y);
    x = GalaxyCoordinates::Held(x);
    y = GalaxyCoordinates::Held(y);
    bool changed = x != d.x || y != d.y;
    d.x = x;
    d.y = y;
    packet.ReadU32(d.tradeMask);
    packet.ReadI32(d.messageValue);
    packet.ReadI32(d.cashOnHand);
    packet.ReadI32(d.innRate);
    for (int32_t& price : d.prices)
        packet.ReadI32(price);
    for (int32_t& stock : d.stocks)
        packet.ReadI32(stock);
    packet.ReadFloat(d.floatValue);
    uint8_t first = 0;
    packet.ReadU8(first);
    d.values[0] = first;
    packet.ReadI32(d.values[1]);
    packet.ReadI32(d.values[2]);
    uint8_t type = 0;
    packet.ReadU8(type);
    changed = changed || type != d.type;
    d.type = type;
    // A trading station carries neither field, so the flag and name already in d stay as they
    // were, as on the direct path.
    if ((type & 0x80) == 0) {
        packet.ReadBool(d.starBaseFlag);
        packet.ReadString(d.name);
    }
    uint8_t a = 0, b = 0;
    uint16_t c = 0;
    packet.ReadU8(a);
    packet.ReadU8(b);
    packet.ReadU16(c);
    d.barCounters = {a, b, c};
    packet.ReadBool(d.regularCustomer);
    packet.ReadI32(d.furtherValue);
    return changed;
}

ClientCommodity ClientWharfhold::ReadCommodity(PacketReader& packet)
{
    int32_t id = 0, price = 0, amount = 0, limit = 0;
    uint8_t grade = 0;
    packet.ReadI32(id);
    packet.ReadU8(grade);
    packet.ReadI32(price);
    packet.ReadI32(amount);
    packet.ReadI32(limit);
    return ClientCommodity(id, grade, price, amount, -1, limit);
}

bool ClientWharfhold::ReadFromPacket(PacketReader& packet)
{
    // Starting from a copy keeps what the message doesn't carry, such as starSystemId, and lets a
    // failed read return with the record untouched.
    WharfholdData next = data;
    ReadBase(packet, next);
    next.commodities.clear();
    // Two counted lists follow each other and both land in commodities, with no mark of which one
    // an offer came from.
    for (int part = 0; part < 2; ++part) {
        uint32_t count = 0;
        if (!ReadCount(packet, kCommoditySize, count))
            return false;
        for (uint32_t i = 0; i < count; ++i)
            next.commodities.push_back(ReadCommodity(packet));
    }
    next.secondList.clear();
    uint32_t count = 0;
    if (!ReadCount(packet, kSecondListEntrySize, count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        int32_t id = 0, unusedA = 0, unusedB = 0, grade = 0, amount = 0;
        float price = 0;
        packet.ReadI32(id);
        packet.ReadI32(unusedA);
        packet.ReadI32(unusedB);
        packet.ReadI32(grade);
        packet.ReadFloat(price);
        packet.ReadI32(amount);
        next.secondList.emplace_back(id, grade, Brisk::SaturatingInt(price), amount, -1, SecondListLimit);
    }
    // The single reads above go unchecked; this one test stands for them before the copy is taken
    // over.
    if (packet.Failed())
        return false;
    data = std::move(next);
    if (StationRefresh* session = Brisk::ServiceSlot<StationRefresh>::Get())
        session->RefreshPortScreens(GetStarSystemId());
    SyncPosition();
    return true;
}

// Replaces the first matching offer; a commodity without a match is dropped, not added.
void ClientWharfhold::UpdateCommodity(const ClientCommodity& commodity)
{
    for (ClientCommodity& entry : data.commodities)
        if (entry.Equals(commodity)) {
            entry = commodity;
            return;
        }
}

int ClientWharfhold::GetCommodityPrice(int id, int grade) const
{
    const ClientCommodity probe(id, grade, 0, 0, 0, 0);
    for (const ClientCommodity& entry : data.commodities)
        if (entry.Equals(probe))
            return entry.price;
    return 0;
}

// Searches the second list, where GetCommodityPrice searches the offers. Without a match it
// returns 0 and leaves amount as the caller set it.
int ClientWharfhold::FindCommodity(int id, int grade, int& amount) const
{
    const ClientCommodity probe(id, grade, 0, 0, 0, 0);
    for (const ClientCommodity& entry : data.secondList)
        if (entry.Equals(probe)) {
            amount = entry.amount;
            return entry.price;
        }
    return 0;
}

int ClientWharfhold::GetPrice(int i) const
{
    return (i >= 0 && i < GoodsCount) ? data.prices[static_cast<size_t>(i)] : 0;
}

int ClientWharfhold::GetStock(int i) const
{
    return (i >= 0 && i < GoodsCount) ? data.stocks[static_cast<size_t>(i)] : 0;
}

void ClientWharfhold::SetPrice(int i, int value)
{
    // An unchanged price returns early, which spares the port screens a refresh.
    if (i < 0 || i >= GoodsCount || data.prices[static_cast<size_t>(i)] == value)
        return;
    data.prices[static_cast<size_t>(i)] = value;
    if (StationRefresh* session = Brisk::ServiceSlot<StationRefresh>::Get())
        session->RefreshPortScreens(GetStarSystemId());
}

void ClientWharfhold::SetStock(int i, int value)
{
    if (i >= 0 && i < GoodsCount)
        data.stocks[static_cast<size_t>(i)] = value;
}

// A set bit means not sold: with a mask of 5 (bits 0 and 2), goods 0 and 2 answer false and goods
// 1 true. Numbers outside 0 to 31 answer true before the shift, which would be undefined for them.
bool ClientWharfhold::SellsCommodity(int i) const
{
    return i < 0 || i > 31 || (data.tradeMask & (1u << i)) == 0;
}

bool ClientWharfhold::BuysAnyCommodity() const
{
    return (data.tradeMask & 0xFFu) != 0;
}

// Halving comes first, in whole numbers, then tripling: a rate of 2501 becomes 1250 for a regular
// customer, and 3750 if the reputation is also below -999.99.
int ClientWharfhold::GetInnRate() const
{
    int rate = data.innRate;
    if (data.regularCustomer)
        rate /= 2;
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    if (player && player->Reputation() < -999.99f)
        rate *= 3;
    return rate;
}

void ClientWharfhold::SyncPosition() const
{
    if (StationRefresh* session = Brisk::ServiceSlot<StationRefresh>::Get())
        session->SyncStationObject(GetStarSystemId());
}

// A station without an id of its own (the default -1) takes that of the system on show; -1 remains
// when there is no shown place.
int ClientWharfhold::GetStarSystemId() const
{
    if (data.starSystemId >= 0)
        return data.starSystemId;
    const ShownPlace* place = Brisk::ServiceSlot<ShownPlace>::Get();
    return place ? place->ShownStarSystemId() : -1;
}

ClientStarSystem* ClientWharfhold::GetStarSystem() const
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    return galaxy ? galaxy->GetStarSystem(GetStarSystemId()) : nullptr;
}

// An empty name or "Default" gives way to the system's name, so with both flags set such a base in
// a system called Vega reads "Starbase Vega". Without prefix, capital has no effect.
std::string ClientWharfhold::GetName(bool prefix, bool capital) const
{
    std::string base = data.name;
    if (base.empty() || base == "Default") {
        const ClientStarSystem* system = GetStarSystem();
        base = system ? system->GetName() : std::string();
    }
    if (prefix)
        base = (capital ? "Starbase " : "starbase ") + base;
    return base;
}

std::string ClientWharfhold::GetDisplayName() const
{
    // A trading station goes by its system's name, never its stored one, and has an empty name
    // when no system is found.
    if (!IsStarBase()) {
        const ClientStarSystem* system = GetStarSystem();
        return system ? "Port " + system->GetName() : std::string();
    }
    return GetName(true, true);
}

// The object is found by system id, so the id must still be in place when this is called.
void ClientWharfhold::Detach()
{
    if (StationRefresh* session = Brisk::ServiceSlot<StationRefresh>::Get())
        session->RemoveStationObject(GetStarSystemId());
}

uint32_t WharfholdMarkerColor()
{
    return Brisk::PackARGBFloats(0.83f, 0.0f, 0.0f, 1.0f);
}

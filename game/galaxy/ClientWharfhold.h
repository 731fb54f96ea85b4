#pragma once

#include "engine/core/Lifeline.h"
#include "game/records/ClientCommodity.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class ClientStarSystem;
class PacketReader;

// Everything the station messages say about one station, kept as one value so that
// a message is read whole into a copy and applied only when it was complete.
struct WharfholdData {
    float x = 50.0f;
    float y = 50.0f;
    // Bit i set: the station buys goods i (0-7) and does not sell them.
    uint32_t tradeMask = 0;
    int32_t messageValue = 1000000;
    int32_t cashOnHand = 0;
    int32_t innRate = 2500;
    std::array<int32_t, 12> prices {};
    std::array<int32_t, 12> stocks {};
    float floatValue = 100000.0f;
    std::array<int32_t, 3> values = {0, 0, -1};
    bool regularCustomer = false;
    // The flag the message carries for star bases only: set while pirates hold the
    // base, which the station and the map's port picture show in red and the galaxy
    // editor offers to drive out.
    bool starBaseFlag = false;
    int starSystemId = -1;
    // High bit set: an ordinary trading station; clear: a star base.
    uint8_t type = 255;
    int32_t furtherValue = 0;
    std::array<int32_t, 3> barCounters {};
    std::string name;
    std::vector<ClientCommodity> commodities;
    std::vector<ClientCommodity> secondList;
};

// The client's record of one trading station (or star base) of a star system: its
// place, what it buys and sells at which price, stock, inn rate, cash and offers.
// Its star system owns it. A station message that is short, or whose offer counts
// exceed the bytes left, changes nothing. Main thread only.
class ClientWharfhold {
public:
    static constexpr int GoodsCount = 12;
    static constexpr uint32_t SecondListLimit = 100000;

    ClientWharfhold() = default;
    virtual ~ClientWharfhold() = default;

    // The whole station message: base values, the offers, the second list.
    bool ReadFromPacket(PacketReader& packet);
    // Reads the base values into data; answers whether position or type changed.
    static bool ReadBase(PacketReader& packet, WharfholdData& data);
    // The same reading field by field: the same values, answer and reader state as
    // ReadBase, which takes a whole trading station's values straight from the bytes.
    static bool ReadBaseFieldByField(PacketReader& packet, WharfholdData& data);
    // One offer: u32 id, u8 grade, u32 price, u32 amount, u32 limit.
    static ClientCommodity ReadCommodity(PacketReader& packet);

    const WharfholdData& GetData() const { return data; }
    void SetData(const WharfholdData& value) { data = value; }
    void SetData(WharfholdData&& value) { data = std::move(value); }

    void UpdateCommodity(const ClientCommodity& commodity);
    int GetCommodityPrice(int id, int grade) const;
    int FindCommodity(int id, int grade, int& amount) const;
    const std::vector<ClientCommodity>& GetCommodities() const { return data.commodities; }
    const std::vector<ClientCommodity>& GetSecondList() const { return data.secondList; }

    int GetPrice(int i) const;
    int GetStock(int i) const;
    void SetPrice(int i, int value);
    void SetStock(int i, int value);
    bool SellsCommodity(int i) const;
    bool BuysAnyCommodity() const;
    int GetInnRate() const;
    int GetCashOnHand() const { return data.cashOnHand; }
    void ClearCounters() { data.barCounters = {}; }
    bool IsStarBase() const { return (data.type & 0x80) == 0; }
    bool IsPirateBase() const { return IsStarBase() && data.starBaseFlag; }

    float GetX() const { return data.x; }
    float GetY() const { return data.y; }
    void SetX(float value) { data.x = value; }
    void SetY(float value) { data.y = value; }
    // The station's space object takes the record's position.
    void SyncPosition() const;
    int GetMapSize() const { return IsStarBase() ? 128 : 64; }

    int GetStarSystemIdRaw() const { return data.starSystemId; }
    void SetStarSystemId(int id) { data.starSystemId = id; }
    int GetStarSystemId() const;
    ClientStarSystem* GetStarSystem() const;

    std::string GetName(bool prefix, bool capital) const;
    std::string GetDisplayName() const;

    // The session drops the station's object.
    virtual void Detach();

    // What the screens that show the station follow (LiveRef): a message that ends
    // the station ends it.
    const Brisk::Lifeline& GetLifeline() const { return lifeline; }

    // The shipyard's last selection here (tab x 100000 + row, -1: none), kept across
    // openings of the shipyard and across the station's messages.
    int32_t GetShipyardSelection() const { return shipyardSelection_; }
    void SetShipyardSelection(int32_t selection) { shipyardSelection_ = selection; }

private:
    WharfholdData data;
    int32_t shipyardSelection_ = -1;
    Brisk::Lifeline lifeline;
};

// The colour that marks stations on the galaxy map and in space (ARGB).
uint32_t WharfholdMarkerColor();

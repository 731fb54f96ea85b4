/*
 * Tests how a station is read from a message, how its offers are ordered and updated, and which
 * names and inn rates it reports. Messages are built with the shared writers, read through a
 * PacketReader, and then queried on the station object. A failed read must leave the station
 * unchanged, so several checks rely on values set earlier in the same test. The base values can be
 * read in two ways, and one test holds both to the same result at every length of input.
 */
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/tables/PriceTable.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/game/WorldPrefixes.h"
#include "tests/game/WorldWriters.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace WorldTest;

// A station message: the base values, offers in two counted runs, the second list.
std::vector<uint8_t> StationBytes(const PortSpec& port, int firstRun, int secondRun, int secondList)
{
    BuildPacket p(61, PacketForm::Plain);
    WritePortBase(p, port);
    // The id runs on across both runs, so runs of 2 and 3 give ids 1 to 5. Grade and price follow
    // from it: id 3 has grade 0 and price 300.
    int id = 1;
    for (int run : {firstRun, secondRun}) {
        p.AddU32(static_cast<uint32_t>(run));
        for (int i = 0; i < run; ++i, ++id)
            WriteCommodity(p, id, id % 3, 100 * id, 5, 50);
    }
    p.AddU32(static_cast<uint32_t>(secondList));
    for (int i = 0; i < secondList; ++i) {
        p.AddU32(static_cast<uint32_t>(20 + i));
        p.AddU32(0);
        p.AddU32(0);
        p.AddU32(1);
        p.AddFloat(99.75f);
        p.AddU32(3);
    }
    return BodyBytes(p);
}

TEST(WharfholdTest, StationMessageFillsOffersInOrder)
{
    PriceTable prices;
    // The base prices of the offers are expected to come from this registered table. It is
    // declared before the registration so that it is destroyed after it.
    Brisk::ScopedService<const PriceTable> priceService(prices);
    ClientWharfhold port;
    const auto bytes = StationBytes(PortSpec {}, 2, 3, 1);
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(port.ReadFromPacket(reader));
    // Nothing may be left over, which shows that reader and writer agree on the length of the
    // message.
    EXPECT_EQ(reader.Remaining(), 0u);
    ASSERT_EQ(port.GetCommodities().size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(port.GetCommodities()[static_cast<size_t>(i)].id, i + 1);
    EXPECT_EQ(port.GetCommodities()[0].basePrice, prices.BasePrice(1, 1));
    EXPECT_EQ(port.GetCommodityPrice(3, 0), 300);
    // The grade is part of the lookup: offer 3 exists only with grade 0, and a miss answers 0.
    EXPECT_EQ(port.GetCommodityPrice(3, 1), 0);
    int amount = 0;
    // The second list carries its price as a float, and 99.75 is cut to 99, not rounded.
    EXPECT_EQ(port.FindCommodity(20, 1, amount), 99);
    EXPECT_EQ(amount, 3);
    EXPECT_EQ(port.GetSecondList()[0].limit, 100000);
    EXPECT_EQ(port.GetPrice(0), 150);
    // Slot 11 is the last of twelve, with a stock of 10 * 11; slot 12 is past the end and answers
    // 0.
    EXPECT_EQ(port.GetStock(11), 110);
    EXPECT_EQ(port.GetPrice(12), 0);
    // The trade mask is 0x05. Bit 0 is set, so commodity 0 is not sold here, and bit 1 is clear,
    // so commodity 1 is.
    EXPECT_FALSE(port.SellsCommodity(0));
    EXPECT_TRUE(port.SellsCommodity(1));
    EXPECT_TRUE(port.BuysAnyCommodity());
    EXPECT_EQ(port.GetMapSize(), 64);

    // An update of an offer the list lacks changes nothing; a known one is replaced.
    port.UpdateCommodity(ClientCommodity(3, 2, 1, 1, 0, 1));
    EXPECT_EQ(port.GetCommodityPrice(3, 0), 300);
    port.UpdateCommodity(ClientCommodity(3, 0, 333, 1, 0, 1));
    EXPECT_EQ(port.GetCommodityPrice(3, 0), 333);

    // Truncated messages and counts beyond the bytes leave the station as it was.
    ForEachPrefix(bytes, [&](PacketReader& prefix, size_t) {
        // 333 came from the update and not from the message, so finding it again shows that a
        // failed read did not store the offers it had already decoded.
        EXPECT_FALSE(port.ReadFromPacket(prefix));
        EXPECT_EQ(port.GetCommodities().size(), 5u);
        EXPECT_EQ(port.GetCommodityPrice(3, 0), 333);
    });
    auto huge = StationBytes(PortSpec {}, 0, 0, 0);
    // The last byte belongs to the count of the second list. Changing it announces entries
    // although no bytes follow.
    huge[huge.size() - 1] = 0x7F;
    PacketReader hugeReader = ReaderOver(huge);
    EXPECT_FALSE(port.ReadFromPacket(hugeReader));
    // The one entry left is from the first message, as the refused one had an empty second list.
    EXPECT_EQ(port.GetSecondList().size(), 1u);
}

// Every value a station's base read sets, as text.
std::string StationBaseText(const WharfholdData& d)
{
    // Both readings are compared through this text, so a field added to WharfholdData must be
    // added here too, or a difference in it would go unnoticed.
    std::string out = std::to_string(d.x) + "/" + std::to_string(d.y) + "/" + std::to_string(d.tradeMask) + "/"
        + std::to_string(d.messageValue) + "/" + std::to_string(d.cashOnHand) + "/" + std::to_string(d.innRate) + "/"
        + std::to_string(d.floatValue) + "/" + std::to_string(d.regularCustomer) + "/" + std::to_string(d.starBaseFlag)
        + "/" + std::to_string(d.type) + "/" + std::to_string(d.furtherValue) + "/" + d.name;
    for (size_t i = 0; i < d.prices.size(); ++i)
        out += "/" + std::to_string(d.prices[i]) + ":" + std::to_string(d.stocks[i]);
    for (int32_t value : d.values)
        out += "/" + std::to_string(value);
    for (int32_t counter : d.barCounters)
        out += "/" + std::to_string(counter);
    return out;
}

// A station's base values taken whole from the bytes give the values, the answer and
// the reader's place and state of the field-by-field reading: trading stations and
// star bases, cut at every length, with bytes after them, moved or not, over values
// that differ from the message's.
TEST(WharfholdTest, StationBaseReadWholeMatchesFieldByField)
{
    // Types 0x01 and 0x00 have the top bit clear and carry the extra flag and name; 0x81 and 0xFF
    // do not. Both layouts are therefore cut at every length.
    std::vector<PortSpec> ports(5);
    ports[1].type = 0x01;
    ports[1].name = "Corsair Rock";
    ports[2].type = 0xFF;
    ports[2].regularCustomer = true;
    ports[2].x = -1.0e30f;
    ports[2].tradeMask = 0xFFFFFFFF;
    ports[3].type = 0x00;
    ports[3].pirates = false;
    ports[4].innRate = -7;
    ports[4].price0 = 2000000000;
    WharfholdData before;
    before.x = 1200.0f;
    before.y = 9.0f;
    before.type = 0x81;
    before.name = "Old";
    for (size_t k = 0; k < ports.size(); ++k) {
        BuildPacket p(61, PacketForm::Plain);
        WritePortBase(p, ports[k]);
        // This value lies after the base record, so a reading that goes too far shows up in the
        // position.
        p.AddU32(77);
        const std::vector<uint8_t> bytes = BodyBytes(p);
        for (size_t length = 0; length <= bytes.size(); ++length) {
            const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
            PacketReader whole = ReaderOver(cut);
            PacketReader plain = ReaderOver(cut);
            // Both targets start from the same old values, so a field that only one of the
            // readings sets before failing makes the texts differ.
            WharfholdData a = before;
            WharfholdData b = before;
            EXPECT_EQ(ClientWharfhold::ReadBase(whole, a), ClientWharfhold::ReadBaseFieldByField(plain, b))
                << k << " cut at " << length;
            EXPECT_EQ(whole.Failed(), plain.Failed()) << k << " cut at " << length;
            EXPECT_EQ(whole.Position(), plain.Position()) << k << " cut at " << length;
            EXPECT_EQ(StationBaseText(a), StationBaseText(b)) << k << " cut at " << length;
        }
    }
}

TEST(WharfholdTest, OffersCompareByCodeThenGrade)
{
    const ClientCommodity basic(7, 0, 1, 1, 0, 1), best(7, 2, 1, 1, 0, 1), other(8, 0, 1, 1, 0, 1);
    EXPECT_TRUE(basic.NotEquals(best));
    EXPECT_TRUE(basic.Less(best));
    EXPECT_FALSE(best.Less(basic));
    // The code outranks the grade: 7 with grade 2 still comes before 8 with grade 0.
    EXPECT_TRUE(best.Less(other));
    // Price, amount and limit play no part in equality.
    EXPECT_TRUE(basic.Equals(ClientCommodity(7, 0, 9, 9, 0, 9)));
}

TEST(WharfholdTest, NamesAndInnRates)
{
    ClientGalaxy& galaxy = ResetClientGalaxy();
    galaxy.CreateStarSystems(2);
    BuildPacket system(12, PacketForm::Plain);
    SystemSpec spec;
    spec.id = 1;
    WriteSystemRecord(system, spec);
    const auto systemBytes = BodyBytes(system);
    PacketReader systemReader = ReaderOver(systemBytes);
    ASSERT_TRUE(galaxy.GetStarSystem(1)->ReadFromPacket(systemReader));

    ClientWharfhold& port = galaxy.GetStarSystem(1)->CreateWharfhold();
    // The station gets the name Vega from the galaxy through this id, so the system's record has
    // to be read first.
    port.SetStarSystemId(1);
    struct Case {
        uint8_t type;
        const char* name;
        const char* display;
    };
    // An empty name or "Default" is replaced by the system's name; any other name is kept. The
    // type chooses between the two prefixes.
    for (Case c : {Case {0x81, "", "Port Vega"}, Case {0x01, "Default", "Starbase Vega"},
                   Case {0x01, "Haven", "Starbase Haven"}}) {
        PortSpec base;
        base.type = c.type;
        base.name = c.name;
        const auto bytes = StationBytes(base, 0, 0, 0);
        PacketReader reader = ReaderOver(bytes);
        ASSERT_TRUE(port.ReadFromPacket(reader));
        EXPECT_EQ(port.GetDisplayName(), c.display);
    }
    // The station still holds the last case of the loop, a star base named Haven, and the same
    // holds for the map size below.
    EXPECT_EQ(port.GetName(true, false), "starbase Haven");
    EXPECT_EQ(port.GetMapSize(), 128);

    FixedStanding player;
    Brisk::ScopedService<PlayerStanding> service(player);
    PortSpec regular;
    regular.regularCustomer = true;
    const auto bytes = StationBytes(regular, 0, 0, 0);
    PacketReader reader = ReaderOver(bytes);
    ASSERT_TRUE(port.ReadFromPacket(reader));
    // A regular customer pays half of the 2500 in the message. With the bad reputation set next
    // the rate is three times that, 3750.
    EXPECT_EQ(port.GetInnRate(), 1250);
    player.reputation = -1000.0f;
    EXPECT_EQ(port.GetInnRate(), 3750);
    // The galaxy is shared, so it is removed for later tests; the port reference must not be used
    // after this.
    DestroyClientGalaxy();
}

}  // namespace

/*
 * Turns one colony description into the bytes of a colony record, field by field in a fixed order.
 * ColonySpec gives defaults for the values a caller may want to vary, and constants fill the
 * remaining fields. WriteColonyRecord writes the main part and ends by calling WriteColonyDetails,
 * so the details follow it directly. The order and width of the Add calls are the format, so a
 * change here must match the code that reads the record.
 */
#pragma once

// Writers of the colony records on the wire, built with the game's packet writer;
// shared by the tests, the fuzz seed corpora and the benchmarks.
#include "net/BuildPacket.h"

#include <string>
#include <utility>
#include <vector>

namespace WorldTest {

struct ColonySpec {
    int population = 1200;
    int shares[4] = {30, 20, 25, 25};  // construction, research, military, harvest
    int taxRate = 7;
    int currentBuild = 4;
    float morale = 120.5f;
    int treasury = 50000;
    int factoryItem = 0;
    float pollution = 30000.0f;
    std::vector<int> discoveries = std::vector<int>(16, 0);
    std::vector<std::pair<int, int>> items = {{1, 12}, {0, 99}, {500, 4}, {9, 3}};
    bool isProtected = false;
    std::vector<uint8_t> queue = {3, 7};
    // Written without a count, like discoveries, so a different number of entries shifts the
    // fields that follow.
    std::vector<int> stocks = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    // Bits 0, 3 and 8 are set.
    uint32_t buildings = 0x109;
    int corporation = 0;
    int owner = 42;
    std::string founder = "Halvorsen";
    std::string corporationName;
    bool hasCustomName = true;
    std::string customName = "New Haven";
};

inline void WriteColonyDetails(BuildPacket& p, const ColonySpec& c)
{
    for (int stock : c.stocks)
        p.AddU32(static_cast<uint32_t>(stock));
    p.AddU32(c.buildings);
    p.AddBool(false);
    p.AddU32(static_cast<uint32_t>(c.corporation));
    p.AddU32(static_cast<uint32_t>(c.owner));
    p.AddString(c.founder);
    p.AddString(c.corporationName);
    p.AddBool(c.hasCustomName);
    p.AddString(c.customName);
    p.AddU8(1);
    p.AddFloat(1.0f);
    p.AddFloat(2500.0f);
}

inline void WriteColonyRecord(BuildPacket& p, const ColonySpec& c)
{
    p.AddU32(static_cast<uint32_t>(c.population));
    for (int share : c.shares)
        p.AddU32(static_cast<uint32_t>(share));
    p.AddU32(static_cast<uint32_t>(c.taxRate));
    p.AddU32(static_cast<uint32_t>(c.currentBuild));
    p.AddFloat(c.morale);
    p.AddU32(static_cast<uint32_t>(c.treasury));
    p.AddFloat(0.0f);
    p.AddU32(static_cast<uint32_t>(c.factoryItem));
    p.AddFloat(0.0f);
    p.AddFloat(c.pollution);
    p.AddU32(0);
    p.AddU8(1);
    p.AddFloat(0.25f);
    p.AddU32(0);
    p.AddU8(3);
    for (int level : c.discoveries)
        p.AddU32(static_cast<uint32_t>(level));
    p.AddU32(1);
    // The count comes from the vector, so the pairs may vary in number: the defaults write 4 and
    // then four pairs of code and amount.
    p.AddU32(static_cast<uint32_t>(c.items.size()));
    for (auto [code, amount] : c.items) {
        p.AddU32(static_cast<uint32_t>(code));
        p.AddU32(static_cast<uint32_t>(amount));
    }
    p.AddU32(0);
    p.AddBool(c.isProtected);
    p.AddU32(2);
    p.AddFloat(100.0f);
    p.AddU32(5);
    p.AddU32(6);
    p.AddU8(7);
    p.AddU8(4);
    p.AddFloat(0.0f);
    for (int i = 0; i < 8; ++i)
        p.AddU32(static_cast<uint32_t>(10 + i));
    p.AddFloat(1.01f);
    p.AddU32(3);
    p.AddFloat(0.0f);
    p.AddU8(11);
    // The length goes into one byte, so the queue must stay within 255 entries.
    p.AddU8(static_cast<uint8_t>(c.queue.size()));
    p.AddBytes(c.queue);
    p.AddBool(false);
    WriteColonyDetails(p, c);
}

}  // namespace WorldTest

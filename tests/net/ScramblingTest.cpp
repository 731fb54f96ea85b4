#include "net/Scrambling.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The row form must give the plain form's bytes for every length a frame carries,
// whatever the key and data; lengths past the row take the plain way.
TEST(ScramblingTest, RowFormGivesThePlainFormsBytes)
{
    std::mt19937 random(77);
    const Scrambling::Table& table = Scrambling::PositionTable();
    const Scrambling::PositionRow& row = Scrambling::PositionTableRow();
    std::vector<size_t> lengths = { 0, 1, 2, 7, 8, 9, 15, 16, 17, 63, 200, 4001, 65535, 65536, 70001 };
    for (int i = 0; i < 40; ++i)
        lengths.push_back(random() % 66000);
    for (size_t length : lengths) {
        std::vector<uint8_t> plain(length);
        for (uint8_t& byte : plain)
            byte = static_cast<uint8_t>(random());
        std::vector<uint8_t> fast = plain;
        const uint16_t key = static_cast<uint16_t>(random());
        Scrambling::ScrambleMessage(plain.data(), length, key, table);
        Scrambling::ScrambleMessageWithRow(fast.data(), length, key, table, row);
        ASSERT_EQ(fast, plain) << "length " << length << " key " << key;
    }
}

}  // namespace

/*
 * Checks that a six-byte paint record comes back unchanged from a packet and from a file, and that
 * a short input is refused whole. Painted supplies the sample for both trips, while the shared
 * packet helpers build the message and its cuts. A fresh PaintJob is the expected value wherever a
 * read must have taken nothing.
 */
#include "game/records/PaintJob.h"

#include "tests/game/PacketFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Common::Ship::PaintJob;

// Each byte differs from the others and from its reset value, so a swapped or dropped byte shows
// in a comparison.
PaintJob Painted()
{
    PaintJob job;
    job.SetColor(10, 20, 30);
    job.SetByte(3, 40);
    job.SetByte(4, 2);
    job.SetByte(5, 1);
    return job;
}

TEST(PaintJobTest, ResetAndIsSet)
{
    PaintJob job;
    EXPECT_EQ(job.Bytes(), (std::array<uint8_t, 6> {0, 0, 0, 255, 0, 0}));
    EXPECT_FALSE(job.IsSet());
    // The fourth byte is 255 in a reset job too, so it alone does not count as set; one unit of
    // colour does.
    job.SetColor(0, 0, 1);
    EXPECT_TRUE(job.IsSet());
    job.Reset();
    EXPECT_FALSE(job.IsSet());
}

TEST(PaintJobTest, RoundTripsThroughAMessage)
{
    const PaintJob sent = Painted();
    bool written = false;
    const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& packet) { written = sent.Write(packet); });
    EXPECT_TRUE(written);
    EXPECT_EQ(body, (std::vector<uint8_t> {10, 20, 30, 40, 2, 1}));
    PaintJob read;
    PacketReader reader(body.data(), body.size());
    read.Read(reader);
    EXPECT_EQ(read.Bytes(), sent.Bytes());

    // Even a five-byte cut, lacking just the last value, must store none of the bytes it does
    // hold.
    GameTest::ForEachPrefix(body, [](PacketReader& cut) {
        PaintJob job;
        job.Read(cut);
        EXPECT_TRUE(cut.Failed());
        EXPECT_EQ(job.Bytes(), PaintJob().Bytes());
    });
}

TEST(PaintJobTest, RoundTripsThroughAFileAndRefusesAShortOne)
{
    KvTest::TempDir folder;
    const std::string path = folder.Path() + "/paint.dat";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(Painted().WriteToFile(out));
    std::fclose(out);

    std::FILE* in = std::fopen(path.c_str(), "rb");
    ASSERT_NE(in, nullptr);
    PaintJob read;
    EXPECT_EQ(read.ReadFromFile(in), 1);
    EXPECT_EQ(read.Bytes(), Painted().Bytes());
    // At the end of the file there is nothing more to read.
    EXPECT_EQ(read.ReadFromFile(in), 0);
    // The failed read keeps the values already held; the fresh jobs below could not tell that from
    // a reset.
    EXPECT_EQ(read.Bytes(), Painted().Bytes());
    std::fclose(in);

    for (long size = 0; size < PaintJob::kSize; ++size) {
        const std::string cut = folder.Path() + "/cut.dat";
        std::FILE* shortFile = std::fopen(cut.c_str(), "wb");
        std::fwrite(Painted().Bytes().data(), 1, static_cast<size_t>(size), shortFile);
        std::fclose(shortFile);
        shortFile = std::fopen(cut.c_str(), "rb");
        PaintJob job;
        EXPECT_EQ(job.ReadFromFile(shortFile), 0) << size;
        EXPECT_EQ(job.Bytes(), PaintJob().Bytes()) << size;
        std::fclose(shortFile);
    }
    PaintJob none;
    EXPECT_EQ(none.ReadFromFile(nullptr), 0);
}

}  // namespace

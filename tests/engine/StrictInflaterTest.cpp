// The PNG reader's inflater takes plain DEFLATE streams and gives zlib's bytes; every
// stream it takes, damaged or not, must give exactly what stb_image's own inflating
// gives, and what either reader might read differently it refuses.
#include "engine/gfx/images/StrictInflater.h"

#include <cstring>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using Brisk::Image::StrictInflater;

const uint8_t* InflaterBytes(const std::string& bytes)
{
    return reinterpret_cast<const uint8_t*>(bytes.data());
}

std::string ZlibPacked(const std::string& raw, int level, int strategy)
{
    z_stream stream {};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, 15, 8, strategy), Z_OK);
    std::string out(deflateBound(&stream, uLong(raw.size())), '\0');
    stream.next_in = const_cast<Bytef*>(InflaterBytes(raw));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// What stb_image's inflating gives, or "<refused>".
std::string StbInflated(const std::string& packed)
{
    int length = 0;
    char* out = stbi_zlib_decode_malloc(packed.data(), int(packed.size()), &length);
    if (!out)
        return "<refused>";
    std::string bytes(out, size_t(length));
    stbi_image_free(out);
    return bytes;
}

// Inflates into exactly `expected` bytes; "<refused>" when the inflater refuses.
std::string StrictInflated(const std::string& packed, size_t expected)
{
    std::vector<uint8_t> out(expected + 1, 0xA5);
    if (!StrictInflater::Inflate(InflaterBytes(packed), packed.size(), out.data(), expected))
        return "<refused>";
    EXPECT_EQ(out[expected], 0xA5) << "written past the end";
    return std::string(out.begin(), out.end() - 1);
}

std::vector<std::string> InflaterSamples()
{
    std::string pixels, noise, runs;
    uint32_t seed = 7;
    for (int i = 0; i < 70000; ++i) {
        seed = seed * 1103515245u + 12345u;
        noise.push_back(char(seed >> 24));
        pixels.push_back(char(i % 3 == 0 ? (i / 300) & 0xFF : i % 7));
        runs.push_back(char((i / 1000) & 1 ? 'a' : 'b'));
    }
    return {"", "x", pixels, noise.substr(0, 5000), noise, runs, pixels.substr(0, 999) + noise.substr(0, 200) + runs};
}

TEST(StrictInflaterTest, ZlibStreamsOfEveryLevelAndStrategyGiveTheirBytes)
{
    for (const std::string& raw : InflaterSamples())
        for (const int level : {0, 1, 6, 9})
            for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED}) {
                SCOPED_TRACE(testing::Message() << raw.size() << " bytes, level " << level << ", strategy " << strategy);
                const std::string packed = ZlibPacked(raw, level, strategy);
                EXPECT_TRUE(StrictInflated(packed, raw.size()) == raw);
                // Any other size is refused, and so is a stream without its checksum.
                EXPECT_EQ(StrictInflated(packed, raw.size() + 1), "<refused>");
                if (!raw.empty())
                    EXPECT_EQ(StrictInflated(packed, raw.size() - 1), "<refused>");
                EXPECT_EQ(StrictInflated(packed.substr(0, packed.size() - 1), raw.size()), "<refused>");
                // Bytes after the checksum are not read.
                EXPECT_TRUE(StrictInflated(packed + "more", raw.size()) == raw);
            }
}

TEST(StrictInflaterTest, CutAndDamagedStreamsAreTakenOnlyAsStbReadsThem)
{
    const std::vector<std::string> samples = InflaterSamples();
    const std::string raw = samples[2].substr(0, 4000) + samples[3].substr(0, 300) + samples[5].substr(0, 3000);
    for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED}) {
        const std::string packed = ZlibPacked(raw, 9, strategy);
        for (size_t length = 0; length < packed.size(); length += length < 300 ? 1 : 37)
            EXPECT_EQ(StrictInflated(packed.substr(0, length), raw.size()), "<refused>") << length;
        int taken = 0;
        std::vector<size_t> places;
        for (size_t at = 0; at < packed.size(); at += packed.size() / 400 + 1)
            places.push_back(at);
        for (size_t back = 1; back <= 4; ++back)
            places.push_back(packed.size() - back);
        for (const size_t at : places)
            for (const uint8_t flip : {uint8_t(1), uint8_t(0x08), uint8_t(0x40)}) {
                std::string damaged = packed;
                damaged[at] = char(damaged[at] ^ flip);
                const std::string stb = StbInflated(damaged);
                const std::string strict = StrictInflated(damaged, stb == "<refused>" ? raw.size() : stb.size());
                if (strict != "<refused>") {
                    EXPECT_TRUE(strict == stb) << "byte " << at << " ^ " << int(flip);
                    ++taken;
                }
            }
        // A flipped bit in the checksum alone changes nothing the readers use.
        EXPECT_GT(taken, 0);
    }
}

// A hand-written stream of fixed-code blocks: the codes are written from their top bit.
class FixedBlockWriter {
public:
    FixedBlockWriter() { bytes_ = "\x78\x01"; }
    void Bits(uint32_t value, int count)
    {
        for (int i = 0; i < count; ++i)
            Bit((value >> i) & 1);
    }
    void Code(uint32_t code, int length)
    {
        for (int i = length - 1; i >= 0; --i)
            Bit((code >> i) & 1);
    }
    void Symbol(int symbol)
    {
        if (symbol < 144)
            Code(0x30 + uint32_t(symbol), 8);
        else if (symbol < 256)
            Code(0x190 + uint32_t(symbol - 144), 9);
        else if (symbol < 280)
            Code(uint32_t(symbol - 256), 7);
        else
            Code(0xC0 + uint32_t(symbol - 280), 8);
    }
    std::string Finish(const std::string& produced)
    {
        if (used_)
            bytes_.push_back(char(current_));
        const uint32_t sum = uint32_t(adler32(adler32(0, nullptr, 0), InflaterBytes(produced), uInt(produced.size())));
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes_.push_back(char(sum >> shift));
        return bytes_;
    }

private:
    void Bit(uint32_t bit)
    {
        current_ |= bit << used_;
        if (++used_ == 8) {
            bytes_.push_back(char(current_));
            current_ = 0;
            used_ = 0;
        }
    }
    std::string bytes_;
    uint32_t current_ = 0;
    int used_ = 0;
};

TEST(StrictInflaterTest, ReservedSymbolsAndBadDistancesAreRefused)
{
    // 'a', then a match of `lengthSymbol` at distance symbol `distanceSymbol`, then the
    // end of the block.
    auto stream = [](int lengthSymbol, int distanceSymbol, const std::string& produced) {
        FixedBlockWriter writer;
        writer.Bits(1, 1);
        writer.Bits(1, 2);
        writer.Symbol('a');
        writer.Symbol(lengthSymbol);
        writer.Code(uint32_t(distanceSymbol), 5);
        writer.Symbol(256);
        return writer.Finish(produced);
    };
    const std::string run(259, 'a');
    const std::string plain = stream(285, 0, run);
    ASSERT_TRUE(StbInflated(plain) == run);
    EXPECT_TRUE(StrictInflated(plain, run.size()) == run);
    // libdeflate reads 286 and 287 as a length of 258 and stb_image as 0; zlib refuses.
    for (const int reserved : {286, 287})
        EXPECT_EQ(StrictInflated(stream(reserved, 0, run), run.size()), "<refused>") << reserved;
    // Distance symbols 30 and 31 have no distance; 1 (distance 2) reaches before the start.
    for (const int distance : {30, 31, 1})
        EXPECT_EQ(StrictInflated(stream(285, distance, run), run.size()), "<refused>") << distance;
}

}  // namespace

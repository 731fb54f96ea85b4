// The PNG kinds the game's pictures use are read by the client's own row reader,
// into an image or straight into a surface; every answer must be the one stb_image
// alone gives: the same refusals, the same bytes, and in a surface the pixels
// Bitmap::Load makes of them. The files are ImageMagick's, written at test time, and
// chunk-level changes of them.
#include "engine/gfx/images/ImageReaders.h"
#include "platform/video/Surface.h"

#include "tests/engine/ConvertedSurfaceWord.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ImageMagick.h"
#include "tests/support/TempDir.h"

#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using namespace Brisk::Image;

// The pointer looks into the string's own buffer, so the string must outlive it and stay unchanged
// while it is in use.
const uint8_t* PngBytesOf(const std::string& file)
{
    return reinterpret_cast<const uint8_t*>(file.data());
}

// What the client's readers and stb_image alone made of one file.
enum class PngAnswer { kRefused, kStbOnly, kOwnReader };

// Compares the client's readers with stb_image alone on one file.
PngAnswer ExpectPngAsStbAlone(const std::string& file)
{
    // The same bytes are read three times: by stb_image alone as the reference, by the client's
    // image reader, and by its surface reader. The returned answer says which way the file went,
    // so a caller can also check that a file reached the reader it was made for.
    const std::unique_ptr<Raw> alone = ReadWithStb(PngBytesOf(file), file.size());
    const std::unique_ptr<Raw> read = ReadStb(PngBytesOf(file), file.size());
    bool withAlpha = false;
    const std::unique_ptr<Platform::Surface> surface = ReadPngSurface(PngBytesOf(file), file.size(), withAlpha);
    // These hold for refused files too: both images must agree on having no pixels and on the
    // width and height they report.
    EXPECT_EQ(read->Pixels() != nullptr, alone->Pixels() != nullptr);
    EXPECT_EQ(read->width, alone->width);
    EXPECT_EQ(read->height, alone->height);
    if (!alone->Pixels()) {
        // A refused file must give no surface at all, not a partly filled one.
        EXPECT_EQ(surface, nullptr);
        return PngAnswer::kRefused;
    }
    // Only stb_image has pixels here, so the first expectation has already failed; returning keeps
    // the null pointer away from memcmp below.
    if (!read->Pixels())
        return PngAnswer::kRefused;
    // A file the row reader declines is stb_image's alone both times, and stb_image's
    // bytes for some damaged streams differ from call to call (it copies from memory it
    // never wrote for the reserved distance codes): only what the row reader took is
    // compared byte for byte.
    if (!surface)
        return PngAnswer::kStbOnly;
    EXPECT_EQ(read->format, alone->format);
    EXPECT_EQ(read->GetPixelSize(), alone->GetPixelSize());
    // With different sizes the memcmp would run past the end of the smaller buffer, so the
    // comparison stops after the failure is recorded.
    if (read->GetPixelSize() != alone->GetPixelSize())
        return PngAnswer::kRefused;
    EXPECT_EQ(std::memcmp(read->Pixels(), alone->Pixels(), size_t(alone->GetPixelSize())), 0);
    // The yes-or-no question about a file must agree with the surface that was really made from
    // it.
    EXPECT_TRUE(ReadsPngSurface(PngBytesOf(file), file.size()));
    EXPECT_EQ(withAlpha, HasAlpha(alone->format));
    EXPECT_EQ(surface->Width(), alone->width);
    EXPECT_EQ(surface->Height(), alone->height);
    for (int y = 0; y < alone->height; ++y)
        for (int x = 0; x < alone->width; ++x) {
            // The reference pixels lie row after row without gaps: in a picture 37 wide, x = 2 in
            // row 3 is pixel 3 * 37 + 2 = 113.
            const uint32_t expected = KvTest::ConvertedSurfaceWord(*alone, size_t(y) * size_t(alone->width) + size_t(x));
            EXPECT_EQ(surface->Row(y)[x], expected) << x << ", " << y;
            // One differing pixel is enough to report; going on could print a failure for every
            // pixel of the picture. The answer is still kOwnReader, because the row reader did
            // take the file.
            if (surface->Row(y)[x] != expected)
                return PngAnswer::kOwnReader;
        }
    return PngAnswer::kOwnReader;
}

// An RGBA picture with magenta at several alphas, flat rows, gradients and noise, so
// that every filter has something to predict.
std::string PngSourcePixels(int width, int height)
{
    std::string rgba;
    // A fixed start value and wrapping 32-bit arithmetic give the same noise on every run, so a
    // failure can be repeated.
    uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            uint8_t pixel[4] = {uint8_t(x * 7), uint8_t(y * 11), uint8_t(x + y), uint8_t(255 - x)};
            // Rows 1, 5, 9 and so on get one flat grey, while alpha keeps falling with x. This is
            // the #404040 that OtherKindsAreLeftToStb turns into a transparent colour.
            if (y % 4 == 1)
                std::memset(pixel, 0x40, 3);
            // In rows 2, 6, 10 and so on, all four channels, alpha included, are taken from the
            // noise word.
            if (y % 4 == 2)
                for (int i = 0; i < 4; ++i)
                    pixel[i] = uint8_t(noise >> (8 * i));
            // Coming last, the magenta diagonals overwrite the flat and noisy rows as well. Alpha
            // wraps at 256: in row 0, x = 0 gives 0, x = 5 gives 150 and x = 10 gives 300 - 256 =
            // 44.
            if ((x + y) % 5 == 0)
                pixel[0] = 255, pixel[1] = 0, pixel[2] = 255, pixel[3] = uint8_t(x * 30);
            rgba.append(reinterpret_cast<const char*>(pixel), 4);
        }
    return rgba;
}

// A PNG written by ImageMagick from PngSourcePixels with the options given; empty
// when convert is missing or fails.
std::string ConvertedPng(const KvTest::TempDir& dir, int width, int height, const std::vector<std::string>& options)
{
    // The counter gives each output its own name; only the raw source file is written over by the
    // next call.
    static int serial = 0;
    const std::string raw = dir / "source.rgba";
    const std::string out = dir / ("made" + std::to_string(++serial) + ".png");
    KvTest::WriteFile(raw, PngSourcePixels(width, height));
    // Raw RGBA has no header, so the size and depth must stand before the input name. The caller's
    // options follow the input and so act on the picture already read, and the output name comes
    // last.
    std::vector<std::string> argv = {"convert", "-size", std::to_string(width) + "x" + std::to_string(height), "-depth", "8",
                                     "rgba:" + raw};
    argv.insert(argv.end(), options.begin(), options.end());
    argv.push_back(out);
    std::string ignored;
    if (!KvTest::RunProgram(argv, ignored))
        return {};
    return KvTest::ReadFile(out);
}

// The length and the checksum are not kept, because PngFileOf works both out again from these two
// fields.
struct PngChunk {
    std::string type;
    std::string data;
};

// Splits a well-formed file and checks neither signature nor checksums. Each chunk takes 12 bytes
// besides its data: 4 of length, 4 of type and 4 of CRC.
std::vector<PngChunk> PngChunksOf(const std::string& file)
{
    std::vector<PngChunk> chunks;
    for (size_t at = 8; at + 12 <= file.size();) {
        const auto* p = PngBytesOf(file) + at;
        // PNG lengths are big-endian. A length past the end would only shorten the last substr and
        // end the loop.
        const size_t length = size_t(p[0]) << 24 | size_t(p[1]) << 16 | size_t(p[2]) << 8 | p[3];
        chunks.push_back({file.substr(at + 4, 4), file.substr(at + 8, length)});
        at += 12 + length;
    }
    return chunks;
}

// Writes the signature and then each chunk with a fitting length and CRC, so a changed chunk is
// wrong only in what the test changed. The signature is there even for a single chunk; callers
// that want the bare chunk bytes drop the first 8.
std::string PngFileOf(const std::vector<PngChunk>& chunks)
{
    std::string file("\x89PNG\r\n\x1a\n", 8);
    for (const PngChunk& chunk : chunks) {
        const uint32_t length = uint32_t(chunk.data.size());
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(char(length >> shift));
        // The CRC covers the type and the data but not the length.
        const std::string typed = chunk.type + chunk.data;
        const uint32_t crc = uint32_t(crc32(0, PngBytesOf(typed), uInt(typed.size())));
        file += typed;
        for (int shift = 24; shift >= 0; shift -= 8)
            file.push_back(char(crc >> shift));
    }
    return file;
}

// The image data of a file, joined.
std::string PngImageData(const std::vector<PngChunk>& chunks)
{
    // The IDAT chunks together hold one zlib stream, which may be cut at any byte, so the pieces
    // mean something only when joined.
    std::string joined;
    for (const PngChunk& chunk : chunks)
        if (chunk.type == "IDAT")
            joined += chunk.data;
    return joined;
}

// The chunks with the image data replaced by `data`, cut into pieces of `piece`
// bytes (an empty IDAT before each piece when asked for).
std::vector<PngChunk> WithImageData(const std::vector<PngChunk>& chunks, const std::string& data, size_t piece, bool emptyPieces = false)
{
    // All the pieces go where the first IDAT stood and the later IDATs are dropped; the other
    // chunks keep their order. Chunks without an IDAT come back unchanged, and empty data leaves
    // no IDAT at all.
    std::vector<PngChunk> out;
    bool written = false;
    for (const PngChunk& chunk : chunks) {
        if (chunk.type != "IDAT") {
            out.push_back(chunk);
            continue;
        }
        if (written)
            continue;
        written = true;
        // The piece size must not be 0, or the loop would not advance. 15 bytes in pieces of 7
        // give chunks of 7, 7 and 1.
        for (size_t at = 0; at < data.size(); at += piece) {
            if (emptyPieces)
                out.push_back({"IDAT", ""});
            out.push_back({"IDAT", data.substr(at, piece)});
        }
    }
    return out;
}

// Unpacks a zlib stream, or answers an empty string on failure. The 64 spare bytes let a slightly
// longer stream unpack whole, so the caller's size check sees its true length.
std::string PngInflated(const std::string& packed, size_t expected)
{
    std::string out(expected + 64, '\0');
    uLongf length = uLongf(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, PngBytesOf(packed), uLong(packed.size())) != Z_OK)
        return {};
    out.resize(length);
    return out;
}

// compressBound gives room for the worst case, so one call is enough; the string is then cut to
// the length really written. Empty on failure.
std::string PngDeflated(const std::string& raw)
{
    std::string out(compressBound(uLong(raw.size())), '\0');
    uLongf length = uLongf(out.size());
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &length, PngBytesOf(raw), uLong(raw.size()), 9) != Z_OK)
        return {};
    out.resize(length);
    return out;
}

// A fatal failure in SetUp keeps the test body from running. Each test has its own folder for the
// files it converts.
class PngRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ImageMagick is installed with the project's packages: without it these
        // tests would check nothing.
        ASSERT_TRUE(KvTest::ImageMagickProblem().empty()) << KvTest::ImageMagickProblem();
    }
    KvTest::TempDir dir;
};

// The options that make ImageMagick write one kind of PNG, and the image format the readers must
// report for it.
struct PngKind {
    const char* name;
    std::vector<std::string> options;
    int32_t format;
};

// The tests below also pick kinds by position: 1 is grey with alpha, 2 is RGB and 3 is RGBA, so a
// new kind belongs at the end.
const std::vector<PngKind>& PngKinds()
{
    static const std::vector<PngKind> kinds = {
        {"grey", {"-colorspace", "Gray", "-alpha", "off", "-define", "png:color-type=0", "-define", "png:bit-depth=8"}, kGrey},
        {"grey+alpha", {"-colorspace", "Gray", "-define", "png:color-type=4", "-define", "png:bit-depth=8"}, kGreyAlpha},
        {"rgb", {"-alpha", "off", "-define", "png:color-type=2", "-define", "png:bit-depth=8"}, kRGB},
        {"rgba", {"-define", "png:color-type=6", "-define", "png:bit-depth=8"}, kRGBA},
    };
    return kinds;
}

TEST_F(PngRowsTest, EveryKindAndFilterMatchesStbAlone)
{
    for (const PngKind& kind : PngKinds())
        for (int filter = 0; filter <= 5; ++filter) {
            SCOPED_TRACE(testing::Message() << kind.name << ", filter " << filter);
            std::vector<std::string> options = kind.options;
            // ImageMagick takes 0 to 4 as the five PNG row filters and 5 as adaptive filtering,
            // which chooses a filter for each row.
            options.insert(options.end(), {"-define", "png:compression-filter=" + std::to_string(filter)});
            const std::string file = ConvertedPng(dir, 37, 23, options);
            ASSERT_FALSE(file.empty());
            const std::unique_ptr<Raw> image = ReadStb(PngBytesOf(file), file.size());
            ASSERT_NE(image->Pixels(), nullptr);
            // This proves that ImageMagick wrote the kind asked for; otherwise the comparison
            // could pass on a different kind of file.
            EXPECT_EQ(image->format, kind.format);
            EXPECT_EQ(ExpectPngAsStbAlone(file), PngAnswer::kOwnReader);
        }
    // One pixel, one row, one column and odd widths, with the adaptive filters.
    for (const PngKind& kind : PngKinds())
        for (const auto& [width, height] : {std::pair {1, 1}, {1, 9}, {3, 2}, {65, 5}}) {
            // At these sizes some rows have no pixel to the left or no row above to predict from;
            // the 1 x 1 picture has neither.
            SCOPED_TRACE(testing::Message() << kind.name << ", " << width << " x " << height);
            const std::string file = ConvertedPng(dir, width, height, kind.options);
            ASSERT_FALSE(file.empty());
            EXPECT_EQ(ExpectPngAsStbAlone(file), PngAnswer::kOwnReader);
        }
}

TEST_F(PngRowsTest, OtherKindsAreLeftToStb)
{
    // One file each for interlacing, 16-bit samples, a palette and 4-bit grey, then the
    // transparent colour.
    const std::vector<std::vector<std::string>> others = {
        {"-interlace", "PNG", "-define", "png:color-type=6"},
        {"-depth", "16", "-define", "png:color-type=2"},
        {"-colors", "64", "-define", "png:color-type=3"},
        {"-alpha", "off", "-colorspace", "Gray", "-define", "png:color-type=0", "-define", "png:bit-depth=4"},
        // A transparent colour: a tRNS chunk in an RGB file.
        {"-alpha", "off", "-transparent", "#404040", "-define", "png:color-type=2", "-define", "png:bit-depth=8"},
    };
    for (const auto& options : others) {
        SCOPED_TRACE(options[1] + " " + options.back());
        const std::string file = ConvertedPng(dir, 37, 23, options);
        ASSERT_FALSE(file.empty());
        // stb_image must accept the file, so that a missing surface means the row reader declined
        // it and not that the file is bad.
        ASSERT_NE(ReadWithStb(PngBytesOf(file), file.size())->Pixels(), nullptr);
        EXPECT_EQ(ExpectPngAsStbAlone(file), PngAnswer::kStbOnly);
    }
}

TEST_F(PngRowsTest, ChunksAsStbReadsThem)
{
    const std::string made = ConvertedPng(dir, 37, 23, PngKinds()[3].options);
    ASSERT_FALSE(made.empty());
    const std::vector<PngChunk> chunks = PngChunksOf(made);
    const std::string data = PngImageData(chunks);
    // Only the chunks a picture needs are kept, so each case below differs from a plain file by
    // one known change.
    std::vector<PngChunk> bare;
    for (const PngChunk& chunk : chunks)
        if (chunk.type == "IHDR" || chunk.type == "IDAT" || chunk.type == "IEND")
            bare.push_back(chunk);
    // Position 1 is straight after IHDR and before the first IDAT.
    auto withBefore = [&](const PngChunk& extra) {
        std::vector<PngChunk> out = bare;
        out.insert(out.begin() + 1, extra);
        return PngFileOf(out);
    };
    // IEND has no data, so this is 12 bytes: 4 of length, 4 of type, 4 of CRC. The first 8 end
    // just after the type, and the first 6 end inside it.
    const std::string iend = PngFileOf({bare.back()}).substr(8);
    std::vector<PngChunk> noEnd(bare.begin(), bare.end() - 1);
    const std::string header = PngFileOf({bare.front()});
    struct Case {
        const char* what;
        std::string file;
        PngAnswer answer;
    };
    // In a chunk type, a small first letter marks an ancillary chunk and a capital a critical one,
    // hence abCD and ABCD. Palette lengths must be multiples of 3: 9 is three colours and 10 is
    // broken, while 771 is 257 colours, one more than the 256 allowed.
    const Case cases[] = {
        {"as written, with ancillary chunks", made, PngAnswer::kOwnReader},
        {"only the three chunks", PngFileOf(bare), PngAnswer::kOwnReader},
        {"IDAT in pieces of one byte", PngFileOf(WithImageData(bare, data, 1)), PngAnswer::kOwnReader},
        {"IDAT in pieces of 7 bytes after empty ones", PngFileOf(WithImageData(bare, data, 7, true)), PngAnswer::kOwnReader},
        {"empty IDATs only", PngFileOf({bare.front(), {"IDAT", ""}, {"IDAT", ""}, bare.back()}), PngAnswer::kRefused},
        {"bytes after the zlib stream", PngFileOf(WithImageData(bare, data + "trailing", 100)), PngAnswer::kOwnReader},
        {"bytes after IEND", PngFileOf(bare) + "garbage after the end", PngAnswer::kOwnReader},
        {"a critical chunk after IEND", PngFileOf(bare) + PngFileOf({{"ABCD", "x"}}).substr(8), PngAnswer::kOwnReader},
        {"IEND cut after its type", PngFileOf(noEnd) + iend.substr(0, 8), PngAnswer::kOwnReader},
        {"IEND claiming 3 GB", PngFileOf(noEnd) + std::string("\xC9\x2F\x28\x64", 4) + iend.substr(4), PngAnswer::kOwnReader},
        {"IEND cut in its type", PngFileOf(noEnd) + iend.substr(0, 6), PngAnswer::kRefused},
        {"no IEND", PngFileOf(noEnd), PngAnswer::kRefused},
        {"no IDAT", PngFileOf({bare.front(), bare.back()}), PngAnswer::kRefused},
        {"an unknown ancillary chunk", withBefore({"abCD", "ignored"}), PngAnswer::kOwnReader},
        {"an unknown critical chunk", withBefore({"ABCD", "refused"}), PngAnswer::kRefused},
        {"a palette in an RGBA file", withBefore({"PLTE", std::string(9, '\x10')}), PngAnswer::kOwnReader},
        {"a palette of a bad length", withBefore({"PLTE", std::string(10, '\x10')}), PngAnswer::kRefused},
        {"a palette too long", withBefore({"PLTE", std::string(771, '\x10')}), PngAnswer::kRefused},
        {"a second header", withBefore(bare.front()), PngAnswer::kRefused},
        {"an Apple CgBI chunk", withBefore({"CgBI", std::string(4, '\0')}), PngAnswer::kRefused},
        {"transparency in an RGBA file", withBefore({"tRNS", std::string(6, '\0')}), PngAnswer::kRefused},
        {"a chunk before the header", PngFileOf({{"abCD", "x"}, bare[0], bare[1], bare[2]}), PngAnswer::kRefused},
        {"only the header", header, PngAnswer::kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ExpectPngAsStbAlone(c.file), c.answer);
    }
}

TEST_F(PngRowsTest, CutAndDamagedFilesAnswerAsStbAlone)
{
    // Two and three bytes per pixel; the chunk and stream tests use the four-byte kind.
    for (const PngKind& kind : {PngKinds()[1], PngKinds()[2]}) {
        SCOPED_TRACE(kind.name);
        const std::string whole = ConvertedPng(dir, 37, 23, kind.options);
        ASSERT_FALSE(whole.empty());
        for (size_t length = 0; length < whole.size(); ++length) {
            SCOPED_TRACE(length);
            // No answer is demanded here, only agreement, since a cut near the end can still leave
            // a readable file: one that loses only IEND's checksum does.
            ExpectPngAsStbAlone(whole.substr(0, length));
        }
        // Every byte of the signature, the header chunk and the first chunk header
        // after it, at values that matter there.
        for (size_t at = 0; at < 41; ++at)
            for (const uint8_t value : {uint8_t(0), uint8_t(1), uint8_t(2), uint8_t(4), uint8_t(8), uint8_t(16), uint8_t(0x20), uint8_t(0x7F), uint8_t(0xFF)}) {
                std::string damaged = whole;
                // Byte 24 is the bit depth, 25 the colour type and 28 the interlace flag, so 16 at
                // byte 24 asks for 16-bit samples and 1 at byte 28 for interlacing. The header's
                // CRC is not renewed. A value equal to the old byte leaves the file whole.
                damaged[at] = char(value);
                SCOPED_TRACE(testing::Message() << "byte " << at << " = " << int(value));
                ExpectPngAsStbAlone(damaged);
            }
    }
}

TEST_F(PngRowsTest, DamagedLengthsAndStreamsAnswerAsStbAlone)
{
    const std::string made = ConvertedPng(dir, 37, 23, PngKinds()[3].options);
    ASSERT_FALSE(made.empty());
    std::vector<PngChunk> chunks = PngChunksOf(made);
    std::vector<PngChunk> bare;
    for (const PngChunk& chunk : chunks)
        if (chunk.type == "IHDR" || chunk.type == "IDAT" || chunk.type == "IEND")
            bare.push_back(chunk);
    const std::string data = PngImageData(bare);
    // Each row is one filter byte and 37 pixels of 4 bytes, 149 bytes in all, and 23 rows make
    // 3427.
    const size_t rowBytes = 37 * 4 + 1, expected = rowBytes * 23;
    const std::string raw = PngInflated(data, expected);
    // The exact size confirms the row layout that withFilter relies on to find the filter bytes.
    ASSERT_EQ(raw.size(), expected);

    // The IDAT's length field: shorter, longer, past the end, huge.
    const std::string file = PngFileOf(bare);
    // The signature takes 8 bytes and the IHDR chunk 12 + 13 = 25, so the IDAT's length field
    // starts at byte 33.
    const size_t idatAt = 8 + 25;
    // With a single IDAT, 12 extra bytes swallow its CRC and IEND's length and type, leaving
    // exactly 4 bytes to stand as a CRC; 13 leave only 3.
    for (const uint32_t length : {0u, 1u, uint32_t(data.size() - 1), uint32_t(data.size() + 1), uint32_t(data.size() + 12),
                                  uint32_t(data.size() + 13), 0x80000000u, 0xFFFFFFFFu}) {
        std::string damaged = file;
        for (int i = 0; i < 4; ++i)
            damaged[idatAt + size_t(i)] = char(length >> (24 - 8 * i));
        SCOPED_TRACE(testing::Message() << "IDAT length " << length);
        ExpectPngAsStbAlone(damaged);
    }
    // Each byte of the zlib stream's header, its first block and its checksum.
    std::vector<size_t> places = {0, 1, 2, 3, 4, 5, 6, 7, data.size() / 2};
    for (size_t i = 1; i <= 4; ++i)
        places.push_back(data.size() - i);
    for (const size_t at : places)
        for (const uint8_t flip : {uint8_t(1), uint8_t(0x10), uint8_t(0x80), uint8_t(0xFF)}) {
            std::string stream = data;
            // XOR with a value other than 0 changes the byte whatever it was, so every one of
            // these streams is really damaged.
            stream[at] = char(stream[at] ^ flip);
            SCOPED_TRACE(testing::Message() << "stream byte " << at << " ^ " << int(flip));
            // PngFileOf gives the chunk a fitting CRC, so the damage lies in the zlib stream
            // alone. A piece of 1 << 20 bytes keeps the stream in one IDAT.
            ExpectPngAsStbAlone(PngFileOf(WithImageData(bare, stream, 1 << 20)));
        }
    // Streams of the wrong size, and a filter type out of range in the first, a middle
    // and the last row: stb_image refuses those, but takes extra bytes.
    struct Stream {
        const char* what;
        std::string raw;
        PngAnswer answer;
    };
    // A row's filter type is its first byte: row 11 starts at 11 * 149 = 1639 and row 22, the
    // last, at 3278.
    auto withFilter = [&](size_t row, char filter) {
        std::string changed = raw;
        changed[row * rowBytes] = filter;
        return changed;
    };
    // The extra byte separates the two readers: stb_image accepts it, while the row reader
    // declines and leaves the file to stb_image.
    const Stream streams[] = {
        {"the same rows again", raw, PngAnswer::kOwnReader},
        {"a byte short", raw.substr(0, expected - 1), PngAnswer::kRefused},
        {"a byte over", raw + "x", PngAnswer::kStbOnly},
        {"filter 5 in the first row", withFilter(0, 5), PngAnswer::kRefused},
        {"filter 5 in row 11", withFilter(11, 5), PngAnswer::kRefused},
        {"filter 255 in the last row", withFilter(22, char(0xFF)), PngAnswer::kRefused},
        {"filter 4 (Paeth) in every row", [&] {
             // Any bytes can be decoded under filter 4, so the file stays valid. The picture is no
             // longer the source's, but both readers must make the same one of it.
             std::string all = raw;
             for (size_t row = 0; row < 23; ++row)
                 all[row * rowBytes] = 4;
             return all;
         }(),
         PngAnswer::kOwnReader},
    };
    for (const Stream& stream : streams) {
        SCOPED_TRACE(stream.what);
        const std::string packed = PngDeflated(stream.raw);
        ASSERT_FALSE(packed.empty());
        EXPECT_EQ(ExpectPngAsStbAlone(PngFileOf(WithImageData(bare, packed, 1 << 20))), stream.answer);
    }
}

}  // namespace

/*
 * Turns a complete zlib stream into raw bytes in the caller's buffer, working block by block until
 * one is marked last. A single bit reader carries the input position through all the blocks, and
 * the output pointer is passed by reference so that each block continues where the previous one
 * ended. Compressed blocks share one decoding loop and differ only in where their two Huffman
 * codes come from: fixed tables or lengths read from the stream. Any failure returns false
 * straight up to the caller, with the output possibly half written.
 */
#include "engine/gfx/images/StrictInflater.h"

#include <algorithm>
#include <cstring>

namespace Brisk::Image {
namespace {

constexpr int kInflateFastBits = 10;
constexpr int kInflateMaxBits = 15;
constexpr int kInflateLengthSymbols = 286;  // 286 and 287 are reserved
constexpr int kInflateDistanceSymbols = 30;  // 30 and 31 are reserved
// Larger than the 286 usable length symbols because the fixed code also gives lengths to the
// reserved 286 and 287.
constexpr int kInflateMaxCodes = 288;
constexpr int kInflateEndOfBlock = 256;

// Indexed by symbol minus 257; the extra bits are added to the base. Symbol 266 is index 9: base
// 13 with one extra bit, so length 13 or 14.
constexpr uint16_t kInflateLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kInflateLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// The last entry with its 13 extra bits reaches 24577 + 8191 = 32768, the full window.
constexpr uint16_t kInflateDistanceBase[30] = {1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
                                               193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kInflateDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kInflateCodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

// A complete canonical Huffman code: codes of up to kInflateFastBits bits are looked
// up by the next bits at once (entry: length << 16 | symbol, 0 for a longer code),
// longer ones walked length by length.
struct InflateCode {
    uint32_t fast[1 << kInflateFastBits];
    uint16_t count[kInflateMaxBits + 1];
    // Sorted by code length, then by symbol value, so a code's rank within its length finds its
    // symbol.
    uint16_t symbols[kInflateMaxCodes];
    bool hasLong;
};

// False for an incomplete or over-full code.
bool BuildInflateCode(InflateCode& code, const uint8_t* lengths, int symbols)
{
    std::memset(code.count, 0, sizeof code.count);
    for (int i = 0; i < symbols; ++i)
        ++code.count[lengths[i]];
    code.count[0] = 0;
    // Codewords still free at the current length: each unused one splits into two at the next.
    // Lengths 1, 2, 2 give 2 - 1 = 1, then 2 - 2 = 0, a complete code.
    int left = 1;
    for (int length = 1; length <= kInflateMaxBits; ++length) {
        left = left * 2 - code.count[length];
        if (left < 0)
            return false;
    }
    // This also turns down a code with no symbols or with a single one-bit symbol, as both leave
    // codewords free.
    if (left != 0)
        return false;
    // Two entries more than the longest length, because the loop below writes offsets[length + 1]
    // up to index 16.
    uint16_t offsets[kInflateMaxBits + 2] = {};
    for (int length = 1; length <= kInflateMaxBits; ++length)
        offsets[length + 1] = uint16_t(offsets[length] + code.count[length]);
    for (int i = 0; i < symbols; ++i)
        if (lengths[i])
            code.symbols[offsets[lengths[i]]++] = uint16_t(i);
    // The same object is refilled for each dynamic block, so entries of the previous code must go;
    // zero is what sends Decode to the long walk.
    std::memset(code.fast, 0, sizeof code.fast);
    code.hasLong = false;
    uint32_t next = 0;
    int k = 0;
    for (int length = 1; length <= kInflateMaxBits; ++length) {
        for (int j = 0; j < code.count[length]; ++j, ++next, ++k) {
            if (length > kInflateFastBits) {
                code.hasLong = true;
                continue;
            }
            // Codes are assigned from their top bit, but the reader holds the first bit lowest, so
            // the table index is the code mirrored: 110 becomes 011.
            uint32_t reversed = 0;
            for (int bit = 0; bit < length; ++bit)
                reversed |= ((next >> bit) & 1u) << (length - 1 - bit);
            const uint32_t entry = uint32_t(length) << 16 | code.symbols[k];
            // The bits above the code belong to whatever follows, so each of their values gets the
            // same entry; a 3-bit code fills 128 of the 1024 slots.
            for (uint32_t at = reversed; at < (1u << kInflateFastBits); at += 1u << length)
                code.fast[at] = entry;
        }
        next <<= 1;
    }
    return true;
}

// The stream's bits, least significant first; a read past the input's end fails.
class InflateBits {
public:
    InflateBits(const uint8_t* at, const uint8_t* end) : at_(at), end_(end) {}

    // Stops above 56 bits, since a further byte would not fit in 64. Unless the input ends, at
    // least 57 bits are then held.
    void Refill()
    {
        while (count_ <= 56 && at_ < end_) {
            bits_ |= uint64_t(*at_++) << count_;
            count_ += 8;
        }
    }
    // With n = 0 this succeeds and gives 0, which is how symbols without extra bits pass through
    // the same call.
    bool Take(int n, uint32_t& value)
    {
        if (count_ < n) {
            Refill();
            if (count_ < n)
                return false;
        }
        value = uint32_t(bits_ & ((uint64_t(1) << n) - 1));
        bits_ >>= n;
        count_ -= n;
        return true;
    }
    // The next symbol of a code; false where it would need bits past the end.
    bool Decode(const InflateCode& code, uint32_t& symbol)
    {
        // Having fewer than 15 bits after this is no failure yet: the last codes of a stream may
        // be shorter.
        if (count_ < kInflateMaxBits)
            Refill();
        const uint32_t entry = code.fast[bits_ & ((1u << kInflateFastBits) - 1)];
        int length = int(entry >> 16);
        if (length != 0) {
            symbol = entry & 0xFFFFu;
        } else {
            // A complete code ends within kInflateMaxBits bits; bits past the end read
            // as zero here and are refused below.
            int first = 0, index = 0, value = 0;
            // `first` is the lowest code of the current length and `index` the place of its symbol
            // in the sorted list. With lengths 1, 2, 2 and bits 1, 1: value 1 is not below count
            // 1, so index becomes 1 and first 2; then value 3 picks symbols[1 + 3 - 2].
            uint64_t bits = bits_;
            for (length = 1; length <= kInflateMaxBits; ++length) {
                value |= int(bits & 1);
                bits >>= 1;
                const int count = code.count[length];
                if (value - first < count) {
                    symbol = code.symbols[index + value - first];
                    break;
                }
                index += count;
                first = (first + count) << 1;
                value <<= 1;
            }
        }
        if (length > kInflateMaxBits || length > count_)
            return false;
        bits_ >>= length;
        count_ -= length;
        return true;
    }
    // Drops the bits up to the next byte boundary and gives back the whole bytes
    // still held, so that `at` is the next unread byte.
    const uint8_t* AlignedPosition()
    {
        // Refill adds whole bytes, so the remainder modulo 8 is the unread part of a byte already
        // begun. With 29 bits held, 5 are dropped and 3 bytes given back.
        count_ -= count_ & 7;
        at_ -= count_ / 8;
        bits_ = 0;
        count_ = 0;
        return at_;
    }
    // Valid only right after AlignedPosition, when no bits are held; otherwise old bits would be
    // decoded before the new position.
    void SkipTo(const uint8_t* at) { at_ = at; }

private:
    const uint8_t* at_;
    const uint8_t* end_;
    uint64_t bits_ = 0;
    int count_ = 0;
};

bool ReadDynamicCodes(InflateBits& in, InflateCode& lengthCode, InflateCode& distanceCode)
{
    uint32_t hlit = 0, hdist = 0, hclen = 0;
    if (!in.Take(5, hlit) || !in.Take(5, hdist) || !in.Take(4, hclen))
        return false;
    const int lengthSymbols = int(hlit) + 257, distanceSymbols = int(hdist) + 1;
    // Five bits can ask for up to 288 and 32 symbols; this limit also keeps `total` within the
    // lengths array below.
    if (lengthSymbols > kInflateLengthSymbols || distanceSymbols > kInflateDistanceSymbols)
        return false;
    uint8_t codeLengths[19] = {};
    for (uint32_t i = 0; i < hclen + 4; ++i) {
        uint32_t value = 0;
        if (!in.Take(3, value))
            return false;
        codeLengths[kInflateCodeLengthOrder[i]] = uint8_t(value);
    }
    InflateCode codeLengthCode;
    if (!BuildInflateCode(codeLengthCode, codeLengths, 19))
        return false;
    // Both codes' lengths are read as one sequence, because a repeat may start in the first and
    // run on into the second.
    uint8_t lengths[kInflateLengthSymbols + kInflateDistanceSymbols] = {};
    const int total = lengthSymbols + distanceSymbols;
    for (int n = 0; n < total;) {
        uint32_t symbol = 0;
        if (!in.Decode(codeLengthCode, symbol))
            return false;
        if (symbol < 16) {
            lengths[n++] = uint8_t(symbol);
            continue;
        }
        uint8_t fill = 0;
        uint32_t repeat = 0;
        if (symbol == 16) {
            if (n == 0 || !in.Take(2, repeat))
                return false;
            fill = lengths[n - 1];
            repeat += 3;
        } else if (symbol == 17) {
            if (!in.Take(3, repeat))
                return false;
            repeat += 3;
        } else {
            if (!in.Take(7, repeat))
                return false;
            repeat += 11;
        }
        if (int(repeat) > total - n)
            return false;
        std::memset(lengths + n, fill, repeat);
        n += int(repeat);
    }
    // Without a code for end of block, the block could never finish successfully.
    if (lengths[kInflateEndOfBlock] == 0)
        return false;
    return BuildInflateCode(lengthCode, lengths, lengthSymbols) && BuildInflateCode(distanceCode, lengths + lengthSymbols, distanceSymbols);
}

struct FixedInflateCodes {
    InflateCode length;
    InflateCode distance;
    FixedInflateCodes();
};

// The reserved symbols are included because the codes are complete only with them, and
// BuildInflateCode fills no table for an incomplete one. InflateHuffmanBlock refuses them when
// they are decoded.
FixedInflateCodes::FixedInflateCodes()
{
    uint8_t lengths[kInflateMaxCodes];
    std::fill(lengths, lengths + 144, uint8_t(8));
    std::fill(lengths + 144, lengths + 256, uint8_t(9));
    std::fill(lengths + 256, lengths + 280, uint8_t(7));
    std::fill(lengths + 280, lengths + 288, uint8_t(8));
    BuildInflateCode(length, lengths, kInflateMaxCodes);
    uint8_t distances[32];
    std::fill(distances, distances + 32, uint8_t(5));
    BuildInflateCode(distance, distances, 32);
}

// A match: `length` bytes from `distance` back, the source overlapping the output
// when the distance is shorter; copied in pieces that double as the pattern grows.
void InflateCopyMatch(uint8_t* out, size_t distance, size_t length)
{
    const uint8_t* from = out - distance;
    if (distance >= length) {
        std::memcpy(out, from, length);
    } else if (distance == 1) {
        std::memset(out, *from, length);
    } else {
        // `from` stays put while `out` advances, so the gap between them equals `pattern` and no
        // piece overlaps its source. Distance 3 and length 10 copy 3, 6 and 1 bytes.
        size_t pattern = distance;
        while (length > 0) {
            const size_t piece = std::min(pattern, length);
            std::memcpy(out, from, piece);
            out += piece;
            length -= piece;
            pattern += piece;
        }
    }
}

// `start` is the beginning of the whole output, not of this block, so a match may reach back into
// earlier blocks.
bool InflateHuffmanBlock(InflateBits& in, const InflateCode& lengthCode, const InflateCode& distanceCode, uint8_t* start, uint8_t*& out,
                         uint8_t* end)
{
    for (;;) {
        uint32_t symbol = 0;
        if (!in.Decode(lengthCode, symbol))
            return false;
        if (symbol < 256) {
            if (out == end)
                return false;
            *out++ = uint8_t(symbol);
            continue;
        }
        if (symbol == kInflateEndOfBlock)
            return true;
        symbol -= 257;
        if (symbol >= 29)
            return false;
        uint32_t extra = 0, distanceSymbol = 0, distanceExtra = 0;
        // The order is that of the stream, and the distance symbol is checked before it indexes
        // the extra-bits table.
        if (!in.Take(kInflateLengthExtra[symbol], extra) || !in.Decode(distanceCode, distanceSymbol) || distanceSymbol >= kInflateDistanceSymbols
            || !in.Take(kInflateDistanceExtra[distanceSymbol], distanceExtra))
            return false;
        const size_t length = size_t(kInflateLengthBase[symbol]) + extra;
        const size_t distance = size_t(kInflateDistanceBase[distanceSymbol]) + distanceExtra;
        if (distance > size_t(out - start) || length > size_t(end - out))
            return false;
        InflateCopyMatch(out, distance, length);
        out += length;
    }
}

}  // namespace

bool StrictInflater::Inflate(const uint8_t* packed, size_t packedSize, uint8_t* out, size_t expected)
{
    if (packedSize < 2)
        return false;
    const uint8_t cmf = packed[0], flg = packed[1];
    // The two bytes read as a big-endian number must divide by 31: 0x78 0x9C is 30876 = 31 x 996.
    if ((cmf & 15) != 8 || (cmf >> 4) > 7 || (cmf * 256 + flg) % 31 != 0 || (flg & 32) != 0)
        return false;
    const uint8_t* const inEnd = packed + packedSize;
    InflateBits in(packed + 2, inEnd);
    uint8_t* const start = out;
    uint8_t* const end = out + expected;
    // Built on the first call that gets past the header, then shared read-only by later ones.
    static const FixedInflateCodes fixed;
    InflateCode lengthCode, distanceCode;
    uint32_t last = 0;
    do {
        uint32_t type = 0;
        if (!in.Take(1, last) || !in.Take(2, type))
            return false;
        if (type == 0) {
            // A stored block starts on a byte boundary, and bytes the reader took ahead must be
            // returned before copying directly from the input.
            const uint8_t* at = in.AlignedPosition();
            if (inEnd - at < 4)
                return false;
            const size_t length = size_t(at[0]) | size_t(at[1]) << 8;
            const size_t check = size_t(at[2]) | size_t(at[3]) << 8;
            at += 4;
            // The second field is the complement of the first: length 5 needs 0xFFFA. Length 0 is
            // accepted and writes nothing.
            if ((length ^ 0xFFFF) != check || length > size_t(inEnd - at) || length > size_t(end - out))
                return false;
            std::memcpy(out, at, length);
            out += length;
            in.SkipTo(at + length);
        } else if (type == 1 || type == 2) {
            if (type == 1) {
                if (!InflateHuffmanBlock(in, fixed.length, fixed.distance, start, out, end))
                    return false;
            } else if (!ReadDynamicCodes(in, lengthCode, distanceCode) || !InflateHuffmanBlock(in, lengthCode, distanceCode, start, out, end)) {
                return false;
            }
        } else {
            return false;
        }
    } while (!last);
    // The checksum's four bytes must follow (unchecked), so that the stream is read
    // the same way by readers that keep bytes in hand past a symbol.
    const uint8_t* after = in.AlignedPosition();
    // Output that ends short is refused here, output too long already in the blocks; input beyond
    // the four bytes is tolerated.
    return out == end && inEnd - after >= 4;
}

}  // namespace Brisk::Image

/*
 * Writes and reads the masked fields of the log-in and new-account requests, each Add function
 * paired with a Read function that must follow the same layout step by step. For a new account,
 * CodedBody collects the sections in memory, and the packet is touched only once the total is
 * known to fit. The filler lengths come from random count bytes carried in the body itself, so the
 * reader must unmask each count before it can find the next field.
 */
#include "net/LoginCoding.h"

#include "engine/core/CRand.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"

#include <vector>

namespace LoginCoding {
namespace {

// The coded body as it is written, masked byte by byte with the current section's mask.
class CodedBody {
public:
    explicit CodedBody(Brisk::CRand& random) : random_(random) {}

    // The mask stays in force for later Masked and Filler calls until the next Section call; Plain
    // ignores it.
    void Section(int index) { mask_ = kSectionMasks[index]; }
    void Masked(uint8_t value) { bytes_.push_back(static_cast<uint8_t>(value ^ mask_)); }
    void Filler(int count)
    {
        for (int i = 0; i < count; ++i)
            Masked(static_cast<uint8_t>(random_.Next()));
    }
    // Goes out least significant byte first, the order in which PacketReader::ReadU32 puts it
    // together again.
    void Plain(uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
    const std::vector<uint8_t>& Bytes() const { return bytes_; }

private:
    Brisk::CRand& random_;
    uint8_t mask_ = 0;
    std::vector<uint8_t> bytes_;
};

uint8_t Byte(uint32_t value, int index)
{
    return static_cast<uint8_t>(value >> (8 * index));
}

// A count byte (the low byte of its number) or an embedded byte, unmasked.
uint8_t ReadMaskedByte(PacketReader& reader, int section)
{
    // If the read fails, value stays 0 and the result is merely the mask. Callers may carry on
    // with it, since the reader remembers the failure.
    uint8_t value = 0;
    reader.ReadU8(value);
    return static_cast<uint8_t>(value ^ kSectionMasks[section]);
}

// The high four bits of the count byte less the offset, never below zero: 0x70 gives 7, 6 and 2
// for the offsets 0, 1 and 5, while 0x30 gives 3, 2 and 0.
int TrailingFillerCount(uint8_t r4Low, int offset)
{
    int n = (r4Low >> 4) & 0xF;
    return n - offset > 0 ? n - offset : 0;
}

}  // namespace

void AddLoginFields(BuildPacket& packet, uint32_t machineId, uint32_t buildValue, Brisk::CRand& random)
{
    // The key has 11 bits, so only the low 11 bits of the identifier change. A key of 0x123
    // travels as 0x123 ^ 0x5A3 = 0x480.
    uint32_t key = static_cast<uint32_t>(random.Next()) & kLoginKeyBits;
    packet.AddU32(machineId ^ key);
    packet.AddU32(key ^ kLoginKeyMask);
    packet.AddU32(buildValue ^ kBuildValueMask);
}

bool ReadLoginFields(PacketReader& reader, LoginFields& out)
{
    uint32_t maskedId = 0, maskedKey = 0, maskedBuild = 0;
    reader.ReadU32(maskedId);
    reader.ReadU32(maskedKey);
    reader.ReadU32(maskedBuild);
    if (reader.Failed())
        return false;
    // The key has to be unmasked first, because the identifier is recovered with it.
    out.key = maskedKey ^ kLoginKeyMask;
    out.machineId = maskedId ^ out.key;
    out.buildValue = maskedBuild ^ kBuildValueMask;
    return true;
}

bool AddNewAccountBody(BuildPacket& packet, const NewAccountFields& fields, Brisk::CRand& random)
{
    const uint8_t r1 = static_cast<uint8_t>(random.Next());
    const uint8_t r2 = static_cast<uint8_t>(random.Next());
    const uint8_t r3 = static_cast<uint8_t>(random.Next());
    const uint8_t r4 = static_cast<uint8_t>(random.Next());
    CodedBody body(random);

    body.Section(0);
    body.Filler(17);
    body.Masked(r3);
    body.Filler(6);
    // One byte sets both filler runs around wordA. With r3 = 0xB4 the first is 0xB4 >> 2 = 45
    // bytes and the second 0x34 ^ 0x2B = 31.
    body.Filler((r3 >> 2) & 0x3F);
    body.Plain(fields.wordA);
    body.Filler((r3 & 0x3F) ^ kTrailCountMask);

    body.Section(1);
    body.Filler(13);
    body.Masked(r2);
    body.Filler(1);
    body.Filler((r2 >> 1) & 0x7F);
    body.Plain(fields.wordB);
    body.Filler(10);

    body.Section(2);
    body.Masked(r1);
    body.Filler((r1 >> 4) & 0xF);
    // The build value's bytes are spread in the order 0, 1, 3, 2; ReadNewAccountBody has to
    // collect them in the same order.
    body.Masked(Byte(fields.buildValue, 0));

    body.Section(3);
    body.Masked(r4);
    body.Filler(TrailingFillerCount(r4, 0));
    body.Masked(Byte(fields.buildValue, 1));
    body.Filler(TrailingFillerCount(r4, 1));
    body.Masked(Byte(fields.buildValue, 3));
    body.Filler(TrailingFillerCount(r4, 5));
    body.Masked(Byte(fields.buildValue, 2));
    body.Filler(3);

    body.Plain(kNewAccountMagic);

    // The limit covers what the packet already holds as well as the body, and is tested before
    // AddBytes so that a refusal leaves the packet unchanged.
    const size_t used = packet.Size() + body.Bytes().size();
    if (used > kNewAccountFrameSize)
        return false;
    body.Section(0);
    body.Filler(static_cast<int>(kNewAccountFrameSize - used));
    packet.AddBytes(body.Bytes());
    return true;
}

bool ReadNewAccountBody(PacketReader& reader, NewAccountFields& out)
{
    NewAccountFields fields;
    reader.Skip(17);
    const uint8_t r3 = ReadMaskedByte(reader, 0);
    reader.Skip(6);
    reader.Skip((r3 >> 2) & 0x3F);
    reader.ReadU32(fields.wordA);
    reader.Skip((r3 & 0x3F) ^ kTrailCountMask);

    reader.Skip(13);
    const uint8_t r2 = ReadMaskedByte(reader, 1);
    reader.Skip(1);
    reader.Skip((r2 >> 1) & 0x7F);
    reader.ReadU32(fields.wordB);
    reader.Skip(10);

    const uint8_t r1 = ReadMaskedByte(reader, 2);
    reader.Skip((r1 >> 4) & 0xF);
    const uint8_t byte0 = ReadMaskedByte(reader, 2);

    const uint8_t r4 = ReadMaskedByte(reader, 3);
    reader.Skip(TrailingFillerCount(r4, 0));
    const uint8_t byte1 = ReadMaskedByte(reader, 3);
    reader.Skip(TrailingFillerCount(r4, 1));
    const uint8_t byte3 = ReadMaskedByte(reader, 3);
    reader.Skip(TrailingFillerCount(r4, 5));
    const uint8_t byte2 = ReadMaskedByte(reader, 3);
    reader.Skip(3);

    uint32_t magic = 0;
    reader.ReadU32(magic);
    // A wrong count byte shifts all that follows, so the magic value also confirms that the skips
    // were right. Until then the fields stay in a local, and out is untouched on failure.
    if (reader.Failed() || magic != kNewAccountMagic)
        return false;
    fields.buildValue = static_cast<uint32_t>(byte0) | static_cast<uint32_t>(byte1) << 8 | static_cast<uint32_t>(byte2) << 16
        | static_cast<uint32_t>(byte3) << 24;
    out = fields;
    return true;
}

// Each word holds two identifier bytes and two random ones. For 0x44332211, word A takes 0x11 and
// 0x33, word B 0x22 and 0x44. The order in which the random bytes are drawn within an expression
// does not matter, as MachineIdFromWords ignores them.
void MakeMachineWords(uint32_t machineId, Brisk::CRand& random, uint32_t& wordA, uint32_t& wordB)
{
    auto randomByte = [&] { return static_cast<uint32_t>(random.Next() & 0xFF); };
    const uint32_t a = randomByte() | static_cast<uint32_t>(Byte(machineId, 0)) << 8 | randomByte() << 16
        | static_cast<uint32_t>(Byte(machineId, 2)) << 24;
    const uint32_t b = static_cast<uint32_t>(Byte(machineId, 1)) | randomByte() << 8
        | static_cast<uint32_t>(Byte(machineId, 3)) << 16 | randomByte() << 24;
    wordA = a ^ kMachineWordMasks[0];
    wordB = b ^ kMachineWordMasks[1];
}

uint32_t MachineIdFromWords(uint32_t wordA, uint32_t wordB)
{
    const uint32_t a = wordA ^ kMachineWordMasks[0];
    const uint32_t b = wordB ^ kMachineWordMasks[1];
    return static_cast<uint32_t>(Byte(a, 1)) | static_cast<uint32_t>(Byte(b, 0)) << 8 | static_cast<uint32_t>(Byte(a, 3)) << 16
        | static_cast<uint32_t>(Byte(b, 2)) << 24;
}

}  // namespace LoginCoding

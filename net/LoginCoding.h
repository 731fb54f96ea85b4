#pragma once

#include <cstddef>
#include <cstdint>

namespace Brisk {
class CRand;
}
class BuildPacket;
class PacketReader;

// The fixed codes of the login server's requests, defined once for the client and the
// test login server: the masks of the log-in request's machine identifier, key and
// build value, the new-account request's masked body with its section masks, count
// mask and magic value, and the byte positions that carry the machine identifier in
// the new account's two machine words. None of them is secret; they only make the
// fields differ from their plain values, as the server expects. The readers answer
// false for a body that is cut short or (new account) does not end in the magic
// value; they never read past the message.
namespace LoginCoding {

// Log-in request: the machine identifier is XORed with an 11-bit key drawn per
// request, the key with kLoginKeyMask, the build value with kBuildValueMask.
constexpr uint32_t kLoginKeyBits = 0x7FF;
constexpr uint32_t kLoginKeyMask = 0x5A3;
constexpr uint32_t kBuildValueMask = 0x6B1F39D4;

// New-account request: each of the four sections masks its count and filler bytes
// with its own byte; the first section's trailing filler count is XORed with a 6-bit
// mask; a plain magic value ends the coded part; filler pads the frame to its size.
constexpr uint8_t kSectionMasks[4] = {0x3C, 0xA7, 0x59, 0xE2};
constexpr uint8_t kTrailCountMask = 0x2B;
constexpr uint32_t kNewAccountMagic = 0x4B56C0DE;
constexpr size_t kNewAccountFrameSize = 512;

// Machine words: word A carries the machine identifier's bytes 0 and 2 in its bytes 1
// and 3, word B its bytes 1 and 3 in its bytes 0 and 2; each word is then XORed with
// its mask.
constexpr uint32_t kMachineWordMasks[2] = {0x9E3779B9, 0x7F4A7C15};

struct LoginFields {
    uint32_t machineId = 0;
    uint32_t key = 0;
    uint32_t buildValue = 0;
};

struct NewAccountFields {
    uint32_t wordA = 0;
    uint32_t wordB = 0;
    uint32_t buildValue = 0;
};

// The three masked words of the log-in request, with a key drawn from `random`.
void AddLoginFields(BuildPacket& packet, uint32_t machineId, uint32_t buildValue, Brisk::CRand& random);
bool ReadLoginFields(PacketReader& reader, LoginFields& out);

// The coded body after the new-account request's strings, padded so the frame is
// kNewAccountFrameSize bytes; false, with nothing added, when the strings leave no
// room for it (the caller then sends nothing).
bool AddNewAccountBody(BuildPacket& packet, const NewAccountFields& fields, Brisk::CRand& random);
bool ReadNewAccountBody(PacketReader& reader, NewAccountFields& out);

void MakeMachineWords(uint32_t machineId, Brisk::CRand& random, uint32_t& wordA, uint32_t& wordB);
uint32_t MachineIdFromWords(uint32_t wordA, uint32_t wordB);

}  // namespace LoginCoding

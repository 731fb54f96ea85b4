#pragma once

#include "client/frontend/GalaxyRecord.h"

#include <cstdint>
#include <vector>

class AccountInfo;
class PacketReader;

// The login server's two long messages, read whole before anything is shown: the
// galaxy list and the account data. Every count is checked against the bytes left
// before anything is made for it, and reading stops at the first read that fails;
// the reader answers false for such a message, which the connection then drops, so
// a cut or lying message never leaves a half-filled galaxy list or account behind.

// The galaxy list: the count as sent, the regular and blitz galaxies in the order
// they came (other kinds are read and left out) and the players online in all of
// them, whatever their kind.
struct GalaxyListMessage {
    uint32_t count = 0;
    std::vector<GalaxyRecord> galaxies;
    int32_t playersOnline = 0;
};

// The fewest bytes a galaxy record of any kind can take: seventeen numbers, five
// empty strings, an empty description and the re-bang byte.
constexpr size_t kMinGalaxyRecordBytes = 17 * 4 + 5 + 2 + 1;

bool ReadGalaxyList(PacketReader& reader, GalaxyListMessage& out);

// The account data replace texts 3-13, the status, the three numbers and the flags of
// `account`; on false it is left as it was.
bool ReadAccountData(PacketReader& reader, AccountInfo& account);

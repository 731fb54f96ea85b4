#pragma once

#include <vector>

class PacketReader;

// Counted lists of the server's messages, read with their count bounded by the bytes
// left: a count the message cannot hold marks the reader failed and reads nothing.
namespace WireLists {
// A u32 count and that many u32 ids.
bool ReadIds(PacketReader& message, std::vector<int>& out);
}  // namespace WireLists

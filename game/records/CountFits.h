#pragma once

#include <cstddef>
#include <cstdint>

class PacketReader;

// Whether `count` items of at least `minimumBytes` each can still stand in the
// message. When they cannot, the reader is marked failed, as a read past the end
// would, so that the caller stops and the message's handler sees it was bad.
bool CountFits(PacketReader& reader, uint64_t count, size_t minimumBytes);

#pragma once


#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {
class RegularFileReader;
}

namespace Brisk {

// File and compression helpers. Every one reports failure by its result, leaves no
// file open and never throws. Paths are game paths ("data\Interface\x.def"), found on
// disk through the platform's path resolution.
//
// The chunked compressed file is a sequence of records, each a u32 raw length, a u32
// packed length and that many bytes of one zlib stream; read back, the records' raw
// bytes are joined into one buffer. A damaged file (a record cut short, a length out
// of range, a stream that does not inflate to exactly its raw length) is refused as a
// whole and nothing of it is handed out.

// zlib compression of a buffer at the given level into a buffer of exactly the packed
// size. An empty source gives the 8-byte stream of nothing, which DataDecompress
// inflates back to nothing.
bool CompressBuffer(const void* source, uint64_t sourceLength, std::vector<uint8_t>& out, int level);

// Inflates one zlib stream into a buffer of known capacity (0 for the stream of
// nothing, when the destination may be null). False for an empty input, a stream
// that does not fit or a zlib error (the error line is handed to "debug.log" with
// logging off). When `produced` is given it receives the number of bytes written.
bool DataDecompress(const void* packed, uint64_t packedLength, void* destination, uint64_t capacity, uint64_t* produced = nullptr);

// XORs every whole little-endian 32-bit word with the key; the last length mod 4
// bytes, and buffers of 3 bytes or fewer, stay as they are. Twice restores.
bool XorWords(void* buffer, std::size_t length, uint32_t key);

bool ReadChunkedFile(std::string_view path, std::vector<uint8_t>& out);
// The reader over bytes already in memory.
bool ReadChunkedBuffer(const uint8_t* data, std::size_t size, std::vector<uint8_t>& out);
// Writes one record (compressed at level 5), truncating the file first or appending.
bool AppendChunk(std::string_view path, uint32_t rawLength, const void* raw, bool truncate);

// The largest data file the programs read whole (the sprite pack is the largest).
constexpr uint64_t kMaxDataFileBytes = 0x40000000;  // 1 GiB

// The whole file; false (and `out` empty) for a missing or empty file, for anything
// but a regular file (a folder, a device, a pipe) and for a file above `maxBytes`.
bool ReadWholeFile(std::string_view path, std::string& out, uint64_t maxBytes = kMaxDataFileBytes);
// The same checks and answer, the bytes handed to `take` a piece at a time in order
// instead of kept (for a checksum of a large file); after a false answer the pieces
// handed over are not the file.
bool ReadWholeFileInPieces(
    std::string_view path, uint64_t maxBytes, const std::function<void(const char*, std::size_t)>& take);
// The same checks and answer as ReadWholeFile, the file left open in `file` for a
// reader that takes it in parts (see Platform::RegularFileReader).
bool OpenWholeFile(std::string_view path, Platform::RegularFileReader& file, uint64_t maxBytes = kMaxDataFileBytes);
// False when either file cannot be opened or the source is empty.
bool CopyFile(std::string_view source, std::string_view destination);
// Creates each folder named along a "/"-separated path; the last piece is a file
// name and is not created ("export/holdings.csv" creates "export").
void MakeDirectories(std::string_view path);
bool CreateDirectory(std::string_view path);
bool FileExists(std::string_view path);

}  // namespace Brisk

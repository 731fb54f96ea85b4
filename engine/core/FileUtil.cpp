/*
 * Packs and unpacks zlib data and gives the programs whole-file reading, copying and folder
 * making. A chunked file is written one record at a time by `AppendChunk`, which packs through
 * `CompressBuffer`; `ReadChunkedFile` loads the bytes and leaves the checking and joining to
 * `ReadChunkedBuffer`, which inflates through `DataDecompress`. No state is shared between calls.
 * Results are built in local buffers where a later step can still fail, so the chunk readers'
 * callers see all of the data or an empty buffer.
 */
#include "engine/core/FileUtil.h"

#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"
#include "platform/files/RegularFileReader.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <zlib.h>

namespace Brisk {
namespace {

constexpr uint64_t kMaxChunkedSize = 0x40000000;  // 1 GiB, for the file, the sum and for one record
constexpr int kMaxRecords = 10000;
// Deflate never packs more than 1032 bytes into one; a record claiming more than that
// cannot be whole, and refusing it keeps a tiny file from asking for a huge buffer.
constexpr uint64_t kMaxInflateRatio = 1032;

// Closes the file on every early return. A unique_ptr skips its deleter when null, so a failed
// fopen needs no special case.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

FileHandle Open(std::string_view path, const char* mode)
{
    return FileHandle(std::fopen(Platform::NativePath(path).c_str(), mode));
}

// Assembles the value byte by byte, so the address needs no alignment and the result does not
// depend on the machine's byte order.
uint32_t ReadU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
        static_cast<uint32_t>(p[3]) << 24;
}

void WriteU32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>(value >> (8 * i));
}

// One checked record. `packed` points into the caller's data and owns nothing, so that data must
// outlive the list of records.
struct Record {
    uint32_t rawLength;
    const uint8_t* packed;
    uint32_t packedLength;
};

}  // namespace

bool CompressBuffer(const void* source, uint64_t sourceLength, std::vector<uint8_t>& out, int level)
{
    out.clear();
    // An empty source still gets its stream: the stream says "nothing", and a reader
    // refuses a record or a message that carries no stream at all.
    uLongf packedLength = compressBound(static_cast<uLong>(sourceLength));
    // compressBound gives the largest size the stream can need, so the buffer is cut to the real
    // length afterwards. `out` is filled only on success and is otherwise left empty.
    std::vector<uint8_t> packed(packedLength);
    if (compress2(packed.data(), &packedLength, static_cast<const Bytef*>(source), static_cast<uLong>(sourceLength), level) != Z_OK)
        return false;
    packed.resize(packedLength);
    packed.shrink_to_fit();
    out = std::move(packed);
    return true;
}

// `produced` is set after a failed inflate too and may then count bytes written before the error,
// so the return value must be tested first. Bytes following the end of the stream are not
// reported, since the consumed length is not compared with `packedLength`.
bool DataDecompress(const void* packed, uint64_t packedLength, void* destination, uint64_t capacity, uint64_t* produced)
{
    if (produced)
        *produced = 0;
    if (packedLength == 0)
        return false;
    // With no room zlib inflates into a byte of its own and reports a one-byte stream
    // as a success; give it that byte here so such a stream is seen not to fit.
    uint8_t spare = 0;
    bool noRoom = capacity == 0;
    uLongf outLength = noRoom ? 1 : static_cast<uLongf>(capacity);
    uLong sourceLength = static_cast<uLong>(packedLength);
    Bytef* out = noRoom ? &spare : static_cast<Bytef*>(destination);
    int result = uncompress2(out, &outLength, static_cast<const Bytef*>(packed), &sourceLength);
    if (noRoom && result == Z_OK && outLength > 0) {
        result = Z_BUF_ERROR;
        outLength = 0;
    }
    if (produced)
        *produced = outLength;
    if (result != Z_OK) {
        char line[128];
        std::snprintf(line, sizeof line, "DataDecompress failed, err code: %d, outLen: %d, sourceLen: %d", result,
                      static_cast<int>(outLength), static_cast<int>(packedLength));
        AppendLog("debug.log", line, false, false);
        return false;
    }
    return true;
}

bool XorWords(void* buffer, std::size_t length, uint32_t key)
{
    auto* bytes = static_cast<uint8_t*>(buffer);
    if (length <= 3)
        return true;
    // A 10-byte buffer has its words at 0 and 4 changed, while bytes 8 and 9 are left alone.
    for (std::size_t at = 0; at + 4 <= length; at += 4)
        WriteU32(bytes + at, ReadU32(bytes + at) ^ key);
    return true;
}

bool ReadChunkedBuffer(const uint8_t* data, std::size_t size, std::vector<uint8_t>& out)
{
    out.clear();
    // First pass: every record's header and packed bytes must lie within the data.
    std::vector<Record> records;
    uint64_t total = 0;
    std::size_t at = 0;
    // `at` never passes `size`, because a packed length beyond the remaining bytes is refused, so
    // the unsigned `size - at` cannot wrap. One to three bytes left over end the loop quietly;
    // four to seven are a header cut short and refuse the data.
    while (records.size() < kMaxRecords && size - at >= 4) {
        uint32_t rawLength = ReadU32(data + at);
        if (size - at < 8)
            return false;
        uint32_t packedLength = ReadU32(data + at + 4);
        at += 8;
        if (packedLength == 0 || packedLength > kMaxChunkedSize || packedLength > size - at)
            return false;
        // The product is computed in 64 bits and cannot overflow. A record of 10 packed bytes may
        // claim at most 10320 raw bytes.
        if (rawLength > packedLength * kMaxInflateRatio)
            return false;
        records.push_back(Record{rawLength, data + at, packedLength});
        total += rawLength;
        at += packedLength;
    }
    if (total == 0 || total > kMaxChunkedSize)
        return false;

    // The buffer is allocated only after all headers passed and the sum was bounded. The second
    // pass inflates each record at the running offset, and a stream shorter than its claim fails
    // too, as it would leave a gap of zeros.
    std::vector<uint8_t> joined(total);
    uint64_t written = 0;
    for (const Record& record : records) {
        uint64_t produced = 0;
        if (!DataDecompress(record.packed, record.packedLength, joined.data() + written, record.rawLength, &produced) ||
            produced != record.rawLength)
            return false;
        written += record.rawLength;
    }
    out = std::move(joined);
    return true;
}

bool ReadChunkedFile(std::string_view path, std::vector<uint8_t>& out)
{
    out.clear();
    std::string bytes;
    if (Platform::ReadRegularFile(Platform::NativePath(path), kMaxChunkedSize, bytes) != Platform::FileRead::kRead)
        return false;
    return ReadChunkedBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out);
}

bool AppendChunk(std::string_view path, uint32_t rawLength, const void* raw, bool truncate)
{
    // Packing comes before opening, so a failure here cannot truncate an existing file.
    std::vector<uint8_t> packed;
    if (!CompressBuffer(raw, rawLength, packed, 5) || packed.size() > UINT32_MAX)
        return false;
    FileHandle file = Open(path, truncate ? "wb" : "ab");
    if (!file)
        return false;
    uint8_t header[8];
    WriteU32(header, rawLength);
    WriteU32(header + 4, static_cast<uint32_t>(packed.size()));
    if (std::fwrite(header, 1, sizeof header, file.get()) != sizeof header)
        return false;
    if (std::fwrite(packed.data(), 1, packed.size(), file.get()) != packed.size())
        return false;
    // Buffered bytes may reach the disk only at closing, so the result of fclose decides success.
    // `release` gives up the handle first, or the deleter would close it a second time.
    return std::fclose(file.release()) == 0;
}

bool ReadWholeFile(std::string_view path, std::string& out, uint64_t maxBytes)
{
    const Platform::FileRead result = Platform::ReadGameFile(path, maxBytes, out);
    // Only a missing or non-regular file is logged; a file that is too large or empty just gives
    // false. The length is passed to the format because a string_view need not end in a null byte.
    if (result == Platform::FileRead::kMissing || result == Platform::FileRead::kNotRegular)
        Brisk::DebugLine("\nFile Open Failed: %.*s", static_cast<int>(path.size()), path.data());
    return result == Platform::FileRead::kRead && !out.empty();
}

bool OpenWholeFile(std::string_view path, Platform::RegularFileReader& file, uint64_t maxBytes)
{
    const Platform::FileRead result = file.Open(Platform::NativePath(path), maxBytes);
    if (result == Platform::FileRead::kMissing || result == Platform::FileRead::kNotRegular)
        Brisk::DebugLine("\nFile Open Failed: %.*s", static_cast<int>(path.size()), path.data());
    return result == Platform::FileRead::kRead && file.Size() > 0;
}

bool ReadWholeFileInPieces(
    std::string_view path, uint64_t maxBytes, const std::function<void(const char*, std::size_t)>& take)
{
    std::size_t handed = 0;
    const Platform::FileRead result = Platform::ReadRegularFileInPieces(
        Platform::NativePath(path), maxBytes, [&take, &handed](const char* bytes, std::size_t size) {
            // Counting the bytes is how an empty file is told apart, as it reads without error yet
            // must answer false.
            handed += size;
            take(bytes, size);
        });
    if (result == Platform::FileRead::kMissing || result == Platform::FileRead::kNotRegular)
        Brisk::DebugLine("\nFile Open Failed: %.*s", static_cast<int>(path.size()), path.data());
    return result == Platform::FileRead::kRead && handed > 0;
}

bool CopyFile(std::string_view source, std::string_view destination)
{
    // The source is held in memory before the destination is opened for writing, so an unreadable
    // or empty source leaves the destination as it was.
    std::string bytes;
    if (!ReadWholeFile(source, bytes))
        return false;
    FileHandle file = Open(destination, "wb");
    if (!file)
        return false;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return false;
    return std::fclose(file.release()) == 0;
}

void MakeDirectories(std::string_view path)
{
    std::vector<std::string> pieces;
    Split(path, pieces, '/');
    std::string growing;
    // Parents come first, since each folder needs the one above it: "a/b/c.txt" makes "a", then
    // "a/b". Results are ignored, so a failure shows up only when the file itself is opened.
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        growing += pieces[i];
        CreateDirectory(growing);  // an existing folder is no error
        growing += "/";
    }
}

bool CreateDirectory(std::string_view path)
{
    return Platform::MakeFolder(Platform::NativePath(path));
}

// Tests by opening for reading, so a file that is present but may not be read counts as absent.
// The temporary handle closes at once.
bool FileExists(std::string_view path)
{
    return Open(path, "r") != nullptr;
}

}  // namespace Brisk

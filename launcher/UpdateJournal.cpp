/*
 * Turns the list of pending file changes into one checksummed block of bytes and back, and keeps
 * that block as a file in the launcher's folder. Encode and Decode mirror each other and must
 * change together. Save goes through Encode, Load through Decode. Decode fills a local journal and
 * moves it to the caller only after the last check, so a refused file yields an empty journal.
 */
#include "launcher/UpdateJournal.h"

#include "engine/core/ByteCursor.h"
#include "launcher/UpdateName.h"
#include "launcher/WorkFiles.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <zlib.h>

namespace {

constexpr uint32_t kMagic = 0x4A55564B;  // "KVUJ"
constexpr uint32_t kLayout = 1;
// The smallest entry: action, length and a one-byte path.
constexpr size_t kSmallestEntry = 1 + 4 + 1;
// Far more than any update's journal; a larger file is not ours.
constexpr size_t kMaxJournalBytes = 64u << 20;

uint32_t ChecksumOf(const uint8_t* data, size_t size)
{
    // adler32 takes its length as a uInt, which can be narrower than size_t, so long input is fed
    // in pieces of at most 1 GiB. The call with Z_NULL gives the starting value.
    uLong sum = adler32(0L, Z_NULL, 0);
    for (size_t done = 0; done < size;) {
        uInt piece = static_cast<uInt>(std::min<size_t>(size - done, 1u << 30));
        sum = adler32(sum, data + done, piece);
        done += piece;
    }
    return static_cast<uint32_t>(sum);
}

bool Damaged(std::string& reason, const char* why)
{
    reason = why;
    return false;
}

}  // namespace

std::string UpdateJournal::Encode() const
{
    std::string out;
    Brisk::PutU32(out, kMagic);
    Brisk::PutU32(out, kLayout);
    Brisk::PutU32(out, static_cast<uint32_t>(version));
    Brisk::PutU32(out, static_cast<uint32_t>(entries.size()));
    for (const Entry& entry : entries) {
        Brisk::PutU8(out, static_cast<uint8_t>(entry.action));
        Brisk::PutU32(out, static_cast<uint32_t>(entry.path.size()));
        out += entry.path;
    }
    // The checksum covers everything appended so far, so it has to be the last field.
    Brisk::PutU32(out, ChecksumOf(reinterpret_cast<const uint8_t*>(out.data()), out.size()));
    return out;
}

bool UpdateJournal::Decode(const std::string& bytes, UpdateJournal& journal, std::string& reason)
{
    journal = UpdateJournal();
    const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
    // Without this test the subtraction below would wrap for fewer than 4 bytes.
    if (bytes.size() < 4)
        return Damaged(reason, "journal cut short");
    size_t body = bytes.size() - 4;
    Brisk::ByteCursor checksum(data + body, 4);
    if (checksum.U32() != ChecksumOf(data, body))
        return Damaged(reason, "journal checksum wrong");

    Brisk::ByteCursor in(data, body);
    uint32_t magic = in.U32();
    uint32_t layout = in.U32();
    int32_t version = in.I32();
    uint32_t count = in.U32();
    if (!in.Ok() || magic != kMagic || layout != kLayout)
        return Damaged(reason, "not a journal of this launcher");
    // Bounds the loop by the bytes present: with 12 bytes left, at most 12 / 6 = 2 entries can
    // follow, so a count of 3 is refused.
    if (count > in.Remaining() / kSmallestEntry)
        return Damaged(reason, "journal entry count out of range");
    UpdateJournal read;
    read.version = version;
    for (uint32_t i = 0; i < count; ++i) {
        uint8_t action = in.U8();
        uint32_t length = in.U32();
        if (!in.Ok() || (action != static_cast<uint8_t>(Action::PutInPlace) && action != static_cast<uint8_t>(Action::Remove)))
            return Damaged(reason, "journal entry action unknown");
        if (length == 0 || length > UpdateName::kMaxLength || length > in.Remaining())
            return Damaged(reason, "journal path length out of range");
        const uint8_t* path = in.Bytes(length);
        Entry entry{static_cast<Action>(action), std::string(reinterpret_cast<const char*>(path), length)};
        std::string checked;
        std::string why;
        // Check also looks at the disk, so a path with a part that has become a symbolic link
        // since saving is refused. Its result is dropped, and the entry keeps the path as it was
        // written.
        if (!UpdateName::Check(entry.path, checked, why))
            return Damaged(reason, "journal path refused");
        read.entries.push_back(std::move(entry));
    }
    if (in.Remaining() != 0)
        return Damaged(reason, "journal has bytes after its entries");
    journal = std::move(read);
    return true;
}

bool UpdateJournal::Save(int& error) const
{
    if (!WorkFiles::ReplaceFile(WorkFiles::kJournalFile, Encode(), error))
        return false;
    // The rename is sure to last through a loss of power only once the folder itself is flushed.
    Platform::SyncFolder(".");
    return true;
}

UpdateJournal::Found UpdateJournal::Load(UpdateJournal& journal, std::string& reason)
{
    journal = UpdateJournal();
    if (!Platform::PathExists(WorkFiles::kJournalFile))
        return Found::Nothing;
    std::string bytes;
    if (!Platform::ReadSmallFile(WorkFiles::kJournalFile, kMaxJournalBytes, bytes)) {
        reason = "journal cannot be read";
        return Found::Damaged;
    }
    return Decode(bytes, journal, reason) ? Found::Journal : Found::Damaged;
}

void UpdateJournal::Remove()
{
    int error = 0;
    // The error is dropped; a journal still there would be found by the next Load.
    Platform::RemoveFile(WorkFiles::kJournalFile, error);
    Platform::SyncFolder(".");
}

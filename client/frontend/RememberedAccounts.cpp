/*
 * Keeps a list of names and passwords and stores it in a scrambled file tied to a machine id. Save
 * runs Encode and swaps the result in through a temporary file; Load reads the bytes back through
 * Decode and sets aside a file it cannot use. Encode and Decode must agree byte for byte on field
 * order and key steps. Entries stay in the order they were remembered, newest last, and fileStuck_
 * carries a failed set-aside from Load to Save.
 */
#include "client/frontend/RememberedAccounts.h"

#include "client/settings/SettingsFile.h"
#include "engine/core/ByteCursor.h"
#include "engine/core/Random.h"
#include "engine/core/StringUtil.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"

#include <algorithm>
#include <random>

namespace {

// The file's own constants: changing either makes every saved file unreadable.
constexpr uint8_t kMarker = 'W';
constexpr int32_t kFillerShift = 7;
constexpr int32_t kFillerMask = 0x5A;
constexpr uint32_t kKeyMask = 0x5EC7A91Du;
// Read and write for the file's owner alone, since the file holds passwords.
constexpr unsigned kOwnerOnly = 0600;
// Far above the largest file a save writes (about 17 KiB).
constexpr uint64_t kMostFileBytes = 64 * 1024;

// The filler's length: none for a negative seed, at most 255 bytes otherwise.
size_t FillerLength(int16_t seed)
{
    // A seed of 0 to 32767 shifts down to 0 to 255, and the mask keeps it in that range. Seed 0
    // gives 90 filler bytes; seed 11520 shifts to 90 and gives none.
    return seed < 0 ? 0 : static_cast<size_t>((seed >> kFillerShift) ^ kFillerMask);
}

// Cycles through 1 to 255 and skips 0, because XOR with 0 would leave the text readable.
uint32_t NextKey(uint32_t key)
{
    return key == 255 ? 1 : key + 1;
}

// XOR undoes itself, so the same call with the same key scrambles and restores. The length never
// changes.
std::string Scramble(const std::string& text, uint32_t key)
{
    std::string out = text;
    for (char& c : out)
        c = static_cast<char>(static_cast<uint8_t>(c) ^ static_cast<uint8_t>(key));
    return out;
}

void PutText(std::string& out, const std::string& text, uint32_t key)
{
    // The length is mixed with the key too: 5 characters under key 3 are stored as length 6.
    Brisk::PutU32(out, static_cast<uint32_t>(text.size()) ^ key);
    out += Scramble(text, key);
}

// One scrambled text, or false when its length is out of range or the bytes run out.
bool ReadText(Brisk::ByteCursor& cursor, uint32_t key, std::string& text)
{
    const int32_t length = static_cast<int32_t>(cursor.U32() ^ key);
    // The length is checked before it is used to take bytes, so a damaged value cannot ask for a
    // huge text. On false, the caller's text is untouched.
    if (!cursor.Ok() || length < 0 || static_cast<size_t>(length) > RememberedAccounts::kMostTextLength)
        return false;
    const uint8_t* bytes = cursor.Bytes(static_cast<uint64_t>(length));
    if (!bytes)
        return false;
    text = Scramble(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)), key);
    return true;
}

}  // namespace

int32_t RememberedAccounts::Find(const std::string& name) const
{
    // Searches from the newest entry back and ignores case; -1 means not found.
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (Brisk::EqualsNoCase(entries_[static_cast<size_t>(i)].name, name))
            return i;
    return -1;
}

bool RememberedAccounts::Get(int32_t index, std::string& name, std::string& password) const
{
    if (index < 0 || index >= Count())
        return false;
    name = entries_[static_cast<size_t>(index)].name;
    password = entries_[static_cast<size_t>(index)].password;
    return true;
}

void RememberedAccounts::Remember(const std::string& name, const std::string& password)
{
    if (Count() < kMostEntries) {
        // Removing the name in any letter case first keeps it from appearing twice and moves it to
        // the newest place. When the list is full, the entries stay as they are.
        Forget(name);
        entries_.push_back(Entry{name.substr(0, kMostTextLength), password.substr(0, kMostTextLength)});
    }
    // Must come after Forget, which empties lastName_.
    SetLastName(name);
}

void RememberedAccounts::Forget(const std::string& name)
{
    std::erase_if(entries_, [&](const Entry& entry) { return Brisk::EqualsNoCase(entry.name, name); });
    lastName_.clear();
}

void RememberedAccounts::Clear()
{
    entries_.clear();
    lastName_.clear();
}

// With no zero byte, find gives the largest size_t and the field limit wins. With the zero-padded
// field from a file, the padding is cut off.
void RememberedAccounts::SetLastName(const std::string& name)
{
    // The field keeps room for its terminator, and a name ends at its first zero byte.
    lastName_ = name.substr(0, std::min(name.find('\0'), kLastNameBytes - 1));
}

// Writes the marker, the remember flag, the seed with its low byte first, the filler, the masked
// key, the masked count, the entries, the last name and the clicked flag. A change here needs the
// same change in Decode.
std::string RememberedAccounts::Encode(uint32_t machineId, Brisk::Rand::RNG& rng) const
{
    std::string out;
    Brisk::PutU8(out, kMarker);
    Brisk::PutU8(out, remember ? 1 : 0);
    const uint16_t seed = static_cast<uint16_t>(rng.Next());
    Brisk::PutU8(out, static_cast<uint8_t>(seed));
    Brisk::PutU8(out, static_cast<uint8_t>(seed >> 8));
    const size_t filler = FillerLength(static_cast<int16_t>(seed));
    for (size_t i = 0; i < filler; ++i)
        Brisk::PutU8(out, static_cast<uint8_t>(rng.Next()));
    // Draws again until the low byte is not 0, so the starting key is 1 to 255, the range NextKey
    // keeps.
    uint32_t key = 0;
    while (key == 0)
        key = rng.Next() & 0xFF;
    Brisk::PutU32(out, key ^ machineId ^ kKeyMask);
    // The count is mixed with the filler length: 3 entries with 90 filler bytes are stored as 89.
    Brisk::PutU8(out, static_cast<uint8_t>(static_cast<size_t>(Count()) ^ filler));
    for (const Entry& entry : entries_) {
        PutText(out, entry.name, key);
        PutText(out, entry.password, key);
        // Both texts of an entry share a key; the next entry gets the following one.
        key = NextKey(key);
    }
    std::string last = lastName_;
    // Pads to a fixed width. SetLastName leaves room for at least one zero at the end.
    last.resize(kLastNameBytes, '\0');
    out += last;
    Brisk::PutU8(out, rememberClicked ? 1 : 0);
    return out;
}

bool RememberedAccounts::Decode(const std::string& bytes, uint32_t machineId)
{
    Clear();
    remember = rememberClicked = false;
    Brisk::ByteCursor cursor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const uint8_t first = cursor.U8();
    // Files of the older form start with the flag and tie the key to no machine.
    const bool marked = first == kMarker;
    remember = (marked ? cursor.U8() : first) != 0;
    // Read in a statement of its own, because the two sides of | have no fixed order and the bytes
    // could otherwise be swapped.
    const uint8_t seedLow = cursor.U8();
    const int16_t seed = static_cast<int16_t>(seedLow | (cursor.U8() << 8));
    const size_t filler = FillerLength(seed);
    // Steps over the filler. The result is not needed here, as the Ok test below covers the header
    // reads.
    cursor.Bytes(filler);
    uint32_t key = cursor.U32() ^ kKeyMask ^ (marked ? machineId : 0);
    // Taken as signed, so a byte of 200 becomes -56 and the loop reads no entries.
    const int8_t count = static_cast<int8_t>(cursor.U8() ^ static_cast<uint8_t>(filler));
    if (!cursor.Ok())
        return false;
    for (int32_t i = 0; i < count; ++i) {
        std::string name, password;
        if (!ReadText(cursor, key, name) || !ReadText(cursor, key, password))
            return false;
        // Going through Remember applies the same limits and duplicate rule as a live entry, but
        // also sets lastName_ each time; the stored last name therefore has to be set after the
        // loop.
        Remember(name, password);
        key = NextKey(key);
    }
    const uint8_t* last = cursor.Bytes(kLastNameBytes);
    const bool clicked = cursor.U8() != 0;
    if (!cursor.Ok())
        return false;
    SetLastName(std::string(reinterpret_cast<const char*>(last), kLastNameBytes));
    rememberClicked = clicked;
    return true;
}

RememberedAccounts::LoadResult RememberedAccounts::Load(const std::string& path, uint32_t machineId)
{
    Clear();
    remember = rememberClicked = false;
    std::string bytes;
    const std::string native = Platform::NativePath(path);
    const Platform::FileRead read = Platform::ReadRegularFile(native, kMostFileBytes, bytes);
    // A file that is there but cannot be opened is kept for the player as well.
    if (read == Platform::FileRead::kMissing && !Platform::PathExists(native))
        return LoadResult::kMissing;
    if (read == Platform::FileRead::kRead && Decode(bytes, machineId))
        return LoadResult::kRead;
    // If the unusable file could not be set aside, Save is blocked so that it does not overwrite
    // it.
    fileStuck_ = !SettingsFile::KeepAside(path);
    return LoadResult::kDamaged;
}

bool RememberedAccounts::Save(const std::string& path, uint32_t machineId) const
{
    if (fileStuck_)
        return false;
    Brisk::Rand::RNG rng(std::random_device{}());
    const std::string bytes = Encode(machineId, rng);
    const std::string target = Platform::NativePath(path);
    const std::string temporary = target + ".tmp";
    Platform::NewFile file(temporary);
    // The mode is set before the first byte is written, so the contents are never in the file
    // under wider access.
    if (!file.SetMode(kOwnerOnly) || !file.Write(bytes.data(), bytes.size()) || !file.Finish())
        return false;
    int error = 0;
    // The old file stays in place until the new one is complete. If the rename fails, the
    // temporary file is removed and the save reports false.
    if (Platform::RenameFile(temporary, target, error))
        return true;
    Platform::RemoveFile(temporary, error);
    return false;
}

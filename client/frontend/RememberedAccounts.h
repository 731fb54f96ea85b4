#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Brisk::Rand {
class RNG;
}

// The accounts the login window remembers between runs ("KVserver.dat"): up to 127
// name and password pairs in the order they were last remembered, the name typed
// last, and the remember check box's state. On disk the passwords are scrambled with
// a key tied to this machine, so a file copied to another machine (or read after the
// machine's identifier changed) does not decode and is treated as damaged.
//
// A damaged file (an entry length out of range, cut short, unreadable) keeps the
// entries read before the damage and is moved aside with a line in "debug.log", never
// deleted; the next save writes a fresh file. The file is written owner-only to a
// temporary file that is renamed into place, so a failed save leaves the old one.
// Passwords are never logged.
class RememberedAccounts {
public:
    static constexpr int32_t kMostEntries = 127;
    static constexpr size_t kMostTextLength = 63;
    // The last name's field on disk, terminator included.
    static constexpr size_t kLastNameBytes = 50;

    enum class LoadResult {
        kMissing,  // no file: the table is empty
        kRead,
        kDamaged,  // entries up to the damage kept, the file moved aside
    };

    struct Entry {
        std::string name;
        std::string password;
    };

    // The index of the last entry whose name equals `name` ignoring case, or -1.
    int32_t Find(const std::string& name) const;
    // False (outputs untouched) for an index out of range.
    bool Get(int32_t index, std::string& name, std::string& password) const;
    // Replaces any entry of the name and appends it, unless the table is full (then it
    // stays as it is); either way the name becomes the last name.
    void Remember(const std::string& name, const std::string& password);
    // Removes every entry of the name ignoring case and clears the last name.
    void Forget(const std::string& name);
    void Clear();

    int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
    const std::vector<Entry>& Entries() const { return entries_; }
    const std::string& LastName() const { return lastName_; }
    void ClearLastName() { lastName_.clear(); }

    // The check box's state, and its state as last clicked (which decides whether the
    // last name is filled in at the next start).
    bool remember = false;
    bool rememberClicked = false;

    // The file's bytes for this machine; `rng` draws the key and the filler.
    std::string Encode(uint32_t machineId, Brisk::Rand::RNG& rng) const;
    // Replaces the table with the bytes' accounts; false when they are damaged (the
    // entries before the damage stay).
    bool Decode(const std::string& bytes, uint32_t machineId);

    LoadResult Load(const std::string& path, uint32_t machineId);
    // False when the file could not be written, or must not be (the old one stays).
    bool Save(const std::string& path, uint32_t machineId) const;

private:
    void SetLastName(const std::string& name);

    std::vector<Entry> entries_;
    std::string lastName_;
    // The file was damaged and could not be moved aside: saves leave it alone.
    bool fileStuck_ = false;
};

#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The journal of an update whose files are all staged: what to put in place, what to
// remove, and the version the installation has after it. It is saved before the
// first installed file changes and removed after the last, so a start that finds one
// knows the update was cut short and finishes it (UpdateCommit).
//
// The file is our own little-endian layout:
//   u32 magic "KVUJ", u32 layout 1, i32 version, u32 entry count,
//   per entry: u8 action (1 put the staged file in place, 2 remove), u32 path length
//   (1 to 1023), the path (the installed file's path on this system),
//   u32 Adler-32 of every byte before it.
// A journal that is cut short, too long, fails its checksum, or names a path that an
// update could not name (UpdateName) is damaged: `Load` says so and hands out nothing.
struct UpdateJournal {
    enum class Action : uint8_t { PutInPlace = 1, Remove = 2 };
    struct Entry {
        Action action = Action::PutInPlace;
        std::string path;
        bool operator==(const Entry&) const = default;
    };

    enum class Found { Nothing, Journal, Damaged };

    int32_t version = 0;
    std::vector<Entry> entries;

    std::string Encode() const;
    static bool Decode(const std::string& bytes, UpdateJournal& journal, std::string& reason);

    // Writes the journal beside its place, flushes it and renames it into place, so a
    // journal is either there whole or not at all. False (no journal) on failure.
    bool Save(int& error) const;
    // The journal in the launcher's folder, if there is one.
    static Found Load(UpdateJournal& journal, std::string& reason);
    static void Remove();
};

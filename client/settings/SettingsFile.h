#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The client's own settings files ("options.dat", "keymap.cfg", "server.lst",
// "client.cfg", "FirstTimeRan.dat"): read whole, replaced whole, and a file that is
// there but cannot be read or does not read back is moved aside rather than
// overwritten by the next save, so the player's settings are never silently lost.
// Paths are game paths, found on disk through the platform's path resolution.
//
// A file is unreadable when anything but a regular file stands at the name (a
// folder, a pipe, a device), when it is larger than its reader's bound, or when
// opening or reading it fails. Each file moved aside gets a line in "debug.log".
// When even the move fails the caller is told (`kStuck`) and must leave the name
// alone for the rest of the run. Every call reports failure by its result and leaves
// no file open.
class SettingsFile {
public:
    enum class Found {
        kRead,       // the whole file is in the buffer (not empty)
        kMissing,    // nothing at the name, or an empty file: nothing to keep
        kKeptAside,  // unreadable, now at name + ".bad"; the name is free to write
        kStuck,      // unreadable and could not be moved: never write over it
    };

    static constexpr uint64_t kMostSettingsBytes = 1024 * 1024;

    static Found Read(std::string_view path, std::string& bytes, uint64_t maxBytes = kMostSettingsBytes);
    // Writes a temporary file beside the target (never through a link) and renames it
    // over the target, so a crash or a full disk leaves the old file as it was. False
    // when nothing changed.
    static bool Replace(std::string_view path, const std::string& bytes);
    // Renames a damaged file to its name + ".bad" (replacing an older file there),
    // with a line in "debug.log" that gives `why`. False when it could not be moved.
    static bool KeepAside(std::string_view path, std::string_view why = "damaged");
};

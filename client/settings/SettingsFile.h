#pragma once

#include <string>
#include <string_view>

// The client's own small binary settings files ("options.dat", "keymap.cfg"): read
// whole, replaced whole, and a file that does not read back is moved aside rather
// than overwritten by the next save, so the player's settings are never silently
// lost. Paths are game paths, found on disk through the platform's path resolution.
// Every call reports failure by its result and leaves no file open.
class SettingsFile {
public:
    // The whole file; false when it is missing, unreadable or empty.
    static bool Read(std::string_view path, std::string& bytes);
    // Writes a temporary file beside the target and renames it over the target, so a
    // crash or a full disk leaves the old file as it was. False when nothing changed.
    static bool Replace(std::string_view path, const std::string& bytes);
    // Renames a damaged file to its name + ".bad" (replacing an older one there).
    static bool KeepAside(std::string_view path);
};

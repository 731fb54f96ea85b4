#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Server;

// "server.lst": when the player last entered each galaxy, one "name,seconds" line per
// galaxy. A missing file gives no times, and so does one that cannot be read (a
// folder in its place, larger than 1 MB, a read error), which is moved aside to
// "server.lst.bad" with a line in "debug.log"; a line without a comma counts
// as visited now. A name that cannot stand in a line of this form (one with a comma,
// a line break or a zero byte, or too long for a line) is left out of the file, so the
// file always reads back as the entries written. The file is replaced whole through a
// temporary file, never left half-written.
namespace GalaxyVisitFile {

constexpr const char* FileName = "server.lst";
// The longest line the reader takes; longer lines are cut.
constexpr size_t kMostLineLength = 511;
constexpr size_t kMostFileBytes = 1 << 20;

// Gives each galaxy whose name (ignoring case, and not "null") has a line its time.
// False when an unreadable file could not even be moved aside: it must not be written.
bool ReadVisitTimes(const std::string& path, std::vector<std::unique_ptr<Server>>& galaxies, int64_t now);
// Writes one line per galaxy in list order; false when the file could not be replaced.
bool WriteVisitTimes(const std::string& path, const std::vector<std::unique_ptr<Server>>& galaxies);
// A name the file can hold.
bool IsWritableName(const std::string& name);

}  // namespace GalaxyVisitFile

#pragma once

#include <set>
#include <string>

namespace SampleData {

// One kind of sample file. Each format the programs read has a writer in its own
// file here, registered with a static SampleWriter, so formats are added without
// touching the others. A writer answers false (after printing why) on failure.
using WriteFunction = bool (*)(const std::string& root);

class SampleWriter {
public:
    SampleWriter(const char* name, WriteFunction write);
};

// Runs every registered writer in name order; false when one failed. A writer named
// in `keep` is skipped when the file of that name exists under the root already, so
// a file the user edited (say "client.cfg") survives a fresh sample installation.
bool WriteAll(const std::string& root, const std::set<std::string>& keep = {});

// Helpers for writers: create parent folders and write bytes exactly.
bool WriteBytes(const std::string& path, const std::string& bytes);

}  // namespace SampleData

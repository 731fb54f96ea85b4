#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

// The operations of an update file's records.
enum class UpdateOperation : uint8_t { Patch = 0, Whole = 1, Delete = 2 };

// One record of an update file, checked and ready to apply. Records of other
// operation numbers are kept too, and skipped when the update is applied.
struct UpdateRecord {
    uint8_t operation = 0;
    std::string name;  // as the server wrote it
    std::string path;  // the checked path on this system
    uint64_t dataOffset = 0;  // patch and whole-file records: where the data starts
    uint32_t dataSize = 0;
};

// An update file is a headerless run of little-endian records up to the end of the
// file: a u8 operation, a u32 name length, the name, and for patch and whole-file
// records a u32 data size and that much data.
//
// The whole file is read and checked before anything is applied: every name must be
// a safe name inside the launcher's folder (UpdateName), with its work file beside
// it; every length and size must stay within the file; a record cut short by the end
// of the file spoils the file. A file that fails gives no records at all.
bool ReadUpdateFileIndex(std::istream& in, std::vector<UpdateRecord>& records, std::string& reason);

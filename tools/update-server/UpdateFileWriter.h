#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Writes update files as the login server sends them: a headerless run of
// little-endian records (u8 operation, u32 name length, the name, and for patches
// and whole files a u32 data size and the data). Used by the local update server and
// by the tests, which also need records the launcher must refuse, so nothing here is
// checked.
class UpdateFileWriter {
public:
    static constexpr uint8_t kPatch = 0;
    static constexpr uint8_t kWhole = 1;
    static constexpr uint8_t kDelete = 2;

    UpdateFileWriter& Patch(std::string_view name, std::string_view patch) { return Record(kPatch, name, &patch); }
    UpdateFileWriter& Whole(std::string_view name, std::string_view content) { return Record(kWhole, name, &content); }
    UpdateFileWriter& Delete(std::string_view name) { return Record(kDelete, name, nullptr); }
    // A record of any operation number; data is written only when given.
    UpdateFileWriter& Record(uint8_t operation, std::string_view name, const std::string_view* data);
    // Bytes exactly as given, for damaged files.
    UpdateFileWriter& Raw(std::string_view bytes);

    const std::string& Bytes() const { return bytes_; }

private:
    void AddU32(uint32_t value);

    std::string bytes_;
};

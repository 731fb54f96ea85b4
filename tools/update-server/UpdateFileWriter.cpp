/*
 * Builds an update file in memory by appending to one string, so the order of calls is the order
 * of the records.
 */
#include "tools/update-server/UpdateFileWriter.h"

UpdateFileWriter& UpdateFileWriter::Record(uint8_t operation, std::string_view name, const std::string_view* data)
{
    bytes_ += static_cast<char>(operation);
    AddU32(static_cast<uint32_t>(name.size()));
    bytes_ += name;
    // Null leaves out the size too; an empty view still writes a size of 0.
    if (data) {
        AddU32(static_cast<uint32_t>(data->size()));
        bytes_ += *data;
    }
    return *this;
}

UpdateFileWriter& UpdateFileWriter::Raw(std::string_view bytes)
{
    bytes_ += bytes;
    return *this;
}

void UpdateFileWriter::AddU32(uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes_ += static_cast<char>(value >> (8 * i));
}

/*
 * Scans an update file once from front to back and turns it into a list of records, without
 * applying any of them. Lengths are compared with the bytes left in the file before they are used,
 * and record data is stepped over, with only its offset and size kept for a later read. A failed
 * check leaves through Refuse, which empties the list, so the caller gets either a complete index
 * or none.
 */
#include "launcher/UpdateFileIndex.h"

#include "launcher/UpdateName.h"
#include "launcher/WorkFiles.h"

namespace {

bool ReadU32(std::istream& in, uint32_t& value)
{
    unsigned char bytes[4];
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes))
        return false;
    value = static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 | static_cast<uint32_t>(bytes[2]) << 16 |
        static_cast<uint32_t>(bytes[3]) << 24;
    return true;
}

bool HasData(uint8_t operation)
{
    return operation == static_cast<uint8_t>(UpdateOperation::Patch) || operation == static_cast<uint8_t>(UpdateOperation::Whole);
}

bool Refuse(std::string& reason, std::string text, std::vector<UpdateRecord>& records)
{
    reason = std::move(text);
    records.clear();
    return false;
}

}  // namespace

bool ReadUpdateFileIndex(std::istream& in, std::vector<UpdateRecord>& records, std::string& reason)
{
    records.clear();
    in.seekg(0, std::ios::end);
    std::streamoff end = in.tellg();
    in.seekg(0, std::ios::beg);
    if (end < 0 || !in)
        return Refuse(reason, "update file cannot be read", records);
    const uint64_t fileSize = static_cast<uint64_t>(end);

    while (true) {
        char operation;
        if (!in.get(operation))
            break;  // the end of the file between records: all read
        UpdateRecord record;
        record.operation = static_cast<uint8_t>(operation);
        uint32_t nameLength = 0;
        if (!ReadU32(in, nameLength))
            return Refuse(reason, "record cut short before its name", records);
        // The subtraction cannot wrap, because the read position is at most fileSize. With 10
        // bytes left, a name length of 11 is refused before the resize.
        if (nameLength > UpdateName::kMaxLength || nameLength > fileSize - static_cast<uint64_t>(in.tellg()))
            return Refuse(reason, "name length out of range", records);
        record.name.resize(nameLength);
        if (!in.read(record.name.data(), nameLength))
            return Refuse(reason, "record cut short in its name", records);
        std::string why;
        if (!UpdateName::Check(record.name, record.path, why))
            return Refuse(reason, why + ": " + record.name, records);
        // Other operation numbers carry no size field here: the next record is taken to start
        // right after the name.
        if (HasData(record.operation)) {
            if (!UpdateName::FreeOfLinks(WorkFiles::Staged(record.path)))
                return Refuse(reason, "symbolic link in work file name: " + record.name, records);
            if (!ReadU32(in, record.dataSize))
                return Refuse(reason, "record cut short before its data size", records);
            record.dataOffset = static_cast<uint64_t>(in.tellg());
            if (record.dataSize > fileSize - record.dataOffset)
                return Refuse(reason, "data size out of range", records);
            // Seeking past the data lands on the next operation byte, or on the end of the file,
            // where get fails and the loop ends.
            in.seekg(static_cast<std::streamoff>(record.dataSize), std::ios::cur);
        }
        records.push_back(std::move(record));
    }
    return true;
}

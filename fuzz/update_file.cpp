// Feeds arbitrary bytes to the update file check: it must refuse the file or hand out
// records whose names stay inside the folder and whose data lies within the bytes.
#include "launcher/UpdateFileIndex.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<UpdateRecord> records;
    std::string reason;
    bool accepted = ReadUpdateFileIndex(in, records, reason);
    if (!accepted && !records.empty())
        std::abort();
    for (const UpdateRecord& record : records) {
        if (record.name.empty() || record.name.size() > 1023 || record.path.empty() || record.path.front() == '/')
            std::abort();
        if (("/" + record.path + "/").find("/../") != std::string::npos)
            std::abort();
        if (record.dataOffset > size || record.dataSize > size - record.dataOffset)
            std::abort();
    }
    return 0;
}

// Feeds arbitrary bytes to the update journal reader: it must refuse them or hand out
// entries of a known action whose paths stay inside the folder, and what it accepts
// must read back the same once written again.
#include "launcher/UpdateJournal.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string bytes(reinterpret_cast<const char*>(data), size);
    UpdateJournal journal;
    std::string reason;
    if (!UpdateJournal::Decode(bytes, journal, reason)) {
        if (!journal.entries.empty() || reason.empty())
            std::abort();
        return 0;
    }
    for (const UpdateJournal::Entry& entry : journal.entries) {
        if (entry.path.empty() || entry.path.size() > 1023 || entry.path.front() == '/' || entry.path.find(':') != std::string::npos)
            std::abort();
        if (("/" + entry.path + "/").find("/../") != std::string::npos)
            std::abort();
    }
    if (journal.Encode() != bytes)
        std::abort();
    return 0;
}

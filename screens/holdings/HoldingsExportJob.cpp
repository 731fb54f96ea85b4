/*
 * Writes an export's text to disk on a detached thread and reports back through two atomic flags
 * shared with the caller.
 */
#include "screens/holdings/HoldingsExportJob.h"

#include "engine/core/ExportFile.h"
#include "screens/holdings/HoldingsExportFile.h"

#include <thread>

std::shared_ptr<const HoldingsExportJob::Outcome> HoldingsExportJob::Start(std::string folder, std::string galaxyName, std::string text,
                                                                          bool overwrite)
{
    auto outcome = std::make_shared<Outcome>();
    std::thread([outcome, folder = std::move(folder), galaxyName = std::move(galaxyName), text = std::move(text), overwrite] {
        const bool written = Brisk::ExportFile::Write(folder, HoldingsExportFile::kBase, HoldingsExportFile::kExtension, galaxyName, text, overwrite)
                                 .Written();
        // Stored before done, so a reader that sees done as true also sees the final result of the
        // write.
        outcome->written.store(written);
        outcome->done.store(true);
    }).detach();
    return outcome;
}

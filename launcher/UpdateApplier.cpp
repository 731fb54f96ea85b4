/*
 * Takes a received update file through check, staging, journal and commit, in that order. The
 * saved journal is the turning point: a failure before it leaves the installed files as they were,
 * while from then on the update can be finished at the next start.
 */
#include "launcher/UpdateApplier.h"

#include "engine/core/Log.h"
#include "launcher/LauncherContext.h"
#include "launcher/LauncherTexts.h"
#include "launcher/UpdateFileIndex.h"
#include "launcher/UpdateJournal.h"
#include "launcher/UpdateStager.h"

#include <fstream>

bool ApplyUpdateFile(LauncherContext& context, const std::string& name, const std::string& path, const UpdateStepHook& afterStep)
{
    context.Ui().SetStatusText(LauncherTexts::ApplyingUpdate(name));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        context.Fail("Error!", LauncherTexts::kUpdateNotAccessible);
        return false;
    }
    std::vector<UpdateRecord> records;
    std::string reason;
    // The whole index is read before the first record is staged. The stream stays open because the
    // stager reads from it too.
    if (!ReadUpdateFileIndex(in, records, reason)) {
        Brisk::AppendLogString("debug.log", "Update " + name + " refused: " + reason, true, true);
        context.Fail("Error!", LauncherTexts::kUpdateRefused);
        return false;
    }
    const int32_t version = context.NextVersion();
    UpdateJournal journal;
    {
        UpdateStager stager(context, in, afterStep);
        for (const UpdateRecord& record : records) {
            if (!stager.Stage(record))
                return false;
        }
        if (!stager.Finish(version))
            return false;
        journal = stager.Journal(version);
        int error = 0;
        // Saved while the stager still owns the staged files, so a failed save returns with them
        // cleaned up; HandOver follows because the journal now needs them.
        if (!journal.Save(error)) {
            context.Fail("Error", LauncherTexts::kCannotWriteFile);
            return false;
        }
        stager.HandOver();
    }
    if (afterStep)
        afterStep();
    return CommitUpdate(context, journal, afterStep);
}

/*
 * Carries out a saved journal, either straight after staging or at the next start when an earlier
 * run was cut off. Both ways go through CommitUpdate, which works from the journal alone and so
 * needs nothing remembered from the run that staged the files.
 */
#include "launcher/UpdateCommit.h"

#include "engine/core/Log.h"
#include "launcher/LauncherContext.h"
#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "launcher/UpdateJournal.h"
#include "launcher/WorkFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/system/Process.h"

#include <cerrno>

namespace {

// Renames a staged file over its target; one already renamed is done.
bool PutInPlace(const std::string& path, int& error)
{
    // ENOENT is taken to mean that the staged file was already moved by an earlier run, which lets
    // a repeated journal pass over finished entries.
    return Platform::RenameFile(WorkFiles::Staged(path), path, error) || error == ENOENT;
}

void Step(const UpdateStepHook& afterStep)
{
    if (afterStep)
        afterStep();
}

}  // namespace

bool CommitUpdate(LauncherContext& context, const UpdateJournal& journal, const UpdateStepHook& afterStep)
{
    std::vector<std::string> paths;
    for (const UpdateJournal::Entry& entry : journal.entries) {
        int error = 0;
        if (entry.action == UpdateJournal::Action::PutInPlace && !PutInPlace(entry.path, error)) {
            context.Fail("Error", LauncherTexts::RenameFailed(entry.path, Platform::ErrorText(error)));
            return false;
        }
        if (entry.action == UpdateJournal::Action::Remove && !Platform::RemoveFile(entry.path, error)) {
            context.Fail("Error 2", LauncherTexts::DeleteFailed(entry.path, Platform::ErrorText(error)));
            return false;
        }
        paths.push_back(entry.path);
        Step(afterStep);
    }
    int error = 0;
    // The version file goes last, so a run stopped among the entries still has the old version on
    // the disk.
    if (!PutInPlace(Platform::NativePath(LauncherSettings::kVersionFile), error)) {
        context.Fail("Error!", LauncherTexts::FatalError());
        return false;
    }
    Step(afterStep);
    // The new names must be on the disk before the journal that would redo them goes.
    WorkFiles::SyncFoldersOf(paths);
    context.SetInstalledVersion(journal.version);
    // Until this point a stopped run finds the journal again and repeats it.
    UpdateJournal::Remove();
    Step(afterStep);
    return true;
}

bool FinishInterruptedUpdate(LauncherContext& context)
{
    UpdateJournal journal;
    std::string reason;
    switch (UpdateJournal::Load(journal, reason)) {
    case UpdateJournal::Found::Damaged:
        Brisk::AppendLogString("debug.log", "Update journal not used: " + reason, true, true);
        context.Fail("Error!", LauncherTexts::FatalError());
        return false;
    case UpdateJournal::Found::Journal:
        if (!CommitUpdate(context, journal, {}))
            return false;
        break;
    case UpdateJournal::Found::Nothing:
        break;
    }
    // Reached when no journal is left to finish. After a failed commit the early return keeps the
    // staged files, which the next attempt needs.
    WorkFiles::RemoveLeftovers();
    return true;
}

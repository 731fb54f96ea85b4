/*
 * Works through update records one at a time and writes the resulting contents to work files,
 * while the installed files stay as they are. Note keeps one final outcome per target in order_
 * and removed_, which other steps read: StagePatch to choose its source, Journal to list the
 * actions, the destructor to clean up. The expected order is Stage for the records, then Finish,
 * then Journal, and HandOver last; without HandOver the destructor deletes the staged files. The
 * context and the stream are held by reference and must stay alive while the stager works.
 */
#include "launcher/UpdateStager.h"

#include "launcher/LauncherContext.h"
#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "launcher/UpdateFileIndex.h"
#include "launcher/WorkFiles.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/system/Process.h"

#include <algorithm>
#include <cerrno>

namespace {

constexpr size_t kCopyBlock = 65536;

std::string VersionPath()
{
    return Platform::NativePath(LauncherSettings::kVersionFile);
}

void Discard(const std::string& path)
{
    int error = 0;
    Platform::RemoveFile(path, error);
}

}  // namespace

UpdateStager::UpdateStager(LauncherContext& context, std::istream& in, UpdateStepHook afterStep)
    : context_(context), in_(in), afterStep_(std::move(afterStep))
{
}

UpdateStager::~UpdateStager()
{
    Discard(WorkFiles::kPatchFile);
    if (handedOver_)
        return;
    for (const std::string& path : order_) {
        Discard(WorkFiles::Staged(path));
        Discard(WorkFiles::PatchOutput(path));
    }
    Discard(WorkFiles::Staged(VersionPath()));
}

bool UpdateStager::Stage(const UpdateRecord& record)
{
    bool staged = true;
    switch (static_cast<UpdateOperation>(record.operation)) {
    case UpdateOperation::Patch:
        staged = StagePatch(record);
        break;
    case UpdateOperation::Whole:
        staged = StageWhole(record);
        break;
    case UpdateOperation::Delete:
        staged = StageRemoval(record);
        break;
    default:
        return true;  // an operation this launcher does not know: the record is skipped
    }
    if (staged && afterStep_)
        afterStep_();
    return staged;
}

bool UpdateStager::Finish(int32_t version)
{
    int error = 0;
    if (!Platform::WriteNewFile(WorkFiles::Staged(VersionPath()), std::to_string(version), error)) {
        context_.Fail("Error!", LauncherTexts::FatalError());
        return false;
    }
    // The version file is not noted in order_, but SyncFoldersOf adds the launcher's folder
    // itself, so its staged name is flushed too.
    WorkFiles::SyncFoldersOf(order_);
    return true;
}

UpdateJournal UpdateStager::Journal(int32_t version) const
{
    UpdateJournal journal;
    journal.version = version;
    for (const std::string& path : order_)
        journal.entries.push_back({Removed(path) ? UpdateJournal::Action::Remove : UpdateJournal::Action::PutInPlace, path});
    return journal;
}

bool UpdateStager::StagePatch(const UpdateRecord& record)
{
    if (!CopyData(record, WorkFiles::kPatchFile)) {
        context_.Fail("Error", LauncherTexts::kCannotWritePatch);
        return false;
    }
    context_.Ui().SetStatusText(LauncherTexts::UpdatingFile(record.name));
    // A target patched twice is patched the second time from what the first staged.
    bool staged = removed_.count(record.path) != 0 && !Removed(record.path);
    std::string source = staged ? WorkFiles::Staged(record.path) : record.path;
    std::string output = WorkFiles::PatchOutput(record.path);
    // An output left from an earlier run could pass the non-empty test below even if the program
    // wrote nothing.
    Discard(output);
    int error = 0;
    int exitCode = Removed(record.path)
        ? 1  // the update removed the file it now patches: there is nothing to patch
        : Platform::RunProcess(LauncherSettings::kPatchProgram, {"patch", WorkFiles::kPatchFile, source, output}, error);
    Discard(WorkFiles::kPatchFile);
    if (exitCode < 0 && error != 0)
        context_.Ui().ShowMessage("Error", Platform::ErrorText(error), Platform::MessageBoxIcon::Information, false);
    // The exit code alone does not decide: the output must also have content and be flushed to the
    // disk before it may take the staged name.
    if (exitCode != 0 || !Platform::IsNonEmptyFile(output) || !Platform::SyncFile(output, error)) {
        Discard(output);
        context_.Fail("Error 1", LauncherTexts::PatchFailed(record.name));
        return false;
    }
    // Noted before the rename, so that if the rename fails the destructor still knows this path
    // and discards the output.
    Note(record.path, false);
    if (!Platform::RenameFile(output, WorkFiles::Staged(record.path), error)) {
        context_.Fail("Error", LauncherTexts::RenameFailed(record.name, Platform::ErrorText(error)));
        return false;
    }
    return true;
}

bool UpdateStager::StageWhole(const UpdateRecord& record)
{
    if (Platform::IsFolder(record.path)) {
        context_.Fail("Error", LauncherTexts::RenameFailed(record.name, Platform::ErrorText(EISDIR)));
        return false;
    }
    Platform::MakeParentFolders(record.path);
    // Noted before the copy, so the destructor also discards a half-written staged file.
    Note(record.path, false);
    if (!CopyData(record, WorkFiles::Staged(record.path))) {
        context_.Fail("Error", LauncherTexts::kCannotWriteFile);
        return false;
    }
    return true;
}

bool UpdateStager::StageRemoval(const UpdateRecord& record)
{
    if (Platform::IsFolder(record.path)) {
        context_.Fail("Error 2", LauncherTexts::DeleteFailed(record.name, Platform::ErrorText(EISDIR)));
        return false;
    }
    // Content staged by an earlier record is dropped, since the target's outcome is now removal. A
    // whole-file record may still follow and turn that back.
    Discard(WorkFiles::Staged(record.path));
    Note(record.path, true);
    return true;
}

// Copies the record's data from the update file into a new file, flushed to the disk.
bool UpdateStager::CopyData(const UpdateRecord& record, const std::string& path)
{
    Platform::NewFile file(path);
    // A stream that has failed at its end keeps that state, and seekg does not move it until the
    // state is cleared.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(record.dataOffset));
    std::string block(kCopyBlock, '\0');
    bool ok = static_cast<bool>(in_);
    // For 150000 bytes the pieces are 65536, 65536 and 18928. A size of 0 skips the loop and goes
    // straight to Finish.
    for (uint32_t left = record.dataSize; ok && left > 0;) {
        size_t piece = std::min<size_t>(left, block.size());
        ok = in_.read(block.data(), static_cast<std::streamsize>(piece)) && file.Write(block.data(), piece);
        left -= static_cast<uint32_t>(piece);
    }
    return ok && file.Finish();
}

void UpdateStager::Note(const std::string& path, bool removed)
{
    // A path enters order_ only the first time; later records change just the flag. A patch, a
    // delete and then a whole file for one target thus give one journal entry, to be put in place.
    if (removed_.emplace(path, removed).second)
        order_.push_back(path);
    else
        removed_[path] = removed;
}

bool UpdateStager::Removed(const std::string& path) const
{
    auto it = removed_.find(path);
    return it != removed_.end() && it->second;
}

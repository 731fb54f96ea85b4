#pragma once

#include <string>
#include <string_view>
#include <vector>

// The names of the launcher's own work files while it applies an update. Every one
// holds a ":", which no name an update brings may hold (UpdateName refuses it), so no
// record can ever name a work file and no work file can stand for an installed one.
namespace WorkFiles {

// The new content of an installed file, written beside it and waiting to be put in
// its place.
constexpr const char* kStagedSuffix = ":kv-new";
// The patch program's output beside its target, until it is checked and staged.
constexpr const char* kPatchOutputSuffix = ":kv-out";
// The current record's patch, in the launcher's folder.
constexpr const char* kPatchFile = "update:kv-delta";
// The update file while it arrives and while it is applied, in the launcher's folder.
// The server's name for it is only shown, never used on disk.
constexpr const char* kDownloadFile = "update:kv-download";
// The journal of an update that is being put in place (UpdateJournal).
constexpr const char* kJournalFile = "update:kv-journal";

std::string Staged(const std::string& path);
std::string PatchOutput(const std::string& path);

// True for the name of a staged file, a patch output, the patch or the download: the
// leftovers of an update that never reached its journal. The journal is not one of
// them.
bool IsLeftover(std::string_view path);

// Removes every leftover below the launcher's folder.
void RemoveLeftovers();

// Flushes the launcher's folder and the folder of each path to the disk, so that the
// names staged, renamed or removed there survive a loss of power.
void SyncFoldersOf(const std::vector<std::string>& paths);

// Replaces a file in one step: the bytes are staged beside it, flushed to the disk
// and renamed over it. False (the old file untouched) with the error number.
bool ReplaceFile(const std::string& path, const std::string& bytes, int& error);

}  // namespace WorkFiles

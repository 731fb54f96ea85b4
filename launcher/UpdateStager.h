#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "launcher/UpdateCommit.h"
#include "launcher/UpdateJournal.h"

class LauncherContext;
struct UpdateRecord;

// Prepares an update without touching one installed file: each record, in file
// order, leaves the new content of its target staged beside it (a patch applied to
// the target, or to what an earlier record staged for it; a whole file) or marks the
// target for removal. What the update finally does to each file becomes the journal.
//
// A record that cannot be staged (a failed patch, a full disk, a folder in the
// target's place) shows its message, forbids the client's start and posts quit, and
// the answer is false. Until the journal is handed over, the stager removes what it
// staged when it goes, so a failed update leaves the installation as it was.
class UpdateStager {
public:
    UpdateStager(LauncherContext& context, std::istream& in, UpdateStepHook afterStep);
    ~UpdateStager();
    UpdateStager(const UpdateStager&) = delete;
    UpdateStager& operator=(const UpdateStager&) = delete;

    bool Stage(const UpdateRecord& record);
    // Stages "version.dat" with the version and flushes the staged names to the disk.
    bool Finish(int32_t version);
    // The journal of what was staged, with the version.
    UpdateJournal Journal(int32_t version) const;
    // The journal is saved: from now on the staged files are its business.
    void HandOver() { handedOver_ = true; }

private:
    bool StagePatch(const UpdateRecord& record);
    bool StageWhole(const UpdateRecord& record);
    bool StageRemoval(const UpdateRecord& record);
    bool CopyData(const UpdateRecord& record, const std::string& path);
    void Note(const std::string& path, bool removed);
    bool Removed(const std::string& path) const;

    LauncherContext& context_;
    std::istream& in_;
    UpdateStepHook afterStep_;
    // The targets in the order the update first names them, and whether each is to
    // be removed (true) or replaced by its staged file (false).
    std::vector<std::string> order_;
    std::map<std::string, bool> removed_;
    bool handedOver_ = false;
};

#include "launcher/UpdateApplier.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "launcher/LauncherContext.h"
#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "launcher/UpdateFileIndex.h"
#include "platform/Process.h"

namespace {

constexpr size_t kCopyBlock = 65536;

// Copies `size` bytes from `offset` of the update file into a new file at `path`,
// replacing what was there; a link found at `path` is not followed.
bool CopyRange(std::istream& in, uint64_t offset, uint32_t size, const std::string& path)
{
    ::unlink(path.c_str());
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    std::string block(kCopyBlock, '\0');
    bool ok = static_cast<bool>(in);
    for (uint32_t left = size; ok && left > 0;) {
        size_t piece = std::min<size_t>(left, block.size());
        ok = static_cast<bool>(in.read(block.data(), static_cast<std::streamsize>(piece)));
        for (size_t done = 0; ok && done < piece;) {
            ssize_t written = ::write(file, block.data() + done, piece - done);
            if (written < 0 && errno == EINTR)
                continue;
            ok = written > 0;
            done += ok ? static_cast<size_t>(written) : 0;
        }
        left -= static_cast<uint32_t>(piece);
    }
    ok = ::close(file) == 0 && ok;
    if (!ok)
        ::unlink(path.c_str());
    return ok;
}

// Creates every folder along the path; the last part is the file itself.
void MakeParentFolders(const std::string& path)
{
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0755);  // an existing folder is no error
}

bool NonEmptyFile(const std::string& path)
{
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
}

std::string WorkFileOf(const UpdateRecord& record)
{
    return record.path + LauncherSettings::kPatchOutputSuffix;
}

// Puts a finished work file in the target's place in one step.
bool ReplaceTarget(LauncherContext& context, const UpdateRecord& record)
{
    if (std::rename(WorkFileOf(record).c_str(), record.path.c_str()) == 0)
        return true;
    context.Fail("Error", LauncherTexts::RenameFailed(record.name, Platform::ErrorText(errno)));
    return false;
}

bool ApplyPatch(LauncherContext& context, std::istream& in, const UpdateRecord& record)
{
    if (!CopyRange(in, record.dataOffset, record.dataSize, LauncherSettings::kPatchWorkFile)) {
        context.Fail("Error", LauncherTexts::kCannotWritePatch);
        return false;
    }
    context.Ui().SetStatusText(LauncherTexts::UpdatingFile(record.name));
    std::string output = WorkFileOf(record);
    ::unlink(output.c_str());
    int error = 0;
    int exitCode = Platform::RunProcess(LauncherSettings::kPatchProgram, {"patch", LauncherSettings::kPatchWorkFile, record.path, output},
                                        error);
    if (exitCode < 0 && error != 0)
        context.Ui().ShowMessage("Error", Platform::ErrorText(error), Platform::MessageBoxIcon::Information, false);
    if (exitCode != 0 || !NonEmptyFile(output)) {
        ::unlink(output.c_str());
        context.Fail("Error 1", LauncherTexts::PatchFailed(record.name));
        return false;
    }
    return ReplaceTarget(context, record);
}

bool ApplyWhole(LauncherContext& context, std::istream& in, const UpdateRecord& record)
{
    MakeParentFolders(record.path);
    if (!CopyRange(in, record.dataOffset, record.dataSize, WorkFileOf(record))) {
        context.Fail("Error", LauncherTexts::kCannotWriteFile);
        return false;
    }
    return ReplaceTarget(context, record);
}

bool ApplyDelete(LauncherContext& context, const UpdateRecord& record)
{
    if (::unlink(record.path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR)
        return true;
    context.Fail("Error 2", LauncherTexts::DeleteFailed(record.name, Platform::ErrorText(errno)));
    return false;
}

bool ApplyRecord(LauncherContext& context, std::istream& in, const UpdateRecord& record)
{
    switch (static_cast<UpdateOperation>(record.operation)) {
    case UpdateOperation::Patch:
        return ApplyPatch(context, in, record);
    case UpdateOperation::Whole:
        return ApplyWhole(context, in, record);
    case UpdateOperation::Delete:
        return ApplyDelete(context, record);
    }
    return true;  // an operation this launcher does not know: the record is skipped
}

}  // namespace

bool ApplyUpdateFile(LauncherContext& context, const std::string& name, const std::string& path)
{
    context.Ui().SetStatusText(LauncherTexts::ApplyingUpdate(name));
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        context.Fail("Error!", LauncherTexts::kUpdateNotAccessible);
        return false;
    }
    std::vector<UpdateRecord> records;
    std::string reason;
    if (!ReadUpdateFileIndex(in, records, reason)) {
        Brisk::AppendLogString("debug.log", "Update " + name + " refused: " + reason, true, true);
        context.Fail("Error!", LauncherTexts::kUpdateRefused);
        return false;
    }
    for (const UpdateRecord& record : records) {
        if (!ApplyRecord(context, in, record))
            return false;
    }
    return true;
}

/*
 * Receives one requested asset file in chunks and puts it in place once it is whole. NoteRequested
 * makes a name eligible, Begin checks it and opens the temporary file, Append counts and writes
 * the chunks, and the chunk that reaches the announced size runs Complete. An open file_ marks a
 * running download; Discard closes it and resets the counters but keeps the requested names.
 */
#include "protocol/messages/AssetDownload.h"

#include "engine/core/Log.h"
#include "game/tables/AssetFiles.h"
#include "platform/files/FileSystem.h"

#include <utility>

namespace {

bool IsPlainDataPath(const std::string& name)
{
    if (name.rfind("data/", 0) != 0 || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    // The bound includes name.size() so that a trailing slash is caught: for "data/" the second
    // round starts at 5, finds an empty piece and refuses the name.
    while (start <= name.size()) {
        const size_t end = name.find('/', start);
        const std::string piece = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (piece.empty() || piece == "." || piece == "..")
            return false;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return true;
}

// True when no part of the name below the folder is a symbolic link on disk: a linked
// "data/Colonies" would carry the file out of the installation.
bool FreeOfLinks(const std::string& folder, const std::string& name)
{
    // Checks each prefix in turn: "data/a/b.png" tests "data", "data/a" and finally the whole
    // name, when end is npos. The link test comes before the existence test, so a link is refused
    // wherever it points.
    for (size_t end = name.find('/'); ; end = name.find('/', end + 1)) {
        const std::string path = folder + "/" + name.substr(0, end);
        if (Platform::IsLink(path))
            return false;
        if (end == std::string::npos || !Platform::PathExists(path))
            return true;  // nothing on disk from here on, so no link either
    }
}

}  // namespace

AssetDownload::AssetDownload(std::string folder)
    : folder_(std::move(folder))
{
    std::vector<std::string> list;
    BuildAssetFileList(list);
    known_.insert(list.begin(), list.end());
}

AssetDownload::~AssetDownload()
{
    Discard();
}

void AssetDownload::NoteRequested(const std::string& name)
{
    requested_.insert(name);
}

std::string AssetDownload::TemporaryPath() const
{
    return folder_ + "/" + kTemporaryName;
}

bool AssetDownload::IsAllowed(const std::string& name) const
{
    // Names are compared exactly, including case, so the server must announce the file just as it
    // was requested and listed.
    return requested_.count(name) != 0 && known_.count(name) != 0 && IsPlainDataPath(name);
}

AssetDownload::Start AssetDownload::Begin(uint32_t expectedSize, const std::string& name)
{
    // Runs before the checks, so even a refused start ends the download in progress.
    Discard();
    if (!IsAllowed(name)) {
        Brisk::AppendLogString("debug.log", "Refused asset download: " + name, true, true);
        return Start::RefusedName;
    }
    if (!FreeOfLinks(folder_, name)) {
        Brisk::AppendLogString("debug.log", "Refused asset download through a symbolic link: " + name, true, true);
        return Start::RefusedName;
    }
    if (expectedSize > kMaxAssetBytes) {
        Brisk::AppendLogString("debug.log", "Refused oversized asset download: " + name, true, true);
        return Start::TooLarge;
    }
    auto file = std::make_unique<Platform::NewFile>(TemporaryPath());
    // The file stays in a local until it has opened without error, so IsActive remains false after
    // a failed start.
    if (file->Error() != 0)
        return Start::CannotWrite;
    file_ = std::move(file);
    name_ = name;
    expected_ = expectedSize;
    received_ = 0;
    return Start::Writing;
}

bool AssetDownload::Append(const std::vector<uint8_t>& bytes)
{
    if (!file_)
        return false;
    // With 10 bytes announced and 8 received, a chunk of 3 makes 11 and ends the download. The sum
    // is at least 64 bits wide because of received_, so it does not wrap at the 32-bit limit.
    if (received_ + bytes.size() > expected_ || !file_->Write(bytes.data(), bytes.size())) {
        Discard();
        return false;
    }
    received_ += bytes.size();
    // False also means that more chunks are due; IsActive tells that case from a failure.
    return received_ == expected_ && Complete();
}

bool AssetDownload::Complete()
{
    // Moving the file and name out first leaves the object idle whatever happens below. The
    // request is used up as well, so after a failure here the name must be asked for again.
    std::unique_ptr<Platform::NewFile> file = std::move(file_);
    const std::string name = std::exchange(name_, std::string());
    requested_.erase(name);
    if (!file->Finish())
        return false;
    const std::string target = folder_ + "/" + name;
    int error = 0;
    // A link may have been planted on the way while the file arrived.
    if (FreeOfLinks(folder_, name)) {
        Platform::MakeParentFolders(target);
        if (Platform::RenameFile(TemporaryPath(), target, error))
            return true;
    } else {
        Brisk::AppendLogString("debug.log", "Refused asset download through a symbolic link: " + name, true, true);
    }
    Platform::RemoveFile(TemporaryPath(), error);
    return false;
}

void AssetDownload::Discard()
{
    file_.reset();
    name_.clear();
    expected_ = 0;
    received_ = 0;
}

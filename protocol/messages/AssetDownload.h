#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace Platform {
class NewFile;
}

// One asset file that the server sends in chunks after the client asked for it.
// Only a name the client asked for (NoteRequested) that the game's asset list names
// is taken: a '/'-separated path below "data", without "..", backslashes or a leading
// '/'. A symbolic link anywhere on the way below the folder (a linked "data" or
// "data/Colonies") refuses the name, at the start and again before the file is put in
// place. The bytes go to a temporary file in the installation folder, which is moved
// into place only when exactly the announced size has arrived; an announced size
// above the cap, a chunk beyond it, a refused name or a file that cannot be written
// ends the download with the temporary file removed and nothing changed at the
// name. One download at a time: a new start discards an unfinished one, and so does
// the destructor. The client installs one per game connection. Main thread only.
class AssetDownload {
public:
    static constexpr uint32_t kMaxAssetBytes = 64u << 20;
    static constexpr const char* kTemporaryName = "tempDownload.dat";

    // What a start did.
    enum class Start { Writing, RefusedName, TooLarge, CannotWrite };

    // `folder` is the installation folder that holds "data".
    explicit AssetDownload(std::string folder);
    ~AssetDownload();
    AssetDownload(const AssetDownload&) = delete;
    AssetDownload& operator=(const AssetDownload&) = delete;

    // The client asked the server for this file (request type 106).
    void NoteRequested(const std::string& name);

    Start Begin(uint32_t expectedSize, const std::string& name);
    // Appends a chunk; true when it completed the file, which is then in place.
    bool Append(const std::vector<uint8_t>& bytes);
    bool IsActive() const { return file_ != nullptr; }
    // The name being written, empty when idle.
    const std::string& Name() const { return name_; }
    // Ends an unfinished download, discarding what arrived.
    void Discard();

    const std::string& Folder() const { return folder_; }
    // The temporary file's path.
    std::string TemporaryPath() const;
    // True for a name that may be written: asked for, in the asset list, below "data".
    bool IsAllowed(const std::string& name) const;

private:
    // Closes the temporary file and moves it to the asset name; false when it fails.
    bool Complete();

    std::string folder_;
    std::unordered_set<std::string> known_;
    std::unordered_set<std::string> requested_;
    std::unique_ptr<Platform::NewFile> file_;
    std::string name_;
    uint32_t expected_ = 0;
    uint64_t received_ = 0;
};

#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Platform {

// A file written from scratch that must reach the disk whole before anyone relies on
// it (an update's staged files, its journal). Whatever stood at the name is removed
// first, and a link appearing there is not followed. `Finish` flushes the file to the
// disk and closes it; a file given up before a successful `Finish` (a write failed,
// the disk is full, the object goes) is removed, so a failure never leaves a file
// that looks finished. `Error` holds the system's error number of the first failure.
class NewFile {
public:
    explicit NewFile(std::string path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    bool Write(const void* data, size_t size);
    // Sets the permission bits (the run bits included) the file will have.
    bool SetMode(unsigned mode);
    bool Finish();
    int Error() const { return error_; }

private:
    void GiveUp();

    std::string path_;
    int file_ = -1;
    int error_ = 0;
};

// Writes a whole file through NewFile; false (nothing left behind) on any failure.
bool WriteNewFile(const std::string& path, const std::string& bytes, int& error);

// Puts a copy of `source` in the place of `target` in one step: the bytes go to a
// temporary file beside the target, which takes the target's permission bits (the
// source's when there is no target yet) and is then renamed over it, so the target
// is at every moment either the old file or the whole new one. False, with the error
// number and the target untouched, on any failure.
bool ReplaceFileWithCopy(const std::string& source, const std::string& target, int& error);

// Flushes a file that another program wrote to the disk.
bool SyncFile(const std::string& path, int& error);
// Flushes a folder's entries (names created, renamed or removed in it) to the disk.
bool SyncFolder(const std::string& folder);

// Puts `from` in the place of `to` in one step; false with the error number.
bool RenameFile(const std::string& from, const std::string& to, int& error);
// Removes a file (never a folder). True when it is gone, also when it was never
// there or a part of its path is not a folder.
bool RemoveFile(const std::string& path, int& error);

// Creates every folder along a "/"-separated path; the last part is a file's name.
// Folders that exist already are no error.
void MakeParentFolders(const std::string& path);
// Makes one folder; false when it cannot (it exists already, or its parent is missing).
bool MakeFolder(const std::string& path);

// What stands at a path, links not followed.
bool IsFolder(const std::string& path);
bool IsNonEmptyFile(const std::string& path);
bool PathExists(const std::string& path);
bool IsLink(const std::string& path);

// True when a file can be made in the folder (tried with a file of a fresh name,
// removed at once); false with the system's reason otherwise (a read-only file
// system, no permission, an immutable folder).
bool FolderIsWritable(const std::string& folder, std::string& error);

// Makes `folder` the current folder; false when it cannot. The current folder as a
// full path ("." when the system cannot tell).
bool EnterFolder(const std::string& folder);
std::string CurrentFolder();

// Reads a regular file of at most `limit` bytes; false for anything else (missing,
// a folder or device, larger than the limit, unreadable).
bool ReadSmallFile(const std::string& path, size_t limit, std::string& bytes);

// The paths ("folder/a/b") of the regular files below a folder, without following
// links or leaving the folder's file system.
std::vector<std::string> FilesBelow(const std::string& folder);

}  // namespace Platform

#pragma once

#include "platform/files/AppendFile.h"

#include <cstddef>
#include <deque>
#include <string>

// The chat log of one character in one galaxy: the plain-text file "<character> in
// <galaxy>.txt" in the fixed folder "ChatLogs", one line per chat line, only ever
// appended to. Lines are either written as they arrive (`WriteLine`) or kept and
// written together on request (`Keep`, then `WriteKept`); a kept line is written once,
// so asking twice writes nothing the second time, and a line whose write failed stays
// kept for the next try.
//
// The names come from the server: every byte outside letters, digits, blank, "_", "."
// and "-" becomes "_", leading dots are dropped and the name is capped, so the file is
// always a plain name inside the folder. The folder is created owner-only, the file
// owner-read-write, and a link or a non-file at either place is refused. Writes and
// the close are checked; a failure answers false with the system's reason in
// `LastError` for the player, and nothing is lost from the kept lines. Once the log
// has lived `kOpenSeconds` of ticks, every tick closes the file: it is open only from
// a write to the next tick, so other programs can read it meanwhile.
class ChatLog {
public:
    static constexpr const char* kFolder = "ChatLogs";
    static constexpr size_t kMostNameBytes = 120;
    static constexpr double kOpenSeconds = 2.0;
    // Kept lines past this drop the oldest: a player who never saves a log does not
    // fill the memory in a week-long session.
    static constexpr size_t kMostKeptLines = 100000;

    ChatLog(std::string folder, const std::string& characterName, const std::string& galaxyName);

    // The file's name (without folder) for a character and a galaxy.
    static std::string FileNameFor(const std::string& characterName, const std::string& galaxyName);
    // One part of the name made safe: see the class comment.
    static std::string SafeNamePart(const std::string& text);

    // Writes one line (markup removed, "\n" added) at once.
    bool WriteLine(const std::string& markedLine);
    // Keeps a line for a later WriteKept.
    void Keep(const std::string& markedLine);
    // Writes every kept line not written yet, oldest first, and closes the file.
    bool WriteKept();
    // Counts the log's life; past `kOpenSeconds` it closes an open file.
    void Tick(double seconds);
    // False when the close failed.
    bool Close();

    // The names as they are now: a file of other names is closed, and the next write
    // goes to the new one.
    void SetNames(const std::string& characterName, const std::string& galaxyName);
    const std::string& FileName() const { return fileName_; }
    // "ChatLogs/<file name>".
    std::string Path() const { return folder_ + "/" + fileName_; }
    size_t KeptCount() const { return kept_.size(); }
    bool IsOpen() const { return file_.IsOpen(); }
    // The reason of the last failure, for the player.
    const std::string& LastError() const { return lastError_; }

private:
    bool OpenFile();
    bool Fail(const char* what);

    std::string folder_;
    std::string fileName_;
    Platform::AppendFile file_;
    std::deque<std::string> kept_;
    double livedSeconds_ = 0.0;
    std::string lastError_;
};

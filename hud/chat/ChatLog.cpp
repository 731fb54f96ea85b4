/*
 * Appends chat lines, stripped of their markup, to a text file named after the character and the
 * galaxy. WriteLine and WriteKept open the file on demand through OpenFile; Tick, SetNames and the
 * end of WriteKept close it again. Failures go through Fail, which stores what went wrong with the
 * path and the system's reason.
 */
#include "hud/chat/ChatLog.h"

#include "game/text/GameText.h"

#include <cstring>
#include <utility>

namespace {

bool IsSafeNameByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' || c == '.' || c == '-';
}

}  // namespace

ChatLog::ChatLog(std::string folder, const std::string& characterName, const std::string& galaxyName)
    : folder_(std::move(folder)), fileName_(FileNameFor(characterName, galaxyName))
{
}

std::string ChatLog::SafeNamePart(const std::string& text)
{
    std::string safe;
    for (unsigned char c : text) {
        // Each part stops at 120 / 2 = 60 bytes. The loop goes byte by byte, so a two-byte UTF-8
        // letter becomes two underscores.
        if (safe.size() >= kMostNameBytes / 2)
            break;
        safe.push_back(IsSafeNameByte(c) ? static_cast<char>(c) : '_');
    }
    return safe;
}

void ChatLog::SetNames(const std::string& characterName, const std::string& galaxyName)
{
    std::string name = FileNameFor(characterName, galaxyName);
    if (name == fileName_)
        return;
    // Closed before the name changes, so that a failure message from Close still names the old
    // file.
    if (file_.IsOpen())
        Close();
    fileName_ = std::move(name);
}

std::string ChatLog::FileNameFor(const std::string& characterName, const std::string& galaxyName)
{
    std::string name = SafeNamePart(characterName) + " in " + SafeNamePart(galaxyName);
    // A leading dot would hide the file, and ".." must never be a name part.
    const size_t dots = name.find_first_not_of('.');
    name.erase(0, dots == std::string::npos ? name.size() : dots);
    if (name.empty())
        name = "chat";
    return name + ".txt";
}

bool ChatLog::Fail(const char* what)
{
    lastError_ = std::string(what) + " " + Path() + ": " + std::strerror(file_.Error());
    return false;
}

bool ChatLog::OpenFile()
{
    if (file_.IsOpen())
        return true;
    if (!file_.Open(folder_, fileName_))
        return Fail("Cannot open the chat log");
    return true;
}

bool ChatLog::WriteLine(const std::string& markedLine)
{
    if (!OpenFile())
        return false;
    if (!file_.Write(StripMarkup(markedLine) + "\n")) {
        // The reason is read before Close, while file_ still reports on the failed write.
        Fail("Cannot write the chat log");
        file_.Close();
        return false;
    }
    return true;
}

void ChatLog::Keep(const std::string& markedLine)
{
    if (kept_.size() >= kMostKeptLines)
        kept_.pop_front();
    kept_.push_back(markedLine);
}

bool ChatLog::WriteKept()
{
    if (!OpenFile())
        return false;
    while (!kept_.empty()) {
        if (!file_.Write(StripMarkup(kept_.front()) + "\n")) {
            Fail("Cannot write the chat log");
            file_.Close();
            return false;
        }
        // Dropped only after its write succeeded: if the third of five lines fails, two have left
        // the queue and the next call starts with the third.
        kept_.pop_front();
    }
    return Close();
}

void ChatLog::Tick(double seconds)
{
    livedSeconds_ += seconds;
    if (file_.IsOpen() && livedSeconds_ > kOpenSeconds)
        Close();
}

bool ChatLog::Close()
{
    if (!file_.Close())
        return Fail("Cannot finish the chat log");
    return true;
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/TCPPacketSocket.h"
#include "platform/files/FileSystem.h"

class LauncherContext;
class PacketReader;

// The launcher's connection to the login server and its side of the update
// dialogue: it states the installed version (`SendVersionCheck`) and handles the
// three answers: up to date (type 9: the client may start), rejected (type 17), or
// an update (type 10: begin, chunks, end), which it writes to the launcher's own
// download file (WorkFiles), applies, counts the version up and asks again. Every
// other message type and sub-operation is ignored, and so is a message cut short
// before the fields that say what to do.
//
// The server's name for the update file is only shown; a name that could not be a
// plain file name marks a damaged or hostile server and fails the update at once, as
// does a download file that cannot be written. An update whose bytes differ in number
// from what its begin announced (more, fewer, none) is refused whole: nothing is
// applied and the version stays. Chunks without an open download are ignored, a
// second begin discards the first download, and an end without one applies nothing.
// The download file never outlives the update it holds.
class LoginTCPSocket : public TCPPacketSocket {
public:
    static constexpr uint16_t kVersionCheck = 9;
    static constexpr uint16_t kUpdateTransfer = 10;
    static constexpr uint16_t kVersionRejected = 17;
    static constexpr uint8_t kUpdateBegin = 0;
    static constexpr uint8_t kUpdateChunk = 1;
    static constexpr uint8_t kUpdateEnd = 2;

    // `launcherFolder` is where the client is run to build its sprite pack.
    LoginTCPSocket(LauncherContext& context, std::string launcherFolder);
    ~LoginTCPSocket() override;

    bool SendVersionCheck(int32_t version, uint32_t constant);

    // How many messages were handled so far; the dialog loop watches it for silence.
    uint64_t MessagesHandled() const { return messagesHandled_; }

protected:
    void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override;

private:
    void OnUpToDate(PacketReader& reader);
    void OnUpdateData(PacketReader& reader);
    void OnVersionRejected(PacketReader& reader);
    void BeginUpdate(PacketReader& reader);
    void AppendChunk(PacketReader& reader);
    void EndUpdate();
    void DiscardDownload();
    // Ends a download of another size than announced: `shown` goes to the player,
    // `what` and the counts to "debug.log".
    void RefuseDownload(const std::string& shown, const char* what, uint64_t received);

    LauncherContext& context_;
    std::string launcherFolder_;
    std::unique_ptr<Platform::NewFile> file_;  // the download being received
    uint32_t totalSize_ = 0;  // as the begin announced it
    uint64_t received_ = 0;
    std::string name_;  // as the server sent it, to be shown
    uint64_t messagesHandled_ = 0;
};

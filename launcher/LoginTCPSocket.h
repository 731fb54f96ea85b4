#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "net/TCPPacketSocket.h"
#include "platform/FileSystem.h"

class LauncherContext;
class PacketReader;

// The launcher's connection to the login server and its side of the update
// dialogue: it states the installed version (`SendVersionCheck`) and handles the
// three answers: up to date (type 9: the client may start), rejected (type 17), or
// an update (type 10: begin, chunks, end), which it writes to the file the server
// names, applies, counts the version up and asks again. Every other message type and
// sub-operation is ignored, and so is a message cut short before the fields that
// say what to do.
//
// The update file's name is checked like every name from the server; a refused name
// or a file that cannot be written fails the update at once. Chunks without an open
// update file are ignored, a second begin closes the first file, and an end without
// a file applies nothing.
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

protected:
    void HandlePacket(uint8_t* message, size_t length, PacketPosition position) override;

private:
    void OnUpToDate(PacketReader& reader);
    void OnUpdateData(PacketReader& reader);
    void OnVersionRejected(PacketReader& reader);
    void BeginUpdate(PacketReader& reader);
    void AppendChunk(PacketReader& reader);
    void EndUpdate();
    void CloseUpdateFile();

    LauncherContext& context_;
    std::string launcherFolder_;
    std::unique_ptr<Platform::NewFile> file_;  // the update file being received
    uint32_t totalSize_ = 0;
    std::string name_;  // as the server sent it
    std::string path_;  // where it is written
};

#include "launcher/LoginTCPSocket.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Log.h"
#include "launcher/LauncherContext.h"
#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "launcher/PostUpdateCheck.h"
#include "launcher/UpdateApplier.h"
#include "launcher/UpdateName.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"

namespace {

bool WriteAll(int file, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t written = ::write(file, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The bar's position for a count of bytes against the total, as the count divided by
// the total times 100 in single precision, cut towards zero; a total of 0 shows full.
int ProgressOf(uint32_t count, uint32_t total)
{
    if (total == 0)
        return 100;
    float position = static_cast<float>(count) / static_cast<float>(total) * 100.0f;
    return static_cast<int>(std::min(position, 100.0f));
}

}  // namespace

LoginTCPSocket::LoginTCPSocket(LauncherContext& context, std::string launcherFolder)
    : TCPPacketSocket(PacketSocketOptions::Launcher()), context_(context), launcherFolder_(std::move(launcherFolder))
{
}

LoginTCPSocket::~LoginTCPSocket()
{
    CloseUpdateFile();
}

bool LoginTCPSocket::SendVersionCheck(int32_t version, uint32_t constant)
{
    BuildPacket packet(kVersionCheck, PacketForm::Launcher);
    packet.AddU32(static_cast<uint32_t>(version));
    packet.AddU32(constant);
    return SendPacket(packet);
}

void LoginTCPSocket::HandlePacket(uint8_t* message, size_t length, PacketPosition position)
{
    TCPPacketSocket::HandlePacket(message, length, position);
    PacketReader& reader = CurrentPacket();
    uint16_t type = 0;
    if (!reader.ReadU16(type))
        return;
    switch (type) {
    case kVersionCheck:
        OnUpToDate(reader);
        break;
    case kUpdateTransfer:
        OnUpdateData(reader);
        break;
    case kVersionRejected:
        OnVersionRejected(reader);
        break;
    default:
        break;
    }
}

void LoginTCPSocket::OnUpToDate(PacketReader&)
{
    context_.AllowClientStart();
    context_.WriteVersionFile();
    context_.PostQuit();
}

void LoginTCPSocket::OnVersionRejected(PacketReader&)
{
    context_.Ui().ShowMessage("ERROR!", LauncherTexts::VersionRejected(), Platform::MessageBoxIcon::None, true);
    context_.ForbidClientStart();
    context_.PostQuit();
}

void LoginTCPSocket::OnUpdateData(PacketReader& reader)
{
    uint8_t operation = 0;
    if (!reader.ReadU8(operation))
        return;
    switch (operation) {
    case kUpdateBegin:
        BeginUpdate(reader);
        break;
    case kUpdateChunk:
        AppendChunk(reader);
        break;
    case kUpdateEnd:
        EndUpdate();
        break;
    default:
        break;
    }
}

void LoginTCPSocket::BeginUpdate(PacketReader& reader)
{
    uint32_t totalSize = 0;
    std::string name;
    reader.ReadU32(totalSize);
    reader.ReadString(name);
    if (reader.Failed())
        return;
    CloseUpdateFile();
    totalSize_ = totalSize;
    name_ = name;
    path_.clear();
    std::string reason;
    if (!UpdateName::Check(name, path_, reason)) {
        Brisk::AppendLogString("debug.log", "Update name refused (" + reason + "): " + name, true, true);
        context_.Fail("Error!", LauncherTexts::kUpdateRefused);
        return;
    }
    file_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file_ < 0) {
        context_.Fail("Error", LauncherTexts::kCannotWriteFile);
        return;
    }
    context_.Ui().SetStatusText(LauncherTexts::ReceivingUpdate(name_));
}

void LoginTCPSocket::AppendChunk(PacketReader& reader)
{
    uint32_t count = 0;
    if (!reader.ReadU32(count))
        return;
    context_.Ui().SetProgress(ProgressOf(count, totalSize_));
    std::vector<uint8_t> bytes;
    reader.ReadBlob(bytes);
    if (file_ < 0 || bytes.empty())
        return;
    if (!WriteAll(file_, bytes.data(), bytes.size())) {
        CloseUpdateFile();
        ::unlink(path_.c_str());
        context_.Fail("Error", LauncherTexts::kCannotWriteFile);
    }
}

void LoginTCPSocket::EndUpdate()
{
    context_.Ui().SetProgress(100);
    if (file_ < 0)
        return;
    bool closed = ::close(file_) == 0;
    file_ = -1;
    if (!closed) {
        context_.Fail("Error", LauncherTexts::kCannotWriteFile);
        return;
    }
    context_.Ui().SetStatusText(LauncherTexts::kApplyingUpdate);
    if (!ApplyUpdateFile(context_, name_, path_))
        return;
    PostUpdateCheck(context_, launcherFolder_, LauncherSettings::kSpritePackChecksum);
    SendVersionCheck(context_.InstalledVersion(), LauncherSettings::kVersionCheckConstant);
}

void LoginTCPSocket::CloseUpdateFile()
{
    if (file_ >= 0)
        ::close(file_);
    file_ = -1;
}

/*
 * Turns the login server's answers into changes on the disk and in the shared launcher state.
 * HandlePacket picks a handler by message type, and update messages are split again by operation
 * into begin, chunk and end. These share the open file, the announced size, the bytes received and
 * the name; an open file is what marks a download as under way. An end whose size matches applies
 * the file and sends the next version check, so the server can lead the launcher through several
 * updates in a row.
 */
#include "launcher/LoginTCPSocket.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "launcher/LauncherContext.h"
#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "launcher/PostUpdateCheck.h"
#include "launcher/UpdateApplier.h"
#include "launcher/UpdateName.h"
#include "launcher/WorkFiles.h"
#include "net/BuildPacket.h"
#include "net/PacketReader.h"

namespace {

// The bar's position for a count of bytes against the total, as the count divided by
// the total times 100 in single precision, cut towards zero; a total of 0 shows full.
int ProgressOf(uint32_t count, uint32_t total)
{
    if (total == 0)
        return 100;
    // 50 of 200 gives 25 and 1 of 3 gives 33. The count comes from the server and may exceed the
    // total, so 300 of 200 is held at 100.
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
    DiscardDownload();
}

bool LoginTCPSocket::SendVersionCheck(int32_t version, uint32_t constant)
{
    BuildPacket packet(kVersionCheck, PacketForm::Launcher);
    // The cast keeps the bit pattern, so a negative version travels as its two's complement: -1
    // goes out as 0xFFFFFFFF.
    packet.AddU32(static_cast<uint32_t>(version));
    packet.AddU32(constant);
    return SendPacket(packet);
}

void LoginTCPSocket::HandlePacket(uint8_t* message, size_t length, PacketPosition position)
{
    TCPPacketSocket::HandlePacket(message, length, position);
    // Counted before the type is read, so a message that is ignored or too short still shows the
    // dialog loop that the server is not silent.
    ++messagesHandled_;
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
    // The start must be allowed before the version is written: if the write fails, Fail forbids
    // the start again, and the reverse order would overrule that.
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
    // One check covers both reads, before any member changes, so a begin cut short leaves a
    // running download untouched.
    if (reader.Failed())
        return;
    // The old file must go before the new one is made. Both use the same path, and assigning
    // straight to file_ would construct the new file first and then destroy the old one, whose
    // removal would hit that path.
    DiscardDownload();
    totalSize_ = totalSize;
    received_ = 0;
    name_ = name;
    std::string reason;
    if (!UpdateName::IsPlain(name, reason)) {
        Brisk::AppendLogString("debug.log", "Update name refused (" + reason + "): " + name, true, true);
        context_.Fail("Error!", LauncherTexts::kUpdateRefused);
        return;
    }
    file_ = std::make_unique<Platform::NewFile>(WorkFiles::kDownloadFile);
    if (file_->Error() != 0) {
        file_.reset();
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
    // The count sent with the chunk moves the bar and nothing else; the size checks use the bytes
    // that really arrived. The bar therefore moves even for a chunk that is then ignored.
    context_.Ui().SetProgress(ProgressOf(count, totalSize_));
    std::vector<uint8_t> bytes;
    reader.ReadBlob(bytes);
    if (!file_ || bytes.empty())
        return;
    // Bytes beyond the announced size can only belong to a damaged update; none of
    // them reaches the disk.
    if (received_ + bytes.size() > totalSize_) {
        RefuseDownload(LauncherTexts::UpdateTooLarge(name_, totalSize_), "more bytes than announced", received_ + bytes.size());
        return;
    }
    received_ += bytes.size();
    // A failed write closes the download at once, so later chunks and the end find no open file
    // and do nothing more than move the bar.
    if (!file_->Write(bytes.data(), bytes.size())) {
        DiscardDownload();
        context_.Fail("Error", LauncherTexts::kCannotWriteFile);
    }
}

void LoginTCPSocket::EndUpdate()
{
    context_.Ui().SetProgress(100);
    if (!file_)
        return;
    if (received_ != totalSize_) {
        RefuseDownload(LauncherTexts::UpdateCutShort(name_, received_, totalSize_), "fewer bytes than announced", received_);
        return;
    }
    // The result is kept so that the file object can be released before ApplyUpdateFile opens the
    // same path for reading.
    const bool finished = file_->Finish();
    file_.reset();
    if (!finished) {
        context_.Fail("Error", LauncherTexts::kCannotWriteFile);
        return;
    }
    context_.Ui().SetStatusText(LauncherTexts::kApplyingUpdate);
    const bool applied = ApplyUpdateFile(context_, name_, WorkFiles::kDownloadFile);
    int ignored = 0;
    // Runs whether or not the update was applied, and its error is dropped because the outcome is
    // already decided.
    Platform::RemoveFile(WorkFiles::kDownloadFile, ignored);
    if (!applied)
        return;
    PostUpdateCheck(context_, launcherFolder_, LauncherSettings::kSpritePackChecksum);
    // CommitUpdate has set the new version by now, so a launcher that began at 437 asks again as
    // 438.
    SendVersionCheck(context_.InstalledVersion(), LauncherSettings::kVersionCheckConstant);
}

void LoginTCPSocket::RefuseDownload(const std::string& shown, const char* what, uint64_t received)
{
    Brisk::AppendLogString("debug.log",
                           "Update " + name_ + " refused: " + what + " (" + std::to_string(totalSize_) + " announced, " +
                               std::to_string(received) + " received)",
                           true, true);
    DiscardDownload();
    context_.Fail("Error!", shown);
}

void LoginTCPSocket::DiscardDownload()
{
    // A download given up before its end is removed as it goes (NewFile).
    file_.reset();
}

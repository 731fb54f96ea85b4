/*
 * Answers a launcher's version check and, where the plan holds an update for that version, sends
 * it on the same connection. OnMessage lets the login server handle the message first, records the
 * check, then picks one of three answers; SendUpdate writes the whole transfer in one call. The
 * mutex guards only the recorded checks, as the plan is not changed after construction.
 */
#include "tools/update-server/UpdateServer.h"

#include <algorithm>

#include "net/BuildPacket.h"
#include "net/PacketReader.h"

namespace TestServers {
namespace {

constexpr uint16_t kVersionCheck = 9;
constexpr uint16_t kUpdateTransfer = 10;
constexpr uint16_t kVersionRejected = 17;
constexpr uint8_t kUpdateBegin = 0;
constexpr uint8_t kUpdateChunk = 1;
constexpr uint8_t kUpdateEnd = 2;
// A chunk's message holds the length, the type, the sub-operation, the count and the
// blob's length in front of its bytes.
constexpr size_t kMaxChunk = BuildPacket::kCapacity - 11;

}  // namespace

UpdateServer::UpdateServer(Plan plan) : plan_(std::move(plan))
{
    // A size of 0 would keep the loop in SendUpdate from ever advancing, and one above kMaxChunk
    // would not fit a packet with its header.
    plan_.chunkSize = std::clamp<size_t>(plan_.chunkSize, 1, kMaxChunk);
}

std::vector<UpdateServer::VersionCheck> UpdateServer::VersionChecks() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return checks_.Items();
}

void UpdateServer::OnMessage(ScriptedConnection& connection, uint16_t type, PacketReader& body)
{
    // The base class is given the same reader, so the reads below go on from wherever it leaves
    // the position.
    LoginServer::OnMessage(connection, type, body);
    if (type != kVersionCheck)
        return;
    VersionCheck check;
    uint32_t version = 0;
    body.ReadU32(version);
    body.ReadU32(check.constant);
    check.version = static_cast<int32_t>(version);
    {
        // The lock ends with this block, so a thread calling VersionChecks does not wait for a
        // transfer.
        std::lock_guard<std::mutex> lock(mutex_);
        checks_.Add(check);
    }
    auto update = plan_.updates.find(check.version);
    // Tested before the update found above, so an update stored for the current version or a later
    // one is not sent. With current version 5 and an update for 4, a check with 5 is up to date, 4
    // gets the update and 3 is rejected.
    if (check.version >= plan_.currentVersion) {
        BuildPacket upToDate(kVersionCheck, PacketForm::Plain);
        connection.SendPacket(upToDate);
    } else if (update != plan_.updates.end()) {
        SendUpdate(connection, update->second);
    } else {
        BuildPacket rejected(kVersionRejected, PacketForm::Plain);
        connection.SendPacket(rejected);
    }
}

void UpdateServer::SendUpdate(ScriptedConnection& connection, const UpdatePackage& update)
{
    BuildPacket begin(kUpdateTransfer, PacketForm::Plain);
    begin.AddU8(kUpdateBegin);
    begin.AddU32(update.announcedSize.value_or(static_cast<uint32_t>(update.bytes.size())));
    begin.AddString(update.name);
    connection.SendPacket(begin);
    for (size_t sent = 0; sent < update.bytes.size();) {
        size_t piece = std::min(plan_.chunkSize, update.bytes.size() - sent);
        BuildPacket chunk(kUpdateTransfer, PacketForm::Plain);
        chunk.AddU8(kUpdateChunk);
        // The count is the running total including this piece: 40000 bytes in pieces of 16000
        // announce 16000, 32000 and 40000. Empty bytes send no chunk at all.
        chunk.AddU32(static_cast<uint32_t>(sent + piece));
        chunk.AddBlob({reinterpret_cast<const uint8_t*>(update.bytes.data()) + sent, piece});
        connection.SendPacket(chunk);
        sent += piece;
    }
    switch (update.ending) {
    case UpdatePackage::Ending::End: {
        BuildPacket end(kUpdateTransfer, PacketForm::Plain);
        end.AddU8(kUpdateEnd);
        connection.SendPacket(end);
        break;
    }
    // The close goes through Run as an action, the same form a script's "close" takes.
    case UpdatePackage::Ending::Close: {
        ScriptAction close;
        close.kind = ScriptAction::Kind::Close;
        Run(connection, {close});
        break;
    }
    case UpdatePackage::Ending::Silence:
        break;
    }
}

}  // namespace TestServers

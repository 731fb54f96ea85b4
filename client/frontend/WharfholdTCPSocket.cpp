/*
 * Builds the requests a player makes of the login server and turns its replies into calls on
 * LoginServerEvents. Each request checks the connection, fills a plain packet and passes it to the
 * base class. In the other direction HandlePacket counts a message, lets the base class take it,
 * unwraps it and has Dispatch choose a handler by type. Apart from the account data, a handler
 * reads its whole message before it looks up the client object, so a short one causes no call.
 */
#include "client/frontend/WharfholdTCPSocket.h"

#include "client/frontend/GalaxyListTarget.h"
#include "client/frontend/LoginServerEvents.h"
#include "client/frontend/LoginServerMessages.h"
#include "engine/core/CRand.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "net/BuildPacket.h"
#include "net/LoginCoding.h"

#include <cstdio>
#include <string>

namespace {

// These numbers go out as the packet type, so they are fixed by what the server expects and cannot
// be renumbered here alone.
enum RequestType : uint16_t {
    kLoginRequest = 0,
    kNewAccountRequest = 5,
    kGalaxyListRefresh = 40,
};

enum MessageType : uint16_t {
    kLoginFailed = 1,
    kLoginOK = 2,
    kServerList = 3,
    kNewAccountCreated = 6,
    kNewAccountRefused = 7,
    kIgnoredTexts = 15,
    kAccountData = 18,
    kIgnoredByte = 19,
};

// Looked up afresh for each message rather than kept, so a client object installed or removed
// between two messages is noticed. Callers must test for null; the missing object is already
// logged here under the name of the call.
LoginServerEvents* WharfholdTCPSocketClient(const char* call)
{
    LoginServerEvents* client = Brisk::ServiceSlot<LoginServerEvents>::Get();
    if (!client)
        Brisk::LogNotHandled("LoginServerEvents", call);
    return client;
}

void LogDropped(const char* what)
{
    Brisk::AppendLog("debug.log", (std::string("Login server message dropped: ") + what).c_str(), true, false);
}

}  // namespace

WharfholdTCPSocket::WharfholdTCPSocket(uint32_t buildValue, const PacketSocketOptions& options)
    : TCPPacketSocket(options)
    , buildValue_(buildValue)
{
}

bool WharfholdTCPSocket::SendLogin(const std::string& name, const std::string& password, uint32_t machineId)
{
    if (!IsConnected())
        return false;
    BuildPacket packet(kLoginRequest, PacketForm::Plain);
    packet.AddString(name);
    packet.AddString(password);
    LoginCoding::AddLoginFields(packet, machineId, buildValue_, Brisk::SharedCRand());
    if (!SendPacket(packet))
        return false;
    // Set only after SendPacket accepted the packet, so an attempt that fails earlier leaves
    // LoginSent as it was.
    loginSent_ = true;
    return true;
}

bool WharfholdTCPSocket::SendNewAccount(const std::string& name, const std::string& password, const std::string& email,
    uint32_t wordA, uint32_t wordB)
{
    if (!IsConnected())
        return false;
    BuildPacket packet(kNewAccountRequest, PacketForm::Plain);
    packet.AddString(name);
    packet.AddString(password);
    packet.AddString(email);
    // The three texts are checked before the body is added: if one of them made the packet bad,
    // the || stops there and AddNewAccountBody neither runs nor draws on the shared random
    // generator.
    if (packet.IsBad() || !LoginCoding::AddNewAccountBody(packet, {wordA, wordB, buildValue_}, Brisk::SharedCRand()))
        return false;
    return SendPacket(packet);
}

bool WharfholdTCPSocket::SendGalaxyListRefresh(uint32_t value)
{
    if (!IsConnected())
        return false;
    BuildPacket packet(kGalaxyListRefresh, PacketForm::Plain);
    packet.AddU32(value);
    return SendPacket(packet);
}

void WharfholdTCPSocket::HandlePacket(uint8_t* message, size_t length, PacketPosition position)
{
    // Counted before unwrapping, so a message that is dropped afterwards still shows that the
    // server answers.
    ++messagesReceived_;
    TCPPacketSocket::HandlePacket(message, length, position);
    uint16_t type = 0;
    // Unwrap also supplies the type that Dispatch switches on. When it fails there is no usable
    // type or body, so no handler runs.
    if (!unwrapper_.Unwrap(CurrentPacket(), type))
        return;
    Brisk::DebugLine("Login server message %u\n", type);
    Dispatch(type, CurrentPacket());
    // The inflated body lives only as long as its handler.
    unwrapper_.Release();
}

void WharfholdTCPSocket::Dispatch(uint16_t type, PacketReader& reader)
{
    switch (type) {
    case kLoginFailed:
        HandleLoginFailed(reader);
        break;
    case kLoginOK:
        HandleLoginOK();
        break;
    case kServerList:
        HandleServerList(reader);
        break;
    case kNewAccountCreated:
        HandleNewAccountCreated();
        break;
    case kNewAccountRefused:
        HandleNewAccountRefused(reader);
        break;
    case kAccountData:
        HandleAccountData(reader);
        break;
    case kIgnoredTexts:
    case kIgnoredByte:
        // They carry nothing the client uses.
        break;
    default:
        break;
    }
}

void WharfholdTCPSocket::HandleLoginFailed(PacketReader& reader)
{
    uint8_t code = 0;
    if (!reader.ReadU8(code))
        return LogDropped("log-in failure without its code");
    if (LoginServerEvents* client = WharfholdTCPSocketClient("OnLoginServerLoginFailed"))
        client->OnLoginServerLoginFailed(code);
}

void WharfholdTCPSocket::HandleLoginOK()
{
    if (LoginServerEvents* client = WharfholdTCPSocketClient("OnLoginServerLoginOK"))
        client->OnLoginServerLoginOK();
}

void WharfholdTCPSocket::HandleServerList(PacketReader& reader)
{
    GalaxyListMessage list;
    // The list is read to its end before the window is asked for, so one cut short opens no window
    // and leaves an open one as it was.
    if (!ReadGalaxyList(reader, list))
        return LogDropped("galaxy list cut short");
    LoginServerEvents* client = WharfholdTCPSocketClient("OpenServerListWnd");
    GalaxyListTarget* target = client ? client->OpenServerListWnd() : nullptr;
    if (!target)
        return;
    // The target gets the count first, then one call per record in the order received, and the
    // refresh last, when the records and the players-online number are all in place.
    target->SetGalaxyCount(Brisk::CountToInt(list.count));
    for (const GalaxyRecord& galaxy : list.galaxies) {
        if (galaxy.kind == GalaxyRecord::kBlitz)
            target->AddBlitzServer(galaxy);
        else
            target->AddRegularServer(galaxy);
    }
    target->SetPlayersOnline(list.playersOnline);
    target->RefreshGalaxies();
}

void WharfholdTCPSocket::HandleNewAccountCreated()
{
    if (LoginServerEvents* client = WharfholdTCPSocketClient("OnNewAccountCreated"))
        client->OnNewAccountCreated();
}

void WharfholdTCPSocket::HandleNewAccountRefused(PacketReader& reader)
{
    std::string text;
    uint32_t code = 0;
    // Both reads run before the single Failed test, which covers either of them; text and code are
    // used only when both arrived.
    reader.ReadString(text);
    reader.ReadU32(code);
    if (reader.Failed())
        return LogDropped("new-account refusal cut short");
    if (LoginServerEvents* client = WharfholdTCPSocketClient("OnNewAccountRefused"))
        client->OnNewAccountRefused(text, code);
}

void WharfholdTCPSocket::HandleAccountData(PacketReader& reader)
{
    // Uses the slot directly instead of the logging helper, because a missing client object and a
    // client without an account end the same way here: one debug line, and the message is left
    // unread. The data is read straight into the client's own AccountInfo, so there is no event to
    // call afterwards.
    LoginServerEvents* client = Brisk::ServiceSlot<LoginServerEvents>::Get();
    AccountInfo* account = client ? client->GetAccountInfo() : nullptr;
    if (!account) {
        Brisk::DebugLine("Modify Account packet sent when no account logged in.\n");
        return;
    }
    if (!ReadAccountData(reader, *account))
        LogDropped("account data cut short");
}

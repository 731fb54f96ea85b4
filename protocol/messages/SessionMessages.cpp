/*
 * Handles the messages that open and run a game session. A typical handler reads its fields in
 * wire order, stops if the reader has failed, then looks up the roles it needs through Reach and
 * passes the values on, skipping a role that is absent. HandleLoginOK depends most on order: it
 * resets the galaxy model, switches scrambling on and sends the first requests. Nothing is kept
 * here between messages: the progress of a download lives in the shared AssetDownload, and the
 * keys live in the GameClient.
 */
#include "protocol/messages/SessionMessages.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "game/galaxy/ClientGalaxy.h"
#include "net/GameClient.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "net/Scrambling.h"
#include "protocol/Reach.h"
#include "protocol/messages/AssetDownload.h"
#include "protocol/messages/GameLoginRefusal.h"
#include "protocol/messages/WireLists.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/AccountClient.h"
#include "protocol/roles/AssetClient.h"
#include "protocol/roles/ClientModes.h"
#include "protocol/roles/LoginClient.h"
#include "protocol/roles/SessionState.h"
#include "protocol/roles/WatchClient.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// In seconds: 60 days of 86,400 seconds each. It is compared with both the account age and the
// time since the first run.
constexpr int64_t kSixtyDays = 5184000;
// An object id that stands for the soccer ball in a mode message; HandleModeMessage swaps it for
// the id the client itself gives for the ball.
constexpr uint32_t kSoccerBallObject = 0xE0000003u;
constexpr int kSpectateIndicator = 5;
constexpr int kStaffIndicator = 4;
constexpr int kSecondModeIndicator = 8;

// The text of a refused character creation, or null for a result that is a success.
const char* CreateRefusal(uint8_t result)
{
    // Only the listed codes refuse. Any other code, known or not, returns null, and HandleLoginOK
    // then reads on as for a success. These codes are separate from those of
    // HandleCharacterCreateResult, where 2 has another meaning.
    switch (result) {
    case 2:
        return "That character name is already taken.";
    case 20:
        return "Not enough Tourney Points to create character.";
    case 21:
        return "Sorry, only beginners are allowed to play this galaxy.";
    case 22:
        return "You do not have enough medals to play in this world.";
    case 23:
        return "Char create failed for reason 23 (unused).";
    case 24:
        return "Sorry, your account is not old enough to play here.";
    default:
        return nullptr;
    }
}

// This and the five lookups below pass on the name of the calling handler and can return null, so
// callers test the result before using it.
LoginClient* Login(const char* call)
{
    return Reach<LoginClient>("LoginClient", call);
}

AccountClient* Account(const char* call)
{
    return Reach<AccountClient>("AccountClient", call);
}

ClientModes* Modes(const char* call)
{
    return Reach<ClientModes>("ClientModes", call);
}

WatchClient* Spectator(const char* call)
{
    return Reach<WatchClient>("WatchClient", call);
}

AssetClient* Assets(const char* call)
{
    return Reach<AssetClient>("AssetClient", call);
}

SessionState* Session(const char* call)
{
    return Reach<SessionState>("SessionState", call);
}

// Both scrambling directions start with the keys the reply's seeds give.
void InstallKeys(uint16_t sendSeed, uint16_t receiveSeed)
{
    GameClient* game = Reach<GameClient>("GameClient", "HandleLoginOK");
    if (!game)
        return;
    // A reference, so the writes below change the keys the GameClient itself holds. Both
    // directions are switched on together; anything that must travel unscrambled has to be sent
    // before this function runs.
    SessionKeys& keys = game->GetSessionKeys();
    keys.sendKey = Scrambling::SendKeyFromSeed(sendSeed);
    keys.sendScrambling = true;
    keys.receiveScrambling = true;
    keys.receiveKey = Scrambling::ReceiveKeyFromSeed(receiveSeed);
}

void StartDownload(PacketReader& message, AssetDownload& download)
{
    uint32_t size = 0;
    std::string name;
    message.ReadU32(size);
    message.ReadString(name);
    // Discarded before the failure check, so a start message that is cut short still ends the
    // previous download, and later chunks cannot be added to the old file.
    download.Discard();
    if (message.Failed())
        return;
    // Only a file that cannot be written is reported to the player; the other outcomes of Begin
    // end here without a message.
    if (download.Begin(size, name) != AssetDownload::Start::CannotWrite)
        return;
    if (AssetClient* client = Assets("HandleAssetDownload"))
        client->ShowErrorBox("Error downloading assets.", std::string("Can't write file: ") + AssetDownload::kTemporaryName
                                                              + ". Uninstall and reinstall Wharfhold inside your User folder.");
}

void ContinueDownload(PacketReader& message, AssetDownload& download)
{
    // A chunk that arrives with no download running, for example after a failed start, is dropped
    // unread.
    if (!download.IsActive())
        return;
    uint32_t ignored = 0;
    std::vector<uint8_t> bytes;
    message.ReadU32(ignored);
    message.ReadBlob(bytes);
    // A chunk cut short leaves a hole in the file: the download cannot end whole.
    if (message.Failed()) {
        download.Discard();
        return;
    }
    // Copied before Append, so the notice below uses the name as it stood before this chunk,
    // whatever Append does to the download once it completes.
    const std::string name = download.Name();
    if (download.Append(bytes)) {
        if (AssetClient* client = Assets("HandleAssetDownload"))
            client->OnAssetDownloaded(name);
    }
}

}  // namespace

namespace SessionMessages {

void HandleLoginOK(PacketReader& message)
{
    Brisk::DebugLine("Client TCP Login OK\n");
    uint8_t result = 0;
    if (!message.ReadU8(result))
        return;
    // A refusal ends the handler before the rest of the reply is read, so the galaxy, the keys and
    // the socket stay as they were.
    if (const char* refusal = CreateRefusal(result)) {
        if (LoginClient* client = Login("HandleLoginOK"))
            client->ShowCharacterCreateText(refusal);
        return;
    }
    LoginReply reply;
    uint8_t ignored = 0;
    uint16_t sendSeed = 0;
    uint16_t receiveSeed = 0;
    message.ReadString(reply.galaxyName);
    message.ReadU32(reply.serverVersion);
    message.ReadU32(reply.playerId);
    message.ReadU32(reply.udpPort);
    message.ReadU32(reply.galaxyValue);
    // The unused bytes must still be read, because the seeds are found only by their position in
    // the message.
    message.ReadU8(ignored);
    message.ReadU16(sendSeed);
    message.ReadU8(ignored);
    message.ReadU8(ignored);
    message.ReadU8(ignored);
    message.ReadU16(receiveSeed);
    message.ReadU8(ignored);
    message.ReadBool(reply.option);
    // Without its keys the session could not be read: a reply cut short opens nothing.
    if (message.Failed())
        return;

    LoginClient* client = Login("HandleLoginOK");
    if (client) {
        client->ShowCharacterCreateText("~{yellow}~Character successfully created. Downloading galaxy data...");
        // Before the galaxy model is made anew: a game world an earlier log-in opened
        // stands on it, and the client leaves it here.
        client->AcceptLogin(reply);
    }
    // From here on the log-in goes ahead even without a LoginClient: the galaxy is reset, the keys
    // are installed and the requests go out; only the client's own steps are left out.
    ClientGalaxy& galaxy = ResetClientGalaxy();
    galaxy.SetName(reply.galaxyName);
    // The port arrives as 32 bits but a UDP port has 16. A larger number opens no socket, since
    // the cast would silently pick another port: 70000 would become 4464.
    if (client && reply.udpPort <= 0xFFFF)
        client->OpenDatagramSocket(static_cast<uint16_t>(reply.udpPort), reply.playerId);
    // The view request still goes out unscrambled; everything after it is scrambled.
    SessionRequests::SendMarkedViewRequest();
    InstallKeys(sendSeed, receiveSeed);
    galaxy.ResetForLogin();
    if (client)
        client->RecordLogin(reply.galaxyValue);
    // Sent after InstallKeys, so both requests go out scrambled, unlike the view request above.
    SessionRequests::SendEnterGame();
    SessionRequests::SendGalaxyDataRequest(-1, 0);
}

void HandleLoginFailed(PacketReader& message)
{
    Brisk::DebugLine("Client TCP Login Failed\n");
    uint8_t reason = 0;
    if (!message.ReadU8(reason))
        return;
    LoginClient* client = Login("HandleLoginFailed");
    if (!client)
        return;
    // A reason with a text is shown as a notice; one without a text returns to the log-in screen
    // only if it is kBackToLogin, and any other reason has no effect.
    if (const char* text = GameLoginRefusal::Text(reason))
        client->ShowGalaxyListNotice(text);
    else if (reason == GameLoginRefusal::kBackToLogin)
        client->ReturnToLoginScreen();
}

void HandleCharacterCreateResult(PacketReader& message)
{
    uint8_t result = 0;
    uint32_t value = 0;
    message.ReadU8(result);
    message.ReadU32(value);
    LoginClient* client = Login("HandleCharacterCreateResult");
    if (message.Failed() || !client)
        return;
    // The value is stored for every result, before the branches. The cast keeps the bits, so
    // 0xFFFFFFFF arrives as -1.
    client->SetCreateValue(static_cast<int32_t>(value));
    if (result == 0) {
        client->OpenCharacterCreation(static_cast<int32_t>(value));
        return;
    }
    if (result == 1) {
        client->OpenPremiumStore();
    } else {
        const std::string text = result == 2
            ? "This galaxy will bang soon and you cannot create a new character until after the big bang."
            : "Could not create character, error code 14.";
        // ShowGalaxyListNotice returns false when it did not take the text; the session's status
        // line is then the fallback.
        if (!client->ShowGalaxyListNotice(text)) {
            if (SessionState* session = Session("HandleCharacterCreateResult"))
                session->ShowStatusText(text);
        }
    }
    // Reached by every result except 0, which has already returned after opening character
    // creation.
    client->ShowConnectButtonUnselected();
}

void HandleSessionValue(PacketReader& message)
{
    uint32_t value = 0;
    if (!message.ReadU32(value))
        return;
    if (SessionState* session = Session("HandleSessionValue"))
        session->SetServerValue(value);
}

void HandleGalaxyIdLists(PacketReader& message)
{
    uint8_t kind = 0;
    // Another sub-kind is left unread, as its layout is not known to this handler.
    if (!message.ReadU8(kind) || kind != 0)
        return;
    std::vector<int> first;
    std::vector<int> second;
    uint32_t a = 0;
    uint32_t b = 0;
    bool surfaceOverlayByRange = false;
    WireLists::ReadIds(message, first);
    WireLists::ReadIds(message, second);
    message.ReadU32(a);
    message.ReadU32(b);
    message.ReadBool(surfaceOverlayByRange);
    // Checked once after all the reads and before anything is applied, so a message cut short
    // changes neither the lists nor the account values.
    if (message.Failed())
        return;
    // The galaxy and the account client are independent: the lists are applied even when there is
    // no account client.
    if (ClientGalaxy* galaxy = GetClientGalaxy())
        galaxy->SetHighlightLists(std::move(first), std::move(second));
    AccountClient* client = Account("HandleGalaxyIdLists");
    if (!client)
        return;
    client->SetAccountValues(static_cast<int32_t>(a), static_cast<int32_t>(b), surfaceOverlayByRange);
    // A negative b is one with its top bit set on the wire, such as 0xFFFFFFFF, which reads as -1.
    // Together with an account older than 60 days it turns the rankings on; this handler never
    // turns them off.
    if (static_cast<int32_t>(b) < 0 && client->AccountAgeSeconds() > kSixtyDays)
        client->SetMonthlyRankings(true);
}

void HandleViewMode(PacketReader&)
{
    AccountClient* client = Account("HandleViewMode");
    if (!client)
        return;
    // The flag is set whatever the age. The mode itself changes only within the first 60 days
    // after the first run, and a negative age changes nothing.
    client->SetViewModeFlag();
    const int64_t age = client->SecondsSinceFirstRun();
    if (age >= 0 && age < kSixtyDays)
        client->SetViewMode(1);
}

void HandleUnusedValue(PacketReader& message)
{
    uint32_t ignored = 0;
    message.ReadU32(ignored);
}

void HandleModeMessage(PacketReader& message)
{
    uint32_t objectId = 0;
    uint32_t mode = 0;
    std::string text;
    uint32_t value = 0;
    message.ReadU32(objectId);
    message.ReadU32(mode);
    message.ReadString(text);
    message.ReadU32(value);
    if (message.Failed())
        return;
    SessionState* session = Session("HandleModeMessage");
    // Runs for every mode, before the branches; a mode other than 0 or 1 has no further effect
    // here.
    if (session)
        session->TellWhoIsOnline(objectId, mode);
    WatchClient* client = Spectator("HandleModeMessage");
    if (mode == 0) {
        // The ball's id is swapped for the client's own before it is passed on; any other object
        // id goes through as sent.
        if (client)
            client->SetSpectated(objectId == kSoccerBallObject ? client->SoccerBallId() : objectId, value);
        if (session)
            session->SetModeIndicator(kSpectateIndicator, true, text);
    } else if (mode == 1) {
        if (client)
            client->ClearSpectated();
        if (session)
            session->SetModeIndicator(kSpectateIndicator, false, std::string());
    }
}

void HandlePing(PacketReader& message)
{
    uint8_t kind = 0;
    uint32_t first = 0;
    uint32_t second = 0;
    message.ReadU8(kind);
    message.ReadU32(first);
    // Only kind 0 carries the second value. Reading it for kind 1 could fail a message that is
    // complete, and the ping would go unanswered.
    if (kind == 0)
        message.ReadU32(second);
    if (message.Failed())
        return;
    if (kind == 0) {
        // The first value is treated as an earlier reading of this client's tick counter, cut to
        // 32 bits. Unsigned subtraction stays right when the counter wraps: sent at 4294967000 and
        // received at 204 gives 500 ms, or 0.5 seconds.
        if (GameClient* game = Reach<GameClient>("GameClient", "HandlePing"))
            game->AddPingSample((static_cast<uint32_t>(Brisk::GetTickMs()) - first) / 1000.0, second);
    } else if (kind == 1) {
        SessionRequests::SendPingAnswer(first);
    }
}

void HandleMovementOverTcp(PacketReader&)
{
    if (ClientModes* client = Modes("HandleMovementOverTcp"))
        client->UseTcpMovement();
}

void HandleOptionFlag(PacketReader& message)
{
    bool on = false;
    if (!message.ReadBool(on))
        return;
    if (ClientModes* client = Modes("HandleOptionFlag"))
        client->SetServerOption(on);
}

void HandleJoinGamePrompt(PacketReader& message)
{
    uint32_t state = 0xFFFFFFFFu;
    message.ReadU32(state);
    if (message.Failed() || state > 2)
        return;
    // States 0 and 1 both make the player a spectator and state 2 ends that; state 0 also shows
    // the prompt at the end.
    const bool spectator = state != 2;
    // The client passes the flag on to its session's spectate mode; only without a
    // client does the session take it here, so that it takes it once.
    WatchClient* client = Spectator("HandleJoinGamePrompt");
    if (client)
        client->SetSpectator(spectator);
    SessionState* session = Session("HandleJoinGamePrompt");
    if (!session)
        return;
    if (!client)
        session->SetSpectateMode(spectator);
    if (state == 0)
        session->ShowJoinGamePrompt();
}

void HandleModeFlags(PacketReader& message)
{
    bool a = false;
    bool b = false;
    message.ReadBool(a);
    message.ReadBool(b);
    if (message.Failed())
        return;
    ClientModes* client = Modes("HandleModeFlags");
    SessionState* session = Session("HandleModeFlags");
    // The server's flag alone is not enough: the client must also confirm a staff account. With no
    // client the result is false, so the indicator is switched off. The second flag has no such
    // condition.
    const bool staff = a && client && client->IsStaffAccount();
    if (client) {
        client->SetStaffMode(staff);
        client->SetSecondModeOption(b);
    }
    if (session) {
        session->SetModeIndicator(kStaffIndicator, staff, std::string());
        session->SetModeIndicator(kSecondModeIndicator, b, std::string());
    }
}

void HandleTimeRequest(PacketReader&)
{
    SessionState* session = Session("HandleTimeRequest");
    // Without a session the request gets no reply.
    if (!session)
        return;
    session->ClearEnergy();
    SessionRequests::SendTimeReply();
}

void HandleAssetDownload(PacketReader& message)
{
    uint8_t kind = 0;
    if (!message.ReadU8(kind) || kind > 1)
        return;
    // The same AssetDownload must serve the start and all later chunks, because it carries the
    // open download from one message to the next.
    AssetDownload* download = Reach<AssetDownload>("AssetDownload", "HandleAssetDownload");
    if (!download)
        return;
    if (kind == 0)
        StartDownload(message, *download);
    else
        ContinueDownload(message, *download);
}

// The handlers are free functions that look up their roles when a message arrives, so attaching
// them needs no client or session yet.
void Attach(MessageDispatcher& dispatcher)
{
    dispatcher.Attach(GameMessage::LoginOK, HandleLoginOK);
    dispatcher.Attach(GameMessage::LoginFailed, HandleLoginFailed);
    dispatcher.Attach(GameMessage::CharacterCreateResult, HandleCharacterCreateResult);
    dispatcher.Attach(GameMessage::SessionValue, HandleSessionValue);
    dispatcher.Attach(GameMessage::GalaxyIdLists, HandleGalaxyIdLists);
    dispatcher.Attach(GameMessage::ViewMode, HandleViewMode);
    dispatcher.Attach(GameMessage::UnusedValue, HandleUnusedValue);
    dispatcher.Attach(GameMessage::ModeMessage, HandleModeMessage);
    dispatcher.Attach(GameMessage::Ping, HandlePing);
    dispatcher.Attach(GameMessage::MovementOverTcp, HandleMovementOverTcp);
    dispatcher.Attach(GameMessage::OptionFlag, HandleOptionFlag);
    dispatcher.Attach(GameMessage::JoinGamePrompt, HandleJoinGamePrompt);
    dispatcher.Attach(GameMessage::ModeFlags, HandleModeFlags);
    dispatcher.Attach(GameMessage::TimeRequest, HandleTimeRequest);
    dispatcher.Attach(GameMessage::AssetDownload, HandleAssetDownload);
}

}  // namespace SessionMessages

#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that open and run a game session: the log-in reply
// with the session keys, refusals, character-creation results, clock and ping
// exchanges, spectator and mode state, server-kept options and asset downloads.
namespace SessionMessages {
void HandleLoginOK(PacketReader& message);
void HandleLoginFailed(PacketReader& message);
void HandleCharacterCreateResult(PacketReader& message);
void HandleSessionValue(PacketReader& message);
void HandleGalaxyIdLists(PacketReader& message);
void HandleViewMode(PacketReader& message);
void HandleUnusedValue(PacketReader& message);
void HandleModeMessage(PacketReader& message);
void HandlePing(PacketReader& message);
void HandleMovementOverTcp(PacketReader& message);
void HandleOptionFlag(PacketReader& message);
void HandleJoinGamePrompt(PacketReader& message);
void HandleModeFlags(PacketReader& message);
void HandleTimeRequest(PacketReader& message);
void HandleAssetDownload(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace SessionMessages

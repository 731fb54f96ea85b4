#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that open and run a game session: the log-in reply
// with the session keys, refusals, character-creation results, clock and ping
// exchanges, spectator and mode state, server-kept options and asset downloads.
namespace SessionMessages {
// u8 result; then string galaxy name, u32 server version, u32 player id, u32 UDP port, u32 galaxy value, u8 (unused),
// u16 send-key seed, three u8 (unused), u16 receive-key seed, u8 (unused), bool option.
void HandleLoginOK(PacketReader& message);
// u8 refusal reason.
void HandleLoginFailed(PacketReader& message);
// u8 result, u32 value.
void HandleCharacterCreateResult(PacketReader& message);
// u32 value kept by the in-space session.
void HandleSessionValue(PacketReader& message);
// u8 sub-kind (only 0 is read on); u32 count and that many u32 star-system ids, twice (the galaxy's two id lists); u32
// value A, u32 value B, bool surface overlay by range.
void HandleGalaxyIdLists(PacketReader& message);
// no body: the view mode switches.
void HandleViewMode(PacketReader& message);
// u32 value, read and without effect.
void HandleUnusedValue(PacketReader& message);
// u32 object id, u32 mode, string text, u32 value.
void HandleModeMessage(PacketReader& message);
// u8 kind (1 asks for an answer), u32 first value, u32 second value.
void HandlePing(PacketReader& message);
// no body: movement reports go by TCP from now on.
void HandleMovementOverTcp(PacketReader& message);
// bool: the server-kept option.
void HandleOptionFlag(PacketReader& message);
// u32 prompt state, 0 to 2.
void HandleJoinGamePrompt(PacketReader& message);
// bool A (staff mode indicator), bool B (kept as a client option and shown).
void HandleModeFlags(PacketReader& message);
// no body: the server asks for the client clock.
void HandleTimeRequest(PacketReader& message);
// u8 kind; kind 0 starts a file: u32 size, string asset name; kind 1 continues it: u32 (unused), blob chunk.
void HandleAssetDownload(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace SessionMessages

#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that play sounds: one effect, and an effect with its
// repeated follow-up.
namespace SoundMessages {
void HandlePlaySound(PacketReader& message);
void HandleSoundQueue(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace SoundMessages

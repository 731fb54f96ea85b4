#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that play sounds: one effect, and an effect with its
// repeated follow-up.
namespace SoundMessages {
// u16 sound id, u16 level, f32 delay (none when missing).
void HandlePlaySound(PacketReader& message);
// u16 first sound, u16 second sound.
void HandleSoundQueue(PacketReader& message);
// Attaches every handler above to its message type.
void Attach(MessageDispatcher& dispatcher);
}  // namespace SoundMessages

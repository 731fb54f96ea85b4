#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that fill the community and mission screens:
// rankings and the season, the who-is-online list, mail, missions and the tutorial,
// and the Blitzkrieg summary.
namespace CommunityMessages {
// u16 count; per row bool present, u32 experience, string name, u8 portrait, u8 layers, u32 character id, u8 flags,
// u32 tier, f32 rating, u32 qualification; u8 own flag, u32 own rank, the own row, string prize label, f32 prize pool,
// bool big bang.
void HandleRankings(PacketReader& message);
// u16 count; per captain u32 character id, u32 team id, f32 reputation, string name, u32 portrait, u32 layers, u32
// ranking position, u32 tier, f32 experience, string profile, bool nearby, u32 value, bool flag.
void HandleWhoIsOnline(PacketReader& message);
// u8 flag, u32 A, string text, u32 season state, u32 B, bool C, bool D.
void HandleSeasonStandings(PacketReader& message);
// u8 sub-code: the inbox (u32 count; per mail string sender, u32 date, string subject, long text body), a send result
// (u8 result), or a change notice.
void HandleMail(PacketReader& message);
// u8 kind, then by kind: a mission record (and u8 flag, then its progress unless the flag is 1), a u32 sequence, or
// string placeholder and u16 star-system number.
void HandleMissionData(PacketReader& message);
// bool open, u32 seconds left, string title, u32 count; per row string name, u32, u32 rating, u32 captures, u32 player
// kills, u32 defence kills, u32 time played, u32, u32, f32 score, u32 credits, u8 colour flags, u32 team id, string
// team name.
void HandleBlitzSummary(PacketReader& message);

void Attach(MessageDispatcher& dispatcher);
}  // namespace CommunityMessages

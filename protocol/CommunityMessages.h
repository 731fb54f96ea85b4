#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that fill the community and mission screens:
// rankings and the season, the who-is-online list, mail, missions and the tutorial,
// and the Blitzkrieg summary.
namespace CommunityMessages {
void HandleRankings(PacketReader& message);
void HandleWhoIsOnline(PacketReader& message);
void HandleSeasonStandings(PacketReader& message);
void HandleMail(PacketReader& message);
void HandleMissionData(PacketReader& message);
void HandleBlitzSummary(PacketReader& message);

void Attach(MessageDispatcher& dispatcher);
}  // namespace CommunityMessages

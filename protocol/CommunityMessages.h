#pragma once

class MessageDispatcher;
class PacketReader;

// The handlers of the messages that fill the community and mission screens:
// rankings and the season, the who-is-online list, mail, missions and the tutorial,
// and the Blitzkrieg summary.
namespace CommunityMessages {
void HandleMessage20(PacketReader& message);
void HandleMessage21(PacketReader& message);
void HandleSeasonStandings(PacketReader& message);
void HandleMessage69(PacketReader& message);
void HandleMissionData(PacketReader& message);
void HandleMessage94(PacketReader& message);

void Attach(MessageDispatcher& dispatcher);
}  // namespace CommunityMessages

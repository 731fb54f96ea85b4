/*
 * Reads an entry's own four fields, then replaces its mission with the one that follows.
 */
#include "game/records/MissionProgress.h"

#include "net/PacketReader.h"

void MissionProgress::ReadFromPacket(PacketReader& reader)
{
    if (!reader.ReadU32(first) || !reader.ReadU32(second) || !reader.ReadBool(firstFlag) || !reader.ReadBool(secondFlag))
        return;
    // Set before the mission is read, so 1 does not prove that the mission arrived whole.
    status = 1;
    // Starting from a new Mission keeps the previous one's texts from showing through where the
    // message is short or has no completion text.
    mission = Mission();
    mission.ReadFromPacket(reader);
}

// Feeds arbitrary bytes to the mission-progress reader (which reads a mission) and
// builds the window texts of whatever was read.
#include "game/records/MissionProgress.h"
#include "net/PacketReader.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> message(data, data + size);
    PacketReader reader(message.data(), message.size());
    MissionProgress progress;
    progress.ReadFromPacket(reader);
    const Mission& mission = progress.mission;
    if (mission.GetGoals().size() > 255 || mission.GetRewards().size() > 255 || mission.GetPairs().size() > 255)
        std::abort();
    std::string text;
    mission.OfferText(text);
    mission.BriefText(text);
    mission.CompletionText(text);
    return 0;
}

// Feeds arbitrary bytes to the galaxy settings readers: the whole-table block, then
// a single setting from what is left. Every record must stay formattable.
#include "game/settings/GalaxySettings.h"
#include "net/PacketReader.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // An exactly sized copy, so that any read past the end is seen by the sanitizer.
    std::vector<uint8_t> message(data, data + size);
    PacketReader reader(message.data(), message.size());
    GalaxySettings settings;
    settings.ReadSettingsBlock(reader);
    settings.ReadSingleSetting(reader);
    for (int id = 0; id < 63; ++id) {
        GameSetting& setting = *settings.GetSetting(id);
        setting.FormatValue(false);
        setting.FullTooltip();
        settings.GetIntValue(id);
    }
    return 0;
}

/*
 * Looks up one whole setting through the installed settings service, if there is one.
 */
#include "game/settings/GalaxySettingValues.h"

int GalaxySettingOr(int id, int fallback)
{
    int value = fallback;
    // The fallback is assigned again after a failed lookup, so nothing the lookup may have written
    // to value gets out.
    if (const GalaxySettingValues* settings = Brisk::ServiceSlot<GalaxySettingValues>::Get())
        if (!settings->FindWholeValue(id, value))
            value = fallback;
    return value;
}

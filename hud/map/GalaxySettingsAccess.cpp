/*
 * Counted holds put one shared object into two service slots and, if the settings table has no
 * manager yet, make it that table's manager; the last hold to go undoes all three. Lookups in
 * between ask for the installed table afresh at each call.
 */
#include "hud/map/GalaxySettingsAccess.h"

#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettings.h"
#include "protocol/roles/ClientModes.h"

int GalaxySettingsAccess::holds_ = 0;

GalaxySettingsAccess& GalaxySettingsAccess::Shared()
{
    static GalaxySettingsAccess access;
    return access;
}

GalaxySettingsAccess::Hold::Hold()
{
    // With two windows open the count runs 0, 1, 2, so the second constructor stops here.
    if (holds_++ > 0)
        return;
    GalaxySettingsAccess& access = Shared();
    Brisk::ServiceSlot<GalaxySettingValues>::Install(&access);
    Brisk::ServiceSlot<GameSettingsManager>::Install(&access);
    access.managed_ = Brisk::ServiceSlot<GalaxySettings>::Get();
    // A table that already has a manager keeps it, and managed_ stays null so the last hold leaves
    // that table alone.
    if (access.managed_ && !access.managed_->GetManager())
        access.managed_->SetManager(&access);
    else
        access.managed_ = nullptr;
}

GalaxySettingsAccess::Hold::~Hold()
{
    if (--holds_ > 0)
        return;
    GalaxySettingsAccess& access = Shared();
    // The pointer is compared with the installed table before it is used, since the table may have
    // been replaced meanwhile.
    if (access.managed_ && Brisk::ServiceSlot<GalaxySettings>::Get() == access.managed_ && access.managed_->GetManager() == &access)
        access.managed_->SetManager(nullptr);
    access.managed_ = nullptr;
    Brisk::ServiceSlot<GameSettingsManager>::Remove(&access);
    Brisk::ServiceSlot<GalaxySettingValues>::Remove(&access);
}

bool GalaxySettingsAccess::FindWholeValue(int id, int& value) const
{
    const GalaxySettings* settings = Brisk::ServiceSlot<GalaxySettings>::Get();
    const GameSetting* setting = settings ? settings->GetSetting(id) : nullptr;
    if (!setting)
        return false;
    value = setting->IntValue();
    return true;
}

GalaxySettings* GalaxySettingsAccess::GetSettings()
{
    return Brisk::ServiceSlot<GalaxySettings>::Get();
}

int GalaxySettingsAccess::GetAccessLevel() const
{
    return PlayerAccessLevel();
}

int GalaxySettingsAccess::PlayerAccessLevel()
{
    const ClientModes* client = Brisk::ServiceSlot<ClientModes>::Get();
    // Tested first, so a staff account with the badge gets 1000, not 10.
    if (client && client->IsStaffAccount())
        return kStaffLevel;
    const ClientCharacter* character = World::PlayerCharacter();
    if (character && (character->GetBadges() & kModeratorBadge))
        return kModeratorLevel;
    return 0;
}

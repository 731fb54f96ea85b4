#include "hud/map/GalaxySettingsAccess.h"

#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettings.h"
#include "protocol/roles/SessionClient.h"

GalaxySettingsAccess::GalaxySettingsAccess()
{
    Brisk::ServiceSlot<GalaxySettingValues>::Install(this);
    Brisk::ServiceSlot<GameSettingsManager>::Install(this);
    managed_ = Brisk::ServiceSlot<GalaxySettings>::Get();
    if (managed_ && !managed_->GetManager())
        managed_->SetManager(this);
    else
        managed_ = nullptr;
}

GalaxySettingsAccess::~GalaxySettingsAccess()
{
    if (managed_ && Brisk::ServiceSlot<GalaxySettings>::Get() == managed_ && managed_->GetManager() == this)
        managed_->SetManager(nullptr);
    Brisk::ServiceSlot<GameSettingsManager>::Remove(this);
    Brisk::ServiceSlot<GalaxySettingValues>::Remove(this);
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
    const SessionClient* client = Brisk::ServiceSlot<SessionClient>::Get();
    if (client && client->IsStaffAccount())
        return kStaffLevel;
    const ClientCharacter* character = World::PlayerCharacter();
    if (character && (character->GetBadges() & kModeratorBadge))
        return kModeratorLevel;
    return 0;
}

bool GalaxySettingsAccess::MayEditGalaxy()
{
    return PlayerAccessLevel() > 0;
}

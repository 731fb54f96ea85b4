#include "space/arena/ArenaSessionView.h"

#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotPair.h"

const GObj* ArenaSessionView::PlayerShip() const { return arena_.GetPlayerShip(); }
const GObj* ArenaSessionView::FindObject(int32_t id) const { return arena_.FindObjectById(id, false, false); }

void ArenaSessionView::ForEachObject(const std::function<void(const GObj&)>& visit) const
{
    for (const GObj* object : arena_.Objects())
        visit(*object);
}

bool ArenaSessionView::PlayerSeesCloaked() const { return arena_.PlayerSeesCloaked(); }
uint32_t ArenaSessionView::NowMs() const { return arena_.NowMs(); }
int32_t ArenaSessionView::ShownStarSystemId() const { return arena_.ShownStarSystemId(); }
const ClientStarSystem* ArenaSessionView::ShownStarSystem() const { return arena_.ShownStarSystem(); }
const ClientPlanet* ArenaSessionView::CurrentPlanet() const { return arena_.GetCurrentPlanet(); }
bool ArenaSessionView::IsInSpace() const { return arena_.IsInSpace(); }
bool ArenaSessionView::IsOnSurface() const { return arena_.IsOnSurface(); }
bool ArenaSessionView::IsDockedScreenUp() const { return arena_.IsDockedScreenUp(); }
const std::string& ArenaSessionView::LocationText() const { return arena_.GetLocationText(); }
float ArenaSessionView::StarRadius() const { return arena_.StarRadius(); }

float ArenaSessionView::SolarIntensity(float distance, float starSize, int starType) const
{
    return arena_.SolarIntensity(distance, starSize, starType);
}

uint32_t ArenaSessionView::StarLightColor(int32_t systemId) const { return arena_.GetStarLightColor(systemId); }
const SpaceSpriteSet* ArenaSessionView::SpaceSprites() const { return arena_.GetSpaceSprites(); }
TravelState ArenaSessionView::GetTravelState() const { return static_cast<TravelState>(arena_.GetTravelState()); }
bool ArenaSessionView::IsWarpEngaged() const { return arena_.IsWarpEngaged(); }
bool ArenaSessionView::IsGoToMode() const { return arena_.IsGoToMode(); }
bool ArenaSessionView::IsEnterModeOn() const { return arena_.IsEnterModeOn(); }
bool ArenaSessionView::IsDueling() const { return arena_.IsDueling(); }
bool ArenaSessionView::IsCommAlertOn() const { return arena_.IsCommAlertOn(); }
bool ArenaSessionView::IsEditMode() const { return arena_.IsEditMode(); }
bool ArenaSessionView::IsEditorOrObserver() const { return arena_.IsEditorOrObserver(); }
bool ArenaSessionView::IsInterfaceScreenOpen() const { return arena_.IsInterfaceScreenOpen(); }
const AutopilotPair& ArenaSessionView::Autopilot() const { return arena_.GetAutopilot(); }
const ShipControls& ArenaSessionView::Controls() const { return arena_.GetControls(); }

BarReading ArenaSessionView::EnergyBar() const
{
    return {arena_.GetEnergyBar().value, arena_.GetEnergyBar().maximum};
}

BarReading ArenaSessionView::ShieldBar() const
{
    return {arena_.GetShieldBar().value, arena_.GetShieldBar().maximum};
}

float ArenaSessionView::Energy() const { return arena_.GetEnergy(); }
Brisk::Rect ArenaSessionView::ViewRect() const { return arena_.ViewRect(); }
Brisk::Vector2 ArenaSessionView::ScreenToWorld(int32_t x, int32_t y) const { return arena_.ScreenToWorld(x, y); }
bool ArenaSessionView::IsInsideArena(float x, float y) const { return arena_.IsInsideArena(x, y); }
int ArenaSessionView::GalaxyMapZoom(bool radarMap) const { return arena_.GetGalaxyMapZoom(radarMap); }

void ArenaSessionView::SetGoToMode(bool on) { arena_.SetGoToMode(on); }
void ArenaSessionView::SetEnterMode(bool on) { arena_.SetEnterMode(on); }
void ArenaSessionView::ToggleAnchor() { arena_.ToggleAnchor(); }
void ArenaSessionView::ResumeAutopilot() { arena_.ResumeAutopilot(); }
void ArenaSessionView::SwitchAutopilot() { arena_.SwitchAutopilot(); }
void ArenaSessionView::ResetAutopilot() { arena_.GetAutopilot().Reset(); }
int32_t ArenaSessionView::SetCourseToSystem(int32_t systemId) { return arena_.SetCourseToSystem(systemId); }

void ArenaSessionView::GoToPointInSystem(int32_t systemId, float x, float y)
{
    arena_.GoToPointInSystem(systemId, x, y);
}

void ArenaSessionView::DeferScreenClose(bool deferred) { arena_.DeferScreenClose(deferred); }
void ArenaSessionView::SetRadarPanel(int32_t mode) { arena_.SetRadarPanel(mode); }
void ArenaSessionView::SetHudLayout(int32_t x, int32_t y) { arena_.SetHudLayout(x, y); }
void ArenaSessionView::SetInterfaceScreenOpen(bool open) { arena_.SetInterfaceScreenOpen(open); }
void ArenaSessionView::SetGalaxyMapZoom(bool radarMap, int level) { arena_.SetGalaxyMapZoom(radarMap, level); }
void ArenaSessionView::SetCommAlert(bool on) { arena_.SetCommAlert(on); }
void ArenaSessionView::EndDuel() { arena_.EndDuel(); }

void ArenaSessionView::ShowStatusLine(const std::string& text, double seconds)
{
    arena_.ShowStatus(text, float(seconds));
}

void ArenaSessionView::SetShields(float value) { arena_.SetShields(value, false); }
void ArenaSessionView::SetEnergy(float value) { arena_.SetEnergy(value); }
void ArenaSessionView::NoteHardwareUse(int32_t kind) { arena_.SetLastHardwareKind(kind); }
void ArenaSessionView::StampMineDeployment(int64_t ms) { arena_.StampMineDeployment(ms); }
void ArenaSessionView::PlaySound(int32_t soundId, int32_t volume) { arena_.PlaySound(soundId, volume); }
bool ArenaSessionView::SendEditorCommand(int32_t id) { return arena_.SendEditorCommand(id); }

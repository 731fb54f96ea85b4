#include "space/arena/ArenaSessionView.h"

#include "engine/core/ServiceSlot.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotPair.h"
#include "space/ships/GPlayerShip.h"

#include <utility>

namespace {

const std::string kNoLocationText;

}  // namespace

ArenaSessionView::ArenaSessionView(CurrentSession current)
    : current_(std::move(current))
{
}

ArenaView* ArenaSessionView::Current() const
{
    return current_ ? current_() : nullptr;
}

ArenaView* ArenaSessionView::ForCommand(const char* call) const
{
    ArenaView* arena = Current();
    if (!arena)
        Brisk::LogNotHandled("SessionCommands without a session", call);
    return arena;
}

bool ArenaSessionView::HasSession() const { return Current() != nullptr; }

const GObj* ArenaSessionView::PlayerShip() const
{
    const ArenaView* arena = Current();
    return arena ? arena->GetPlayerShip() : nullptr;
}

const GObj* ArenaSessionView::FindObject(int32_t id) const
{
    ArenaView* arena = Current();
    return arena ? arena->FindObjectById(id, false, false) : nullptr;
}

void ArenaSessionView::ForEachObject(const std::function<void(const GObj&)>& visit) const
{
    if (const ArenaView* arena = Current())
        for (const GObj* object : arena->Objects())
            visit(*object);
}

bool ArenaSessionView::PlayerSeesCloaked() const
{
    const ArenaView* arena = Current();
    return arena && arena->PlayerSeesCloaked();
}

int32_t ArenaSessionView::ShownStarSystemId() const
{
    const ArenaView* arena = Current();
    return arena ? arena->ShownStarSystemId() : -1;
}

const ClientStarSystem* ArenaSessionView::ShownStarSystem() const
{
    const ArenaView* arena = Current();
    return arena ? arena->ShownStarSystem() : nullptr;
}

const ClientPlanet* ArenaSessionView::CurrentPlanet() const
{
    const ArenaView* arena = Current();
    return arena ? arena->GetCurrentPlanet() : nullptr;
}

bool ArenaSessionView::IsInSpace() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsInSpace();
}

bool ArenaSessionView::IsOnSurface() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsOnSurface();
}

bool ArenaSessionView::IsDockedScreenUp() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsDockedScreenUp();
}

const std::string& ArenaSessionView::LocationText() const
{
    const ArenaView* arena = Current();
    return arena ? arena->GetLocationText() : kNoLocationText;
}

float ArenaSessionView::StarRadius() const
{
    const ArenaView* arena = Current();
    return arena ? arena->StarRadius() : 0.0f;
}

float ArenaSessionView::SolarIntensity(float distance, float starSize, int starType) const
{
    const ArenaView* arena = Current();
    return arena ? arena->SolarIntensity(distance, starSize, starType) : 0.0f;
}

uint32_t ArenaSessionView::StarLightColor(int32_t systemId) const
{
    const ArenaView* arena = Current();
    return arena ? arena->GetStarLightColor(systemId) : 0;
}

const SpaceSpriteSet* ArenaSessionView::SpaceSprites() const
{
    const ArenaView* arena = Current();
    return arena ? arena->GetSpaceSprites() : nullptr;
}

TravelState ArenaSessionView::GetTravelState() const
{
    const ArenaView* arena = Current();
    return arena ? static_cast<TravelState>(arena->GetTravelState()) : TravelState::Normal;
}

bool ArenaSessionView::IsWarpEngaged() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsWarpEngaged();
}

bool ArenaSessionView::IsGoToMode() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsGoToMode();
}

bool ArenaSessionView::IsEnterModeOn() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsEnterModeOn();
}

bool ArenaSessionView::IsDueling() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsDueling();
}

bool ArenaSessionView::IsCommAlertOn() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsCommAlertOn();
}

bool ArenaSessionView::IsEditMode() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsEditMode();
}

bool ArenaSessionView::IsEditorOrObserver() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsEditorOrObserver();
}

bool ArenaSessionView::IsInterfaceScreenOpen() const
{
    const ArenaView* arena = Current();
    return arena && arena->IsInterfaceScreenOpen();
}

const AutopilotPair* ArenaSessionView::Autopilot() const
{
    ArenaView* arena = Current();
    return arena ? &arena->GetAutopilot() : nullptr;
}

uint8_t ArenaSessionView::ControlFlags() const
{
    ArenaView* arena = Current();
    return arena ? arena->GetControls().flags : 0;
}

BarReading ArenaSessionView::EnergyBar() const
{
    const ArenaView* arena = Current();
    return arena ? BarReading{arena->GetEnergyBar().value, arena->GetEnergyBar().maximum} : BarReading{};
}

BarReading ArenaSessionView::ShieldBar() const
{
    const ArenaView* arena = Current();
    return arena ? BarReading{arena->GetShieldBar().value, arena->GetShieldBar().maximum} : BarReading{};
}

float ArenaSessionView::Energy() const
{
    const ArenaView* arena = Current();
    return arena ? arena->GetEnergy() : 0.0f;
}

Brisk::Rect ArenaSessionView::ViewRect() const
{
    const ArenaView* arena = Current();
    return arena ? arena->ViewRect() : Brisk::Rect{};
}

Brisk::Vector2 ArenaSessionView::ScreenToWorld(int32_t x, int32_t y) const
{
    const ArenaView* arena = Current();
    return arena ? arena->ScreenToWorld(x, y) : Brisk::Vector2(0.0f, 0.0f);
}

bool ArenaSessionView::IsInsideArena(float x, float y) const
{
    const ArenaView* arena = Current();
    return arena && arena->IsInsideArena(x, y);
}

int ArenaSessionView::GalaxyMapZoom(bool radarMap) const
{
    const ArenaView* arena = Current();
    return arena ? arena->GetGalaxyMapZoom(radarMap) : 0;
}

void ArenaSessionView::SetGoToMode(bool on)
{
    if (ArenaView* arena = ForCommand("SetGoToMode"))
        arena->SetGoToMode(on);
}

void ArenaSessionView::SetEnterMode(bool on)
{
    if (ArenaView* arena = ForCommand("SetEnterMode"))
        arena->SetEnterMode(on);
}

void ArenaSessionView::ToggleAnchor()
{
    if (ArenaView* arena = ForCommand("ToggleAnchor"))
        arena->ToggleAnchor();
}

void ArenaSessionView::AnchorShip()
{
    if (ArenaView* arena = ForCommand("AnchorShip"))
        arena->GetAutopilot().Active().Anchor();
}

void ArenaSessionView::ResumeAutopilot()
{
    if (ArenaView* arena = ForCommand("ResumeAutopilot"))
        arena->ResumeAutopilot();
}

void ArenaSessionView::ResetAutopilot()
{
    if (ArenaView* arena = ForCommand("ResetAutopilot"))
        arena->GetAutopilot().Reset();
}

int32_t ArenaSessionView::SetMapCourse(int32_t systemId)
{
    ArenaView* arena = ForCommand("SetMapCourse");
    return arena ? arena->SetMapCourse(systemId) : ::Autopilot::kCourseNoSession;
}

void ArenaSessionView::GoToPointInSystem(int32_t systemId, float x, float y)
{
    if (ArenaView* arena = ForCommand("GoToPointInSystem"))
        arena->GoToPointInSystem(systemId, x, y);
}

void ArenaSessionView::GoToPoint(Brisk::Vector2 point, const AutopilotPointOrder& order)
{
    if (ArenaView* arena = ForCommand("GoToPoint"))
        arena->GetAutopilot().Active().GoToPoint(point.x, point.y, order);
}

void ArenaSessionView::DeferScreenClose(bool deferred)
{
    if (ArenaView* arena = ForCommand("DeferScreenClose"))
        arena->DeferScreenClose(deferred);
}

void ArenaSessionView::SetRadarPanel(int32_t mode)
{
    if (ArenaView* arena = ForCommand("SetRadarPanel"))
        arena->SetRadarPanel(mode);
}

void ArenaSessionView::SetHudLayout(int32_t x, int32_t y)
{
    if (ArenaView* arena = ForCommand("SetHudLayout"))
        arena->SetHudLayout(x, y);
}

void ArenaSessionView::SetInterfaceScreenOpen(bool open)
{
    if (ArenaView* arena = ForCommand("SetInterfaceScreenOpen"))
        arena->SetInterfaceScreenOpen(open);
}

void ArenaSessionView::SetGalaxyMapZoom(bool radarMap, int level)
{
    if (ArenaView* arena = ForCommand("SetGalaxyMapZoom"))
        arena->SetGalaxyMapZoom(radarMap, level);
}

void ArenaSessionView::SetCommAlert(bool on)
{
    if (ArenaView* arena = ForCommand("SetCommAlert"))
        arena->SetCommAlert(on);
}

void ArenaSessionView::EndDuel()
{
    if (ArenaView* arena = ForCommand("EndDuel"))
        arena->EndDuel();
}

void ArenaSessionView::ShowNotice(const std::string& text, float seconds)
{
    if (ArenaView* arena = ForCommand("ShowNotice"))
        arena->ShowNotice(text, seconds);
}

void ArenaSessionView::SetShields(float value)
{
    if (ArenaView* arena = ForCommand("SetShields"))
        arena->SetShields(value, false);
}

void ArenaSessionView::SetEnergy(float value)
{
    if (ArenaView* arena = ForCommand("SetEnergy"))
        arena->SetEnergy(value);
}

void ArenaSessionView::NoteHardwareUse(int32_t kind)
{
    if (ArenaView* arena = ForCommand("NoteHardwareUse"))
        arena->SetLastHardwareKind(kind);
}

void ArenaSessionView::StampMineDeployment(int64_t ms)
{
    if (ArenaView* arena = ForCommand("StampMineDeployment"))
        arena->StampMineDeployment(ms);
}

int32_t ArenaSessionView::LaunchMissile(int32_t hardwareKind)
{
    ArenaView* arena = ForCommand("LaunchMissile");
    GObj* ship = arena ? arena->GetPlayerShip() : nullptr;
    if (!ship)
        return 0;
    const GObj* missile = arena->SpawnMissile(ArenaView::MissileLaunch{.hardwareKind = hardwareKind,
                                                                        .shooter = ship,
                                                                        .position = ship->GetPosition(),
                                                                        .velocity = ship->GetVelocity(),
                                                                        .heading = ship->GetHeading()});
    return missile ? missile->GetId() : 0;
}

void ArenaSessionView::ChangePlayerHull(int32_t model)
{
    ArenaView* arena = ForCommand("ChangePlayerHull");
    GObj* object = arena ? arena->GetPlayerShip() : nullptr;
    auto* ship = object && object->IsPlayerShip() ? dynamic_cast<GPlayerShip*>(object) : nullptr;
    if (!ship)
        return;
    // A new hull ends whatever the old one was doing with its status code 1.
    ship->SetStatusCode(1, 0);
    ship->SetHullType(model);
}

void ArenaSessionView::PlaySound(int32_t soundId, int32_t volume)
{
    if (ArenaView* arena = ForCommand("PlaySound"))
        arena->PlaySound(soundId, volume);
}

int32_t ArenaSessionView::AddProp(std::unique_ptr<GObj> prop)
{
    ArenaView* arena = ForCommand("AddProp");
    if (!arena || !prop)
        return 0;
    const int32_t id = prop->GetId();
    GObj* raw = prop.release();
    raw->SetSession(arena->GetObjectRoles());
    arena->AddObject(raw);
    if (arena->FindObjectById(id, false, false) == raw && !raw->IsRemoved() && !raw->IsPendingDelete())
        return id;
    // The session would not take it (no object list): nothing holds it.
    if (!raw->GetDrawList())
        delete raw;
    return 0;
}

void ArenaSessionView::MoveProp(int32_t id, Brisk::Vector2 point)
{
    ArenaView* arena = ForCommand("MoveProp");
    if (GObj* prop = arena ? arena->FindObjectById(id, false, false) : nullptr)
        prop->SetPosition(point.x, point.y);
}

void ArenaSessionView::RemoveProp(int32_t id)
{
    ArenaView* arena = ForCommand("RemoveProp");
    if (GObj* prop = arena ? arena->FindObjectById(id, false, false) : nullptr)
        arena->RemoveObject(prop);
}

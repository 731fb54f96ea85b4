// The moderator's galaxy edit mode as the session shows it, and the clicks into the
// world of an editor or observer. The edits themselves are chat-line commands the
// server decides on; the switch changes only this view.
#include "space/arena/GalaxyEditor.h"

#include "space/arena/ArenaInput.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/world/SpaceWorld.h"
#include "space/world/WorldPlace.h"

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "protocol/requests/SessionRequests.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/ObserverView.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GWarpTunnel.h"
#include "space/ships/AutopilotPair.h"
#include "space/session/PlayerFlight.h"

GalaxyEditor::GalaxyEditor(ArenaView& view, ArenaInput& input, SpaceWorld& world, WorldPlace& place, PlayerFlight& flight,
                           AutopilotPair& autopilot, PopupMenus* popups)
    : view_(view), input_(input), world_(world), place_(place), flight_(flight), autopilot_(autopilot), popups_(popups)
{
}

void GalaxyEditor::SetEditMode(bool on)
{
    if (ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get())
        chat->SendChatLine(";edit");
    else
        view_.NoteNotHandled("SetEditMode chat line");
    editMode_ = on;
    record_ = EditorRecord{.toolValue = record_.toolValue};
    flight_.SetModeIndicator(StatusLineDisplay::kEditingGalaxy, on, std::string());
    flight_.ShowNotice(on ? "Now editing galaxy as moderator." : "Edit mode off.", 5.0f);
    // While editing, the camera is free and the autopilot stays reset.
    autopilot_.Active().Reset();
    // The own ship stays in the view: taken off it, nothing would bring it back when
    // the mode is switched off. The side bars switch as for spectating.
    view_.Modes().SetSpectatorBars(on);
}

bool GalaxyEditor::OnObserverClick(float x, float y, float pickFactor)
{
    constexpr int32_t kPlanet = 1, kTunnel = 3, kPort = 4, kBuilding = 12;
    constexpr int32_t kShipsAndBalls = -int32_t((1u << 2) | (1u << 18));
    GObj* place = input_.PickObjectAt(x, y, pickFactor, true);
    const int32_t placeType = place != nullptr ? place->State().objectType : -1;
    int32_t keptZ = -1;
    if (placeType == kPlanet || placeType == kTunnel || placeType == kPort || placeType == kBuilding) {
        input_.NoteClickedObject(place->GetId());
        x = place->GetX();
        y = place->GetY();
        keptZ = place->GetZ();
    } else {
        place = nullptr;
    }
    const ArenaClient* client = Brisk::ServiceSlot<ArenaClient>::Get();
    const ObserverView* observer = Brisk::ServiceSlot<ObserverView>::Get();
    const bool spectating = observer != nullptr && observer->ShowsSpectatorView();
    if (GObj* ship = place_.FindNearestObject(kShipsAndBalls, x, y, 1.0f, 1.7f, false); ship && ship->GetZ() > keptZ) {
        const bool followed = spectating && client != nullptr && client->SpectatedObjectId() == ship->GetId();
        if (!followed && view_.Step().IsGameConnected())
            SessionRequests::SendPlayerInfoRequest(uint32_t(ship->GetId()), 0);
        return true;
    }
    if (place == nullptr && spectating) {
        // Empty space: stop following.
        if (view_.Step().IsGameConnected())
            SessionRequests::SendPlayerInfoRequest(uint32_t(-1), 1);
        return true;
    }
    if (world_.PlayerShip() != nullptr && view_.Place().IsInsideArena(x, y))
        world_.PlayerShip()->SetPosition(x, y);
    if (place == nullptr || !view_.Step().IsGameConnected())
        return true;
    switch (placeType) {
    case kTunnel:
        if (const auto* tunnel = dynamic_cast<const GWarpTunnel*>(place))
            SessionRequests::SendLeaveLocation(0, uint32_t(tunnel->GetDestinationId()), uint32_t(-1), 1);
        break;
    case kPlanet:
        if (const auto* planet = dynamic_cast<const GPlanet*>(place))
            SessionRequests::SendLeaveLocation(3, uint32_t(planet->GetPlanetIndex()), uint32_t(planet->GetMoonIndex()), 1);
        break;
    case kPort:
        SessionRequests::SendLeaveLocation(1, 0, uint32_t(-1), 1);
        break;
    case kBuilding:
        SessionRequests::SendLeaveLocation(5, 0, uint32_t(-1), 1);
        break;
    default:
        break;
    }
    return true;
}

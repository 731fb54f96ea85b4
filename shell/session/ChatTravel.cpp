/*
 * Carries out the chat's travel commands by resolving each to a system, a body or a point and
 * handing that to the autopilot. Run picks the handler and checks the session and galaxy, which
 * the private methods then use unchecked. GoToDestination works from a typed place or the map's
 * selection and sets its courses through Courses, while HeadForPort and FlyToLocation pass targets
 * in the current system to FlyToPointHere, which flies there directly when the player is in space.
 */
#include "shell/session/ChatTravel.h"

#include "engine/core/Geometry.h"
#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/GalaxyLocation.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"
#include "game/galaxy/PlanetDesignation.h"
#include "game/text/ChatMessage.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/arena/ArenaInput.h"
#include "space/ships/AutopilotCourses.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotPair.h"

#include <utility>

ChatTravel::ChatTravel(ChatTravelSetup setup) : setup_(std::move(setup)) {}

bool ChatTravel::Run(const ChatCommands::Command& command)
{
    using ChatCommands::Action;
    switch (command.action) {
    case Action::Map:
    case Action::GoTo:
    case Action::GoToPort:
        // Without a session or galaxy the answer is still true: the command was recognised, and
        // false is kept for actions that are not travel commands.
        if (setup_.session && setup_.galaxy)
            GoToDestination(command);
        return true;
    case Action::HeadForPort:
        if (setup_.session && setup_.galaxy)
            HeadForPort();
        return true;
    case Action::Land:
        if (setup_.session && setup_.galaxy)
            FlyToLocation(LandingLocation(command.argument));
        return true;
    case Action::Invade:
        // The remembered location starts as -1, the same value as kNoLocation, so FlyToLocation
        // does nothing until a hostile planet has been set.
        if (setup_.session && setup_.galaxy)
            FlyToLocation(setup_.lastHostile);
        return true;
    default:
        return false;
    }
}

void ChatTravel::GoToDestination(const ChatCommands::Command& command)
{
    using ChatCommands::Action;
    ArenaView& session = *setup_.session;
    ClientGalaxy& galaxy = *setup_.galaxy;
    GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get();
    GalaxyLocation target;
    if (command.argument.empty()) {
        // The system chosen on the open map; over the holdings screen no place (the
        // screen names none); without either the last order again.
        if (map) {
            target.systemId = map->SelectedSystem();
        } else if (!(setup_.holdingsShown && setup_.holdingsShown())) {
            session.Courses().ResumeAutopilot();
            return;
        }
    } else {
        target = galaxy.ParseLocation(command.argument);
        // CurrentSystemId is a marker, not a system's number, so it is replaced by the session's
        // system before the range check and the lookup below.
        if (target.systemId == CurrentSystemId)
            target.systemId = session.Place().GetStarSystemId();
    }
    ClientStarSystem* system =
        target.systemId >= 0 && target.systemId < galaxy.GetStarSystemCount(false) ? galaxy.GetStarSystem(target.systemId)
                                                                                  : nullptr;
    // A system that exists but is not yet known is treated like one that was not found, so the
    // player gets the same message for both.
    if (!system || !system->IsKnown()) {
        TellUnknownPlace(command.argument);
        return;
    }
    const int systemId = target.systemId;
    // The map command ends here: it sets no course and leaves the autopilot alone, even when the
    // place names a planet or a port.
    if (command.action == Action::Map) {
        if (setup_.openMap)
            setup_.openMap(systemId);
        return;
    }
    if (map)
        map->SetSelectedSystem(systemId);
    // Either the command or the parsed place can ask for the port. This is settled before the
    // planet index is looked at, so the port command with a planet in its argument still goes to
    // the system's port.
    const bool toPort = command.action == Action::GoToPort || target.targetKind == TargetKindPort;
    if (toPort) {
        const ClientWharfhold* port = system->GetWharfhold();
        if (!port) {
            session.Courses().SetCourseToSystem(systemId);
            return;
        }
        ShowStatus("Heading to " + port->GetDisplayName());
        session.Courses().GoToPointInSystem(systemId, port->GetX(), port->GetY());
        return;
    }
    // A negative index means that no planet was named, and the course is then set to the system as
    // a whole.
    if (target.planetIndex >= 0) {
        const ClientPlanet* body = galaxy.GetBody(systemId, target.planetIndex, target.moonIndex);
        if (!body) {
            session.Courses().SetCourseToSystem(systemId);
            return;
        }
        session.Courses().GoToPointInSystem(systemId, body->GetX(), body->GetY());
        return;
    }
    session.Courses().SetCourseToSystem(systemId);
}

void ChatTravel::HeadForPort()
{
    ArenaView& session = *setup_.session;
    const ClientStarSystem* shown = setup_.galaxy->GetStarSystem(session.Place().GetStarSystemId());
    const ClientWharfhold* port = shown ? shown->GetWharfhold() : nullptr;
    // The current system's own port is taken directly only in space; otherwise the search for the
    // nearest port below decides, even if this system has one.
    if (session.Place().IsInSpace() && port) {
        ShowStatus("Heading to port");
        FlyToPointHere(port->GetX(), port->GetY());
        return;
    }
    ShowStatus("Heading to nearest port");
    Brisk::Vector2 position;
    if (!session.Place().GetPlayerPosition(position))
        return;
    // The search is given -1 as its system when the galaxy has no entry for the session's current
    // one.
    const int systemId = shown ? session.Place().GetStarSystemId() : -1;
    const ClientWharfhold* nearest = setup_.galaxy->FindNearestWharfhold(position.x, position.y, systemId);
    if (!nearest)
        return;
    // The nearest port may stand in a linked system: the autopilot plans the way there.
    session.Courses().GoToPointInSystem(nearest->GetStarSystemId(), nearest->GetX(), nearest->GetY());
}

int ChatTravel::LandingLocation(const std::string& argument) const
{
    if (argument.empty())
        return setup_.lastColony >= 0 ? setup_.lastColony : setup_.lastPlanet;
    const char first = argument.front();
    // Only a digit or one of the letters i, v and x in either case may begin a designation. So
    // "iv" goes on to the parser, while "base" is turned away here with no location.
    const bool designationStart = (first >= '0' && first <= '9') || first == 'i' || first == 'I' || first == 'v' ||
                                  first == 'V' || first == 'x' || first == 'X';
    if (!designationStart)
        return kNoLocation;
    const GalaxyLocation place = ParsePlanetDesignation(argument);
    if (place.planetIndex < 0)
        return kNoLocation;
    // A designation carries no system, so it is always read as a body of the system the player is
    // in now.
    return MakeLocation(setup_.session->Place().GetStarSystemId(), place.planetIndex, place.moonIndex, -1, false);
}

void ChatTravel::FlyToLocation(int location)
{
    ArenaView& session = *setup_.session;
    // Being at the location already counts as done, so no order is given and a running course is
    // not disturbed.
    if (location == kNoLocation || location == session.Place().GetCurrentLocation())
        return;
    int systemId = -1, planet = -1, moon = -1;
    SplitLocation(location, systemId, planet, moon);
    const ClientPlanet* body = setup_.galaxy->GetBody(systemId, planet, moon);
    if (!body)
        return;
    // A remembered colony or planet may lie in another system, where its coordinates would mean
    // nothing as a point here, so that case needs a course that names the system.
    if (systemId == session.Place().GetStarSystemId())
        FlyToPointHere(body->GetX(), body->GetY());
    else
        session.Courses().GoToPointInSystem(systemId, body->GetX(), body->GetY());
}

void ChatTravel::FlyToPointHere(float x, float y)
{
    ArenaView& session = *setup_.session;
    // Outside space neither the click nor the direct order below is used; the same point is given
    // as a course in the current system instead.
    if (!session.Place().IsInSpace()) {
        session.Courses().GoToPointInSystem(session.Place().GetStarSystemId(), x, y);
        return;
    }
    // With the option on, the flight goes through the same input path as a left click in the
    // arena, and the precise order below is not given.
    if (setup_.goToModeAlwaysOn) {
        session.Input().OnArenaLeftClick(x, y, 1.0f);
        return;
    }
    Autopilot& autopilot = session.GetAutopilot().Active();
    // The ship's position is noted before the order so that the autopilot already has it when
    // GoToPoint runs; with no ship the order is still given.
    if (const GObj* ship = session.World().PlayerShip())
        autopilot.NoteShipPosition(ship->GetPosition());
    autopilot.GoToPoint(x, y, AutopilotPointOrder{.precise = true, .append = false, .reset = true,
                                  .planAroundObstacles = session.IsOnSurface()});
}

void ChatTravel::TellUnknownPlace(const std::string& argument)
{
    if (!setup_.addMessage)
        return;
    ChatMessage message;
    // Without an argument there is no name to quote, so a separate entry is used; otherwise the
    // player's own words are put into the message.
    if (argument.empty())
        message.FromCatalog(kNoPlaceMessage);
    else
        message.FromCatalogArgs(kUnknownPlaceMessage, {argument});
    setup_.addMessage(message);
}

void ChatTravel::ShowStatus(const std::string& text)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (setup_.showStatus)
        setup_.showStatus(text);
}

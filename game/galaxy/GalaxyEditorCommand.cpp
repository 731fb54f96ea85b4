/*
 * Turns an edit of the galaxy editor into a dot command and sends it as a chat line.
 * SendEditorCommand looks up the shown system and the map selection, lets FormatEditorCommand
 * choose the text by action code, and hands the result to the chat sender. Small helpers fix the
 * field order of commands that several actions share. An empty text means that the edit has no
 * command or lacks the data for one, and nothing is sent.
 */
#include "game/galaxy/GalaxyEditorCommand.h"

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/ShownPlace.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/GalaxyMapView.h"
#include "game/galaxy/LocationId.h"

#include <charconv>
#include <initializer_list>

namespace {

// A float with a fixed number of decimals, always with a decimal point.
std::string Fixed(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // A number too long for the buffer is written as "0".
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0");
}

// Integer conversions truncate, as the editor's numbers always did.
int Trunc(double value)
{
    // NaN and values outside int become 0, because casting them would be undefined. In range, 12.9
    // gives 12 and -12.9 gives -12.
    if (!(value > -2147483648.0 && value < 2147483648.0))
        return 0;
    return static_cast<int>(value);
}

std::string Join(std::initializer_list<std::string> parts, const char* separator = ",")
{
    std::string text;
    for (const std::string& part : parts) {
        // The test looks at the text so far, so an empty first part would lose its separator; the
        // callers pass results of N and Fixed, which are never empty.
        if (!text.empty())
            text += separator;
        text += part;
    }
    return text;
}

std::string N(int value)
{
    return std::to_string(value);
}

std::string AddSystem(const GalaxyEdit& e, int last)
{
    return ".addsystem " + Join({N(Trunc(e.x)), N(Trunc(e.y)), N(Trunc(e.z)), N(e.kind), Fixed(e.size, 3), N(last)});
}

std::string CreatePlanet(const GalaxyEdit& e, int last)
{
    // Maps sizes from 0.0001 to 1 onto 0 to 100 percent; 0.5 gives 49.995, which is cut to 49.
    const double percent = (static_cast<double>(e.size) - 0.0001) / 0.9999 * 100.0;
    return ".createplanet " + Join({N(Trunc(e.x)), N(Trunc(e.y)), N(Trunc(percent)), N(e.kind), N(last)});
}

std::string CreatePort(const GalaxyEdit& e, int kind)
{
    return ".createport " + Join({N(Trunc(e.x)), N(Trunc(e.y)), N(kind)});
}

// The actions that use this put their own figure in one of kind, value and last, and pass -1 for
// the other two.
std::string SetSystem(int system, int kind, double value, int last)
{
    return ".setsystem " + Join({N(system), N(kind), Fixed(value, 6), N(last)});
}

std::string MakeWall(const GalaxyEdit& e, int kind)
{
    // World units become tiles of 128: x = 300 gives tile 2.
    return ".makewall " + Join({N(Trunc(e.x / 128.0)), N(Trunc(e.y / 128.0)), N(kind)});
}

}  // namespace

std::string FormatEditorCommand(const ClientGalaxy& galaxy, const GalaxyEdit& e, int shownSystem, int selectedSystem)
{
    const int code = e.action;
    const int slotPlanet = OrbitSlotPlanet(e.orbitSlot);
    const int slotMoon = OrbitSlotMoon(e.orbitSlot);
    const int loc = MakeLocation(e.system, slotPlanet, slotMoon, -1, false);
    const ClientStarSystem* system = galaxy.GetStarSystem(e.system);
    switch (code) {
    case 0:
        return AddSystem(e, -1);
    case 1:
        return AddSystem(e, e.system);
    case 2:
        return ".removesystem " + N(e.system);
    case 3:
    case 4: {
        // A target outside the galaxy's systems falls back to the shown one. If the target is then
        // the edited system itself, the galaxy chooses: the nearest unlinked system for action 3,
        // the farthest linked one for action 4.
        int target = e.targetSystem;
        if (target < 0 || target >= galaxy.GetStarSystemCount(false))
            target = shownSystem;
        if (target == e.system) {
            const ClientStarSystem* other = code == 3 ? galaxy.FindNearestUnlinkedSystem(e.system)
                                                      : galaxy.FindFarthestLinkedSystem(e.system);
            if (other)
                target = other->GetId();
        }
        return ".linkstarsys " + Join({N(target), N(e.system), N(code == 3 ? 0 : 1)});
    }
    case 5:
        // The position comes from the galaxy's own record, not from the edit, so without a known
        // system there is nothing to send.
        if (!system || !system->IsKnown())
            return "";
        return ".movesystemto " + Join({N(e.system), Fixed(system->GetX(), 6), Fixed(system->GetY(), 6)});
    case 6:
        return ".setplanetlocation " + Join({N(slotPlanet), N(slotMoon)}) + " " + Join({Fixed(e.x, 6), Fixed(e.y, 6)});
    case 9:
        return SetSystem(e.system, -1, -1.0, selectedSystem);
    case 10:
        return CreatePlanet(e, 0);
    case 11:
        return CreatePlanet(e, e.planet + 1);
    case 12:
    case 22:
        return CreatePort(e, 0);
    case 15:
        return ".createasteroidbelt " + Join({N(e.system), N(e.planet), N(slotMoon)}, " ");
    case 16: {
        // The edit names the body by orbit slot but the command needs its object id, so the body
        // is looked up first; if it cannot be found, the text is empty.
        const ClientPlanet* body = (e.planet >= 0 && e.orbitSlot >= 0 && system) ? system->GetBodyByKey(e.orbitSlot) : nullptr;
        return body ? ".deleteobject " + N(body->GetObjectId()) : "";
    }
    case 21:
        return ".removeasteroidbelt " + Join({N(Trunc(e.x)), N(Trunc(e.y))});
    case 23:
    case 25:
        return CreatePort(e, 1);
    case 24:
        return CreatePort(e, 2);
    case 26:
        return CreatePort(e, 3);
    case 27:
        return ".createobject " + Join({N(7), N(e.system), N(Trunc(e.x)), N(Trunc(e.y))});
    case 28:
        // Works as a toggle: 0 when the system is known and protected, otherwise 1, which includes
        // a system without a record.
        return ".setfedspace " + Join({N(e.system), N(system && system->IsKnown() && system->IsProtectedSpace() ? 0 : 1)});
    case 29:
        return ".bang oneSystem " + N(e.system);
    case 39:
        return SetSystem(e.system, -1, e.size, -1);
    case 51:
        return ".setplanet " + Join({N(loc), N(1), N(Trunc((static_cast<double>(e.size) - 0.0001) / 0.9999 * 50000.0))});
    case 52:
        return MakeWall(e, 10);
    case 53:
        return MakeWall(e, 0);
    case 54:
        return MakeWall(e, 8);
    case 55:
    case 56:
        return ".deleteobject " + N(e.objectId);
    default:
        break;
    }
    // The switch has already returned for the codes it lists, so these ranges get only the rest:
    // 33 sends kind 3, and 45 in the range below sends 5.
    if (code >= 30 && code <= 38)
        return SetSystem(e.system, code - 30, -1.0, -1);
    if (code >= 40 && code <= 50)
        return ".setplanet " + Join({N(loc), N(0), N(code - 40)});
    return "";
}

void SendEditorCommand(const ClientGalaxy& galaxy, const GalaxyEdit& edit)
{
    const ShownPlace* session = Brisk::ServiceSlot<ShownPlace>::Get();
    const GalaxyMapView* map = Brisk::ServiceSlot<GalaxyMapView>::Get();
    const std::string text = FormatEditorCommand(galaxy, edit, session ? session->ShownStarSystemId() : -1,
                                                 map ? map->SelectedSystem() : -1);
    if (text.size() <= 1)
        return;
    if (ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get())
        chat->SendChatLine(text);
    else
        Brisk::LogNotHandled("ChatLineSender", "SendChatLine");
}

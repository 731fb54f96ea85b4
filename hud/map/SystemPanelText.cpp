/*
 * Builds the star, U.N. status, hops, colony and port texts as plain strings, with no state of its
 * own. Both port functions first ask whether the system's planets are loaded and only then look
 * for a port, so an unexplored system reads as unknown and not as having no port. Missing data
 * yields a message, not an error.
 */
#include "hud/map/SystemPanelText.h"

#include "engine/gfx/ColorMath.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/tables/CargoNames.h"
#include "game/tables/GameTables.h"


namespace SystemPanelText {

namespace {
constexpr int kSystemPanelTextBlackHole = 8;
constexpr uint32_t kPortColor = Brisk::RgbColor(176, 176, 0);
constexpr int kCargoKinds = 8;
}  // namespace

std::string StarLine(int starType, float starSize)
{
    std::string line = StarColorName(starType);
    // The type decides before the size, so a black hole of size 0.5 is a " Hole" and not a "
    // Dwarf".
    if (starType == kSystemPanelTextBlackHole)
        return line + " Hole";
    // The bounds are strict: 0.8 and 3.5 both give " Star", and 7.0 gives " Giant".
    if (starSize < 0.8f)
        return line + " Dwarf";
    if (starSize > 7.0f)
        return line + " Supergiant";
    if (starSize > 3.5f)
        return line + " Giant";
    return line + " Star";
}

Line UNLine(bool protectedSpace)
{
    return protectedSpace ? Line{"UN-Controlled", Brisk::RgbColor(0, 176, 176)} : Line{"Not UN-Controlled", Brisk::RgbColor(176, 176, 0)};
}

std::string HopsLine(int hops)
{
    // Zero is a real distance and prints as 0; only negative counts mean unknown.
    return hops < 0 ? "Hops away: unknown" : "Hops away: " + std::to_string(hops);
}

std::string ColonyText(int personal, int corporate)
{
    return "Personal colonies: " + std::to_string(personal) + "\nCorporate colonies: " + std::to_string(corporate) + "\n";
}

Line PortLine(const ClientStarSystem& system)
{
    if (!system.ArePlanetsLoaded())
        return {"Wharf Hold information unknown", 0};
    const ClientWharfhold* port = system.GetWharfhold();
    if (!port)
        return {"No Wharf Hold present", 0};
    return {port->IsStarBase() ? "Star Base present" : "Wharf Hold present", kPortColor};
}

PortColumns Columns(const ClientStarSystem& system)
{
    PortColumns columns;
    if (!system.ArePlanetsLoaded()) {
        columns.buying = "~{gray}~Wharf Hold information unknown.";
        return columns;
    }
    const ClientWharfhold* port = system.GetWharfhold();
    if (!port) {
        columns.buying = "~{white}~No Wharf Hold present in this sytem.";
        return columns;
    }
    // A base's name takes the buying column and `name` stays empty, which the port panel reads as
    // no name line.
    if (port->IsStarBase()) {
        columns.buying = "~{cyan}~" + port->GetName(true, true);
        return columns;
    }
    columns.buying = "~{white}~Buying:";
    columns.selling = "~{white}~Selling:";
    // Each kind lands in exactly one column: what the port does not sell is listed as bought.
    for (int kind = 0; kind < kCargoKinds; ++kind) {
        if (port->SellsCommodity(kind))
            columns.selling += "\n~{red}~" + CargoName(kind, false);
        else
            columns.buying += "\n~{green}~" + CargoName(kind, false);
    }
    columns.name = port->GetDisplayName();
    return columns;
}

}  // namespace SystemPanelText

#pragma once

#include <cstdint>
#include <string>

class ClientStarSystem;
class ClientWharfhold;

// The texts of the galaxy map's system and port panels for the selected star system:
// its star, U.N. status, port presence, hops from the player's system, the player's
// colonies there, and what its trading port buys and sells. A line with a colour
// of its own carries it (0xRRGGBB); 0 keeps the line's colour as it was.
namespace SystemPanelText {

struct Line {
    std::string text;
    uint32_t color = 0;
};

// The star's colour name and its kind by size: " Hole" for a black hole, else
// " Dwarf" below 0.8, " Supergiant" above 7, " Giant" above 3.5, else " Star".
std::string StarLine(int starType, float starSize);
Line UNLine(bool protectedSpace);
std::string HopsLine(int hops);
std::string ColonyText(int personal, int corporate);
// "Wharf Hold present" for a trading port, "Star Base present" for a base, "No Wharf
// Hold present" without one, "Wharf Hold information unknown" for an unexplored system.
Line PortLine(const ClientStarSystem& system);

// The port panel's two columns and name line.
struct PortColumns {
    std::string buying;
    std::string selling;
    std::string name;  // shown for a trading port only
};
PortColumns Columns(const ClientStarSystem& system);

}  // namespace SystemPanelText

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// What the ship status screen shows of a ship, and the pure rules it shows it by: the
// information lines, the module icon frames of the "ShipMods" sheet and where each
// hull puts its eight module icons. Every input has an answer: an unknown item kind
// has icon frame 0, a hull outside 0-15 has no slot points.
namespace ShipStatusText {

constexpr int32_t kHulls = 16;
constexpr int32_t kIconSlots = 8;
constexpr int32_t kRelicHull = 14;
constexpr int32_t kRelicTokenBase = 9500;

// One ship's figures, from the server's answer or the player's own ship record.
struct ShipFigures {
    std::string modelName = "--";
    // -1: not known.
    int32_t shields = -1;
    int32_t maxShields = 0;
    std::string primaryWeapon = "--";
    std::string specialWeapon = "--";
    std::string auxiliaryWeapon = "--";
    std::string scanner = "None";
    int32_t cargoInUse = 0;
    int32_t cargoHolds = 0;
    int32_t maxSpeed = 0;
    int32_t turnSpeed = 0;
    int32_t thrustPower = 0;
    int32_t energyRegen = 0;
    float warpFuelEfficiency = 0.0f;
    int32_t moduleCount = 0;
    int32_t maxModules = 0;
    // The trade-in parts; a shields part of -1 is not known.
    int32_t modelValue = 0;
    int32_t shieldsValue = 0;
    int32_t cargoValue = 0;
    // Each module: its item kind and variant.
    std::vector<std::pair<int32_t, uint8_t>> modules;
};

struct LineOptions {
    // The player's own ship adds its trade-in value.
    bool ownShip = false;
    // The own ship's record says hull 14 (its value is a token base).
    bool relicHull = false;
    // The galaxy's stock-ships mode lists the scanner and the stock modules.
    bool stockShips = false;
};

// The information text's lines, in order, with their colour tags.
std::vector<std::string> InfoLines(const ShipFigures& ship, const LineOptions& options);

// A module's name for the lines (its item kind and variant).
std::string ModuleName(int32_t kind, uint8_t variant);

// The frame of a module icon in the "ShipMods" sheet.
int32_t ShipModIconFrame(int32_t kind, int32_t position, int32_t variant);

// Where icon `slot` of a hull sits, its centre from the picture's top-left corner;
// false for a hull or slot out of range.
bool IconSlotPoint(int32_t hull, int32_t slot, int32_t& x, int32_t& y);

// The icons' tint for an unpainted ship of the hull.
std::array<uint8_t, 3> DefaultIconTint(int32_t hull);

// The hull's 256-pixel picture, or "" outside 0-15.
const char* HullImage(int32_t hull);

}  // namespace ShipStatusText

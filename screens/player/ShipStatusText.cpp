/*
 * Turns a ship's figures into colour-tagged text lines, and a hull or module number into a picture
 * path, an icon frame, an icon position or a tint. It works from constant tables and its arguments
 * and keeps no state, so the functions can be called in any order. The hull tables share one index
 * from 0 to kHulls - 1, so a new hull needs a row in both at the same place. The slot points and
 * the icon frames also depend on each other: both treat even and odd slots as the two sides of a
 * pair.
 */
#include "screens/player/ShipStatusText.h"

#include "engine/core/MathUtil.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "game/text/NumberFormat.h"

#include <cstdio>

namespace ShipStatusText {
namespace {

// As wide as a label with its padding, so the trade-in parts line up under the values above them.
constexpr const char* kIndent = "                       ";
// Superscript two as one Latin-1 byte, not a UTF-8 sequence, so the text must be drawn one byte
// per character.
constexpr char kSquared = static_cast<char>(0xB2);

// Indexed by hull, then slot, then x and y, in pixels of the 256-pixel picture. Slots come in
// pairs with the even one on the left, and ShipModIconFrame picks the frame by that parity, so
// swapping two points of a pair would give both the wrong frame.
constexpr int16_t kSlotPoints[kHulls][kIconSlots][2] = {
    {{88, 74}, {168, 74}, {49, 82}, {207, 82}, {86, 121}, {170, 121}, {100, 173}, {156, 173}},
    {{75, 72}, {182, 72}, {67, 103}, {189, 103}, {103, 106}, {153, 106}, {50, 190}, {206, 190}},
    {{90, 70}, {166, 70}, {95, 141}, {161, 141}, {40, 141}, {216, 141}, {95, 190}, {161, 190}},
    {{66, 118}, {190, 118}, {66, 158}, {190, 158}, {66, 198}, {190, 198}, {105, 181}, {151, 181}},
    {{117, 81}, {139, 81}, {113, 175}, {143, 175}, {74, 175}, {182, 175}, {74, 208}, {182, 208}},
    {{96, 155}, {160, 155}, {68, 170}, {188, 170}, {52, 203}, {204, 203}, {103, 214}, {153, 214}},
    {{88, 105}, {120, 90}, {49, 122}, {207, 122}, {49, 160}, {207, 160}, {113, 149}, {143, 149}},
    {{105, 68}, {151, 68}, {107, 127}, {149, 127}, {77, 164}, {181, 164}, {66, 119}, {190, 119}},
    {{67, 141}, {189, 141}, {106, 56}, {150, 56}, {76, 194}, {178, 194}, {106, 95}, {150, 95}},
    {{91, 32}, {165, 32}, {56, 92}, {200, 92}, {91, 150}, {165, 150}, {101, 215}, {155, 215}},
    {{102, 55}, {154, 55}, {79, 102}, {176, 102}, {51, 130}, {205, 130}, {79, 152}, {176, 152}},
    {{102, 70}, {154, 70}, {96, 124}, {160, 124}, {85, 195}, {171, 195}, {62, 114}, {194, 114}},
    {{105, 92}, {151, 92}, {100, 135}, {156, 135}, {48, 174}, {208, 174}, {76, 204}, {180, 204}},
    {{103, 81}, {153, 81}, {47, 192}, {209, 192}, {67, 161}, {189, 161}, {101, 135}, {155, 135}},
    {{92, 70}, {164, 70}, {61, 111}, {195, 111}, {79, 159}, {177, 159}, {101, 132}, {155, 132}},
    {{102, 137}, {155, 137}, {51, 143}, {205, 143}, {53, 178}, {203, 178}, {109, 189}, {147, 189}},
};

// Same hull order as kSlotPoints; a row out of place would put the icons on the wrong picture.
constexpr const char* kHullImages[kHulls] = {
    "data\\Ships\\escapepod256.png",   "data\\Ships\\cruiser256.png",     "data\\Ships\\freighter256.png",
    "data\\Ships\\corpflagship256.png", "data\\Ships\\starcruiser256.png", "data\\Ships\\battleship256.png",
    "data\\Ships\\falcon256.png",      "data\\Ships\\avenger256.png",     "data\\Ships\\vulture256.png",
    "data\\Ships\\dreamsower256.png",  "data\\Ships\\garbagebarge256.png", "data\\Ships\\galaxywhale256.png",
    "data\\Ships\\marauder256.png",    "data\\Ships\\speedstar256.png",   "data\\Ships\\relic256.png",
    "data\\Ships\\deathorb256.png",
};

// `base` is the first of two neighbouring frames: base for odd slots, base + 1 for even ones.
struct IconBase {
    int32_t kind;
    int32_t base;
};
// Each kind stands here once. The search does not stop at a match, so with a duplicate the later
// entry would win.
constexpr IconBase kIconBases[] = {
    {11, 30}, {12, 32}, {13, 34}, {14, 36}, {15, 38}, {16, 40}, {17, 14}, {18, 16}, {19, 26}, {20, 12}, {62, 2},
    {63, 22}, {64, 6},  {65, 28}, {66, 0},  {67, 70}, {68, 24}, {69, 18}, {70, 4},  {71, 20}, {72, 10}, {73, 8},
    {79, 42}, {80, 44}, {81, 46}, {82, 48}, {83, 50}, {84, 52}, {85, 54}, {86, 56}, {87, 58}, {88, 60}, {89, 62},
    {90, 64}, {91, 66}, {92, 68},
};
constexpr int32_t kPaintedKind = 68;
// Frames 72 and 73, the pair after the highest base in the table (70).
constexpr int32_t kPaintedVariantBase = 72;

std::string ShipStatusTextNumber(int32_t value)
{
    return FormatNumber(value);
}

// Only negative values count as unknown; zero is printed as a number.
std::string Known(int32_t value)
{
    return value < 0 ? "<unknown>" : ShipStatusTextNumber(value);
}

}  // namespace

std::string ModuleName(int32_t kind, uint8_t variant)
{
    return ItemName(kind, variant, ItemNameSingular);
}

// The fixed lines come first, then the module section in one of two forms, then the trade-in block
// for the player's own ship.
std::vector<std::string> InfoLines(const ShipFigures& ship, const LineOptions& options)
{
    char fuel[32];
    // One decimal, so 12.34 reads 12.3; snprintf cuts off what does not fit in the buffer.
    std::snprintf(fuel, sizeof fuel, "%.1f", static_cast<double>(ship.warpFuelEfficiency));
    std::vector<std::string> lines = {
        "~{white}~Model:                 ~{green}~" + ship.modelName,
        "~{white}~Shields:               (~{green}~" + Known(ship.shields) + "~{white}~ / " + ShipStatusTextNumber(ship.maxShields) + ")",
        "~{white}~Primary Weapon:        ~{green}~" + ship.primaryWeapon,
        "~{white}~Special Weapon:        ~{green}~" + ship.specialWeapon,
        "~{white}~Auxiliary Weapon:      ~{green}~" + ship.auxiliaryWeapon,
        "~{white}~Cargo Holds:           (~{green}~" + std::to_string(ship.cargoInUse) + "~{white}~ / "
            + std::to_string(ship.cargoHolds) + ")",
        "~{white}~Maximum Speed:         ~{green}~" + std::to_string(ship.maxSpeed) + " ~{white}~kps",
        "~{white}~Turn Speed:            ~{green}~" + std::to_string(ship.turnSpeed) + " ~{white}~dps",
        "~{white}~Thrust Power:          ~{green}~" + std::to_string(ship.thrustPower) + " ~{white}~kps" + kSquared,
        "~{white}~Energy Regen:          ~{green}~" + std::to_string(ship.energyRegen) + " ~{white}~twps",
        std::string("~{white}~Warp Fuel Efficiency:  ~{green}~") + fuel + " ~{white}~gpw",
    };
    if (options.stockShips) {
        lines.push_back("~{white}~Scanners:              ~{green}~" + ship.scanner);
        lines.push_back("~{white}~Stock Modules:");
        for (const auto& [kind, variant] : ship.modules) {
            // Weapons and the scanner already have lines of their own above, so the stock list
            // leaves them out.
            if (!IsWeaponItem(kind) && !IsScannerItem(kind))
                lines.push_back("~{huntergreen}~\t\t\t\t" + ModuleName(kind, variant));
        }
        lines.push_back(" ");
    } else {
        // The count is the figure given with the ship, not the size of the list printed below it.
        lines.push_back("~{white}~Modules (~{green}~" + std::to_string(ship.moduleCount) + " ~{white}~/ "
                        + std::to_string(ship.maxModules) + "):");
        for (const auto& [kind, variant] : ship.modules)
            lines.push_back("~{green}~\t\t\t\t" + ModuleName(kind, variant));
    }
    if (options.ownShip) {
        // A shields part that is not known (-1) counts as nothing.
        const int64_t sum = int64_t(ship.modelValue) + (ship.shieldsValue < 0 ? 0 : ship.shieldsValue) + ship.cargoValue;
        // Added in 64 bits because int32 parts such as 2,000,000,000 and 500,000,000 would
        // overflow together; the clamp makes the sum fit FormatNumber again.
        lines.push_back("~{white}~Trade-In Value:        ~{green}~" + FormatNumber(Brisk::ClampToInt(sum)) + " ~{white}~credits");
        // Only this line changes for a relic hull; the total above still includes modelValue.
        if (options.relicHull)
            lines.push_back(std::string(kIndent) + "~{white}~(~{green}~" + ShipStatusTextNumber(kRelicTokenBase) + " ~{white}~admiral tokens base,");
        else
            lines.push_back(std::string(kIndent) + "~{white}~(~{green}~" + ShipStatusTextNumber(ship.modelValue) + " ~{white}~ship model,");
        lines.push_back(std::string(kIndent) + "~{green}~ " + Known(ship.shieldsValue) + " ~{white}~from shields,");
        lines.push_back(std::string(kIndent) + "~{green}~ " + ShipStatusTextNumber(ship.cargoValue) + " ~{white}~from cargo holds)");
    }
    return lines;
}

// Kind 11 has base 30, so position 0 gives frame 31 and position 1 gives frame 30. Kind 68 with
// variant 1 gives 73 and 72 instead of 25 and 24.
int32_t ShipModIconFrame(int32_t kind, int32_t position, int32_t variant)
{
    // Not 0, because 0 is a real base (kind 66).
    int32_t base = -1;
    for (const IconBase& entry : kIconBases) {
        if (entry.kind == kind)
            base = entry.base;
    }
    if (base < 0)
        return 0;
    if (kind == kPaintedKind && variant == 1)
        base = kPaintedVariantBase;
    return position % 2 == 0 ? base + 1 : base;
}

// On false, x and y keep the values the caller gave them.
bool IconSlotPoint(int32_t hull, int32_t slot, int32_t& x, int32_t& y)
{
    if (hull < 0 || hull >= kHulls || slot < 0 || slot >= kIconSlots)
        return false;
    x = kSlotPoints[hull][slot][0];
    y = kSlotPoints[hull][slot][1];
    return true;
}

// Red, green and blue, used by PlaceModuleIcons when the paint job is not set.
std::array<uint8_t, 3> DefaultIconTint(int32_t hull)
{
    switch (hull) {
    case 0:
        return {30, 55, 75};
    case 10:
        return {60, 85, 55};
    case 14:
        return {87, 42, 95};
    case 15:
        return {60, 60, 70};
    default:
        return {0, 0, 0};
    }
}

// The empty path makes HullPictureWnd::Show hide the picture without trying to load anything.
const char* HullImage(int32_t hull)
{
    return hull >= 0 && hull < kHulls ? kHullImages[hull] : "";
}

}  // namespace ShipStatusText

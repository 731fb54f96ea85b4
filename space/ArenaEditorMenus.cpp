/*
 * Builds the galaxy editor's right-click menus as lists of text and command id, and turns a chosen
 * id and its click into an edit record. The ids tie the steps together: SendsAtOnce sorts out
 * those that wait for a further choice, and MakeEdit copies the id into the record as its action.
 * Nothing is kept between calls.
 */
#include "space/ArenaEditorMenus.h"

#include "game/galaxy/LocationId.h"
#include "game/tables/GameTables.h"
#include "space/arena/ArenaView.h"

#include <cmath>

namespace ArenaEditorMenus {

namespace {
constexpr int kCreatePlanet = 10;
constexpr int kCreateMoon = 11;
constexpr int kNoTool = 11;
constexpr int kHighPortBit = 128;
}  // namespace

std::vector<Item> BeltMenu()
{
    return {{"Thickness", 17}, {"Thin", 19}, {"Fill", 20}, {"Remove", 21}};
}

std::vector<Item> ObjectMenu()
{
    return {{"Delete", 56}};
}

std::vector<Item> CreateMenu(int planetCount, bool hasPort)
{
    std::vector<Item> items;
    if (planetCount < kMaxPlanets) {
        items.push_back({"Create Planet", kCreatePlanet});
        items.push_back({"Create Moon", kCreateMoon});
    }
    if (!hasPort)
        items.push_back({"Create Port", 12});
    items.push_back({"Create Beacon", 27});
    return items;
}

std::vector<Item> PlanetMenu()
{
    return {{"Planet Type", kPlanetTypeMenu}, {"Mass", kPlanetMass}, {"Shatter", 15}, {"Remove", 16}};
}

std::vector<Item> SurfaceMenu(bool openTile)
{
    if (openTile)
        return {{"Make Wall", 52}, {"Place Entrance", 54}};
    return {{"Remove Wall", 53}};
}

std::vector<Item> PortMenu(int portType, bool pirate)
{
    std::vector<Item> items;
    // Only the low byte counts, so this tests bit 7: 0x80 to 0xFF offers "Make base", 0x00 to 0x7F
    // the port and pirate entries.
    if ((portType & 0xFF) >= kHighPortBit) {
        items.push_back({"Make base", 25});
    } else {
        items.push_back({"Make port", 22});
        items.push_back(pirate ? Item{"Drive out pirates", 23} : Item{"Make pirate", 24});
    }
    items.push_back({"Remove", 26});
    return items;
}

std::vector<Item> StarMenu()
{
    return {{"Color", kStarColorMenu}, {"Mass", kStarMass}, {"Bang", 29}};
}

std::vector<Item> PlanetTypeMenu()
{
    std::vector<Item> items;
    // Types 0 to 10 take the ids 40 to 50; one more would collide with kPlanetMassSlider at 51.
    for (int type = 0; type <= 10; ++type)
        items.push_back({ShownPlaceSession::GetPlanetTypeName(type, true), 40 + type});
    return items;
}

std::vector<Item> StarColorMenu()
{
    std::vector<Item> items;
    // Colours 0 to 8 take the ids 30 to 38, right below kStarMassSlider at 39.
    for (int colour = 0; colour <= 8; ++colour)
        items.push_back({StarColorName(colour), 30 + colour});
    return items;
}

bool SendsAtOnce(int id)
{
    return id != kStarColorMenu && id != kStarMass && id != kPlanetTypeMenu && id != kPlanetMass && id != 17 && id != 18;
}

float StarSizeFromSlider(float v)
{
    return v * v * 9.75f + 0.25f;
}

float PlanetMassFromSlider(float v)
{
    return v * v * 0.9999f + 0.0001f;
}

float SliderFromStarSize(float size)
{
    return (size - 0.25f) / 9.75f;
}

float SliderFromPlanetMass(float mass)
{
    return (mass - 0.0001f) / 0.9999f;
}

bool MakeEdit(int id, const Click& click, GalaxyEdit& edit)
{
    edit = GalaxyEdit{};
    edit.action = id;
    edit.system = click.system;
    edit.x = click.x;
    edit.y = click.y;
    edit.orbitSlot = click.bodyKey;
    edit.planet = OrbitSlotPlanet(click.bodyKey);
    edit.objectId = click.objectId;
    edit.size = click.size;
    if (id == kCreatePlanet) {
        edit.size = 0.1f;
        // A tool value of 11 means no type was picked and falls back to 9, for a moon to 10.
        edit.kind = click.toolValue == kNoTool ? 9 : click.toolValue;
    } else if (id == kCreateMoon) {
        // A moon needs a planet to belong to. The record is already partly filled here, so a
        // caller must not use it after false.
        if (click.nearestPlanet < 0)
            return false;
        edit.size = 0.0006f;
        edit.kind = click.toolValue == kNoTool ? 10 : click.toolValue;
        // Replaces the planet taken from the clicked orbit slot above.
        edit.planet = click.nearestPlanet;
    }
    return true;
}

}  // namespace ArenaEditorMenus

#pragma once

#include "game/galaxy/GalaxyEditorCommand.h"

#include <string>
#include <vector>

// The moderator galaxy editor's right-click menus in the in-space view, its mass
// sliders and the edit record a chosen entry sends. Which menu a click opens depends
// on what lies under it (the session picks); the entries, their command ids and the
// record are fixed here. The command texts are the galaxy model's
// (FormatEditorCommand), printed the same under any locale. The server decides
// whether an edit is made.
namespace ArenaEditorMenus {

struct Item {
    std::string text;
    int id = 0;
    bool operator==(const Item&) const = default;
};

// Ids that open something instead of being sent: the colour and planet-type
// sub-menus, the two mass sliders, and the belt's width entries.
constexpr int kStarColorMenu = 7;
constexpr int kStarMass = 8;
constexpr int kPlanetTypeMenu = 13;
constexpr int kPlanetMass = 14;
constexpr int kStarMassSlider = 39;
constexpr int kPlanetMassSlider = 51;
constexpr int kMaxPlanets = 10;

std::vector<Item> BeltMenu();
std::vector<Item> ObjectMenu();
std::vector<Item> CreateMenu(int planetCount, bool hasPort);
std::vector<Item> PlanetMenu();
std::vector<Item> SurfaceMenu(bool openTile);
std::vector<Item> PortMenu(int portType, bool pirate);
std::vector<Item> StarMenu();
std::vector<Item> PlanetTypeMenu();
std::vector<Item> StarColorMenu();

// Whether choosing the id sends its command at once.
bool SendsAtOnce(int id);

// The sliders: a position 0..1 to the value (squared, so the low end is finer) and a
// value to the slider's starting position.
float StarSizeFromSlider(float v);
float PlanetMassFromSlider(float v);
float SliderFromStarSize(float size);
float SliderFromPlanetMass(float mass);

// What the session knows of the right click when an entry is chosen.
struct Click {
    int system = -1;          // the current star system
    float x = 0.0f;           // world point of the click
    float y = 0.0f;
    int bodyKey = -1;         // the clicked planet's or moon's orbit slot
    int objectId = -1;        // the clicked object's id
    int toolValue = 11;       // the editor tool value: the planet type to create
    int nearestPlanet = -1;   // the planet nearest to the click, -1 when none
    float size = 0.0f;        // the slider's stored value
};

// The record an entry sends; false when it sends nothing (a moon without a planet).
bool MakeEdit(int id, const Click& click, GalaxyEdit& edit);

}  // namespace ArenaEditorMenus

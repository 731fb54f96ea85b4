#pragma once

#include <cstdint>
#include <functional>
#include <string>

// What the colony surface means under the pointer and what its sale offer says, apart
// from the window: the building a hover names, the screen a click opens, the titles of
// the building screens and the sale confirmation's kind, value and text. A layer "hit"
// is the picture's own test (an opaque pixel of that layer's image, drawn or not), so
// the rules take it as a function. Pure; a hostile colony names and opens nothing.
namespace ColonySurfaceRules {

using LayerHit = std::function<bool(int layer)>;

enum class Relation { Own, Allied, Hostile };

// The name the status bar shows for the point, or empty.
std::string HoverName(uint32_t buildings, Relation relation, const LayerHit& hit);

enum class Target { None, Biodome, Refinery, WeaponFactory, Radio, SolarCannon, AtomSmasher, Generic };
struct Click {
    Target target = Target::None;
    // The building kind of a generic building screen.
    int kind = -1;
};
Click ClickTarget(uint32_t buildings, Relation relation, const LayerHit& hit);

// The generic building screen's title for a kind; empty for kinds without one.
std::string GenericTitle(int kind);
// The encyclopedia page of a building kind's description, or -1.
int DescriptionPage(int kind);

// The sale confirmation of a building: the kind actually sold (a biodome or refinery
// sells its top level), its name, the offered credits and the dialog's message. Not
// offered when the colony lacks that kind.
struct SaleInputs {
    int kind = 0;
    uint32_t buildings = 0;
    int32_t population = 0;
    // Seconds until another building may be sold.
    float coolDown = 0.0f;
    // "sir" or "madam".
    std::string honorific = "sir";
};
struct SaleOffer {
    bool offered = false;
    int kind = 0;
    int32_t value = 0;
    bool coolingDown = false;
    std::string title;
    std::string message;
};
SaleOffer MakeSaleOffer(const SaleInputs& inputs);

}  // namespace ColonySurfaceRules

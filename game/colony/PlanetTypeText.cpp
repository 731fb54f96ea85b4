/*
 * Looks the type up by its position in a fixed table, so the order of the entries is their
 * meaning: 0 is earthlike and 10 is tiny.
 */
#include "game/colony/PlanetTypeText.h"

#include <iterator>

std::string PlanetTypeText(int32_t type, bool plain)
{
    struct Name {
        const char* name;
        const char* tag;
    };
    static constexpr Name kNames[] = {
        {"earthlike", "~{green}~"}, {"oceanic", "~{cyan}~"},  {"mountainous", "~{purple}~"},
        {"arctic", "~{white}~"},    {"rocky", "~{brown}~"},   {"volcanic", "~{red}~"},
        {"greenhouse", "~{orange}~"}, {"desert", "~{yellow}~"}, {"Intergalactic paradise", "~{pink}~"},
        {"gas giant", "~{gray}~"},  {"tiny", "~{gray}~"},
    };
    const Name unknown{"unknown type", "~{white}~"};
    // Both choices are lasting objects, so the reference copies nothing; type 11 already falls to
    // `unknown`.
    const Name& name = type >= 0 && type < int32_t(std::size(kNames)) ? kNames[type] : unknown;
    return plain ? std::string(name.name) : std::string(name.tag) + name.name;
}

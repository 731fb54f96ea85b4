/*
 * Builds display names for stars from a constellation number and a star number. The constructor
 * copies the constant lists into the object's arrays and enters the famous stars in a lookup grid;
 * after that StarName only reads. The lists are tied together by position alone: a famous-star
 * entry points by index into the genitives, the Greek letters and the proper names, so reordering
 * one of those lists renames stars.
 */
#include "game/galaxy/ConstellationNames.h"

namespace {

constexpr const char* kGenitives[] = {
    "Arae", "Carinae", "Octantis", "Doradus", "Tucanae", "Camelopardalis", "Apodis", "Crucis", "Aurigae",
    "Canis Majoris", "Pyxidis", "Columbae", "Leporis", "Antliae", "Cancri", "Leonis Minoris", "Orionis",
    "Canis Minoris", "Geminorum", "Puppis", "Monocerotis", "Velorum", "Lyncis", "Scorpii", "Leonis", "Hydrae",
    "Canum Venaticorum", "Circini", "Muscae", "Chamaeleontis", "Sextantis", "Corvi", "Trianguli Australis", "Bootis",
    "Librae", "Comae Berenicis", "Normae", "Lupi", "Coronae Borealis", "Serpentis", "Mensae", "Ursae Majoris",
    "Draconis", "Coronae Australis", "Pavonis", "Cephei", "Ursae Minoris", "Sagittarii", "Ophiuchi", "Telescopii",
    "Lyrae", "Scuti", "Herculis", "Cygni", "Sagittae", "Vulpeculae", "Delphini", "Capricorni", "Aquilae",
    "Microscopii", "Virginis", "Aquarii", "Gruis", "Piscis Austrini", "Tauri", "Equulei", "Lacertae", "Piscium",
    "Sculptoris", "Indi", "Phoenicis", "Hydri", "Pegasi", "Ari", "Trianguli", "Ceti", "Reticuli", "Andromedae",
    "Centauri", "Horologii", "Cassiopeiae", "Eridani", "Pictoris", "Crateris", "Persei", "Fornacis", "Volantis",
    "Caeli",
};
static_assert(std::size(kGenitives) == GConstellations::ConstellationCount);

constexpr const char* kGreekLetters[] = {
    "Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta", "Eta", "Theta", "Iota", "Kappa", "Lambda", "Mu",
    "Nu", "Xi", "Omicron", "Pi", "Rho", "Sigma", "Tau", "Upsilon", "Phi", "Chi", "Psi", "Omega",
};
static_assert(std::size(kGreekLetters) == GConstellations::GreekLetterCount);

constexpr const char* kProperNames[] = {
    "Altair", "Capella", "Arcturus", "Sirius", "Procyon", "Canopus", "Mira", "Deneb", "Castor", "Pollux", "Alphard",
    "Regulus", "Denebola", "Vega", "Betelgeuse", "Rigel", "Fomalhaut", "Antares", "Aldebaran", "Polaris", "Spica",
    "Sol",
};

// For example {16, 0, 14} is Orionis, Alpha, "Betelgeuse", so that star is shown by its proper
// name instead of letter and genitive.
struct FamousStar {
    int constellation;
    int star;
    int properName;
};

// Altair (proper name 0) is named but no constellation leads to it.
constexpr FamousStar kFamousStars[] = {
    {1, 0, 5}, {8, 0, 1}, {9, 0, 3}, {16, 0, 14}, {16, 1, 15}, {17, 0, 4}, {18, 0, 8}, {18, 1, 9}, {23, 0, 17},
    {24, 0, 11}, {24, 1, 12}, {25, 0, 10}, {33, 0, 2}, {44, 0, 21}, {46, 0, 19}, {50, 0, 13}, {53, 0, 7},
    {60, 0, 20}, {63, 0, 16}, {64, 0, 18}, {75, 14, 6},
};

}  // namespace

GConstellations::GConstellations()
{
    FillNameTables();
}

void GConstellations::FillNameTables()
{
    for (size_t i = 0; i < genitives.size(); ++i)
        genitives[i] = kGenitives[i];
    for (size_t i = 0; i < greekLetters.size(); ++i)
        greekLetters[i] = kGreekLetters[i];
    // Only 22 of the 30 slots get a name; the others stay empty strings, and no famous star points
    // at them.
    for (size_t i = 0; i < std::size(kProperNames); ++i)
        properNames[i] = kProperNames[i];
    // The grid must hold -1 before the famous stars go in, because 0 is a real proper name number
    // and a zeroed cell would read as "Altair".
    for (auto& row : starTable)
        row.fill(-1);
    for (const FamousStar& famous : kFamousStars)
        starTable[static_cast<size_t>(famous.constellation)][static_cast<size_t>(famous.star)] = famous.properName;
}

std::string GConstellations::StarName(int constellation, int star) const
{
    // The unsigned comparison rejects negative constellations too, since they wrap to huge values.
    if (static_cast<unsigned>(constellation) >= static_cast<unsigned>(ConstellationCount) || star < 0)
        return "an uncharted system";
    const std::string& genitive = genitives[static_cast<size_t>(constellation)];
    // Star 24, the first past Omega, becomes "50" and the genitive. The sum is made in long long
    // so that a star near the int limit cannot overflow, and the test keeps the grid index below
    // 24.
    if (star >= GreekLetterCount)
        return std::to_string(static_cast<long long>(star) + 26) + " " + genitive;
    const int proper = starTable[static_cast<size_t>(constellation)][static_cast<size_t>(star)];
    if (proper >= 0 && proper < ProperNameSlots)
        return properNames[static_cast<size_t>(proper)];
    return greekLetters[static_cast<size_t>(star)] + " " + genitive;
}

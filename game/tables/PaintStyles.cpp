/*
 * Answers lookups of paint styles by hull and of paint finishes by number, all from constant
 * tables. A style lookup first picks the hull's list and then checks the style against that list's
 * length, while a finish is checked against one list common to all hulls. The results are views of
 * and pointers into these tables, so callers own nothing and the data lasts as long as the
 * program.
 */
#include "game/tables/PaintStyles.h"

#include <array>

namespace {

// The position in each list is the style number, so a new style belongs at the end; inserting or
// reordering would change what stored style numbers show.
constexpr PaintStyle kPod[] = {
    {"data\\Ships\\EscapePod256_colorMask_00.png", "Pod Style 1"},
    {"data\\Ships\\EscapePod256_colorMask_01.png", "Pod Style 2"},
};
constexpr PaintStyle kCruiser[] = {
    {"data\\Ships\\cruiser256_colorMask_00.png", "Solar Flair"},
    {"data\\Ships\\cruiser256_colorMask_01.png", "Torched"},
    {"data\\Ships\\cruiser256_colorMask_02.png", "Luxury Class"},
};
// With a single entry only style 0 exists for this hull.
constexpr PaintStyle kFreighter[] = {{"data\\Ships\\Freighter256_colorMask_00.png", "Spicerunner"}};
constexpr PaintStyle kFlagship[] = {{"data\\Ships\\CorpFlagship256_colorMask_00.png", "Executive"}};
constexpr PaintStyle kStarCruiser[] = {{"data\\Ships\\StarCruiser256_colorMask_00.png", "Federation"}};
constexpr PaintStyle kBattleship[] = {{"data\\Ships\\battleship256_colorMask_00.png", "Battle Style"}};
constexpr PaintStyle kFalcon[] = {
    {"data\\Ships\\Falcon256_colorMask_00.png", "Kestrel"},
    {"data\\Ships\\Falcon256_colorMask_01.png", "Peregrine"},
    {"data\\Ships\\Falcon256_colorMask_02.png", "Horus"},
};
constexpr PaintStyle kAvenger[] = {
    {"data\\Ships\\Avenger256_colorMask_00.png", "Cobra"},
    {"data\\Ships\\Avenger256_colorMask_01.png", "Mafdet"},
};
constexpr PaintStyle kVulture[] = {{"data\\Ships\\Vulture256_colorMask_00.png", "Condor"}};
constexpr PaintStyle kDreamSower[] = {
    {"data\\Ships\\DreamSower256_colorMask_00.png", "Generations"},
    {"data\\Ships\\DreamSower256_colorMask_01.png", "Mayflower"},
    {"data\\Ships\\DreamSower256_colorMask_02.png", "Psychadelic Groove"},
    {"data\\Ships\\DreamSower256_colorMask_03.png", "Hippy Chic"},
    {"data\\Ships\\DreamSower256_colorMask_04.png", "Family Van"},
    {"data\\Ships\\DreamSower256_colorMask_05.png", "Party Bus"},
};
constexpr PaintStyle kBarge[] = {{"data\\Ships\\GarbageBarge256_colorMask_00.png", "BFI-Style"}};
constexpr PaintStyle kWhale[] = {
    {"data\\Ships\\GalaxyWhale256_colorMask_00.png", "Moby Dick"},
    {"data\\Ships\\GalaxyWhale256_colorMask_01.png", "Whalesong"},
    {"data\\Ships\\GalaxyWhale256_colorMask_02.png", "Gargantuan"},
};
constexpr PaintStyle kMarauder[] = {{"data\\Ships\\Marauder256_colorMask_00.png", "Low Rider"}};
constexpr PaintStyle kSpeedStar[] = {{"data\\Ships\\Speedstar256_colorMask_00.png", "Solarwind"}};
constexpr PaintStyle kRelic[] = {
    {"data\\Ships\\Relic256_colorMask_00.png", "Shaggy"},
    {"data\\Ships\\Relic256_colorMask_01.png", "Pure Energy"},
};
constexpr PaintStyle kDeathOrb[] = {
    {"data\\Ships\\DeathOrb256_colorMask_00.png", "Death Orb"},
    {"data\\Ships\\DeathOrb256_colorMask_01.png", "Slave Raider"},
};

// The position is the hull number. The array type rejects too many lists, but with too few the
// remaining hulls would silently get empty spans, so keep the list in step with PaintedHullCount.
const std::array<std::span<const PaintStyle>, PaintedHullCount> kStylesByHull = {
    kPod, kCruiser, kFreighter, kFlagship, kStarCruiser, kBattleship, kFalcon, kAvenger,
    kVulture, kDreamSower, kBarge, kWhale, kMarauder, kSpeedStar, kRelic, kDeathOrb,
};

// The position is the finish number; the draw mode is a separate value and need not follow the
// order.
constexpr PaintFinish kFinishes[] = {
    {"Star Blaze", 4}, {"Splash Down", 3}, {"Colored Chrome", 7}, {"Silk Road", 6}, {"Time Warp", 8}, {"Eclipse", 1},
};

constexpr int kDefaultFinishMode = 4;

}  // namespace

std::span<const PaintStyle> PaintStyles(int hull)
{
    // The check must precede the cast to size_t, which would turn a negative hull into a huge
    // index.
    if (hull < 0 || hull >= PaintedHullCount)
        return {};
    return kStylesByHull[static_cast<size_t>(hull)];
}

const PaintStyle* FindPaintStyle(int hull, int style)
{
    // An unknown hull yields an empty list, so the range test below rejects every style and no
    // separate hull check is needed. Hull 1 has three styles: style 2 is found, style 3 gives
    // null.
    const std::span<const PaintStyle> styles = PaintStyles(hull);
    return style >= 0 && style < static_cast<int>(styles.size()) ? &styles[static_cast<size_t>(style)] : nullptr;
}

std::span<const PaintFinish> PaintFinishes()
{
    return kFinishes;
}

const PaintFinish* FindPaintFinish(int finish)
{
    return finish >= 0 && finish < static_cast<int>(std::size(kFinishes)) ? &kFinishes[finish] : nullptr;
}

int PaintFinishDrawMode(int finish)
{
    // Finish 2 draws in mode 7, while finish 6 is past the end and falls back to mode 4, the same
    // mode as finish 0.
    const PaintFinish* found = FindPaintFinish(finish);
    return found != nullptr ? found->drawMode : kDefaultFinishMode;
}

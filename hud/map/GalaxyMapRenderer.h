#pragma once

#include <cstdint>
#include <vector>

namespace Brisk {
class Bitmap;
class Sprite;
}  // namespace Brisk
class ClientGalaxy;
class ClientStarSystem;
class GalaxyMapGeometry;

// What one render of the galaxy chart shows besides the galaxy itself: the map's
// form, the systems the player is in and has selected, the three marker switches,
// the flag rows (custom colours and which rows are hidden) and the two routes.
struct GalaxyMapScene {
    bool radarMap = false;
    int shownSystem = -1;     // the system the session shows, -1 when none
    int selectedSystem = -1;  // the map's selection, -1 when none
    bool showFlags = true;
    bool showOwnColonies = false;
    bool showCorpColonies = false;
    std::vector<uint32_t> customColors;  // 0xRRGGBB, flag colours 8 and up
    std::vector<bool> hiddenRows;        // by colour index; missing rows are shown
    int flagRows = 0;                    // flag rows that exist (their counts are kept)
    std::vector<int> panelRoute;         // the system panel's route (full map only)
    std::vector<int> autopilotRoute;     // the autopilot's course through systems
};

// Draws the galaxy chart into the map bitmap: background, coordinate grid, hyperspace
// links, the two routes, one icon per known star system with its markers, colony
// markers and the player's flags, through the map's geometry. Icons come from the
// frames of the "GalaxyIcons" sprite; a missing sprite or frame leaves its icon out,
// and a bitmap without a surface draws nothing. Systems far outside the view and
// links that miss it are skipped before any drawing.
class GalaxyMapRenderer {
public:
    // Frames of "GalaxyIcons" beyond the star pictures 0-23.
    static constexpr int kHereFrame = 24;
    static constexpr int kSelectionFrame = 25;
    static constexpr int kFeaturedFrame = 26;
    static constexpr int kFlagFrame = 27;
    static constexpr int kListedFrame = 28;

    // How many systems carry each flag colour (index = colour, sized to flagRows):
    // what the flag menu checks before a colour may be removed.
    struct Result {
        std::vector<int> flagCounts;
    };

    Result Render(Brisk::Bitmap& map, ClientGalaxy& galaxy, const GalaxyMapGeometry& view, const Brisk::Sprite* icons,
                  const GalaxyMapScene& scene) const;

    // The icon frame of a system's star: -1 for none (black holes), else by the
    // galaxy's designated system, its id lists and the star's drawn size.
    static int StarFrame(const ClientGalaxy& galaxy, const ClientStarSystem& system, float scale);
    // The grid line's colour (0xRRGGBB) and dash pattern at a zoom level, line k of n.
    static void GridStyle(int k, int lines, int level, uint32_t& rgb, float& pattern);
};

/*
 * Checks the arena editor's menus as plain data and the commands that their entries lead to. An
 * entry's id and a Click go into MakeEdit, which fills a GalaxyEdit or refuses.
 * FormatEditorCommand then turns that edit into the command text, so a changed id shows up both in
 * the menu lists and in the texts.
 */
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/GalaxyEditorCommand.h"
#include "space/ArenaEditorMenus.h"

#include <gtest/gtest.h>

#include <clocale>

namespace FileArenaEditorMenusTest {
namespace {

using ArenaEditorMenus::Item;
using Items = std::vector<Item>;

TEST(ArenaEditorMenusTest, MenusHoldTheirEntriesInOrder)
{
    EXPECT_EQ(ArenaEditorMenus::CreateMenu(10, true), (Items{{"Create Beacon", 27}}));
    EXPECT_EQ(ArenaEditorMenus::CreateMenu(3, false),
              (Items{{"Create Planet", 10}, {"Create Moon", 11}, {"Create Port", 12}, {"Create Beacon", 27}}));
    EXPECT_EQ(ArenaEditorMenus::PortMenu(130, true), (Items{{"Make base", 25}, {"Remove", 26}}));
    // Only the flag differs between this call and the next: true offers driving the pirates out
    // (23), false offers making the port a pirate one (24).
    EXPECT_EQ(ArenaEditorMenus::PortMenu(2, true), (Items{{"Make port", 22}, {"Drive out pirates", 23}, {"Remove", 26}}));
    EXPECT_EQ(ArenaEditorMenus::PortMenu(2, false), (Items{{"Make port", 22}, {"Make pirate", 24}, {"Remove", 26}}));
    EXPECT_EQ(ArenaEditorMenus::SurfaceMenu(true), (Items{{"Make Wall", 52}, {"Place Entrance", 54}}));
    EXPECT_EQ(ArenaEditorMenus::SurfaceMenu(false), (Items{{"Remove Wall", 53}}));
    EXPECT_EQ(ArenaEditorMenus::StarMenu(), (Items{{"Color", 7}, {"Mass", 8}, {"Bang", 29}}));
    const Items types = ArenaEditorMenus::PlanetTypeMenu();
    // The size is asserted because front() and back() on an empty vector are undefined.
    ASSERT_EQ(types.size(), 11u);
    EXPECT_EQ(types.front(), (Item{"earthlike", 40}));
    EXPECT_EQ(types.back(), (Item{"tiny", 50}));
    const Items colours = ArenaEditorMenus::StarColorMenu();
    ASSERT_EQ(colours.size(), 9u);
    // A colour's id is 30 plus its index, so index 5 has id 35 and index 8 has id 38.
    EXPECT_EQ(colours[5], (Item{"Blue-White", 35}));
    EXPECT_EQ(colours[8], (Item{"Black", 38}));
    for (int id : {7, 8, 13, 14, 17, 18})
        EXPECT_FALSE(ArenaEditorMenus::SendsAtOnce(id)) << id;
    for (int id : {10, 15, 21, 29, 56})
        EXPECT_TRUE(ArenaEditorMenus::SendsAtOnce(id)) << id;
}

TEST(ArenaEditorMenusTest, SlidersSquareTheirPosition)
{
    // The size is 0.25 + 9.75 * v * v: a slider at 0.5 gives 0.25 + 2.4375 = 2.6875.
    for (auto [v, size] : {std::pair{1.0f, 10.0f}, std::pair{0.0f, 0.25f}, std::pair{0.5f, 2.6875f}})
        EXPECT_FLOAT_EQ(ArenaEditorMenus::StarSizeFromSlider(v), size) << v;
    EXPECT_FLOAT_EQ(ArenaEditorMenus::PlanetMassFromSlider(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(ArenaEditorMenus::PlanetMassFromSlider(0.0f), 0.0001f);
    EXPECT_FLOAT_EQ(ArenaEditorMenus::SliderFromStarSize(1.0f), 0.75f / 9.75f);
}

// The entries' commands as the galaxy model formats them, the same under a locale
// with a decimal comma; a moon with no planet to circle sends nothing.
TEST(ArenaEditorMenusTest, EntriesSendTheirCommands)
{
    ClientGalaxy galaxy;
    // Copied into a string, since a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    ArenaEditorMenus::Click click{.system = 4, .x = 1234.7f, .y = -56.2f, .toolValue = 11};
    std::vector<std::string> texts;
    // The order matches the expected texts below. The port entries share one command and differ in
    // its last number: 23 and 25 send 1, 24 sends 2 and 26 sends 3.
    for (int id : {10, 12, 23, 25, 24, 26, 27, 29, 31, 21, 53})
    {
        GalaxyEdit edit;
        ASSERT_TRUE(ArenaEditorMenus::MakeEdit(id, click, edit));
        texts.push_back(FormatEditorCommand(galaxy, edit, 4, -1));
    }
    click.size = ArenaEditorMenus::StarSizeFromSlider(0.5f);
    GalaxyEdit mass;
    ASSERT_TRUE(ArenaEditorMenus::MakeEdit(ArenaEditorMenus::kStarMassSlider, click, mass));
    texts.push_back(FormatEditorCommand(galaxy, mass, 4, -1));
    // The locale belongs to the whole process, so it is put back before later tests run.
    std::setlocale(LC_NUMERIC, before.c_str());
    // Coordinates lose their fraction toward zero: -56.2 becomes -56, where rounding down would
    // give -57. In .setsystem the value not being changed goes out as -1.
    EXPECT_EQ(texts, (std::vector<std::string>{".createplanet 1234,-56,9,9,0", ".createport 1234,-56,0", ".createport 1234,-56,1",
                                               ".createport 1234,-56,1", ".createport 1234,-56,2", ".createport 1234,-56,3",
                                               ".createobject 7,4,1234,-56", ".bang oneSystem 4", ".setsystem 4,1,-1.000000,-1",
                                               ".removeasteroidbelt 1234,-56", ".makewall 9,0,0",
                                               ".setsystem 4,-1,2.687500,-1"}));
    GalaxyEdit moon;
    EXPECT_FALSE(ArenaEditorMenus::MakeEdit(11, click, moon));
    click.nearestPlanet = 2;
    ASSERT_TRUE(ArenaEditorMenus::MakeEdit(11, click, moon));
    EXPECT_EQ(FormatEditorCommand(galaxy, moon, 4, -1), ".createplanet 1234,-56,0,10,3");
}

}  // namespace
}  // namespace FileArenaEditorMenusTest

/*
 * Checks the numbered lookup tables of the game against literal copies, so an entry that moves or
 * changes its text makes a test fail. The name tables are compared entry by entry, the long sound
 * and colony lists through sampled ids. Ids outside the tables are asked for as well, because the
 * fallback differs by table: a fixed word, an empty string, a null pointer or a default number.
 * The asset tests follow a chain in which BuildAssetFileList fills one list from the music, colony
 * and effect tables, and BuildAssetIndex maps the hash of each name to its place in that list. The
 * tests share no state.
 */
#include "game/tables/AssetFiles.h"
#include "game/tables/GameTables.h"
#include "game/tables/PaintStyles.h"

#include "engine/core/StringUtil.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

TEST(GameTablesTest, BuildingAndGovernmentNames)
{
    // The position in this array is the type number, so a new building placed in the middle would
    // renumber those after it.
    const std::vector<const char*> buildings = {
        "Refinery", "Refinery Level 2", "Refinery Level 3", "Biodome", "Biodome Level 2", "Biodome Level 3",
        "Radio Receiver", "Broadcast Receiver", "Weapons Factory", "Solar Cannon", "Church of Earth",
        "Deep Sea Explorer", "Atom Smasher", "Heater Core", "Artesian Well", "Lava Mill", "Ion Tower", "I-G Shrine",
        "Spice Mine", "Entertainment",
    };
    for (int type = 0; type < 20; ++type)
        EXPECT_EQ(BuildingName(type), buildings[static_cast<size_t>(type)]);
    // Types 0 to 19 are taken, so 20 is the first value past the end. A negative type must get the
    // same answer instead of reading before the table.
    EXPECT_EQ(BuildingName(20), "Nothing");
    EXPECT_EQ(BuildingName(-1), "Nothing");

    EXPECT_EQ(GovernmentName(0), "Directorship");
    EXPECT_EQ(GovernmentName(1), "Prison");
    EXPECT_EQ(GovernmentName(2), "Democracy");
    EXPECT_EQ(GovernmentName(3), "Socialism");
    EXPECT_EQ(GovernmentName(4), "UnknownGovernment");
    EXPECT_EQ(GovernmentName(-1), "UnknownGovernment");
}

TEST(GameTablesTest, Discoveries)
{
    // Each pair holds the full name and the abbreviation. The short form has to be stored, as it
    // can't be worked out from the name: "Geothermal Refrigeration" goes with "Org".
    const std::vector<std::pair<const char*, const char*>> discoveries = {
        {"Weather Prediction", "WP"}, {"Geothermal Refrigeration", "Org"}, {"Industrial Complex", "IC"},
        {"Military Tradition", "MT"}, {"Native Plants", "Med"}, {"Advanced Architecture", "Arch"},
        {"Advanced Engineering", "Equ"}, {"Spectroscopes", "Ura"}, {"Commodities Market", "CM"},
        {"Drilling", "Oil"}, {"Strip Mining", "Ore"}, {"Advanced Aerodynamics", "Aero"}, {"Stock Market", "SMark"},
        {"Bacteria Farming", "Ana"}, {"Spice Mining", "Spi"}, {"Channel Descrambling", "CD"},
    };
    for (int type = 0; type < 16; ++type) {
        EXPECT_EQ(DiscoveryName(type, 0), discoveries[static_cast<size_t>(type)].first);
        // A level of zero or below adds no suffix, which is why -3 gives the bare abbreviation
        // just as 0 gives the bare name above.
        EXPECT_EQ(DiscoveryAbbreviation(type, -3), discoveries[static_cast<size_t>(type)].second);
    }
    // A positive level is appended as " lvl " and the number.
    EXPECT_EQ(DiscoveryName(3, 2), "Military Tradition lvl 2");
    // The suffix is added after the lookup, so an unknown type with a level still carries it: type
    // 16 at level 1 becomes "Error lvl 1".
    EXPECT_EQ(DiscoveryAbbreviation(16, 1), "Error lvl 1");
    EXPECT_EQ(DiscoveryName(-1, 0), "Error");
    EXPECT_EQ(DiscoveryAbbreviation(12, 10), "SMark lvl 10");
}

TEST(GameTablesTest, DifficultyMoraleAndStars)
{
    const std::vector<const char*> difficulty = {"Very Easy", "Easy", "Medium", "Hard", "Very Hard"};
    // The modifier falls by 0.05 per level and turns negative at the hardest one. These decimals
    // have no exact binary form, hence the tolerant float comparison below.
    const std::vector<float> modifiers = {0.15f, 0.1f, 0.05f, 0.0f, -0.05f};
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(DifficultyName(level), difficulty[static_cast<size_t>(level)]);
        EXPECT_FLOAT_EQ(DifficultyModifier(level), modifiers[static_cast<size_t>(level)]);
    }
    EXPECT_EQ(DifficultyName(5), "unknown");
    // An unknown level is neutral and gives the same 0.0 as level 3, "Hard", so the modifier alone
    // can't tell the two apart.
    EXPECT_EQ(DifficultyModifier(-1), 0.0f);

    // The values sit on both sides of each threshold. A threshold itself belongs to the happier,
    // lower-numbered level: 300 is level 1 while 299.9 is level 2, and -50 is still level 5 while
    // -50.1 is level 6. The two huge values show that both ends are open.
    const std::vector<std::pair<float, int>> morale = {
        {1e9f, 0}, {800, 0}, {799.9f, 1}, {300, 1}, {299.9f, 2}, {200, 2}, {199, 3}, {100, 3}, {99.9f, 4},
        {20, 4}, {19.9f, 5}, {0, 5}, {-50, 5}, {-50.1f, 6}, {-100, 6}, {-100.5f, 7}, {-200, 7}, {-201, 8},
        {-300, 8}, {-300.5f, 9}, {-1e9f, 9},
    };
    for (const auto& [value, level] : morale)
        EXPECT_EQ(MoraleLevel(value), level) << value;
    // These names are indexed by the level that MoraleLevel returns, so the ten levels and the ten
    // names must stay in step.
    const std::vector<const char*> moraleNames = {
        "Unity", "Jubilant", "Happy", "Content", "Steadfast", "Neutral", "Downcast", "Broken", "Hopeless", "In Revolt",
    };
    for (int level = 0; level < 10; ++level)
        EXPECT_EQ(MoraleName(level), moraleNames[static_cast<size_t>(level)]);
    EXPECT_EQ(MoraleName(10), "Error");

    const std::vector<const char*> stars = {"Yellow", "Orange", "Red", "Brown", "Blue", "Blue-White", "White", "Green", "Black"};
    for (int color = 0; color < 9; ++color)
        EXPECT_EQ(StarColorName(color), stars[static_cast<size_t>(color)]);
    EXPECT_EQ(StarColorName(9), "Error");
    EXPECT_EQ(StarColorName(-1), "Error");
}

TEST(GameTablesTest, EffectSoundsByIdAndAssetList)
{
    // EXPECT_STREQ compares the characters; EXPECT_EQ on two C strings would compare only their
    // addresses. The samples lie at the ends of blocks and at steps between them, where an
    // inserted or dropped sound shows as a shifted id.
    EXPECT_STREQ(EffectSoundFile(0), "data/Sounds/UnloadCargo.wav");
    EXPECT_STREQ(EffectSoundFile(9), "data/Sounds/ProximityWarp.wav");
    EXPECT_STREQ(EffectSoundFile(19), "data/Sounds/FireFireWave.wav");
    EXPECT_STREQ(EffectSoundFile(29), "data/Sounds/BigExplosion.wav");
    EXPECT_STREQ(EffectSoundFile(39), "data/Sounds/Tink2.wav");
    EXPECT_STREQ(EffectSoundFile(49), "data/Sounds/Money.wav");
    EXPECT_STREQ(EffectSoundFile(55), "data/Sounds/Pickup.wav");
    EXPECT_STREQ(EffectSoundFile(58), "data/Sounds/CongratulationsFemale.wav");
    // The eleven lead announcements take ids 59 to 69. The plain team names further down take 97
    // to 107, so red and light green each lie 38 ids after their lead announcement.
    EXPECT_STREQ(EffectSoundFile(59), "data/Sounds/BlitzkriegSounds/Teams/RedTeamHasTakenTheLead.wav");
    EXPECT_STREQ(EffectSoundFile(69), "data/Sounds/BlitzkriegSounds/Teams/LightGreenTeamHasTakenTheLead.wav");
    EXPECT_STREQ(EffectSoundFile(70), "data/Sounds/BlitzkriegSounds/Time/1.wav");
    EXPECT_STREQ(EffectSoundFile(75), "data/Sounds/BlitzkriegSounds/Time/10.wav");
    EXPECT_STREQ(EffectSoundFile(80), "data/Sounds/BlitzkriegSounds/Time/45.wav");
    EXPECT_STREQ(EffectSoundFile(81), "data/Sounds/BlitzkriegSounds/Time/DayRemaining.wav");
    EXPECT_STREQ(EffectSoundFile(85), "data/Sounds/BlitzkriegSounds/Time/SecondsRemaining.wav");
    EXPECT_STREQ(EffectSoundFile(86), "data/Sounds/Pirates.wav");
    EXPECT_STREQ(EffectSoundFile(89), "data/Sounds/BlitzkriegSounds/Time/bell.wav");
    EXPECT_STREQ(EffectSoundFile(95), "data/Sounds/BlitzkriegSounds/Time/alert.wav");
    EXPECT_STREQ(EffectSoundFile(96), "data/Sounds/Opening.wav");
    EXPECT_STREQ(EffectSoundFile(97), "data/Sounds/BlitzkriegSounds/Teams/RedTeam.wav");
    EXPECT_STREQ(EffectSoundFile(107), "data/Sounds/BlitzkriegSounds/Teams/LightGreenTeam.wav");
    EXPECT_STREQ(EffectSoundFile(108), "data/Sounds/BlitzkriegSounds/wins.wav");
    // The last valid id is 108. Callers must be ready for a null pointer here, unlike the colony
    // images, where an unknown id gives an empty string.
    EXPECT_EQ(EffectSoundFile(109), nullptr);
    EXPECT_EQ(EffectSoundFile(-1), nullptr);

    EXPECT_EQ(ColonyImageFile(0), "data/Colonies/Earthlike_Base.jpg");
    EXPECT_EQ(ColonyImageFile(19), "data/Colonies/Oceanic_sc.tga");
    EXPECT_EQ(ColonyImageFile(87), "data/Colonies/Paradise_special.tga");
    EXPECT_EQ(ColonyImageFile(90), "");
    EXPECT_EQ(MusicFiles().size(), 21u);

    // The leftover entry proves that the list is replaced and not appended to: keeping it would
    // make 221 entries and push the title music off position 0.
    std::vector<std::string> list = {"stale entry"};
    BuildAssetFileList(list);
    // The 220 entries are 5 music files, 90 colony images, 109 effect sounds and 16 more music
    // files. ASSERT_EQ ends the test on a wrong size, before the fixed positions below could read
    // past the end.
    ASSERT_EQ(list.size(), 220u);
    EXPECT_EQ(list[0], "data/Sounds/Wharfhold_Music_Title.ogg");
    EXPECT_EQ(list[1], "data/Sounds/Wharfhold_Ambience_1.ogg");
    EXPECT_EQ(list[2], "data/Sounds/Wharfhold_Ambience_2.ogg");
    EXPECT_EQ(list[3], "data/Sounds/Wharfhold_Music_Space_1.ogg");
    EXPECT_EQ(list[4], "data/Sounds/Wharfhold_Music_Space_2.ogg");
    // Colony images follow the first five music files, so image id n is at position 5 + n. The
    // last one, id 89, is at 94.
    EXPECT_EQ(list[5], "data/Colonies/Earthlike_Base.jpg");
    EXPECT_EQ(list[94], "data/Colonies/Paradise_sc.tga");
    EXPECT_EQ(list[95], "data/Sounds/UnloadCargo.wav");
    // Effect sounds start at 95 in id order, which puts the last id, 108, at 203 and the remaining
    // music at 204.
    EXPECT_EQ(list[95 + 108], "data/Sounds/BlitzkriegSounds/wins.wav");
    EXPECT_EQ(list[204], "data/Sounds/Wharfhold_Ambience_3.ogg");
    EXPECT_EQ(list[209], "data/Sounds/Wharfhold_Ambience_8.ogg");
    EXPECT_EQ(list[210], "data/Sounds/Wharfhold_Music_Space_3.ogg");
    EXPECT_EQ(list[211], "data/Sounds/Wharfhold_Music_Space_4.ogg");
    EXPECT_EQ(list[212], "data/Sounds/Wharfhold_Music_Planet_1.ogg");
    EXPECT_EQ(list[213], "data/Sounds/Wharfhold_Music_Colony.ogg");
    EXPECT_EQ(list[214], "data/Sounds/Wharfhold_Music_Colony_2.ogg");
    EXPECT_EQ(list[215], "data/Sounds/Wharfhold_Music_Star_Base.ogg");
    EXPECT_EQ(list[216], "data/Sounds/Wharfhold_Music_Wharfhold.ogg");
    EXPECT_EQ(list[217], "data/Sounds/Wharfhold_Music_Lounge.ogg");
    EXPECT_EQ(list[218], "data/Sounds/Wharfhold_Music_Battle.ogg");
    EXPECT_EQ(list[219], "data/Sounds/Wharfhold_Music_Title_Extended.ogg");
    // Every music file is checked exactly once.
    const std::set<std::string> names(list.begin(), list.end());
    // A set drops duplicates, so an equal count means that no file is listed twice.
    EXPECT_EQ(names.size(), 220u);
    for (const char* music : MusicFiles())
        EXPECT_EQ(names.count(music), 1u) << music;
}

TEST(GameTablesTest, AssetIndexMapsEachNameToItsPosition)
{
    std::vector<std::string> list;
    BuildAssetFileList(list);
    std::unordered_map<uint32_t, int> index;
    // The index stores positions, so it is valid only for the list it was built from, in that
    // order.
    BuildAssetIndex(list, index);
    // Two names with the same hash would share one key and leave the map smaller than the list.
    // Equal sizes therefore show that no asset names collide, which matters because the map keeps
    // no text to tell them apart.
    EXPECT_EQ(index.size(), list.size());
    for (size_t position = 0; position < list.size(); ++position)
        EXPECT_EQ(index.at(Brisk::StringHash(list[position])), static_cast<int>(position)) << list[position];
    // A name outside the list must have no key, so its hash must not match that of a real asset
    // either.
    EXPECT_EQ(index.count(Brisk::StringHash("data/Sounds/NotAnAsset.wav")), 0u);
}

TEST(GameTablesTest, PaintStylesAndFinishes)
{
    // Number of styles per hull, indexed by hull number. Valid style numbers run from 0 to one
    // below the count.
    const std::vector<size_t> counts = {2, 3, 1, 1, 1, 1, 3, 2, 1, 6, 1, 3, 1, 1, 2, 2};
    for (int hull = 0; hull < 16; ++hull)
        EXPECT_EQ(PaintStyles(hull).size(), counts[static_cast<size_t>(hull)]) << hull;
    EXPECT_TRUE(PaintStyles(16).empty());
    EXPECT_TRUE(PaintStyles(-1).empty());
    // These paths use backslashes, doubled in the source, while the sound and colony paths use
    // forward slashes. The text must match exactly.
    EXPECT_STREQ(PaintStyles(0)[1].image, "data\\Ships\\EscapePod256_colorMask_01.png");
    EXPECT_STREQ(PaintStyles(0)[1].name, "Pod Style 2");
    EXPECT_STREQ(FindPaintStyle(9, 2)->name, "Psychadelic Groove");
    EXPECT_STREQ(FindPaintStyle(9, 5)->image, "data\\Ships\\DreamSower256_colorMask_05.png");
    EXPECT_STREQ(FindPaintStyle(13, 0)->image, "data\\Ships\\Speedstar256_colorMask_00.png");
    EXPECT_STREQ(FindPaintStyle(15, 1)->name, "Slave Raider");
    // Hull 9 has six styles, 0 to 5, so 6 is the first one missing. A failed lookup returns null,
    // which callers must test before reading a field.
    EXPECT_EQ(FindPaintStyle(9, 6), nullptr);
    EXPECT_EQ(FindPaintStyle(2, -1), nullptr);

    // Each finish is paired with its draw mode. The modes follow no order, so a finish number
    // can't be used as one.
    const std::vector<std::pair<const char*, int>> finishes = {
        {"Star Blaze", 4}, {"Splash Down", 3}, {"Colored Chrome", 7}, {"Silk Road", 6}, {"Time Warp", 8}, {"Eclipse", 1},
    };
    ASSERT_EQ(PaintFinishes().size(), finishes.size());
    for (int finish = 0; finish < 6; ++finish) {
        EXPECT_STREQ(FindPaintFinish(finish)->name, finishes[static_cast<size_t>(finish)].first);
        EXPECT_EQ(PaintFinishDrawMode(finish), finishes[static_cast<size_t>(finish)].second);
    }
    EXPECT_EQ(FindPaintFinish(6), nullptr);
    // Unlike FindPaintFinish, the draw mode has a usable default: an unknown finish gets 4, the
    // mode of finish 0.
    EXPECT_EQ(PaintFinishDrawMode(6), 4);
    EXPECT_EQ(PaintFinishDrawMode(255), 4);
    EXPECT_EQ(PaintFinishDrawMode(-1), 4);
}

}  // namespace

/*
 * Checks the table of galaxy settings: its built-in values, the range checks in its setters, the
 * text shown to each access level, and the packets that overwrite it. A setting is found by id,
 * and its class together with the viewer's level decides who sees it and whether the raw number
 * shows. The table learns that level from the manager registered with it, and treats the viewer as
 * a player when there is none. The packet tests build records field by field and read them into a
 * new table.
 */
#include "game/settings/GalaxySettings.h"

#include "game/settings/GameSettingsManager.h"
#include "tests/game/PacketFixture.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace {

class Viewer : public GameSettingsManager {
public:
    explicit Viewer(GalaxySettings& settings, int level)
        : settings_(settings)
        , level_(level)
    {
        settings_.SetManager(this);
    }
    ~Viewer() { settings_.SetManager(nullptr); }
    GalaxySettings* GetSettings() override { return &settings_; }
    int GetAccessLevel() const override { return level_; }

private:
    GalaxySettings& settings_;
    int level_;
};

// Adds one setting in the order the reader takes the fields: class, four texts, value, minimum,
// maximum, decimal. The id is left to the caller, because a block holds it in one byte and a
// single setting in four.
void WriteSetting(BuildPacket& packet, uint8_t settingClass, const std::string& name, int32_t value, float decimal)
{
    packet.AddU8(settingClass);
    packet.AddString(name);
    packet.AddString("tip");
    packet.AddLongText("long tip");
    packet.AddLongText("text of " + name);
    packet.AddU32(static_cast<uint32_t>(value));
    // The minimum travels as the unsigned bits of -5 and must come back negative.
    packet.AddU32(static_cast<uint32_t>(-5));
    packet.AddU32(5000);
    packet.AddFloat(decimal);
}

TEST(GalaxySettingsTest, StartsFromTheBuiltInTable)
{
    const GalaxySettings settings;
    EXPECT_EQ(settings.GetSetting(0)->textValue, "Galaxy Name");
    EXPECT_EQ(settings.GetSetting(45)->textValue, "An average galaxy");
    EXPECT_EQ(settings.GetIntValue(1), 1000);
    // Defaults outside their range start switched off.
    for (int id : {13, 16, 17, 31})
        EXPECT_EQ(settings.GetIntValue(id), -1) << id;
    EXPECT_EQ(settings.GetSetting(38)->floatValue, 0.0f);
    EXPECT_EQ(settings.GetSetting(62)->legacyName, "ClosesAutomatically");
    EXPECT_EQ(settings.GetSetting(1)->alias, "systems");
    EXPECT_EQ(settings.GetSetting(3)->longTooltip, "Maybe there's a class called expandableTooltip.");
    // FindId accepts more than one kind of name for a setting, but letter case counts: "solaraim"
    // finds nothing and gives -1.
    EXPECT_EQ(settings.FindId("npcs"), 2);
    EXPECT_EQ(settings.FindId("SolarAim"), 56);
    EXPECT_EQ(settings.FindId("solaraim"), -1);
    // Ids run from 0 to 62. Outside that GetSetting gives null, while GetIntValue answers 0, so a
    // 0 alone does not prove that the setting exists.
    EXPECT_EQ(settings.GetSetting(63), nullptr);
    EXPECT_EQ(settings.GetSetting(-1), nullptr);
    EXPECT_EQ(settings.GetIntValue(63), 0);
    EXPECT_TRUE(settings.IsUNProtectionFinite());
}

TEST(GalaxySettingsTest, SettersKeepToTheRange)
{
    GalaxySettings settings;
    GameSetting& systems = *settings.GetSetting(1);
    // The upper bound is inclusive: 2000 is taken, 2001 is refused and leaves the old value in
    // place.
    EXPECT_TRUE(systems.SetInt(2000, true));
    EXPECT_TRUE(systems.changed);
    EXPECT_TRUE(systems.changedFlag);
    EXPECT_FALSE(systems.SetInt(2001, false));
    EXPECT_EQ(systems.intValue, 2000);

    GameSetting& pool = *settings.GetSetting(38);
    EXPECT_FALSE(pool.SetFloat(100.0f, false));
    // These bits are a NaN, which compares false with every number, so a check written only as
    // "below minimum or above maximum" would let it through.
    EXPECT_FALSE(pool.SetFloat(std::bit_cast<float>(0x7FC00000u), false));
    EXPECT_TRUE(pool.SetFloat(99.5f, false));
    EXPECT_TRUE(pool.SetFloat(12.75f, false));
    // Reading a decimal setting as an integer drops the fraction: 12.75 gives 12.
    EXPECT_EQ(settings.GetIntValue(38), 12);

    GameSetting& name = *settings.GetSetting(0);
    EXPECT_FALSE(name.SetText(std::string(251, 'x'), false));
    EXPECT_TRUE(name.SetText(std::string(250, 'x'), false));
}

TEST(GalaxySettingsTest, FormatsForPlayersAndModerators)
{
    GalaxySettings settings;
    // A value of -1 reads as a coloured "Off" for players; passing true asks for the plain number.
    EXPECT_EQ(settings.GetSetting(16)->FormatValue(false), "~{gray}~Off");
    EXPECT_EQ(settings.GetSetting(16)->FormatValue(true), "-1");
    EXPECT_EQ(settings.GetSetting(29)->FormatValue(false), "No");
    settings.GetSetting(29)->SetInt(1, false);
    EXPECT_EQ(settings.GetSetting(29)->FormatValue(false), "Yes");
    EXPECT_EQ(settings.GetSetting(1)->FormatValue(false), "1,000");
    EXPECT_EQ(settings.GetSetting(38)->FormatValue(false), "0.00");
    EXPECT_EQ(settings.GetSetting(45)->FormatValue(false), "An average galaxy");

    // For setting 10, -1 means protection without an end, which is shown as "PAX" instead of
    // "Off".
    settings.GetSetting(10)->SetInt(-1, false);
    EXPECT_FALSE(settings.IsUNProtectionFinite());
    struct Case {
        int level;
        const char* protection;
        const char* difficulty;
    };
    // Players get the word alone, while levels 10 and 1000 get the number with the word in
    // brackets, even though FormatValue is passed false. Each viewer ends with its loop pass, so
    // the next one registers with a free table.
    for (const Case& c : {Case{0, "PAX", "Medium"}, Case{10, "-1 (PAX)", "2 (Medium)"}, Case{1000, "-1 (PAX)", "2 (Medium)"}}) {
        Viewer viewer(settings, c.level);
        EXPECT_EQ(settings.GetSetting(10)->FormatValue(false), c.protection) << c.level;
        EXPECT_EQ(settings.GetSetting(14)->FormatValue(false), c.difficulty) << c.level;
    }
    // Without a manager the table formats for a player.
    EXPECT_EQ(settings.GetSetting(14)->FormatValue(false), "Medium");

    EXPECT_EQ(settings.GetSetting(1)->RangeText(), "(1 - 2,000)");
    EXPECT_EQ(settings.GetSetting(29)->FullTooltip(), "Is this galaxy a Blitzkrieg style game or not? Yes or No only.");
    EXPECT_EQ(settings.GetSetting(0)->RangeText(), "");
}

TEST(GalaxySettingsTest, VisibilityByClassAndLevel)
{
    GalaxySettings settings;
    struct Case {
        int settingClass;
        bool visible[3];  // player, moderator, staff
        bool raw[3];
    };
    // Class 3 is the mixed case: everyone sees the setting, but only staff see its raw value.
    // Class 255 hides it even from staff.
    const Case cases[] = {
        {0, {true, true, true}, {false, true, true}},
        {1, {false, true, true}, {false, true, true}},
        {2, {false, false, true}, {false, false, true}},
        {3, {true, true, true}, {false, false, true}},
        {255, {false, false, false}, {false, false, false}},
    };
    const int levels[3] = {0, 10, 1000};
    GameSetting& setting = *settings.GetSetting(5);
    for (const Case& c : cases) {
        // The class is changed on one setting in turn, so nothing but class and level can differ
        // between the rows.
        setting.settingClass = c.settingClass;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(setting.IsVisibleTo(levels[i]), c.visible[i]) << c.settingClass << " " << levels[i];
            EXPECT_EQ(setting.ShowsRawValue(levels[i]), c.raw[i]) << c.settingClass << " " << levels[i];
        }
    }
}

TEST(GalaxySettingsTest, ReadsABlockAndStepsOverUnknownIds)
{
    // The block opens with a 16-bit count, then each record follows its one-byte id.
    const std::vector<uint8_t> body = GameTest::Body([](BuildPacket& packet) {
        packet.AddU16(3);
        packet.AddU8(1);
        WriteSetting(packet, 0, "Systems!", 1500, 1.0f);
        // Id 70 is past the table's last id, 62. Its record must still be read in full, or the
        // reader would take the rest of it for the next id and setting 38 would get wrong values.
        packet.AddU8(70);
        WriteSetting(packet, 1, "Stray", 7, 2.0f);
        packet.AddU8(38);
        WriteSetting(packet, 3, "Pool", 0, 42.5f);
    });
    GalaxySettings settings;
    PacketReader reader(body.data(), body.size());
    settings.ReadSettingsBlock(reader);
    EXPECT_FALSE(reader.Failed());
    EXPECT_EQ(reader.Remaining(), 0u);
    const GameSetting& systems = *settings.GetSetting(1);
    EXPECT_EQ(systems.displayName, "Systems!");
    EXPECT_EQ(systems.tooltip, "tip");
    EXPECT_EQ(systems.longTooltip, "long tip");
    EXPECT_EQ(systems.textValue, "text of Systems!");
    EXPECT_EQ(systems.intValue, 1500);
    // The range comes from the packet too, replacing the built-in 1 to 2,000.
    EXPECT_EQ(systems.minimum, -5);
    EXPECT_EQ(systems.maximum, 5000);
    EXPECT_EQ(settings.GetSetting(38)->floatValue, 42.5f);
    EXPECT_EQ(settings.GetSetting(38)->settingClass, 3);

    // A block cut short must leave the reader failed, wherever the cut falls.
    GameTest::ForEachPrefix(body, [](PacketReader& prefix) {
        GalaxySettings cut;
        cut.ReadSettingsBlock(prefix);
        EXPECT_TRUE(prefix.Failed());
    });
}

TEST(GalaxySettingsTest, ACutRecordKeepsWhatItCouldNotRead)
{
    // The record ends after the display name, so that field is replaced while the tooltip and
    // value keep their built-in contents.
    const std::vector<uint8_t> body = GameTest::Body([](BuildPacket& packet) {
        packet.AddU32(1);
        packet.AddU8(0);
        packet.AddString("Systems!");
    });
    GalaxySettings settings;
    PacketReader reader(body.data(), body.size());
    settings.ReadSingleSetting(reader);
    const GameSetting& systems = *settings.GetSetting(1);
    EXPECT_EQ(systems.displayName, "Systems!");
    EXPECT_EQ(systems.tooltip, "The number of stars in the galaxy map.");
    EXPECT_EQ(systems.intValue, 1000);

    // Without even the class byte the setting is hidden from everyone.
    const std::vector<uint8_t> idOnly = GameTest::Body([](BuildPacket& packet) { packet.AddU32(2); });
    PacketReader shortReader(idOnly.data(), idOnly.size());
    settings.ReadSingleSetting(shortReader);
    EXPECT_EQ(settings.GetSetting(2)->settingClass, 255);
}

TEST(GalaxySettingsTest, ClockOffsetForSpan)
{
    // The base is two days in seconds. Spans count in whole steps of 75 days: 74 days change
    // nothing, 75 days add one second, and -150 days take off two days, leaving 0.
    EXPECT_EQ(ClockOffsetForSpan(0), 172800);
    EXPECT_EQ(ClockOffsetForSpan(74 * 86400), 172800);
    EXPECT_EQ(ClockOffsetForSpan(75 * 86400), 172801);
    EXPECT_EQ(ClockOffsetForSpan(-75 * 86400), 172800 - 86400);
    EXPECT_EQ(ClockOffsetForSpan(-150 * 86400), 172800 - 2 * 86400);
}

}  // namespace

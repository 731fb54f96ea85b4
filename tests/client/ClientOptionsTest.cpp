/*
 * Checks how client options get in and out of options.dat: defaults without a file, files in older
 * layouts, out-of-range fields, damaged files and failed saves. Constructing a ClientOptions loads
 * the file, so a test first puts the bytes in place, built by hand or stored by another object,
 * and only then declares the object it examines. The fixture pins the shared screen layout to 1280
 * x 800, because the expected window positions are worked out from that size. Two tests leave the
 * file aside and cover the fuel message cycle and the flag passed on to an installed service.
 */
#include "client/settings/ClientOptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "client/settings/OptionFlagSender.h"
#include "engine/core/ByteCursor.h"
#include "engine/gfx/ScreenLayout.h"
#include "tests/support/TempDir.h"

namespace {

using KvTest::PathExists;
using KvTest::ReadFile;
using KvTest::TempDir;
using KvTest::WriteFile;

// Builds an "options.dat" of an older version field by field, as that version's
// writer did.
struct OlderFile {
    std::string bytes;
    // The version comes first, as the loader decides from it which fields follow. The cast keeps
    // the bit pattern, so -1 is written as four 0xFF bytes.
    explicit OlderFile(int32_t version) { Brisk::PutU32(bytes, uint32_t(version)); }
    OlderFile& F(float v) { Brisk::PutF32(bytes, v); return *this; }
    OlderFile& B(uint8_t v) { Brisk::PutU8(bytes, v); return *this; }
    OlderFile& I(int32_t v) { Brisk::PutU32(bytes, uint32_t(v)); return *this; }
};

// The screen layout is one object shared by the whole process, so each test saves it, sets its own
// size and puts the old one back; otherwise later tests would run with 1280 x 800.
class ClientOptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        savedLayout_ = layout;
        layout.width = 1280;
        layout.height = 800;
        layout.Update();
    }
    void TearDown() override
    {
        Brisk::GlobalScreenLayout() = savedLayout_;
        Brisk::GlobalScreenLayout().Update();
    }

    TempDir dir_{true};
    Brisk::ScreenLayout savedLayout_;
};

TEST_F(ClientOptionsTest, NoFileGivesTheDefaults)
{
    ClientOptions options;
    EXPECT_EQ(options.version, 0);
    EXPECT_FLOAT_EQ(options.effectsVolume, 0.7f);
    EXPECT_FLOAT_EQ(options.musicVolume, 0.45f);
    EXPECT_TRUE(options.filterObscenities);
    EXPECT_TRUE(options.gotoModeAlwaysOn);
    EXPECT_EQ(options.radarZoom, 3);
    EXPECT_EQ(options.cameraZoom, 6);
    EXPECT_EQ(options.chatBarHeight, 131);
    EXPECT_EQ(options.chatBarWidth, 766);
    // 1280 / 2 - 420 and 40 % of 800 - 288.
    EXPECT_EQ(options.screenX, 220);
    EXPECT_EQ(options.screenY, 32);
    EXPECT_FALSE(options.galaxyMapShowsCorpColonies);
    EXPECT_FALSE(PathExists("options.dat"));
}

TEST_F(ClientOptionsTest, VersionFiveSetsTheFirstFieldsOnly)
{
    // Twelve bytes: version, effects volume and four flags, all 0. Fields the file does not hold
    // must keep their defaults, which the music volume of 0.45 shows.
    WriteFile("options.dat", OlderFile(5).F(0.25f).B(0).B(0).B(0).B(0).bytes);
    ClientOptions options;
    EXPECT_EQ(options.version, 5);
    EXPECT_FLOAT_EQ(options.effectsVolume, 0.25f);
    EXPECT_FALSE(options.filterObscenities);
    EXPECT_FALSE(options.receiveShouts);
    EXPECT_TRUE(options.toolTips);  // forced on after every load
    EXPECT_FALSE(options.chatKeepsFocus);
    EXPECT_FLOAT_EQ(options.musicVolume, 0.45f);
}

// Versions 15 and 16 differ by the music-off byte right after the music volume.
TEST_F(ClientOptionsTest, MusicOffByteOnlyFromVersionSixteen)
{
    // The chain ends in a reference to a temporary, but the lambda's deduced return type is a
    // plain OlderFile, so the caller gets a copy and nothing dangles.
    auto commonStart = [](int32_t version) {
        return OlderFile(version).F(0.5f).B(1).B(1).B(1).B(1).F(0.2f);
    };
    auto rest = [](OlderFile file) {
        // time stamps .. go-to mode, then the two radar zooms and the camera zoom
        return file.B(1).B(0).B(1).B(0).B(0).B(1).B(0).I(7).I(8).I(9);
    };
    // No music-off byte here. A loader that expected one would take the time-stamp byte (1) for it
    // and read each later field one byte too far on, so musicOff would come out true and
    // chatTimeStamps false.
    WriteFile("options.dat", rest(commonStart(15)).bytes);
    {
        ClientOptions options;
        EXPECT_FLOAT_EQ(options.musicVolume, 0.2f);
        EXPECT_FALSE(options.musicOff);
        EXPECT_TRUE(options.chatTimeStamps);
        EXPECT_TRUE(options.chatBarFlag);
        EXPECT_FALSE(options.biggerChatText);
        EXPECT_TRUE(options.saveChatLog);
        EXPECT_FALSE(options.gotoModeAlwaysOn);
        EXPECT_EQ(options.radarZoom, 7);
        EXPECT_EQ(options.secondRadarZoom, 8);
        EXPECT_EQ(options.cameraZoom, 9);
    }
    WriteFile("options.dat", rest(commonStart(16).B(1)).bytes);
    {
        ClientOptions options;
        EXPECT_TRUE(options.musicOff);
        EXPECT_TRUE(options.chatTimeStamps);
        EXPECT_EQ(options.cameraZoom, 9);
        EXPECT_EQ(options.characterChoices[3], 18);  // from version 17 on
    }
}

TEST_F(ClientOptionsTest, WrittenFileIsVersion24Of78BytesAndReadsBack)
{
    ClientOptions options;
    options.effectsVolume = 0.3f;
    options.musicOff = true;
    options.chatBarFlag = true;
    options.radarZoom = 9;
    options.cameraZoom = 22;
    int32_t choices[5] = {1, 2, 3, 4, 5};
    options.SetCharacterChoices(choices);
    options.galaxyMapShowsFlags = false;
    options.fuelMessageMode = 2;
    options.chatBarHeight = 200;
    options.screenX = 100;
    options.screenY = 90;
    options.radarHidden = true;
    options.chatBarWidth = 900;
    options.galaxyMapShowsCorpColonies = true;
    ASSERT_TRUE(options.Store());
    std::string bytes = ReadFile("options.dat");
    ASSERT_EQ(bytes.size(), ClientOptions::kFileSize);
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end. 0x18 is 24, low byte first.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x18\0\0\0", 4));
    EXPECT_FALSE(PathExists("options.dat.tmp"));

    ClientOptions back;
    EXPECT_EQ(back.version, 24);
    // Comparing the serialized bytes covers each field the file holds, including those not checked
    // one by one below.
    EXPECT_EQ(back.Serialize(), bytes);
    EXPECT_FLOAT_EQ(back.effectsVolume, 0.3f);
    EXPECT_EQ(back.characterChoices[4], 5);
    EXPECT_EQ(back.screenX, 100);
    EXPECT_EQ(back.chatBarWidth, 900);
    EXPECT_FALSE(back.galaxyMapShowsCorpColonies);  // not part of the file
}

TEST_F(ClientOptionsTest, FieldsOutsideTheirDomainAreClamped)
{
    ClientOptions written;
    std::string bytes = written.Serialize();
    // effects volume NaN, music volume 7, radar zoom 50, camera zoom -3, fuel mode 9,
    // the time-stamp flag byte 5, chat bar height -40.
    auto putAt = [&](size_t at, const std::string& field) { bytes.replace(at, field.size(), field); };
    std::string f;
    Brisk::PutF32(f, std::numeric_limits<float>::quiet_NaN());
    // putAt overwrites as many bytes as it inserts, so later offsets stay valid. They follow from
    // the layout: version at 0, effects volume at 4, four flags at 8, music volume at 12,
    // music-off at 16, seven flags from 17 to 23, then the three zooms at 24, 28 and 32.
    putAt(4, f);
    f.clear();
    Brisk::PutF32(f, 7.0f);
    putAt(12, f);
    f.clear();
    Brisk::PutU32(f, 50);
    putAt(24, f);
    f.clear();
    Brisk::PutU32(f, uint32_t(-3));
    putAt(32, f);
    bytes[60] = 9;
    bytes[17] = 5;
    f.clear();
    Brisk::PutU32(f, uint32_t(-40));
    putAt(61, f);
    WriteFile("options.dat", bytes);

    ClientOptions options;
    // NaN has no nearest bound, so the default comes back. The numbers beyond a bound go to that
    // bound: 7 to 1.0, 50 to 9, -3 to 0.
    EXPECT_FLOAT_EQ(options.effectsVolume, 0.7f);
    EXPECT_FLOAT_EQ(options.musicVolume, 1.0f);
    EXPECT_EQ(options.radarZoom, 9);
    EXPECT_EQ(options.cameraZoom, 0);
    EXPECT_EQ(options.fuelMessageMode, 2);
    EXPECT_TRUE(options.chatTimeStamps);
    EXPECT_EQ(options.chatBarHeight, 0);
}

TEST_F(ClientOptionsTest, DamagedFileGivesDefaultsAndIsKeptAside)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"cut inside the version", std::string("\x18\0", 2)},
        {"version 24 cut after the music volume", OlderFile(24).F(0.1f).B(0).B(0).B(0).B(0).F(0.1f).bytes},
        {"negative version", OlderFile(-1).F(0.1f).B(0).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each case, because loading a damaged file moves it away. From the
        // second case on, an options.dat.bad already exists and must be replaced.
        WriteFile("options.dat", c.bytes);
        ClientOptions options;
        // The second case holds a readable 0.1 and a cleared filter flag before its cut. Neither
        // may survive: a load that fails midway gives up the fields already read.
        EXPECT_FLOAT_EQ(options.effectsVolume, 0.7f);
        EXPECT_TRUE(options.filterObscenities);
        EXPECT_FALSE(PathExists("options.dat"));
        EXPECT_EQ(ReadFile("options.dat.bad"), c.bytes);
    }
}

TEST_F(ClientOptionsTest, FarScreenPositionComesBackCentred)
{
    ClientOptions options;
    options.screenX = 3000;
    options.screenY = 10;
    options.toolTips = false;
    ASSERT_TRUE(options.Store());
    ClientOptions back;
    // The 840 x 576 box centred on 1280 x 800.
    EXPECT_EQ(back.screenX, 220);
    // (800 - 576) / 2 = 112, not the stored 10: when x is too far off, y is replaced as well. The
    // default y of 32 is not used either.
    EXPECT_EQ(back.screenY, 112);
    EXPECT_TRUE(back.toolTips);

    options.screenX = 500;  // within half a screen: kept
    options.screenY = 300;
    ASSERT_TRUE(options.Store());
    ClientOptions near;
    EXPECT_EQ(near.screenX, 500);
    EXPECT_EQ(near.screenY, 300);
}

TEST_F(ClientOptionsTest, FuelMessageModeCycles)
{
    ClientOptions options;
    options.fuelMessageMode = 2;
    // The step from 2 wraps round to 0, so three calls pass through all three messages.
    EXPECT_EQ(options.CycleFuelMessages(), "Fuel messages set to default behavior.");
    EXPECT_EQ(options.fuelMessageMode, 0);
    EXPECT_EQ(options.CycleFuelMessages(), "Fuel messages set to off.");
    EXPECT_EQ(options.CycleFuelMessages(), "Fuel messages set to on.");
}

TEST_F(ClientOptionsTest, ServerFlagGoesToTheGameConnection)
{
    struct Recorder : OptionFlagSender {
        std::vector<bool> sent;
        void SendOptionFlag(bool flag) override { sent.push_back(flag); }
    } recorder;
    ClientOptions options;
    options.SetServerFlag(true);  // nothing installed: kept locally
    EXPECT_TRUE(options.emailAlerts);
    // Declared after the recorder, so it is uninstalled before the recorder is destroyed. Only the
    // second call reaches the recorder, hence a single false.
    Brisk::ScopedService<OptionFlagSender> installed(recorder);
    options.SetServerFlag(false);
    EXPECT_FALSE(options.emailAlerts);
    EXPECT_EQ(recorder.sent, std::vector<bool>{false});
}

TEST_F(ClientOptionsTest, UnwritableFileKeepsTheOldOne)
{
    ClientOptions options;
    ASSERT_TRUE(options.Store());
    std::string before = ReadFile("options.dat");
    options.effectsVolume = 0.1f;
    // The folder does not exist, so the save must report failure, and the options.dat stored
    // earlier must keep its bytes.
    EXPECT_FALSE(options.Save("missing-folder/options.dat"));
    EXPECT_EQ(ReadFile("options.dat"), before);
}

}  // namespace

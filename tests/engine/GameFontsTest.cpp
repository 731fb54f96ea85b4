#include "engine/gfx/GameFonts.h"

#include "platform/text/Fonts.h"
#include "tests/engine/TestHost.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// The game's five font files in a "data" folder of a temporary installation, the
// working folder while the test runs.
class GameFontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::create_directories(dir_ / "data");
        const std::string font = KvTest::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        for (int number = 1; number <= 5; ++number)
            KvTest::WriteFile(dir_ / ("data/ship" + std::to_string(number) + ".dat"), font);
        std::filesystem::current_path(dir_.Path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    KvTest::TempDir dir_;
    std::filesystem::path previous_;
    KvTest::TestHost host_;
};

TEST_F(GameFontsTest, TheFiveFilesAreRegisteredWhileTheClientRuns)
{
    EXPECT_TRUE(Brisk::LoadGameFonts());
    EXPECT_TRUE(host_.errors.empty());
    // Loaded twice (a second client object), unloaded once: the first two files are
    // taken back to the end, so none is left registered.
    EXPECT_TRUE(Brisk::LoadGameFonts());
    Brisk::UnloadGameFonts();
    EXPECT_FALSE(Platform::RemoveFontFile("data/ship1.dat"));
    EXPECT_FALSE(Platform::RemoveFontFile("data/ship2.dat"));
    EXPECT_TRUE(Platform::RemoveFontFile("data/ship3.dat"));  // once each for the other three
    EXPECT_FALSE(Platform::RemoveFontFile("data/ship3.dat"));
    Platform::RemoveFontFile("data/ship4.dat");
    Platform::RemoveFontFile("data/ship5.dat");
}

TEST_F(GameFontsTest, AMissingFileIsReportedOnce)
{
    std::filesystem::remove("data/ship4.dat");
    EXPECT_FALSE(Brisk::LoadGameFonts());
    EXPECT_EQ(host_.errors, std::vector<std::string>{"Error: Can't load font!"});
    Brisk::UnloadGameFonts();
    // Text still finds a face.
    EXPECT_TRUE(Brisk::CreateGameFont("Arial", 16, 0, 400, true, false));
    EXPECT_EQ(Brisk::FontWeightOf(2), 900);
    EXPECT_EQ(Brisk::FontWeightOf(7), 400);
}

}  // namespace

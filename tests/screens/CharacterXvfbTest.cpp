// The character profile in a real window on a private X server: drawn with the sample
// installation's border map, a filled record, its badges and its shelf of cups.
#include "engine/draw/DrawList.h"
#include "game/records/ClientCharacter.h"
#include "net/PacketReader.h"
#include "screens/player/CharacterWnd.h"
#include "tests/engine/SampleInstall.h"
#include "tests/game/CharacterFixtures.h"
#include "tests/game/PacketFixture.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileCharacterXvfbTest {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
// The cup and badge colours are looked up again in the screenshot, so no other skin in the
// registry below may be given either of them.
constexpr uint32_t kPlasma = 0xFF182848u;
constexpr uint32_t kBorder = 0xFF707070u;
constexpr uint32_t kCups = 0xFFE0C020u;
constexpr uint32_t kBadges = 0xFF20C0E0u;

// The members are constructed before SetUp runs, so the folder, the recording services and the
// skins exist by the time the base class opens its window. They are destroyed in reverse order,
// the folder last.
class CharacterXvfbTest : public UiTest::XvfbWndFixture {
protected:
    CharacterXvfbTest() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    // The sample files are written before the base SetUp. A failed write returns here, and the
    // fatal failure keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(KvTest::WriteSampleInstall());
        XvfbWndFixture::SetUp();
    }

    KvTest::TempDir folder_{true};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576, 0, 0, kPlasma},
                                 {"BorderSmallGrayMetal", 11, 50, 50, 0, 0, kBorder},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BluePlasmaInset", 1, 16, 16},
                                 {"BlueButtonLarge", 4, 8, 8, 0, 0, 0xFF1A1A5Au},
                                 {"BlueButtonSmall", 4, 8, 8, 0, 0, 0xFF1A1A5Au},
                                 {"Badges", 5, 50, 50, 0, 0, kBadges},
                                 {"TrophyCups", 3, 18, 22, 0, 0, kCups},
                                 {"Trophy1", 1, 16, 16, 0, 0, 0xFFC0C0C0u},
                                 {"Trophy2", 1, 16, 16, 0, 0, 0xFFC0C0C0u},
                                 {"Trophy3", 1, 16, 16, 0, 0, 0xFFC0C0C0u}}};
};

// A record is sent through its packet form into an open profile, the window is drawn, and the
// pixels read back are searched by colour for the cups and the badges.
TEST_F(CharacterXvfbTest, TheProfileShowsItsCharacterWithBadgesAndCups)
{
    ClientCharacter player;
    player.SetId(7);
    ProtocolTest::RecordingChannel channel;
    ScreenTest::RecordingChatLine chat;
    // Id 90 differs from the player's own 7, which matches otherPlayer being true. The designated
    // initialisers must keep the order in which the setup struct declares its fields.
    auto* wnd = new CharacterWnd(CharacterWndSetup{.requests = channel, .chat = chat, .characterId = 90, .name = "Orrin", .otherPlayer = true,
                                                   .galaxyName = "Kestrel", .player = &player});
    manager_->List().Add(wnd, false);
    wnd->OnAttached();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    GameTest::CharacterFields fields;
    fields.name = "Orrin";
    fields.rankTitle = "Captain";
    fields.quote = "Fly safe.";
    // Two separate bits, together 10: one for the bolt badge and one for the moderator badge.
    fields.badges = 2 | 8;
    // Deliberately unsorted; each of the six awards must get a cup, as the size check after
    // drawing expects.
    fields.awards = {1, 4, 7, 2, 5, 3};
    // The reader is given a pointer into this buffer, so it stays a named local while the record
    // is read.
    const std::vector<uint8_t> body = GameTest::Body([&](BuildPacket& p) { GameTest::WriteCharacterRecord(p, fields); });
    PacketReader reader(body.data(), body.size());
    wnd->Record().SetId(90);
    wnd->Record().ReadFromPacket(reader);
    // Refresh comes after the read, because it brings the record's new values to the screen.
    wnd->Refresh();

    manager_->List().DrawAll();
    manager_->List().DrawAll();
    const KvTest::ScreenPixels shown = ShownAsDrawn();
    KvTest::WriteScreenshot(shown, "character-profile.ppm");
    ASSERT_EQ(wnd->GetCups().size(), 6u);
    // The cups stand in the trophy area, the badges (bolt, moderator) beside the name.
    const Brisk::Rect zone = wnd->GetTrophyZone();
    // The mask drops the alpha byte, so 0xFFE0C020 is searched as 0xE0C020. The count is checked
    // along with the edges so that a screen without cups cannot pass; one whole cup of 18 by 22 is
    // already 396 pixels.
    const KvTest::InkBox cups = KvTest::Find(shown, [](uint32_t p) { return p == (kCups & 0xFFFFFF); });
    EXPECT_GT(cups.count, 100);
    EXPECT_GE(cups.left, zone.left);
    EXPECT_LE(cups.right, zone.right);
    EXPECT_GE(cups.top, zone.top);
    EXPECT_LE(cups.bottom, zone.bottom);
    // Only pixels in the colour of frame 4 are matched, not those of the other badge frames. The
    // range from 343 to 443 is 100 wide, room for two badges of 50 side by side.
    const KvTest::InkBox badges = KvTest::Find(shown, [](uint32_t p) { return p == (UiTest::FrameColor(4, kBadges) & 0xFFFFFF); });
    EXPECT_GT(badges.count, 100);
    EXPECT_GE(badges.left, 343);
    EXPECT_LE(badges.right, 443);
}

}  // namespace

}  // namespace FileCharacterXvfbTest

#include "screens/player/RecreateCharWnd.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/records/ClientCharacter.h"
#include "hud/Portrait.h"
#include "screens/community/PortraitPictureWnd.h"
#include "screens/player/RecreateCharClient.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/SliderWnd.h"

#include <gtest/gtest.h>
#include <string>

namespace FileRecreateCharWndTest {
namespace {

using namespace PortTest;

// The client object as the re-creation screen is handed it: the galaxy's kind and the
// machine identifier as the test sets them.
class RecordingRecreateClient : public RecreateCharClient {
public:
    bool IsBlitzkriegGalaxy() const override { return blitz; }
    bool IsSoccerGame() const override { return soccer; }
    uint32_t GetMachineId() const override { return machineId; }

    bool blitz = false;
    bool soccer = false;
    uint32_t machineId = 0xA1B2C3D4u;
};

// The re-creation screen in a real window under SDL's dummy driver, in a fresh working
// folder with the sample installation's border map, for a character "Vexa" with
// charisma 7, dexterity 3 and wisdom 5 and portrait 26. Requests are recorded as the
// connection frames them.
class RecreateCharWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    RecreateCharWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/Mission.def");
        character_.SetName("Vexa");
        character_.SetStats(7, 3, 5);
        character_.SetPortrait(26);
    }

    RecreateCharWnd* Open()
    {
        auto* wnd = new RecreateCharWnd(&character_, client_, channel_);
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        wnd->LoadCharacter(character_);
        return wnd;
    }
    void ClickOn(const Wnd* part) { Click(part->GetX() + part->GetWidth() / 2, part->GetY() + part->GetHeight() / 2); }
    static Bytes StoreFrame() { return Frame(70, {B({0, 4}), U32(1)}); }
    Bytes CreateFrame(const std::string& name, uint32_t charisma, uint32_t dexterity, uint32_t wisdom, uint32_t portrait)
    {
        return Frame(3, {Str(name), U32(charisma), U32(dexterity), U32(wisdom), U32(portrait), U32(0), U32(client_.machineId)});
    }

    static constexpr uint32_t kPortrait0Color = 0xFF3060A0u;
    static constexpr uint32_t kPortrait26Color = 0xFFA06030u;

    KvTest::TempDir dir_{true};
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                 {"BorderSmallGrayMetal", 11, 50, 50},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton32", 4, 32, 32},
                                 {"BlueRightArrowButton32", 4, 32, 32},
                                 {"BluePlasmaInset", 1, 16, 16},
                                 {"SliderThumb", 2, 16, 16},
                                 {"SliderTrack", 2, 64, 8},
                                 {"BlueButtonLarge", 4, 8, 8},
                                 {"BlueButtonSmall", 4, 8, 8},
                                 {"Portrait0000", 1, 250, 300, 0, 0, kPortrait0Color},
                                 {"Portrait0026", 1, 250, 300, 0, 0, kPortrait26Color}}};
    ProtocolTest::RecordingChannel channel_;
    RecordingRecreateClient client_;
    ClientCharacter character_;
};

}  // namespace

// A value sits in the middle of its eleventh of the track, and every fraction of the
// track reads back as a value of 0 to 10.
TEST(RecreateCharWndSliderTest, ValuesAndFractionsMapBothWays)
{
    for (int32_t value = 0; value <= 10; ++value)
        EXPECT_EQ(RecreateCharWnd::ValueOf(RecreateCharWnd::FractionOf(value)), value) << value;
    EXPECT_FLOAT_EQ(RecreateCharWnd::FractionOf(0), 0.045454547f);
    const struct {
        float fraction;
        int32_t value;
    } cases[] = {{0.0f, 0}, {0.0909f, 0}, {0.091f, 1}, {0.5f, 5}, {0.909f, 9}, {0.91f, 10}, {0.999999f, 10}, {1.5f, 10}, {-0.2f, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RecreateCharWnd::ValueOf(c.fraction), c.value) << c.fraction;
}

TEST_F(RecreateCharWndTest, TheScreenShowsTheCharacter)
{
    RecreateCharWnd* wnd = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();  // the sample installation has the border map
    EXPECT_EQ(wnd->GetTitle()->GetText(), "Re-create Character");
    EXPECT_EQ(wnd->GetDefPath(), "data\\Interface\\defs\\Mission.def");
    EXPECT_EQ(wnd->GetNameEdit()->GetText(), "Vexa");
    EXPECT_EQ(wnd->GetInfoText(), RecreateCharWnd::kIntroText);
    EXPECT_EQ(wnd->GetValues(), (std::array<int32_t, 3>{7, 3, 5}));
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(wnd->GetValueLabel(i)->GetText(), std::to_string(wnd->GetValues()[size_t(i)]));
        EXPECT_NEAR(wnd->GetSlider(i)->GetValue(), RecreateCharWnd::FractionOf(wnd->GetValues()[size_t(i)]), 0.01f);
    }
    // Portrait 26 is offered to every player here, and the steps wrap at both ends.
    EXPECT_EQ(wnd->GetPortraitIndex(), 26);
    ClickOn(wnd->GetNextButton());
    EXPECT_EQ(wnd->GetPortraitIndex(), 0);
    ClickOn(wnd->GetPreviousButton());
    EXPECT_EQ(wnd->GetPortraitIndex(), 26);
    EXPECT_EQ(wnd->GetPortrait()->GetPortraitIndex(), 26);
    ClickOn(wnd->GetOverlayButton(2));
    EXPECT_TRUE(wnd->GetPortrait()->IsLayerOn(2));
    EXPECT_TRUE(wnd->GetOverlayButton(2)->IsSelected());

    // The portrait's frame moves with the screen.
    const int32_t x = wnd->GetPortraitPicture()->GetX(), y = wnd->GetPortraitPicture()->GetY();
    wnd->MoveBy(10, 20, false, true);
    EXPECT_EQ(wnd->GetPortraitPicture()->GetX(), x + 10);
    EXPECT_EQ(wnd->GetPortraitPicture()->GetY(), y + 20);
}

// The frame's own picture shows the chosen portrait, above the screen's background, and
// follows each step.
TEST_F(RecreateCharWndTest, TheFrameShowsTheChosenPortrait)
{
    const struct Bounds {
        Bounds() { Brisk::SetBlitBounds(1024, 768); }
        ~Bounds() { Brisk::SetBlitBounds(0, 0); }
    } bounds;
    RecreateCharWnd* wnd = Open();
    const PortraitPictureWnd* picture = wnd->GetPortraitPicture();
    ASSERT_NE(picture, nullptr);
    const auto middle = [&] { return picture->GetPicture().GetPixel(125, 150) & 0xFFFFFFu; };
    EXPECT_EQ(middle(), kPortrait26Color & 0xFFFFFFu) << "the character's portrait";
    ClickOn(wnd->GetNextButton());
    EXPECT_EQ(middle(), kPortrait0Color & 0xFFFFFFu) << "the next one";
    ClickOn(wnd->GetPreviousButton());
    EXPECT_EQ(middle(), kPortrait26Color & 0xFFFFFFu);
}

// Only the three attribute names change the help text.
TEST_F(RecreateCharWndTest, TheAttributeNamesShowTheirHelp)
{
    RecreateCharWnd* wnd = Open();
    ClickOn(wnd->GetValueLabel(0));
    EXPECT_EQ(wnd->GetInfoText(), RecreateCharWnd::kIntroText);
    ClickOn(wnd->GetAttributeLabel(1));
    EXPECT_EQ(wnd->GetInfoText().rfind("~{green}~Dexterity increases", 0), 0u) << wnd->GetInfoText();
    client_.blitz = true;
    client_.soccer = true;
    ClickOn(wnd->GetAttributeLabel(2));
    EXPECT_EQ(wnd->GetInfoText(), "~{green}~In a Futbol galaxy wisdom affects how well your ship gains possession of the ball and keeps it.");
    client_.soccer = false;
    ClickOn(wnd->GetAttributeLabel(0));
    EXPECT_EQ(wnd->GetInfoText(), "~{green}~In a Blitz-style galaxy charisma affects how many credits per second your ship is given.");
}

// A slider used in the last two minutes keeps its value; the free one takes the
// difference. With every slider held the others go back to their values.
TEST_F(RecreateCharWndTest, BalancingKeepsFifteenPointsAndLeavesHeldSliders)
{
    RecreateCharWnd* wnd = Open();
    wnd->GetSlider(1)->SetForcedActive(true);  // dexterity was just released
    wnd->GetSlider(0)->MoveToFraction(RecreateCharWnd::FractionOf(9));
    wnd->OnSliderChanged(RecreateCharWnd::kCharismaId, wnd->GetSlider(0)->GetValue(), SliderWnd::kFinal);
    EXPECT_EQ(wnd->GetValues(), (std::array<int32_t, 3>{9, 3, 3}));
    EXPECT_EQ(wnd->GetValueLabel(2)->GetText(), "3");
    EXPECT_NEAR(wnd->GetSlider(2)->GetValue(), RecreateCharWnd::FractionOf(3), 0.01f);

    // Wisdom held too: charisma cannot move alone, and the labels keep the old values.
    wnd->GetSlider(2)->SetForcedActive(true);
    wnd->GetSlider(0)->MoveToFraction(RecreateCharWnd::FractionOf(2));
    wnd->OnSliderChanged(RecreateCharWnd::kCharismaId, wnd->GetSlider(0)->GetValue(), SliderWnd::kFinal);
    EXPECT_EQ(wnd->GetValues(), (std::array<int32_t, 3>{9, 3, 3}));
    EXPECT_EQ(wnd->GetValueLabel(0)->GetText(), "9");
    EXPECT_NEAR(wnd->GetSlider(0)->GetValue(), RecreateCharWnd::FractionOf(2), 0.01f);  // where the player left it
}

// Create buys once per answer: a second press while the galaxy has not answered sends
// nothing; a refused name unlocks it and says why.
TEST_F(RecreateCharWndTest, CreateSendsThePurchaseAndTheCharacterOnce)
{
    RecreateCharWnd* wnd = Open();
    ClickOn(wnd->GetCreateButton());
    ClickOn(wnd->GetCreateButton());
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[0], StoreFrame());
    EXPECT_EQ(channel_.frames[1], CreateFrame("Vexa", 7, 3, 5, 26));
    EXPECT_TRUE(wnd->GetCreateButton()->IsSelected());
    EXPECT_TRUE(wnd->IsPending());

    wnd->HandleResult(RecreateCharWnd::kNameTaken);
    EXPECT_EQ(wnd->GetInfoText(), RecreateCharWnd::kNameTakenText);
    EXPECT_FALSE(wnd->GetCreateButton()->IsSelected());
    EXPECT_FALSE(wnd->IsPending());

    wnd->GetNameEdit()->SetEditText("Vexa Two");
    ClickOn(wnd->GetCreateButton());
    EXPECT_EQ(channel_.frames.size(), 2u);  // a blank breaks the name rules
    EXPECT_FALSE(wnd->GetCreateButton()->IsSelected());
    EXPECT_NE(wnd->GetInfoText(), RecreateCharWnd::kNameTakenText);

    wnd->GetNameEdit()->SetEditText("Vexor");
    ClickOn(wnd->GetCreateButton());
    ASSERT_EQ(channel_.frames.size(), 4u);
    EXPECT_EQ(channel_.frames[3], CreateFrame("Vexor", 7, 3, 5, 26));
}

}  // namespace FileRecreateCharWndTest

#include "screens/player/ShipStatusWnd.h"

#include "game/records/ClientShip.h"
#include "protocol/roles/ShipClient.h"
#include "screens/player/ShipPaintWnd.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/support/TempDir.h"
#include "tests/ui/SampleFilesWindowFixture.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileShipStatusWndTest {
namespace {

using namespace PortTest;

constexpr int32_t kOwnId = 7;
constexpr int32_t kOtherId = 90;

// The ship status screen in a real window under SDL's dummy driver, in a fresh working
// folder with the sample installation's border map and the avenger's picture.
class ShipStatusWndTest : public UiTest::SampleFilesWindowFixture {
protected:
    ShipStatusWndTest() : SampleFilesWindowFixture(1024, 768)
    {
        CopySampleFile("data/interface/Defs/status.def");
        CopySampleFile("data/Ships/avenger256.png");
    }

    ShipStatusWnd* Open(int32_t id, ClientShip* ship = nullptr, ShipColorAllowance allowance = {.credits = 1})
    {
        auto* wnd = new ShipStatusWnd(ShipStatusWndSetup{.requests = channel_, .characterId = id, .ownCharacterId = kOwnId, .ownShip = ship,
                                                         .colorAllowance = [allowance] { return allowance; },
                                                         .openStore = [this] { ++storeOpened_; },
                                                         .addChatLine = [this](const std::string& text) {
                                                             chat_.push_back(text);
                                                             return true;
                                                         }});
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    static ShipStatusInfo Avenger()
    {
        ShipStatusInfo info;
        info.text1 = "Red Dawn";
        info.text2 = "Orrin";
        info.hullType = 7;
        info.value1 = 1500;
        info.value2 = 2000;
        info.values = {3, 10, 250, 90, 40, 12, 0x3FA00000u /* 1.25f */, 2, 8, 10000, 2500, 1200};
        info.pairs = {{11, 0}, {68, 1}};
        info.paint = {0, 0, 0};
        return info;
    }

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
                                 {"BluePlasmaInset", 1, 16, 16},
                                 {"BlueButtonLarge", 4, 8, 8},
                                 {"BlueButtonSmall", 4, 8, 8},
                                 {"ShipMods", 74, 32, 32},
                                 {"SliderThumb", 2, 16, 16},
                                 {"SliderTrack", 2, 64, 8}}};
    ProtocolTest::RecordingChannel channel_;
    std::vector<std::string> chat_;
    int storeOpened_ = 0;
};

}  // namespace

// Another player's ship: asked for at opening and every 0.8 seconds; the answer fills
// the lines, loads the hull's picture and puts an icon over it for each module.
TEST_F(ShipStatusWndTest, AnotherPlayersShipIsAskedForAndShown)
{
    ShipStatusWnd* wnd = Open(kOtherId);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(wnd->GetTitle()->GetText(), "Ship Status");
    const Bytes request = Frame(118, {U32(kOtherId)});
    ASSERT_EQ(channel_.frames, (std::vector<Bytes>{request}));
    wnd->Tick(0.5);
    EXPECT_EQ(channel_.frames.size(), 1u);
    wnd->Tick(0.4);
    EXPECT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(wnd->GetPaintButton(), nullptr);
    EXPECT_FALSE(wnd->GetHullPicture()->IsVisible());

    // An answer about someone else that does not ask to open is ignored.
    EXPECT_FALSE(wnd->ReadShipInfo(91, Avenger(), false));
    ASSERT_TRUE(wnd->ReadShipInfo(kOtherId, Avenger(), false));
    EXPECT_EQ(wnd->GetNameText()->GetText(), "Red Dawn");
    EXPECT_EQ(wnd->GetCaptain()->GetText(), "Captain: Orrin");
    EXPECT_EQ(wnd->Figures().shields, 1500);
    EXPECT_FLOAT_EQ(wnd->Figures().warpFuelEfficiency, 1.25f);
    EXPECT_TRUE(wnd->GetHullPicture()->IsVisible());
    // Icon 0 of hull 7 centres on (105, 68) of the picture, icon 1 on (151, 68).
    EXPECT_TRUE(wnd->GetIcon(0)->IsVisible());
    EXPECT_EQ(wnd->GetIcon(0)->GetX(), wnd->GetHullPicture()->GetX() + 105 - 16);
    EXPECT_EQ(wnd->GetIcon(1)->GetY(), wnd->GetHullPicture()->GetY() + 68 - 16);
    EXPECT_FALSE(wnd->GetIcon(2)->IsVisible());
    EXPECT_NE(wnd->GetInformation()->GetText().find("Cargo Holds:           (~{green}~3~{white}~ / 10)"), std::string::npos);
    EXPECT_EQ(wnd->GetInformation()->GetText().find("Trade-In"), std::string::npos);
}

// The own ship shows its trade-in value; its paint picker previews on the status
// screen, and the server's paint waits while the picker is open.
TEST_F(ShipStatusWndTest, TheOwnShipShowsItsValueAndPreviewsItsPaint)
{
    ClientShip ship;
    ship.SetName("Old Name");
    ShipStatusWnd* wnd = Open(-1, &ship);
    EXPECT_TRUE(wnd->IsOwnShip());
    ASSERT_NE(wnd->GetPaintButton(), nullptr);
    EXPECT_EQ(wnd->GetNameText()->GetText(), "Old Name");
    ASSERT_TRUE(wnd->ReadShipInfo(kOwnId, Avenger(), false));
    EXPECT_NE(wnd->GetInformation()->GetText().find("Trade-In Value:        ~{green}~13,700"), std::string::npos);

    wnd->OnCommand(ShipStatusWnd::kPaintId);
    ShipPaintWnd* picker = wnd->GetPaintPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(wnd->IsPainting());
    picker->SetRGBA(200, 100, 50, 255);
    picker->UpdateControls(true);
    EXPECT_EQ(wnd->GetPaint().Red(), 200);
    EXPECT_EQ(wnd->GetPaint().Blue(), 50);
    // While the picker is open the server's paint does not change the preview.
    ShipStatusInfo painted = Avenger();
    painted.paint = {1, 2, 3};
    wnd->ReadShipInfo(kOwnId, painted, false);
    EXPECT_EQ(wnd->GetPaint().Red(), 200);
}

// "Change color" opens the picker with a colour credit, the tokens for a colour or a
// free change running; without any the chat names the price and the store opens.
TEST_F(ShipStatusWndTest, ChangeColorOpensThePickerOnlyWithSomethingTowardsAColour)
{
    struct Case {
        const char* what;
        ShipColorAllowance allowance;
        bool picker;
    };
    const Case cases[] = {
        {"a credit", {.credits = 1}, true},
        {"the tokens", {.tokens = 4700.0f}, true},
        {"a free change", {.freeSeconds = 60}, true},
        {"tokens short of a colour", {.tokens = 4699.0f}, false},
        {"nothing", {}, false},
    };
    for (const Case& c : cases) {
        chat_.clear();
        storeOpened_ = 0;
        ClientShip ship;
        ShipStatusWnd* wnd = Open(-1, &ship, c.allowance);
        wnd->OnCommand(ShipStatusWnd::kPaintId);
        EXPECT_EQ(wnd->GetPaintPicker() != nullptr, c.picker) << c.what;
        EXPECT_EQ(storeOpened_, c.picker ? 0 : 1) << c.what;
        ASSERT_EQ(chat_.size(), c.picker ? 0u : 1u) << c.what;
        if (!c.picker) {
            EXPECT_NE(chat_[0].find("You need ~{green}~4700"), std::string::npos) << chat_[0];
        }
        wnd->Close();
        UpdateUntilDeleted();
    }
}

}  // namespace FileShipStatusWndTest

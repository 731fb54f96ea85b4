#include "screens/trading/BuySellWnd.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/tables/ItemCode.h"
#include "platform/video/Surface.h"
#include "ui/widgets/StretchWnd.h"

#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "game/records/ClientCharacter.h"
#include "platform/video/Surface.h"
#include "screens/bar/RecruitBuySell.h"
#include "screens/colony/AtomBuySell.h"
#include "screens/colony/BiodomeBuySell.h"
#include "screens/colony/RefineryBuySell.h"
#include "screens/colony/WeaponFactoryBuySell.h"
#include "screens/port/BankBuySell.h"
#include "screens/port/ColonistWnd.h"
#include "screens/port/JettisonBuySell.h"
#include "screens/port/OfferBuySell.h"
#include "screens/port/PoliceBuySell.h"
#include "screens/port/ShipyardBuySell.h"
#include "screens/port/WharfholdBuySell.h"
#include "screens/store/AdmiralBuySell.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/NoShipHeld.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/PaintedScreen.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextEdit.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace FileBuySellWndTest {
namespace {

using PortTest::Trade;

constexpr int32_t kShield = 9;
constexpr int32_t kMetalOre = 114;

// The trading port's panel.
BuySellLayout PortLayout()
{
    return BuySellLayout { .x = 500,
        .y = 157,
        .width = 325,
        .height = 300,
        .withIcon = true,
        .withPicture = true,
        .withHaggle = true,
        .withPrice = true,
        .withMessage = true,
        .messageFontSize = 16,
        .withMax = true };
}

// A shopkeeper panel in a real window under SDL's dummy driver, with the skins it
// names, the player's character (10,000 credits) and the requests recorded as the
// connection would frame them.
class BuySellWndTest : public UiTest::WindowFixture {
protected:
    BuySellWndTest() : WindowFixture(1024, 768)
    {
        character_.SetCredits(10000);
        world_.character = &character_;
    }

    BuySellWnd* Open(const BuySellLayout& layout = PortLayout())
    {
        auto* panel = new BuySellWnd(layout, PanelSetup());
        manager_.List().Add(panel, false);
        panel->OnAttached();
        return panel;
    }
    void Type(const std::string& text)
    {
        feed_->Text(text.c_str());
        Pump();
    }
    void PressEnter()
    {
        feed_->Tap(SDL_SCANCODE_RETURN, SDLK_RETURN);
        Pump();
    }

    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_ {{{"BluePlasma384", 1, 32, 32},
                                  {"BluePlasmaInset", 1, 16, 16},
                                  {"SliderThumb", 2, 20, 32},
                                  {"SliderTrack", 2, 64, 8},
                                  {"BlueButtonLarge", 4, 8, 8},
                                  {"BlueButtonSmall", 4, 8, 8},
                                  {"Portrait0005", 1, 100, 120},
                                  {"CargoIcon", 3, 32, 32},
                                  {"CashIcon", 1, 32, 32},
                                  {"ShipMods", 74, 32, 32}}};
    GameTest::RecordingClient world_;
    ClientCharacter character_;
    ProtocolTest::RecordingChannel channel_;
    KvTest::NoShipHeld ships_;

    // What a panel is handed: the recorded requests, the world with the character, no
    // ship record and the skins' sprites.
    BuySellSetup PanelSetup() { return {channel_, world_, ships_, &skins_.Registry()}; }
};

}  // namespace

TEST_F(BuySellWndTest, ThePortPanelHasItsPartsWhereTheyBelong)
{
    BuySellWnd* panel = Open();
    EXPECT_EQ(panel->GetActionButton()->GetX(), 508);
    EXPECT_EQ(panel->GetActionButton()->GetY(), 281);
    EXPECT_EQ(panel->GetAmountBox()->GetX(), 500 + 162 + 74);
    EXPECT_EQ(panel->GetAmountBox()->GetWidth(), 82);
    EXPECT_EQ(panel->GetPriceBox()->GetX(), 574);
    EXPECT_EQ(panel->GetMaxButton()->GetText(), "MAX");
    EXPECT_EQ(panel->GetMaxButton()->GetX(), 736 + 82 - 41);
    EXPECT_EQ(panel->GetMaxButton()->GetY(), 157 + 40 - 24);
    EXPECT_EQ(panel->GetHaggleButton(3)->GetText(), "15%");
    EXPECT_EQ(panel->GetHaggleButton(3)->GetX(), 500 + 277);
    EXPECT_EQ(panel->GetCloseButton(), nullptr);
    EXPECT_EQ(panel->GetPictureBox()->GetY(), 157 + 174);
    EXPECT_EQ(panel->GetPictureBox()->GetHeight(), 120);
    EXPECT_EQ(panel->GetMessage(), "Welcome to the Wharf Hold!");
    EXPECT_EQ(panel->GetHaggleTemper(), panel->GetHaggleTemper() % 3);

    // The police panel: the amount controls and a message only.
    BuySellWnd* police = Open(BuySellLayout { .x = 400, .y = 371, .width = 434, .height = 197, .withMessage = true });
    EXPECT_EQ(police->GetPriceBox(), nullptr);
    EXPECT_EQ(police->GetIconBox(), nullptr);
    EXPECT_EQ(police->GetPictureBox(), nullptr);
    EXPECT_EQ(police->GetMaxButton(), nullptr);
    EXPECT_EQ(police->GetHaggleButton(0), nullptr);
}

TEST_F(BuySellWndTest, SetItemShowsTheLimitsAndTheFirstUnitsPrice)
{
    BuySellWnd* panel = Open();
    panel->SetItem(BuySellItem { .sellMode = false, .title = std::string("Metal Ore"), .itemCode = kMetalOre, .maximum = 1500, .unitPrice = 12.0f, .resetAmount = true });
    EXPECT_EQ(panel->GetTitleText(), "Metal Ore");
    // The title grey, red 176, green 180, blue 192, as the screen shows it.
    EXPECT_GT(UiTest::InkCount(*panel->GetTitle(), 0xB0B4C0), 0);
    EXPECT_EQ(panel->GetActionCaption(), "Sell Now");  // buy mode shows the buy caption
    EXPECT_EQ(panel->GetAmount(), 1);
    EXPECT_EQ(panel->GetMinimumText(), "1");
    EXPECT_EQ(panel->GetMaximumText(), "1,500");
    EXPECT_EQ(panel->GetPriceText(), "12");

    // Nothing to choose: the minimum follows the maximum to 0, and the action sends nothing.
    panel->SetItem(BuySellItem { .sellMode = true, .itemCode = kMetalOre, .maximum = 0, .unitPrice = 12.0f, .resetAmount = true });
    EXPECT_EQ(panel->GetAmount(), 0);
    EXPECT_EQ(panel->GetMinimumText(), "0");
    EXPECT_EQ(panel->GetMaximumText(), "0");
    EXPECT_EQ(panel->GetAmountText(), "0");
    EXPECT_EQ(panel->GetPriceText(), "12");  // the price of one unit
    EXPECT_FLOAT_EQ(panel->GetSlider()->GetValue(), 0.0f);
    EXPECT_FALSE(panel->OnCommand(BuySellWnd::kActionId));
    EXPECT_TRUE(channel_.frames.empty());

    // The same item again changes nothing unless forced; a negative maximum counts as 0.
    panel->SetItem(BuySellItem { .sellMode = true, .itemCode = kMetalOre, .maximum = -40, .unitPrice = 12.0f });
    EXPECT_EQ(panel->GetMaximum(), 0);
}

// The price and the amount stand inside their boxes, five pixels in and four down
// from the inset's corner, where the frame leaves room, and wholly within them.
TEST_F(BuySellWndTest, ThePriceAndTheAmountStandInsideTheirBoxes)
{
    BuySellWnd* panel = Open();
    panel->SetItem(BuySellItem { .sellMode = false, .title = std::string("Metal Ore"), .itemCode = kMetalOre, .maximum = 1500, .unitPrice = 1200.0f, .resetAmount = true });
    panel->SetAmountToMaximum();
    for (RichTextEdit* box : {panel->GetPriceBox(), panel->GetAmountBox()}) {
        SCOPED_TRACE(box->GetEditText());
        ASSERT_GT(UiTest::InkCount(*box, 0xC7C7C7), 0);
        const Platform::Surface& surface = *box->GetSurface()->GetSurface();
        int left = surface.Width(), top = surface.Height(), right = -1, bottom = -1;
        for (int y = 0; y < surface.Height(); ++y)
            for (int x = 0; x < surface.Width(); ++x)
                if ((surface.Pixel(x, y) >> 24) >= 0x60 && (surface.Pixel(x, y) & 0xFFFFFF) == 0xC7C7C7) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        EXPECT_GE(left, 5);
        EXPECT_GE(top, 4);
        EXPECT_LT(right, box->GetWidth());
        EXPECT_LT(bottom, box->GetHeight());
    }
    EXPECT_EQ(panel->GetPriceText(), "1,800,000");
}

// Every shopkeeper panel of the game, the token store's among them, as the player
// sees it: the price and the amount are drawn inside their boxes exactly as a
// "Courier" 15 text placed five pixels in and four down from the box's corner, and
// nowhere else.
TEST_F(BuySellWndTest, EveryPanelDrawsItsPriceAndAmountInItsBoxesAtTheirSize)
{
    const struct {
        const char* name;
        std::function<BuySellWnd*()> make;
    } panels[] = {
        {"merchant docks", [this] { return new WharfholdBuySell(PanelSetup()); }},
        {"shipyard", [this] { return new ShipyardBuySell(PanelSetup()); }},
        {"token store", [this] { return new AdmiralBuySell(PanelSetup(), [] {}, [] { return 0; }); }},
        {"bank", [this] { return new BankBuySell(PanelSetup()); }},
        {"police", [this] { return new PoliceBuySell(PanelSetup()); }},
        {"atom smasher", [this] { return new AtomBuySell(PanelSetup()); }},
        {"biodome", [this] { return new BiodomeBuySell(PanelSetup()); }},
        {"refinery", [this] { return new RefineryBuySell(PanelSetup(), true); }},
        {"weapon factory", [this] { return new WeaponFactoryBuySell(PanelSetup()); }},
        {"jettison", [this] { return new JettisonBuySell(PanelSetup(), 480, 150, 325, 300, true); }},
        {"colonists", [this] { return new ColonistWnd(PanelSetup(), 480, 150, 325, 300, false, false); }},
        {"recruits", [this] { return new RecruitBuySell(PanelSetup(), 480, 150, 325, 300); }},
        {"trade offer", [this] { return new OfferBuySell(PanelSetup()); }},
    };
    int priceBoxes = 0;
    for (const auto& each : panels) {
        SCOPED_TRACE(each.name);
        BuySellWnd* panel = each.make();
        manager_.List().Add(panel, false);
        panel->OnAttached();
        // Three digits: the narrowest amount box (the refinery's, 30 pixels) holds them.
        panel->SetItem(BuySellItem { .sellMode = false, .title = std::string("Metal Ore"), .itemCode = kMetalOre, .maximum = 150, .unitPrice = 1200.0f, .force = true, .resetAmount = true });
        panel->SetAmountToMaximum();
        for (RichTextEdit* box : {panel->GetPriceBox(), panel->GetAmountBox()}) {
            if (!box)
                continue;
            priceBoxes += box == panel->GetPriceBox();
            SCOPED_TRACE(box->GetEditText());
            ASSERT_FALSE(box->GetEditText().empty());
            const Brisk::Rect inBox {box->GetX(), box->GetY(), box->GetX() + box->GetWidth(), box->GetY() + box->GetHeight()};
            // The text as drawn over the box's frame: what changes when the text goes
            // and the frame stays.
            const std::string text = box->GetEditText();
            UiTest::PaintedScreen shown, frameOnly;
            shown.Paint(manager_.List());
            box->SetHidden(true, false);
            frameOnly.Paint(manager_.List());
            box->SetHidden(false, false);
            const std::set<std::pair<int, int>> drawn = shown.Covered(frameOnly, inBox, BuySellWnd::kTextColor);
            // The same text as a plain label of the box's font and size, where the
            // box's frame leaves room, alone on a black screen.
            auto* reference = new RichTextSprite(RichTextSpriteParams { .x = box->GetX() + 5,
                .y = box->GetY() + 4,
                .width = box->GetWidth() - 5,
                .height = box->GetHeight() - 4,
                .text = text,
                .fontName = "Courier",
                .fontSize = 15,
                .color = BuySellWnd::kTextColor });
            Brisk::DrawList alone(1024, 768);
            alone.Add(reference, false);
            reference->OnAttached();
            UiTest::PaintedScreen label, black;
            label.Paint(alone);
            const std::set<std::pair<int, int>> expected = label.Covered(black, inBox, BuySellWnd::kTextColor);
            EXPECT_GT(expected.size(), 4 * text.size());
            EXPECT_EQ(drawn, expected);
        }
        panel->Close();
        UpdateUntilDeleted();
    }
    EXPECT_EQ(priceBoxes, 5);
}

// A module's icon is its own frame of the module sheet, as in its first mount; the
// item's extra value is the variant (the painted module's second picture).
TEST_F(BuySellWndTest, AModuleShowsItsOwnFrameOfTheModuleSheet)
{
    BuySellWnd* panel = Open();
    const Brisk::Sprite* sheet = skins_.Registry().Find("ShipMods");
    ASSERT_NE(sheet, nullptr);
    const struct {
        int32_t item, extra, frame;
    } cases[] = {{11, 0, 31}, {17, 0, 15}, {62, 0, 3}, {68, 0, 25}, {68, 1, 73}, {73, 0, 9}, {74, 0, 0}};
    for (const auto& c : cases) {
        panel->SetItem(BuySellItem { .itemCode = c.item, .maximum = 1, .unitPrice = 100.0f, .force = true, .extra = c.extra });
        ASSERT_NE(panel->GetIconBox(), nullptr);
        EXPECT_EQ(panel->GetIconBox()->GetBitmap(), sheet->GetFrame(c.frame)) << "item " << c.item << " extra " << c.extra;
    }
}

// A resource shows the one cargo picture in its own colour (the tinted copy's middle
// pixel differs between resources of different colours); colonists keep theirs.
TEST_F(BuySellWndTest, EachResourcesIconIsTheCargoPictureInItsColour)
{
    // The program's blits reach as far as its screen.
    Brisk::SetBlitBounds(1024, 768);
    struct Unbound {
        ~Unbound() { Brisk::SetBlitBounds(0, 0); }
    } unbound;
    BuySellWnd* panel = Open();
    const auto middle = [&](int32_t item) {
        panel->SetItem(BuySellItem {.itemCode = item, .maximum = 1, .unitPrice = 10.0f, .force = true});
        const Brisk::Bitmap* shown = panel->GetIconBox()->GetBitmap();
        EXPECT_NE(shown, nullptr) << item;
        return shown ? shown->GetSurface()->Pixel(shown->Width() / 2, shown->Height() / 2) & 0xFFFFFFu : 0u;
    };
    const uint32_t first = middle(CargoIndexToItem(0));
    const uint32_t second = middle(CargoIndexToItem(1));
    const uint32_t third = middle(CargoIndexToItem(2));
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, 0xFF00FFu) << "the picture, not the key";
    // The same resource again gives the same colour: the tint is its own, not the last one's.
    EXPECT_EQ(middle(CargoIndexToItem(0)), first);
}

TEST_F(BuySellWndTest, TypedAmountsFollowThePriceButAreClampedBeforeTheyAreSent)
{
    BuySellWnd* panel = Open();
    panel->SetItem(BuySellItem { .sellMode = false, .itemCode = kMetalOre, .maximum = 1000, .unitPrice = 2.0f, .resetAmount = true });
    panel->FocusAmount(true);
    ASSERT_EQ(manager_.GetFocus(), panel->GetAmountBox());
    panel->GetAmountBox()->ClearText();
    Type("1,500");
    // While typing the amount is what was typed, and the price follows it.
    EXPECT_EQ(panel->GetAmount(), 1500);
    EXPECT_EQ(panel->GetAmountText(), "1,500");
    EXPECT_EQ(panel->GetPriceText(), "3,000");
    EXPECT_TRUE(channel_.frames.empty());

    // Enter applies the box, clamped, and then buys.
    PressEnter();
    EXPECT_EQ(manager_.GetFocus(), nullptr);
    EXPECT_EQ(panel->GetAmount(), 1000);
    EXPECT_EQ(panel->GetAmountText(), "1,000");
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(0, kMetalOre, 1000));

    // A click on the action button with a typed amount still in the box sends it
    // clamped too, without the box losing the focus first; a digit string past 32 bits
    // saturates instead of wrapping.
    panel->FocusAmount(true);
    panel->GetAmountBox()->ClearText();
    Type("99999999999999999999");
    EXPECT_EQ(panel->GetAmount(), 2147483647);
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kActionId));
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Trade(0, kMetalOre, 1000));

    // A typed 0 (a minus sign cannot even stay in the box) becomes the minimum when
    // applied, and so do letters, which read as 0: neither is ever sent as typed.
    panel->GetAmountBox()->ClearText();
    Type("-0");
    EXPECT_EQ(panel->GetAmount(), 0);
    panel->FocusAmount(false);
    EXPECT_EQ(panel->GetAmount(), 1);
    panel->FocusAmount(true);
    panel->GetAmountBox()->ClearText();
    Type("off");
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kActionId));
    ASSERT_EQ(channel_.frames.size(), 3u);
    EXPECT_EQ(channel_.frames[2], Trade(0, kMetalOre, 1));
}

// The panel makes the trade: the server receives the trade request, and the player's
// record notes the item as the last purchase, which the request alone never does.
TEST_F(BuySellWndTest, ABuyIsSentAndNotedAsTheLastPurchase)
{
    // Two resources other than the record's first one.
    constexpr int32_t kCrystal = 115;
    constexpr int32_t kGas = 116;
    BuySellWnd* panel = Open();
    panel->SetItem(BuySellItem { .sellMode = false, .itemCode = kCrystal, .maximum = 10, .unitPrice = 2.0f, .resetAmount = true });
    ASSERT_NE(character_.GetLastPurchase(), kCrystal);
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kActionId));
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(0, kCrystal, 1));
    EXPECT_EQ(character_.GetLastPurchase(), kCrystal);

    // A haggle over another resource is noted as well, as the trade it is about.
    panel->SetItem(BuySellItem { .sellMode = false, .itemCode = kGas, .maximum = 10, .unitPrice = 2.0f, .resetAmount = true });
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kHaggleFirstId));
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Trade(2, kGas, 2));
    EXPECT_EQ(character_.GetLastPurchase(), kGas);
}

TEST_F(BuySellWndTest, TheSliderAndMaxReachTheLimits)
{
    BuySellWnd* panel = Open();
    panel->SetItem(BuySellItem { .sellMode = true, .itemCode = kMetalOre, .maximum = 480, .unitPrice = 3.0f, .minimum = 5, .resetAmount = true });
    EXPECT_EQ(panel->GetAmount(), 5);
    panel->OnSliderChanged(BuySellWnd::kSliderId, 0.9999f, SliderWnd::kAtEnd);
    EXPECT_EQ(panel->GetAmount(), 480);
    EXPECT_EQ(panel->GetPriceText(), "1,440");
    panel->OnSliderChanged(BuySellWnd::kSliderId, 0.0f, SliderWnd::kAtStart);
    EXPECT_EQ(panel->GetAmount(), 5);
    panel->OnSliderChanged(BuySellWnd::kSliderId, 0.5f, 0);
    EXPECT_EQ(panel->GetAmount(), 5 + 238);
    panel->OnCommand(BuySellWnd::kMaxId);
    EXPECT_EQ(panel->GetAmount(), 480);
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kActionId));
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(1, kMetalOre, 480));
}

TEST_F(BuySellWndTest, OnlyResourcesAreHaggledOver)
{
    BuySellWnd* panel = Open();
    panel->SetItem(BuySellItem { .sellMode = false, .itemCode = kShield, .maximum = 10, .unitPrice = 20.0f });
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kHaggleFirstId + 2));
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_EQ(panel->GetMessage(), "You can't haggle the price of this item.");

    panel->SetItem(BuySellItem { .sellMode = false, .itemCode = kMetalOre, .maximum = 10, .unitPrice = 20.0f });
    EXPECT_TRUE(panel->OnCommand(BuySellWnd::kHaggleFirstId + 2));
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(2, kMetalOre, 10));
}

TEST_F(BuySellWndTest, ResultsAreWordedByCodeTemperAndMode)
{
    struct Case {
        int code;
        int temper;
        bool sell;
        std::string line;
    };
    const std::vector<Case> cases = {
        {1, 0, true, "We do not currently have that in stock."},
        {3, 0, true, "You are a shrewd bargainer. I accept your new price."},
        {3, 1, true, "Fine! Greedy traders!"},
        {3, 1, false, "Okay, but that's as low as I'll go."},
        {3, 2, false, "Okay, but that's my final offer."},
        {4, 2, true, "No! You ask for too much."},
        {4, 2, false, "I'm sorry, that's as low as I can go on that."},
        {5, 1, true, "I wouldn't pay that much for spice!"},
        {5, 2, false, "You're wasting my time."},
        {6, 1, true, "This offer is not negotiable!"},
        {7, 2, true, "Get out, thief!"},
        {9, 0, false, "There is no room on your ship for that."},
        {14, 0, false, "You must have a U.N. Commission to purchase an Imperial Starcruiser."},
        {15, 2, false, "I am compelled to accept this offer."},
        {17, 1, false, "The necessary facility (building) to perform this action is not present."},
    };
    BuySellWnd* panel = Open();
    for (const Case& c : cases) {
        panel->SetItem(BuySellItem { .sellMode = c.sell, .itemCode = kMetalOre, .maximum = 10, .unitPrice = 20.0f, .force = true });
        panel->SetHaggleTemper(c.temper);
        panel->SetMessage("before");
        panel->ShowResult(c.code, 0);
        EXPECT_EQ(panel->GetMessage(), c.line) << "code " << c.code << " temper " << c.temper;
    }
    // No line for 2 and for codes past the table.
    for (int code : {2, 18, 255}) {
        panel->SetMessage("before");
        panel->ShowResult(code, 0);
        EXPECT_EQ(panel->GetMessage(), "before") << code;
    }
    // A deal stores the credits the server reports.
    panel->ShowResult(0, 4321);
    EXPECT_EQ(character_.GetCredits(), 4321);
    // An accepted haggle sets the new unit price.
    panel->SetItem(BuySellItem { .sellMode = true, .itemCode = kMetalOre, .maximum = 10, .unitPrice = 20.0f, .force = true, .resetAmount = true });
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->ShowResult(3, 18);
    EXPECT_FLOAT_EQ(panel->GetUnitPrice(), 18.0f);
    EXPECT_EQ(panel->GetPriceText(), "180");
}

}  // namespace FileBuySellWndTest

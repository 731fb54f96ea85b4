// What a newcomer meets on the screens of the run command's sample galaxy, looked at
// where it ends: the client object in this process with the sample installation and
// its own sprite pack, a real window under a private X server, real keys and clicks
// from xdotool, and the local game server on loopback playing
// tools/sample-galaxy/galaxy.script. A hint over the side bars shows above them; a menu
// left open goes when a screen opens; Escape closes one layer a press, also from a
// field that had the keyboard; a screen's labels and counts show whole; the dice
// game leaves the credits bar a screen set aside hidden, line and all; in a larger
// screen layout the screens stand in its middle, and after the full-screen toggle the
// shield figure is the galaxy's. Screenshots in test-output/.
#include "client/frontend/LoginWnd.h"
#include "shell/host/DisplayMode.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "game/ChatLineSender.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "hud/GameHud.h"
#include "hud/chat/TooltipWnd.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/MenuWnd.h"
#include "hud/panels/TextInfoBar.h"
#include "screens/bar/LoneStarWnd.h"
#include "screens/colony/AtomBuySell.h"
#include "screens/colony/AtomSmasher.h"
#include "screens/colony/BiodomeWnd.h"
#include "screens/colony/ColonyBuildOrderWnd.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/galaxy/GalaxyInfoWnd.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/options/OptionsWnd.h"
#include "screens/player/CharacterWnd.h"
#include "screens/player/ShipColorAllowance.h"
#include "screens/player/ShipPaintWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "screens/port/BankBuySell.h"
#include "screens/port/BankWnd.h"
#include "screens/trading/BuySellWnd.h"
#include "screens/port/StarDockMain.h"
#include "shell/screens/DockedScreens.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/shell/fixtures/SampleScreensXvfb.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace FileSampleNewcomerXvfbTest {
namespace {

constexpr int32_t kBankKind = 1;
constexpr int32_t kBarKind = 18;
constexpr int32_t kAtomSmasherKind = 25;
constexpr int32_t kGalaxyInfoKind = 38;
constexpr int32_t kOptionsKind = 8;

bool IsYellow(uint32_t pixel)
{
    const uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
    return r > 150 && g > 150 && b < 90;
}

// Pixels of the colour inside the box (left and top in, right and bottom out).
int CountIn(const KvTest::ScreenPixels& shot, const Brisk::Rect& box, uint32_t colour)
{
    int count = 0;
    for (int y = std::max(0, box.top); y < std::min(shot.height, box.bottom); ++y)
        for (int x = std::max(0, box.left); x < std::min(shot.width, box.right); ++x)
            count += shot.At(x, y) == colour;
    return count;
}

class SampleNewcomerTest : public ShellTest::SampleScreensXvfbTest {
protected:
    explicit SampleNewcomerTest(int width = 1024, int height = 768) : SampleScreensXvfbTest(width, height) {}

    // The sample installation's own sprite pack, over the test skins once the front end
    // is up: the HUD and the screens are drawn with the art the run command shows.
    Brisk::SpriteRegistry samplePack_;
    std::optional<Brisk::ScopedService<Brisk::SpriteRegistry>> samplePackInstalled_;

    void SetUp() override
    {
        ShellTest::SampleScreensXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The router as the program makes it: the chat line that always keeps the
        // keyboard (the options' default) shares the keys with the game, and a screen
        // that opens or goes tells the heads-up display.
        client_->Input().AttachInputRouter(nullptr);
        router_.reset();
        router_ = std::make_unique<InputRouter>(*client_->RootDrawList(), *client_->Options(), ShellTest::ProgramRouterHooks(*client_));
        client_->Input().AttachInputRouter(router_.get());
        ASSERT_TRUE(samplePack_.LoadPack(nullptr));
        samplePackInstalled_.emplace(samplePack_);
    }
    void TearDown() override
    {
        ShellTest::SampleScreensXvfbTest::TearDown();
        GlobalScreenHistory().Clear();
        samplePackInstalled_.reset();
    }

    MenuWnd* Menu() const
    {
        for (Brisk::DrawListElement* element : client_->World().Arena()->GetHudDrawList().Elements())
            if (auto* menu = dynamic_cast<MenuWnd*>(element); menu && !menu->IsClosed())
                return menu;
        return nullptr;
    }
    bool Say(const std::string& line)
    {
        ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
        if (!chat)
            return false;
        chat->SendChatLine(line);
        return true;
    }
    bool NoScreenOpen()
    {
        return RunUntil([&] { return router_->GetCurrentScreen() == nullptr; });
    }
};

// The larger layout of a big window or a full screen.
class SampleNewcomerLargeTest : public SampleNewcomerTest {
protected:
    SampleNewcomerLargeTest() : SampleNewcomerTest(1280, 1024) {}
};

}  // namespace

// The log-in window as the new account leaves it: the name filled in, the typing in the
// password field, where the caret blinks after the stars.
TEST_F(SampleNewcomerTest, ThePasswordFieldShowsItsCaret)
{
    client_->Front().CloseNewUserWnd();
    client_->Front().OpenLoginWnd();
    ASSERT_TRUE(RunUntil([&] { return client_->Front().GetLoginWnd() != nullptr; }));
    TextEditWnd* password = client_->Front().GetLoginWnd()->GetPasswordEdit();
    ASSERT_NE(password, nullptr);
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    ASSERT_TRUE(ClickOn(password));
    ASSERT_TRUE(RunUntil([&] { return password->HasFocus(); }));
    ASSERT_TRUE(KvTest::Xdotool({"type", "sec"}));
    ASSERT_TRUE(RunUntil([&] { return password->GetText() == "sec"; }));
    // The caret's underscore, in its own grey, stands in the field beside the stars at
    // one blink or the next.
    const Brisk::Rect field{password->GetX(), password->GetY(), password->GetX() + password->GetWidth(), password->GetY() + password->GetHeight() + 8};
    int caret = 0;
    for (int shot = 0; shot < 12 && caret == 0; ++shot) {
        RunFrames(10);
        caret = CountIn(Screenshot("sample-newcomer-0-password-caret"), field, KvTest::Rgb(TextEditWnd::kCaretColor));
    }
    EXPECT_GT(caret, 3) << "the caret shows in the password field";
}

TEST_F(SampleNewcomerTest, AHintOverTheSideBarsShowsAboveThem)
{
    EnterSampleGalaxy();
    GameHud& hud = *client_->Hud();
    TextInfoBar* location = hud.GetLocationBar();
    ASSERT_NE(location, nullptr);
    const ButtonWnd* tab = location->GetTab();
    ASSERT_NE(tab, nullptr);
    // The pointer rests on the location bar's tab: its hint comes after two seconds,
    // beside the pointer, over the bars below the tab.
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(tab->GetX() + tab->GetWidth() / 2),
                                 std::to_string(tab->GetY() + tab->GetHeight() / 2)}));
    ASSERT_TRUE(RunUntil([&] { return router_->GetTooltip() != nullptr; }, std::chrono::seconds(30))) << "the hint shows";
    const TooltipWnd& hint = *router_->GetTooltip();
    const KvTest::ScreenPixels shot = Screenshot("sample-newcomer-1-hint-over-bars");
    // Where the hint's box and the bars' panels meet, its yellow words are drawn.
    const Brisk::Rect bars{location->GetRightX() - location->GetOpenWidth(), location->GetY(), location->GetRightX(), 140};
    Brisk::Rect over;
    ASSERT_TRUE(Brisk::IntersectRect(bars, Brisk::Rect{hint.GetX(), hint.GetY(), hint.GetX() + hint.GetWidth(), hint.GetY() + hint.GetHeight()}, over));
    int yellow = 0;
    for (int y = over.top; y < over.bottom; ++y)
        for (int x = over.left; x < over.right; ++x)
            yellow += IsYellow(shot.At(x, y));
    EXPECT_GT(yellow, 20) << "the hint's words over the side bars";
}

TEST_F(SampleNewcomerTest, AMenuLeftOpenGoesWhenAScreenOpensOverTheView)
{
    EnterSampleGalaxy();
    MenuWnd* menu = Menu();
    ASSERT_NE(menu, nullptr);
    // Escape shows the strip; a press on "Game" opens its menu; then the profile's hot
    // key opens a screen while the menu is open.
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(RunUntil([&] { return menu->IsShown(); }));
    menu->OpenMenu(MenuWnd::kGame);
    const KvTest::ScreenPixels open = Screenshot("sample-newcomer-2-menu-open");
    const Brisk::Rect items{0, MenuWnd::kItemHeight, MenuWnd::kColumnWidth, MenuWnd::kItemHeight * 7};
    // The entries' words, in the menu's text colour.
    const uint32_t itemText = 0xC7C7C7u;
    ASSERT_GT(CountIn(open, items, itemText), 20) << "the open menu's entries";

    ASSERT_TRUE(KvTest::Xdotool({"key", "alt+p"}));
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<CharacterWnd*>(router_->GetCurrentScreen()) != nullptr; })) << "the profile opens";
    EXPECT_EQ(menu->GetOpenMenu(), MenuWnd::kNoMenu);
    EXPECT_FALSE(menu->IsShown());
    const KvTest::ScreenPixels screen = Screenshot("sample-newcomer-3-menu-gone-over-profile");
    // Above the screen's frame, where the entries stood, no entry is drawn any more.
    const Brisk::Rect aboveScreen{0, MenuWnd::kItemHeight, MenuWnd::kColumnWidth, router_->GetCurrentScreen()->GetY()};
    EXPECT_EQ(CountIn(screen, aboveScreen, itemText), 0) << "no entry drawn over the view above the screen";
}

TEST_F(SampleNewcomerTest, EscapeClosesOneLayerAPressAlsoFromAFieldThatHadTheKeyboard)
{
    EnterSampleGalaxy();
    // The tokens for a colour, as the store's last answer would have left them: the
    // paint button opens the picker rather than the store.
    ClientCharacter* player = World::PlayerCharacter();
    ASSERT_NE(player, nullptr);
    player->SetTokenBalance(ShipColorAllowance::kColorTokens);
    // The paint picker over the ship status: the first Escape closes the picker alone.
    auto* status = Open<ShipStatusWnd>(ShipStatusWnd::kHistoryKind);
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(RunUntil([&] { return status->GetPaintButton() && !status->GetPaintButton()->IsHidden(); }));
    ASSERT_TRUE(ClickOn(status->GetPaintButton()));
    ASSERT_TRUE(RunUntil([&] { return status->GetPaintPicker() != nullptr; })) << "the picker opens";
    Screenshot("sample-newcomer-4-paint-picker");
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(RunUntil([&] { return status->GetPaintPicker() == nullptr; })) << "Escape closes the picker";
    RunFrames(10);
    EXPECT_EQ(router_->GetCurrentScreen(), status) << "and leaves the ship status open";
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(NoScreenOpen()) << "the next Escape closes the ship status";

    // An amount typed into the bank's field: one Escape lets the field go and closes
    // the bank; the dock stays.
    ASSERT_TRUE(Say("/dock"));
    ASSERT_TRUE(RunUntil([&] { return client_->Docked() && client_->Docked()->GetStarDock(); })) << "docked";
    auto* bank = Open<BankWnd>(kBankKind);
    ASSERT_NE(bank, nullptr);
    ASSERT_NE(bank->GetPanel(), nullptr);
    RichTextEdit* amount = bank->GetPanel()->GetAmountBox();
    ASSERT_NE(amount, nullptr);
    ASSERT_TRUE(ClickOn(amount));
    ASSERT_TRUE(RunUntil([&] { return amount->HasFocus(); })) << "the amount field takes the keyboard";
    ASSERT_TRUE(KvTest::Xdotool({"type", "5"}));
    ASSERT_TRUE(RunUntil([&] { return amount->GetEditText().find('5') != std::string::npos; })) << amount->GetEditText();
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(NoScreenOpen()) << "one Escape closes the bank";
    EXPECT_NE(client_->Docked()->GetStarDock(), nullptr) << "and stays docked";
}

TEST_F(SampleNewcomerTest, EscapeClosesTheBuildOrderBeforeTheBiodome)
{
    EnterSampleGalaxy();
    ASSERT_TRUE(Say("/colony"));
    ASSERT_TRUE(RunUntil([&] { return client_->Docked() && client_->Docked()->GetColony(); })) << "landed in New Hope";
    auto* biodome = Open<BiodomeWnd>(NumberOf(ScreenKind::Biodome));
    ASSERT_NE(biodome, nullptr);
    biodome->OpenBuildOrder();
    ASSERT_NE(biodome->GetBuildOrder(), nullptr);
    Screenshot("sample-newcomer-4b-build-order");
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(RunUntil([&] { return biodome->GetBuildOrder() == nullptr; })) << "Escape closes the build order";
    RunFrames(10);
    EXPECT_EQ(router_->GetCurrentScreen(), biodome) << "and leaves the biodome open";
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(NoScreenOpen()) << "the next Escape closes the biodome";
}

TEST_F(SampleNewcomerTest, EscapeClosesTheAtomSmasherWhoseAmountHasTheKeyboard)
{
    EnterSampleGalaxy();
    ASSERT_TRUE(Say("/colony"));
    ASSERT_TRUE(RunUntil([&] { return client_->Docked() && client_->Docked()->GetColony(); })) << "landed in New Hope";
    auto* smasher = Open<AtomSmasher>(kAtomSmasherKind);
    ASSERT_NE(smasher, nullptr);
    // Choosing what to make gives the amount the keyboard.
    smasher->OnSelectionChanged(AtomSmasher::kFromListId, 0);
    smasher->OnSelectionChanged(AtomSmasher::kToListId, 1);
    ASSERT_NE(smasher->GetPanel(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return smasher->GetPanel()->GetAmountBox() && smasher->GetPanel()->GetAmountBox()->HasFocus(); }));
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(NoScreenOpen()) << "one Escape closes the atom smasher";
}

TEST_F(SampleNewcomerTest, TheSettingsLabelsAndTheColonyCountShowWhole)
{
    EnterSampleGalaxy();
    auto* info = Open<GalaxyInfoWnd>(kGalaxyInfoKind);
    ASSERT_NE(info, nullptr);
    ListWnd* list = info->List();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(RunUntil([&] { return list->GetRowCount() > 0; }));
    const KvTest::ScreenPixels shot = Screenshot("sample-newcomer-5-galaxy-info");
    // The first row's label, "Star Systems:": its leftmost stroke stands inside the
    // list's rows, not cut at their left edge. (The label's colour is given as the
    // system's colour reference, blue first.)
    const uint32_t kLabelOnScreen = 0xB0B4C0u;
    const Brisk::Rect& clip = list->GetRowsClipRect();
    const int32_t rowTop = list->GetRowsTop();
    int leftmost = shot.width;
    for (int y = rowTop; y < rowTop + list->GetRowHeight(); ++y)
        for (int x = clip.left; x < clip.left + 200; ++x)
            if (shot.At(x, y) == kLabelOnScreen) {
                leftmost = std::min(leftmost, x);
                break;
            }
    ASSERT_LT(leftmost, shot.width) << "the label's strokes";
    EXPECT_GT(leftmost, clip.left) << "the label's first letter is whole";
    CloseScreen(info);

    // The holdings' colony count starts 44 pixels into the screen, next to the frame:
    // its "T" shows.
    auto* holdings = Open<HoldingsWnd>(HoldingsWnd::kHistoryKind);
    ASSERT_NE(holdings, nullptr);
    const RichTextSprite* count = holdings->GetCountText();
    ASSERT_NE(count, nullptr);
    const KvTest::ScreenPixels shown = Screenshot("sample-newcomer-6-holdings");
    const Brisk::Rect firstLetter{count->GetX(), count->GetY(), count->GetX() + 12, count->GetY() + 24};
    EXPECT_GT(CountIn(shown, firstLetter, 0xC7C7C7u), 5) << "the count's first letter";
}

TEST_F(SampleNewcomerTest, TheDiceGameLeavesACreditsBarAScreenSetAsideHidden)
{
    EnterSampleGalaxy();
    TextInfoBar* credits = client_->Hud()->GetCharacterBars().credits;
    ASSERT_NE(credits, nullptr);
    ASSERT_TRUE(Say("/market"));
    ASSERT_TRUE(RunUntil([&] { return client_->Docked() && client_->Docked()->GetPort(); })) << "docked at the port";
    auto* bar = Open<LoneStarWnd>(kBarKind);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(RunUntil([&] { return credits->IsHidden(); })) << "the screen sets the credits bar aside";
    // A bet opens the credits bar.
    bar->OnCommand(LoneStarWnd::kBetFirstId);
    const KvTest::ScreenPixels shot = Screenshot("sample-newcomer-7-dice-game");
    const Brisk::Rect line{credits->GetRightX() - credits->GetOpenWidth(), credits->GetY(), credits->GetRightX(), credits->GetY() + 26};
    EXPECT_EQ(CountIn(shot, line, 0x00FF00u), 0) << "no credits figure over the screen's frame";
    EXPECT_TRUE(credits->IsOpen());
    ASSERT_TRUE(PressKey("Escape"));
    ASSERT_TRUE(NoScreenOpen());
    ASSERT_TRUE(RunUntil([&] { return !credits->IsHidden(); }));
    const KvTest::ScreenPixels back = Screenshot("sample-newcomer-8-credits-bar-back");
    EXPECT_GT(CountIn(back, line, 0x00FF00u), 20) << "the open credits bar shows its figure once the screen went";
}

TEST_F(SampleNewcomerLargeTest, TheScreensStandInTheMiddleOfALargerLayout)
{
    EnterSampleGalaxy();
    auto* profile = Open<CharacterWnd>(CharacterWnd::kHistoryKind, 1000);
    ASSERT_NE(profile, nullptr);
    // Centred across the layout and 40 % down, as the options record's panel stands.
    const int32_t x = 1280 / 2 - InterfaceScreen::kWidth / 2, y = 1024 * 40 / 100 - InterfaceScreen::kHeight / 2;
    EXPECT_EQ(profile->GetX(), x);
    EXPECT_EQ(profile->GetY(), y);
    const KvTest::ScreenPixels shot = Screenshot("sample-newcomer-9-profile-in-a-large-layout");
    // The frame's metal (the sample border's grey, the face of its left edge from 2 to
    // 38 pixels into the screen) stands there, not in the corner.
    const uint32_t metal = 0x5A5E64u;
    EXPECT_GT(CountIn(shot, Brisk::Rect{x + 20, y + 60, x + 36, y + 200}, metal), 500) << "the frame's left edge";
    EXPECT_EQ(CountIn(shot, Brisk::Rect{InterfaceScreen::kX + 20, InterfaceScreen::kY + 60, InterfaceScreen::kX + 36, InterfaceScreen::kY + 200}, metal),
              0) << "nothing of the frame in the top left corner";
}

TEST_F(SampleNewcomerTest, AfterTheFullScreenToggleTheShieldFigureIsTheGalaxys)
{
    EnterSampleGalaxy();
    client_->Display().AttachWindow(&xvfb_.Window());
    auto* options = Open<OptionsWnd>(kOptionsKind);
    ASSERT_NE(options, nullptr);
    ASSERT_TRUE(ClickOn(options->GetWindowModeButton()));
    ASSERT_TRUE(game_.Locked<bool>([&](auto&) { return RunUntil([&] { return client_->Display().IsFullScreen(); }); })) << "the toggle ran";
    ASSERT_TRUE(RunUntil([&] { return client_->World().Arena() && client_->World().Arena()->World().PlayerShip() && client_->Hud(); }))
        << "the galaxy's placement brings the session back";
    EnergyBar* gauge = client_->Hud()->GetCharacterBars().energy;
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(RunUntil([&] { return gauge->ShieldText() && gauge->ShieldText()->GetText() == "100"; }))
        << "the shield figure: " << (gauge->ShieldText() ? gauge->ShieldText()->GetText() : std::string("none"));
}

}  // namespace FileSampleNewcomerXvfbTest

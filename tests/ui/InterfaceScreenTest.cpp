/*
 * Tests the frame that interface screens share: its place and buttons, the background built from a
 * plasma sprite and a border map, the mouse input it holds back, and its links to the screen
 * history and the session. The fixture writes a small border map, gives the main sprites plain
 * colours so that a pixel tells which sprite and frame drew it, and sends mouse messages through
 * the test manager. Recording hosts take the errors, sounds, reopened screens and session calls.
 * The history is global, so the fixture empties it before and after each test.
 */
#include "ui/InterfaceScreen.h"

#include "engine/draw/DrawList.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/Bitmap.h"
#include "platform/video/Window.h"
#include "tests/support/TempDir.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/TiledBackdrop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileInterfaceScreenTest {
namespace {

constexpr uint32_t kPlasma = 0xFF203050u;
constexpr uint32_t kBorder = 0xFF605040u;

// A screen that writes down the views it is asked to restore.
class ViewScreen : public InterfaceScreen {
public:
    using InterfaceScreen::InterfaceScreen;
    void RestoreViewPosition(float view) override { restored.push_back(view); }
    std::vector<float> restored;
};

// Screens in the test manager's list, whose input answers what goes on to the game
// view below; a border map in a temporary installation ("data/interface/DEFS/bank.def").
class InterfaceScreenTest : public ::testing::Test {
protected:
    InterfaceScreenTest()
    {
        std::filesystem::create_directories("data/interface/DEFS");
        // The top row uses B, C and D, the others E at both ends. The pixel checks below show B as
        // frame 0, C as 1, D as 2 and E as 3, while a dot leaves the plasma bare.
        std::string map;
        for (int row = 0; row < TiledBackdrop::kRows; ++row)
            map += (row == 0 ? std::string("BCCCCCCCCCCCCCCCD") : std::string("E...............E")) + "\r\n";
        // Written with other letter case and slashes than Open asks for, so finding the map
        // depends on a lookup that allows for both.
        KvTest::WriteFile("data/interface/DEFS/bank.def", map);
        ClearScreenHistory();
    }
    ~InterfaceScreenTest() override { ClearScreenHistory(); }

    ViewScreen* Open(const std::string& title = "Galactic Bank", bool decorated = true, bool menu = false)
    {
        auto* screen = new ViewScreen(title, "data\\Interface\\defs\\Bank.def", decorated, menu);
        manager_.List().Add(screen, false);
        screen->OnAttached();
        return screen;
    }
    // Returns what the manager's Deliver answers: true when the message goes on to the game view,
    // false when a window took it. The clock moves on by 10 before each message, so no two share a
    // time.
    bool Mouse(Platform::MessageKind kind, int32_t x, int32_t y, int32_t wheel = 0)
    {
        Platform::Message message;
        message.kind = kind;
        message.x = x, message.y = y;
        message.wheelDelta = wheel;
        clock_.Advance(10);
        return manager_.Deliver(message, clock_.now);
    }
    // Moves the pointer to the target's centre before pressing, and goes through the manager like
    // real input, so the manager and not the test decides which window gets the click.
    void Click(const Wnd& target)
    {
        const int32_t x = target.GetX() + target.GetWidth() / 2, y = target.GetY() + target.GetHeight() / 2;
        Mouse(Platform::MessageKind::MouseMove, x, y);
        Mouse(Platform::MessageKind::ButtonDown, x, y);
        Mouse(Platform::MessageKind::ButtonUp, x, y);
    }

    // Declared first, so the folder exists before the constructor body writes the map and is
    // destroyed only after the manager and the other members.
    KvTest::TempDir folder_{true};
    UiTest::ManualUiClock clock_;
    UiTest::TestWndManager manager_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576, 0, 0, kPlasma},
                                 {"BorderSmallGrayMetal", 11, 50, 50, 0, 0, kBorder},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BlueButtonSmall", 4, 8, 8}}};
};

TEST(InterfaceScreenTitleTest, LongTitlesGetSmallerFonts)
{
    // Up to 16 characters keep 36. From 20 on the cases follow 68 - 2 * length, so 24 gives 20 and
    // 27 gives 14, until 28 reaches the floor of 12.
    const std::vector<std::pair<size_t, int32_t>> cases
        = {{0, 36}, {16, 36}, {17, 32}, {18, 32}, {19, 28}, {20, 28}, {21, 26}, {24, 20}, {27, 14}, {28, 12}, {30, 12}, {5000, 12}};
    for (const auto& [length, size] : cases)
        EXPECT_EQ(InterfaceScreen::TitleFontSize(length), size) << length;
}

TEST_F(InterfaceScreenTest, ADecoratedScreenHasItsFrameAndIsTheCurrentScreen)
{
    ViewScreen* screen = Open("Corporation Holdings Ledger", true, true);  // 27 characters
    EXPECT_EQ(manager_.GetCurrentScreen(), screen);
    EXPECT_EQ(screen->GetX(), 50);
    EXPECT_EQ(screen->GetY(), 46);
    EXPECT_EQ(screen->GetWidth(), 840);
    EXPECT_EQ(screen->GetHeight(), 576);
    EXPECT_EQ(screen->GetZ(), InterfaceScreen::kLayer);
    ASSERT_NE(screen->GetTitle(), nullptr);
    EXPECT_EQ(screen->GetTitle()->GetFontSize(), 14);
    EXPECT_EQ(screen->GetTitle()->GetY(), 78);
    EXPECT_EQ(screen->GetCloseButton()->GetX(), 797);
    EXPECT_EQ(screen->GetForwardButton()->GetX(), 757);
    EXPECT_EQ(screen->GetBackButton()->GetX(), 717);
    EXPECT_EQ(screen->GetBackButton()->GetY(), 84);
    ASSERT_NE(screen->GetActionMenu(), nullptr);
    EXPECT_EQ(screen->GetActionMenu()->GetButton()->GetText(), "...");
    EXPECT_EQ(screen->GetCloseButton()->GetTooltip() != nullptr, true);
    EXPECT_EQ(screen->GetStretchSprite().GetName(), InterfaceScreen::kBackgroundSprite);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();

    // The background: plasma, with the border map's tiles drawn 16 pixels higher.
    const Brisk::Bitmap& background = InterfaceScreen::SharedBackground();
    EXPECT_EQ(screen->GetBitmap(), &background);
    EXPECT_EQ(background.GetPixel(25, 0), UiTest::FrameColor(0, kBorder));
    // Tiles are 50 high and start 16 above the edge, so the top row covers y 0 to 33, and 34 is
    // the first line of plasma.
    EXPECT_EQ(background.GetPixel(425, 33), UiTest::FrameColor(1, kBorder));
    EXPECT_EQ(background.GetPixel(425, 34), kPlasma);
    EXPECT_EQ(background.GetPixel(835, 20), UiTest::FrameColor(2, kBorder));
    EXPECT_EQ(background.GetPixel(10, 300), UiTest::FrameColor(3, kBorder));
    EXPECT_EQ(background.GetPixel(400, 300), kPlasma);

    screen->Close();
    EXPECT_EQ(manager_.GetCurrentScreen(), nullptr);
}

TEST_F(InterfaceScreenTest, TheBiodomeLayoutLowersTheTitleAndShiftsTheButtons)
{
    // The layout is a static setting that takes effect while a screen is opened, so it is switched
    // back at once and later tests get the usual one. Against the decorated screen above, the
    // title goes from y 78 to 62 and the close button from x 797 to 822.
    InterfaceScreen::SetBiodomeLayout(true);
    ViewScreen* screen = Open();
    InterfaceScreen::SetBiodomeLayout(false);
    EXPECT_EQ(screen->GetTitle()->GetY(), 62);
    EXPECT_EQ(screen->GetCloseButton()->GetX(), 822);
    EXPECT_EQ(screen->GetCloseButton()->GetY(), 68);
    // The border moved by (-21, -33): column 0 is cut to 29 pixels.
    EXPECT_EQ(InterfaceScreen::SharedBackground().GetPixel(28, 5), UiTest::FrameColor(0, kBorder));
    EXPECT_EQ(InterfaceScreen::SharedBackground().GetPixel(30, 5), UiTest::FrameColor(1, kBorder));
}

TEST_F(InterfaceScreenTest, AnUndecoratedScreenIsABareFrame)
{
    ViewScreen* screen = Open("Galaxy", false);
    EXPECT_EQ(manager_.GetCurrentScreen(), nullptr);
    EXPECT_EQ(screen->GetTitle(), nullptr);
    EXPECT_EQ(screen->GetCloseButton(), nullptr);
    EXPECT_EQ(screen->GetBorderMap(), nullptr);
    EXPECT_TRUE(screen->GetChildren().empty());
    screen->SetTitle("ignored");
}

TEST_F(InterfaceScreenTest, AMissingBorderMapLeavesThePlasma)
{
    auto* screen = new InterfaceScreen("News", "data\\Interface\\defs\\missing.def", true, false);
    manager_.List().Add(screen, false);
    EXPECT_EQ(host_.errors, (std::vector<std::string>{"Error: Could not load file: data\\Interface\\defs\\missing.def"}));
    // A border tile covers this point in the decorated screen, so plasma here shows that no tile
    // was drawn and none was kept from an earlier screen.
    EXPECT_EQ(InterfaceScreen::SharedBackground().GetPixel(25, 0), kPlasma);
}

// A, B and C opened; back twice re-opens B then A through the dispatcher (without a
// push), each time in place of the screen showing; opening D then leaves A, D.
TEST_F(InterfaceScreenTest, BackAndForwardReopenTheHistory)
{
    UiTest::RecordingWindowCommands commands;
    std::vector<bool> navigating;
    // Notes the flag during the dispatcher's call: it is up while a screen is being reopened and
    // down again afterwards.
    commands.onOpen = [&](const ScreenHistoryEntry&) { navigating.push_back(GlobalScreenHistory().IsNavigating()); };
    // Arguments are ten times the kind, so 120 shows that the entry of kind 12 came back whole.
    // The history stands at its last entry, 21.
    for (int32_t kind : {1, 12, 21})
        PushScreenHistory(kind, kind * 10, 0.0f, -1);
    ViewScreen* c = Open();
    Click(*c->GetBackButton());
    ASSERT_EQ(commands.opened.size(), 1u);
    EXPECT_EQ(commands.opened[0].kind, 12);
    EXPECT_EQ(commands.opened[0].argument, 120);
    EXPECT_EQ(commands.pushes[0], false);
    EXPECT_TRUE(c->IsClosed());
    manager_.List().Update(0.0);

    ViewScreen* b = Open();
    Click(*b->GetBackButton());
    EXPECT_EQ(commands.opened.back().kind, 1);
    EXPECT_EQ(navigating, (std::vector<bool>{true, true}));
    EXPECT_FALSE(GlobalScreenHistory().IsNavigating());
    manager_.List().Update(0.0);

    // At the first entry back opens nothing; forward opens the next one.
    ViewScreen* a = Open();
    Click(*a->GetBackButton());
    EXPECT_EQ(commands.opened.size(), 2u);
    EXPECT_FALSE(a->IsClosed());
    Click(*a->GetForwardButton());
    EXPECT_EQ(commands.opened.back().kind, 12);
    EXPECT_TRUE(a->IsClosed());
    manager_.List().Update(0.0);

    // Refused by the dispatcher: the screen stays.
    commands.opens = false;
    ViewScreen* again = Open();
    Click(*again->GetBackButton());
    // The dispatcher was asked for kind 1 and refused, yet the history has moved back to it.
    EXPECT_EQ(commands.opened.back().kind, 1);
    EXPECT_FALSE(again->IsClosed());
    // The push cuts off what lies after the current entry, 1, so 12 and 21 go and 1, 31 remain.
    PushScreenHistory(31, 0, 0.5f, -1);
    ASSERT_EQ(GlobalScreenHistory().GetSize(), 2u);
    EXPECT_EQ(GlobalScreenHistory().At(0).kind, 1);
    EXPECT_EQ(GlobalScreenHistory().At(1).kind, 31);
}

TEST_F(InterfaceScreenTest, WithoutADispatcherBackOpensNothing)
{
    for (int32_t kind : {1, 2})
        PushScreenHistory(kind, 0, 0.0f, -1);
    ViewScreen* screen = Open();
    Click(*screen->GetBackButton());
    EXPECT_FALSE(screen->IsClosed());
    // The position moves from 1 to 0 even though no screen could be opened.
    EXPECT_EQ(GlobalScreenHistory().GetIndex(), 0);
}

TEST_F(InterfaceScreenTest, TheCloseButtonClosesAndForgetsTheHistory)
{
    UiTest::RecordingWindowCommands commands;
    for (int32_t kind : {1, 2})
        PushScreenHistory(kind, 0, 0.0f, -1);
    ViewScreen* screen = Open();
    Click(*screen->GetCloseButton());
    EXPECT_TRUE(screen->IsClosed());
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 0u);
    EXPECT_EQ(sounds_.played.back(), (std::pair<int32_t, int32_t>{InterfaceScreen::kCloseSound, InterfaceScreen::kCloseSoundLevel}));
    manager_.List().Update(0.0);
    ViewScreen* next = Open();
    Click(*next->GetBackButton());
    EXPECT_TRUE(commands.opened.empty());
}

// While the ship travels the close waits for the session, the button staying lit.
TEST_F(InterfaceScreenTest, DuringATransitionTheCloseWaits)
{
    UiTest::RecordingScreenSession session;
    session.inTransition = true;
    ViewScreen* screen = Open();
    Click(*screen->GetCloseButton());
    EXPECT_FALSE(screen->IsClosed());
    // The click is turned into a request to the session, so the screen stays, and a second click,
    // once the transition is over, closes it.
    EXPECT_TRUE(screen->GetCloseButton()->IsSelected());
    EXPECT_EQ(session.log.back(), "defer close");

    session.inTransition = false;
    Click(*screen->GetCloseButton());
    EXPECT_TRUE(screen->IsClosed());
    EXPECT_EQ(session.log.back(), "screen open 0");
}

TEST_F(InterfaceScreenTest, TheScreenSwallowsTheMouseOverItsArea)
{
    Open();
    struct Case {
        Platform::MessageKind kind;
        int32_t x, y;
        bool reachesGame;
    };
    using K = Platform::MessageKind;
    // The screen covers x 50 to 889 and y 46 to 621, so 889,621 is its last point and 890,622 is
    // just outside.
    const std::vector<Case> cases = {
        {K::MouseMove, 400, 400, false}, {K::ButtonDown, 400, 400, false}, {K::ButtonUp, 400, 400, false},
        {K::MouseWheel, 400, 400, false}, {K::MouseMove, 20, 20, true}, {K::ButtonDown, 20, 20, true},
        {K::ButtonUp, 20, 20, true}, {K::MouseMove, 889, 621, false}, {K::MouseMove, 890, 622, true},
    };
    for (const Case& c : cases) {
        // The pointer is first moved to the point, so the notch comes while it is over the screen.
        if (c.kind == K::MouseWheel)
            Mouse(K::MouseMove, c.x, c.y);
        EXPECT_EQ(Mouse(c.kind, c.x, c.y, c.kind == K::MouseWheel ? -120 : 0), c.reachesGame)
            << int(c.kind) << " at " << c.x << "," << c.y;
    }
    EXPECT_FALSE(manager_.cursors.empty());
    EXPECT_EQ(manager_.cursors.back(), 0);
}

TEST_F(InterfaceScreenTest, OnlyTheFrameStartsADrag)
{
    ViewScreen* screen = Open();
    const int32_t x = screen->GetX(), y = screen->GetY();
    // Points count from the screen's corner, and most sit on either side of an edge: y 27 drags
    // and 28 does not, x 39 does and 40 does not. Towards the left the top area reaches down to y
    // 75, and on that line it ends at x 439.
    const std::vector<std::pair<std::pair<int32_t, int32_t>, bool>> cases = {
        {{300, 50}, true}, {{500, 50}, false}, {{500, 27}, true}, {{500, 28}, false}, {{500, 537}, true}, {{500, 536}, false},
        {{39, 300}, true}, {{40, 300}, false}, {{793, 300}, true}, {{792, 300}, false}, {{291, 75}, true}, {{439, 75}, true},
        {{440, 75}, false}, {{291, 76}, false},
    };
    for (const auto& [at, drags] : cases)
        EXPECT_EQ(screen->CanStartDrag(x + at.first, y + at.second), drags) << at.first << "," << at.second;
}

TEST_F(InterfaceScreenTest, OptionsViewsAndTheSessionsLayout)
{
    UiTest::RecordingScreenSession session;
    ViewScreen* screen = Open();
    screen->SetOption(6, 3);
    // Indexes 7 and -1 are out of range: the write is dropped and reading 7 gives 0.
    screen->SetOption(7, 9);
    screen->SetOption(-1, 9);
    EXPECT_EQ(screen->GetOption(6), 3);
    EXPECT_EQ(screen->GetOption(7), 0);

    EXPECT_TRUE(screen->Refresh());
    EXPECT_TRUE(screen->restored.empty());
    screen->SetPendingView(0.75f);
    // The first refresh hands the view over and clears it, so the second restores nothing.
    screen->Refresh();
    screen->Refresh();
    EXPECT_EQ(screen->restored, (std::vector<float>{0.75f}));

    screen->SetX(120);
    EXPECT_EQ(session.log.back(), "layout 120,46 840x576");
}

// Heads-up panels over the screen are drawn again after the screen's own tick.
TEST_F(InterfaceScreenTest, TheHudOverTheScreenIsRedrawn)
{
    UiTest::RecordingScreenSession session;
    session.hudRects = {Brisk::Rect{0, 0, 100, 100}, Brisk::Rect{900, 700, 1000, 760}, Brisk::Rect{}, Brisk::Rect{}};
    Open();
    // Clears what opening the screen may have marked, so only the tick's own marks are checked.
    manager_.List().ClearDirty(0);
    manager_.List().Update(0.016);
    // The cell under the overlap (50..100, 46..100) is dirty; the one only the second
    // panel covers, outside the screen, is not.
    EXPECT_NE(manager_.List().GetCell(1, 1), 0);
    EXPECT_EQ(manager_.List().GetCell(14, 11), 0);
}

}  // namespace

}  // namespace FileInterfaceScreenTest

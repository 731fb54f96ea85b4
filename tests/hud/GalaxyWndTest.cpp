// The full galaxy map in a real window under SDL's dummy driver, over the sample
// galaxy played by the local game server: the chart drawn after a change, clicks that
// select and set the course, the wheel and the zoom buttons, a right click that marks.
#include "hud/map/GalaxyWnd.h"
#include "hud/map/AnnotationWnd.h"
#include "hud/map/SystemDataWnd.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/SessionTimers.h"
#include "tests/game/RecordingGalaxyWorld.h"
#include "tests/hud/SampleGalaxyFixture.h"
#include "tests/hud/GalaxyTestSystems.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "platform/input/VirtualKeys.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "net/PacketReader.h"

#include <gtest/gtest.h>

namespace FileGalaxyWndTest {
namespace {

class GalaxyWndTest : public UiTest::WindowFixture {
protected:
    GalaxyWndTest() : WindowFixture(1024, 768) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(galaxy_.Start());
        Brisk::SetBlitBounds(1024, 768);
    }

    GalaxyWnd* Open(int level)
    {
        auto* wnd = new GalaxyWnd(level);
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }
    // Where a system stands on the screen.
    void ScreenPoint(const GalaxyWnd& wnd, int id, int& x, int& y)
    {
        const ClientStarSystem* system = GetClientGalaxy()->GetStarSystem(id);
        float mx = 0, my = 0;
        wnd.View().GalaxyToMap(system->GetX(), system->GetY(), mx, my);
        x = GalaxyWnd::kMapX + int(mx);
        y = GalaxyWnd::kMapY + int(my);
    }

    HudTest::SampleGalaxySession galaxy_;
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                 {"BorderSmallGrayMetal", 11, 50, 50},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BlueButtonSmall", 4, 25, 23}}};
};

TEST_F(GalaxyWndTest, TheChartShowsTheLinkAndAClickSelectsThenSetsTheCourse)
{
    GalaxyWnd* wnd = Open(15);
    wnd->CentreOn(1400.0f, 1000.0f);
    wnd->Tick(0.02);
    EXPECT_FALSE(wnd->Map().IsDirty());
    // The link from Kestrel (1000,1000) to Marrow (1800,1000), halfway.
    float mx = 0, my = 0;
    wnd->View().GalaxyToMap(1400.0f, 1000.0f, mx, my);
    EXPECT_EQ(wnd->MapBitmap()->GetPixel(int(mx), int(my)) & 0xFFFFFFu, 0x747474u);

    int x = 0, y = 0;
    ScreenPoint(*wnd, 1, x, y);
    Click(x + 2, y - 1);
    EXPECT_EQ(wnd->Map().SelectedSystem(), 1);
    EXPECT_FALSE(wnd->CourseRequested());
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemInfo, 1), (std::vector<std::vector<uint8_t>>{{1, 0}}));
    // The panel shows the selected system at the next tick.
    wnd->Tick(0.02);
    const SystemDataWnd* panel = wnd->SystemPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Line(0)->GetText(), "Marrow");
    EXPECT_EQ(panel->Line(1)->GetText(), "Red Star");
    EXPECT_EQ(panel->Line(2)->GetText(), "Not UN-Controlled");
    EXPECT_EQ(panel->Line(3)->GetText(), "No Wharf Hold present");
    EXPECT_EQ(panel->Line(4)->GetText(), "Hops away: unknown") << "no session: the player's system is unknown";
    wnd->Map().UpdateSystemData(1, 2, 1);
    wnd->Tick(0.02);
    EXPECT_EQ(panel->ColonyText()->GetText(), "Personal colonies: 2\nCorporate colonies: 1\n");
    clock_.Advance(200);
    Click(x, y);
    EXPECT_TRUE(wnd->CourseRequested());
    clock_.Advance(600);
    Click(x, y);
    EXPECT_FALSE(wnd->CourseRequested());
}

// With Shift, Control or Alt held a click on a system types its place into the
// focused field and neither selects nor centres; without a focused field it types
// nothing and still selects nothing.
TEST_F(GalaxyWndTest, AModifiedClickTypesTheSystemsPlaceIntoTheFocusedField)
{
    EXPECT_EQ(GalaxyWnd::SystemCoordinatesText(12345.6f, 9876.5f), "(123,98)");
    EXPECT_EQ(GalaxyWnd::SystemCoordinatesText(-250.0f, 99.0f), "(-2,0)");

    GalaxyWnd* wnd = Open(15);
    wnd->CentreOn(1400.0f, 1000.0f);
    auto* line = new RichTextEdit({.x = 0, .y = 740, .width = 400, .height = 20, .fontName = "Courier New", .fontSize = 14,
                                   .color = 0xC7C7C7, .systemMemory = true});
    manager_.List().Add(line, false);
    UiTest::HeldUiKeys keys;
    int x = 0, y = 0;
    ScreenPoint(*wnd, 1, x, y);
    const float centreX = wnd->View().CentreX();
    const std::vector<int32_t> modifiers{Platform::VirtualKey::Shift, Platform::VirtualKey::Control, Platform::VirtualKey::Menu};
    for (const int32_t modifier : modifiers) {
        line->ClearText();
        manager_.SetFocus(line);
        keys.held = {modifier};
        Click(x, y);
        EXPECT_EQ(line->GetEditText(), "(18,10)") << modifier;
        EXPECT_EQ(wnd->Map().SelectedSystem(), -1) << modifier;
        EXPECT_EQ(wnd->View().CentreX(), centreX) << modifier;
    }
    manager_.SetFocus(nullptr);
    line->ClearText();
    Click(x, y);
    EXPECT_EQ(line->GetEditText(), "");
    EXPECT_EQ(wnd->Map().SelectedSystem(), -1);
    keys.held.clear();
    Click(x, y);
    EXPECT_EQ(wnd->Map().SelectedSystem(), 1) << "without a modifier the click selects";
}

// The map opens on the system it shows, not on the middle of the chart, where the
// galaxy may have no system at all.
TEST_F(GalaxyWndTest, TheMapOpensCentredOnTheSelectedSystem)
{
    auto* wnd = new GalaxyWnd(7);
    manager_.List().Add(wnd, false);
    wnd->Map().SetSelectedSystem(1);
    wnd->OnAttached();
    int x = 0, y = 0;
    ScreenPoint(*wnd, 1, x, y);
    EXPECT_EQ(x, GalaxyWnd::kMapX + wnd->MapBitmap()->Width() / 2);
    EXPECT_EQ(y, GalaxyWnd::kMapY + wnd->MapBitmap()->Height() / 2);
}

TEST_F(GalaxyWndTest, TheWheelAndTheButtonsZoomWithinTheLevels)
{
    GalaxyWnd* wnd = Open(7);
    EXPECT_TRUE(wnd->OnMouseWheel(240));
    EXPECT_EQ(wnd->View().Level(), 9);
    wnd->OnMouseWheel(60);
    EXPECT_EQ(wnd->View().Level(), 9);
    for (int i = 0; i < 10; ++i)
        wnd->OnCommand(GalaxyWnd::kZoomInId);
    EXPECT_EQ(wnd->View().Level(), 15);
    wnd->OnCommand(GalaxyWnd::kZoomOutId);
    EXPECT_EQ(wnd->View().Level(), 14);
}

// A right click marks the system under it with the marking colour, once per click.
TEST_F(GalaxyWndTest, ARightClickMarksTheSystemUnderIt)
{
    GalaxyWnd* wnd = Open(15);
    wnd->CentreOn(1400.0f, 1000.0f);
    wnd->Map().SetSelectedFlagColor(6);
    int x = 0, y = 0;
    ScreenPoint(*wnd, 0, x, y);
    EXPECT_TRUE(wnd->OnRButtonUp(x, y));
    EXPECT_EQ(GetClientGalaxy()->GetStarSystem(0)->GetMapMark(), 6);
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemFlag, 1), (std::vector<std::vector<uint8_t>>{{0, 0, 0, 0, 6}}));
    EXPECT_TRUE(wnd->Map().IsDirty());
}

// The hover line names the system under the pointer with its position in hundreds of
// units, or gives the position alone over empty space.
TEST_F(GalaxyWndTest, TheHoverLineNamesTheSystemUnderThePointer)
{
    EXPECT_EQ(GalaxyWnd::SystemHoverText("Marrow", 1899.9f, 1000.0f), "~{cyan}~Marrow~{white}~\n(18, 10)");
    EXPECT_EQ(GalaxyWnd::SpaceHoverText(-150.0f, 99.0f), "\n(-1, 0)");
    GalaxyWnd* wnd = Open(15);
    wnd->CentreOn(1400.0f, 1000.0f);
    int x = 0, y = 0;
    ScreenPoint(*wnd, 1, x, y);
    // The window manager shows the first cursor set during a move.
    const auto cursorOfMove = [this](int32_t toX, int32_t toY) {
        const size_t before = manager_.cursors.size();
        MoveTo(toX, toY);
        return manager_.cursors.size() > before ? manager_.cursors[before] : -1;
    };
    EXPECT_EQ(cursorOfMove(x + 1, y + 1), GalaxyWnd::kHandCursor);
    EXPECT_EQ(wnd->HoverLine()->GetText(), "~{cyan}~Marrow~{white}~\n(18, 10)");
    EXPECT_EQ(cursorOfMove(x, y + 100), GalaxyWnd::kDragCursor);
    EXPECT_EQ(wnd->HoverLine()->GetText().rfind("\n(18, ", 0), 0u);
    EXPECT_EQ(cursorOfMove(GalaxyWnd::kMapX - 20, y), GalaxyWnd::kArrowCursor);
}

// The panels' lines as they are drawn, in the colours the screen shows (0xRRGGBB): the
// U.N. line cyan in U.N. space and yellow outside it, the station's line yellow, the
// colony counts and the notes' title in the title grey.
TEST_F(GalaxyWndTest, ThePanelsDrawTheirLinesInTheirColours)
{
    constexpr uint32_t kCyan = 0x00B0B0, kYellow = 0xB0B000, kTitleGrey = 0xB0B4C0;
    ASSERT_NE(HudTest::AddSystem(*GetClientGalaxy(), {.id = 2, .x = 1400.0f, .y = 1400.0f, .name = "Haven", .protectedSpace = true}),
              nullptr);
    GalaxyWnd* wnd = Open(15);
    wnd->Map().SetSelectedSystem(0);
    wnd->Tick(0.02);
    const SystemDataWnd* panel = wnd->SystemPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Line(2)->GetText(), "Not UN-Controlled");
    EXPECT_GT(UiTest::InkCount(*panel->Line(2), kYellow), 0);
    EXPECT_EQ(UiTest::InkCount(*panel->Line(2), kCyan), 0);
    ASSERT_EQ(panel->Line(3)->GetText(), "Star Base present");
    EXPECT_GT(UiTest::InkCount(*panel->Line(3), kYellow), 0);
    EXPECT_GT(UiTest::InkCount(*panel->ColonyText(), kTitleGrey), 0);
    ASSERT_NE(wnd->NotesPanel(), nullptr);
    EXPECT_EQ(wnd->NotesPanel()->Title()->GetText(), "Kestrel");
    EXPECT_GT(UiTest::InkCount(*wnd->NotesPanel()->Title(), kTitleGrey), 0);

    wnd->Map().SetSelectedSystem(2);
    wnd->Tick(0.02);
    ASSERT_EQ(panel->Line(2)->GetText(), "UN-Controlled");
    EXPECT_GT(UiTest::InkCount(*panel->Line(2), kCyan), 0);
    EXPECT_EQ(UiTest::InkCount(*panel->Line(2), kYellow), 0);

    // The hover line's texts carry their own colours (its coordinates are a link): its
    // own colour is the title grey as a COLORREF, red 176 in the low byte.
    EXPECT_EQ(wnd->HoverLine()->GetColor(), 0xC0B4B0u);
}

// The text of a chat-line request: channel, two values, then the long text's chunks.
std::string ChatText(const std::vector<uint8_t>& body)
{
    PacketReader reader(body.data(), body.size());
    uint16_t channel = 0, chunks = 0;
    uint32_t a = 0, b = 0;
    reader.ReadU16(channel);
    reader.ReadU32(a);
    reader.ReadU32(b);
    reader.ReadU16(chunks);
    std::string text;
    for (uint16_t i = 0; i < chunks; ++i) {
        std::string part;
        reader.ReadString(part);
        text += part;
    }
    return text;
}

// In edit mode a dragged star moves and its new place is sent on release; a right
// click on empty space offers the two create entries, and the chosen one is sent
// with the click's galaxy position.
TEST_F(GalaxyWndTest, TheEditorMovesStarsAndCreatesThemFromItsMenu)
{
    GalaxyWnd* wnd = Open(15);
    wnd->CentreOn(1400.0f, 1000.0f);
    wnd->SetEditMode(true);
    int x = 0, y = 0;
    ScreenPoint(*wnd, 0, x, y);
    wnd->OnLButtonDown(x, y);
    wnd->OnMouseMove(x + 15, y);
    wnd->OnMouseMove(x + 30, y);
    wnd->OnLButtonUp(x + 30, y);
    const ClientStarSystem& kestrel = *GetClientGalaxy()->GetStarSystem(0);
    EXPECT_NEAR(kestrel.GetX(), 1200.0f, 2.0f);
    EXPECT_EQ(wnd->Map().SelectedSystem(), -1) << "a drag is no click";

    const int emptyX = x + 60, emptyY = y + 100;
    EXPECT_TRUE(wnd->OnRButtonUp(emptyX, emptyY));
    ListWnd* menu = wnd->EditorMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->GetRowCount(), 2);
    EXPECT_EQ(menu->GetItemData(0), 0);
    EXPECT_EQ(menu->GetItemData(1), 1);
    float gx = 0, gy = 0;
    wnd->View().MapToGalaxy(float(emptyX - GalaxyWnd::kMapX), float(emptyY - GalaxyWnd::kMapY), gx, gy);
    EXPECT_TRUE(wnd->OnSelectionChanged(menu->GetID(), 0));
    EXPECT_EQ(wnd->EditorMenu(), nullptr);

    const auto lines = galaxy_.WaitForRequests(GameRequest::ChatLine, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(ChatText(lines[0]).rfind(".movesystemto 0,1", 0), 0u) << ChatText(lines[0]);
    EXPECT_EQ(ChatText(lines[1]), ".addsystem " + std::to_string(int(gx)) + "," + std::to_string(int(gy)) + ",0,0,1.000,-1");
}


// The scroll bars stand for the whole range the view may travel, in galaxy units with
// a twelfth of the view's height as their step; centring moves them, and a bar the
// player moves moves the view on its own axis only.
TEST_F(GalaxyWndTest, TheScrollBarsFollowTheViewAndMoveIt)
{
    GalaxyWnd* wnd = Open(15);
    ScrollBarWnd* vertical = wnd->VerticalBar();
    ScrollBarWnd* horizontal = wnd->HorizontalBar();
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    // Level 15: a view of 3306.7 x 2973.3 units, a step of 247, a range of 2 x 51666 + 1.
    EXPECT_EQ(vertical->GetStep(), 247);
    EXPECT_EQ(horizontal->GetStep(), 247);
    EXPECT_EQ(vertical->GetMaximum(), 247 * (418 - 12));
    EXPECT_EQ(horizontal->GetMaximum(), 247 * (418 - 13));

    wnd->CentreOn(1400.0f, 1000.0f);
    // The view's top-left edge (-253, -486) counted from the range's start (-1666).
    EXPECT_EQ(vertical->GetPosition(), -486 + 1666);
    EXPECT_EQ(horizontal->GetPosition(), -253 + 1666);

    // The vertical bar at its end brings the view's bottom edge to the range's end.
    wnd->Tick(0.02);
    vertical->SetPosition(vertical->GetMaximum(), true);
    EXPECT_NEAR(wnd->View().ViewBottom(), 50000 + 51666, 2);
    EXPECT_FLOAT_EQ(wnd->View().CentreX(), 1400.0f) << "the other axis keeps its centre";
    EXPECT_EQ(vertical->GetPosition(), vertical->GetMaximum());
    EXPECT_TRUE(wnd->Map().IsDirty());
    // An arrow moves the view by about one step.
    const float before = wnd->View().CentreX();
    horizontal->StepBy(1);
    EXPECT_NEAR(wnd->View().CentreX() - before, 247.0f, 1.0f);

    // Another level gives the bars its own range: at level 0 the step is 12388.
    wnd->SetZoomLevel(0);
    EXPECT_EQ(vertical->GetStep(), 12388);
    EXPECT_EQ(vertical->GetMaximum(), 12388 * (21 - 12));
}

// Entering a system from the selected one moves the selection and the view along;
// entering from another system leaves both where the player put them.
TEST_F(GalaxyWndTest, EnteringASystemFromTheSelectedOneSelectsAndCentresIt)
{
    WorldTest::RecordingPlace world;
    world.shown = 0;
    Brisk::ScopedService<ShownPlace> installedWorld(world);
    GalaxyWnd* wnd = Open(15);
    EXPECT_EQ(wnd->Map().SelectedSystem(), 0) << "the map opens on the player's system";
    galaxy_.WaitForRequests(GameRequest::SystemInfo, 1);

    world.shown = 1;
    wnd->Tick(0.02);
    EXPECT_EQ(wnd->Map().SelectedSystem(), 1);
    EXPECT_FLOAT_EQ(wnd->View().CentreX(), 1800.0f);
    EXPECT_FLOAT_EQ(wnd->View().CentreY(), 1000.0f);
    EXPECT_EQ(wnd->SystemPanel()->Line(0)->GetText(), "Marrow");
    EXPECT_EQ(wnd->SystemPanel()->Line(4)->GetText(), "Hops away: 0");
    // The new selection asks for its information as a click would.
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemInfo, 2).back(), (std::vector<uint8_t>{1, 0}));

    // The player looks at Kestrel and flies on from Marrow: the map stays.
    wnd->CentreOn(1100.0f, 1000.0f);
    wnd->Map().SetSelectedSystem(0);
    wnd->Tick(0.02);
    world.shown = 0;
    wnd->OnSystemEntered(1, 0);
    world.shown = 2;
    wnd->Tick(0.02);
    EXPECT_EQ(wnd->Map().SelectedSystem(), 0);
    EXPECT_FLOAT_EQ(wnd->View().CentreX(), 1100.0f);
}

// The level the player zooms to is the one the session's next map opens at.
TEST_F(GalaxyWndTest, TheSessionKeepsTheZoomLevelForTheNextMap)
{
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient(client);
    ArenaView session(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
    EXPECT_EQ(session.Modes().GetGalaxyMapZoom(false), GalaxyWnd::kDefaultZoomLevel);
    ArenaSessionAccess access([&session] { return &session; });
    auto* wnd = new GalaxyWnd(GalaxyWndSetup{.zoomLevel = session.Modes().GetGalaxyMapZoom(false), .session = &access.view, .commands = &access.commands});
    manager_.List().Add(wnd, false);
    wnd->OnAttached();
    wnd->OnCommand(GalaxyWnd::kZoomInId);
    wnd->OnMouseWheel(240);
    EXPECT_EQ(session.Modes().GetGalaxyMapZoom(false), 10);
    EXPECT_EQ(session.Modes().GetGalaxyMapZoom(true), 5) << "the radar's map keeps its own";
    wnd->SetZoomLevel(16);
    EXPECT_EQ(session.Modes().GetGalaxyMapZoom(false), 10);
    wnd->Close();
    UpdateUntilDeleted();
}


// With the real session the selection is moved along by the session itself as it
// enters the system; the map still centres on it and asks for its information.
TEST_F(GalaxyWndTest, TheSessionEnteringFromTheSelectedSystemCentresTheMapOnTheNewOne)
{
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient(client);
    ArenaView session(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
    session.Step().SetGameConnected(true);
    session.PlaceSession().EnterStarSystem(GetClientGalaxy()->GetStarSystem(0));
    ArenaSessionAccess access([&session] { return &session; });
    auto* wnd = new GalaxyWnd(GalaxyWndSetup{.zoomLevel = 15, .session = &access.view, .commands = &access.commands});
    manager_.List().Add(wnd, false);
    wnd->OnAttached();
    wnd->Tick(0.02);
    ASSERT_EQ(wnd->Map().SelectedSystem(), 0);
    galaxy_.WaitForRequests(GameRequest::SystemInfo, 1);

    session.PlaceSession().ClearObjects(true);
    session.PlaceSession().EnterStarSystem(GetClientGalaxy()->GetStarSystem(1));
    wnd->Tick(0.02);
    EXPECT_EQ(wnd->Map().SelectedSystem(), 1);
    EXPECT_FLOAT_EQ(wnd->View().CentreX(), 1800.0f);
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemInfo, 2).back(), (std::vector<uint8_t>{1, 0}));
    wnd->Close();
    UpdateUntilDeleted();
}

}  // namespace
}  // namespace FileGalaxyWndTest

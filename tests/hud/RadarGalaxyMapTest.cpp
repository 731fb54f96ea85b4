// The radar's form of the galaxy map over the sample galaxy played by the local game
// server, with the player's session in Kestrel: the chart on its transparent
// background centred on the player's system, the hover line in the status line, clicks
// that select and set the course (twice, or once in go-to mode) with the course drawn,
// a modified click typing the place, a drag that pans and the wheel's levels.
#include "hud/map/RadarGalaxyMap.h"
#include "hud/map/GalaxyWnd.h"

#include "engine/gfx/Bitmap.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "platform/input/VirtualKeys.h"
#include "space/GObj.h"
#include "hud/GameHud.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/arena/ArenaInput.h"
#include "space/arena/GalaxyEditor.h"
#include "space/ships/AutopilotPair.h"
#include "tests/hud/SampleGalaxyFixture.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextEdit.h"

#include <gtest/gtest.h>

#include <memory>

namespace FileRadarGalaxyMapTest {
namespace {

class RadarGalaxyMapTest : public UiTest::WindowFixture {
protected:
    RadarGalaxyMapTest() : WindowFixture(1024, 768) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(galaxy_.Start());
        Brisk::SetBlitBounds(1024, 768);
        view_ = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers_});
        view_->Step().SetGameConnected(true);
        view_->PlaceSession().EnterStarSystem(GetClientGalaxy()->GetStarSystem(0));
        auto* ship = new GObj;
        ship->SetPosition(0.0f, 0.0f);
        view_->World().SetPlayerShip(ship);
        // The HUD beside it, whose status line shows the hover's words.
        hud_ = std::make_unique<GameHud>(GameHudSetup{.hudList = &view_->GetHudDrawList(), .session = &sessionAccess_.view, .commands = &sessionAccess_.commands});
        hud_->Build();
    }
    void TearDown() override
    {
        hud_.reset();
        view_.reset();
    }

    // Where a system stands on the screen.
    static void Point(const RadarGalaxyMap& map, int id, int32_t& x, int32_t& y)
    {
        const ClientStarSystem* system = GetClientGalaxy()->GetStarSystem(id);
        float mx = 0, my = 0;
        map.View().GalaxyToMap(system->GetX(), system->GetY(), mx, my);
        x = map.Panel().left + int32_t(mx);
        y = map.Panel().top + int32_t(my);
    }
    static void ClickOn(RadarGalaxyMap& map, int32_t x, int32_t y)
    {
        map.OnLButtonDown(x, y);
        map.OnLButtonUp(x, y);
    }
    static uint32_t Rgb(const RadarGalaxyMap& map, int32_t x, int32_t y)
    {
        return map.MapBitmap()->GetPixel(x - map.Panel().left, y - map.Panel().top) & 0xFFFFFFu;
    }

    HudTest::SampleGalaxySession galaxy_;
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    SessionTimers timers_;
    KvTest::RecordingArenaClient client_;
    Brisk::ScopedService<ArenaClient> installedClient_{client_};
    std::unique_ptr<ArenaView> view_;
    ArenaSessionAccess sessionAccess_{[this] { return view_.get(); }};
    std::unique_ptr<GameHud> hud_;
    const Brisk::Rect panel_{760, 440, 1010, 740};
};

TEST_F(RadarGalaxyMapTest, TheChartIsCentredOnThePlayersSystemOverATransparentBackground)
{
    RadarGalaxyMap map(panel_, &sessionAccess_.view, &sessionAccess_.commands, 15);
    EXPECT_TRUE(map.RenderIfChanged());
    EXPECT_FALSE(map.RenderIfChanged()) << "nothing changed";
    EXPECT_EQ(map.View().CentreX(), 1000.0f);
    EXPECT_EQ(map.View().CentreY(), 1000.0f);
    EXPECT_EQ(map.MapBitmap()->Width(), 250);
    EXPECT_EQ(map.MapBitmap()->Height(), 300);
    int32_t kx = 0, ky = 0, mx = 0, my = 0;
    Point(map, 0, kx, ky);
    Point(map, 1, mx, my);
    EXPECT_EQ(Rgb(map, (kx + mx) / 2, ky), 0x747474u) << "the link to Marrow";
    EXPECT_EQ(Rgb(map, kx, ky + 100), 0xFF00FFu) << "transparent around it";

    // The player enters Marrow: the chart centres on it.
    view_->PlaceSession().EnterStarSystem(GetClientGalaxy()->GetStarSystem(1));
    EXPECT_TRUE(map.RenderIfChanged());
    EXPECT_EQ(map.View().CentreX(), 1800.0f);

    EXPECT_TRUE(map.ZoomBy(-2));
    EXPECT_EQ(map.View().Level(), 13);
    EXPECT_FALSE(map.ZoomBy(20)) << "past the closest level";
    EXPECT_EQ(map.View().Level(), 13);
}

// Hovering names the system in the status line; a click selects, a second click on it
// within the double-click window sets the course and the chart draws it; in go-to mode
// one click sets it; with a modifier held a click types the place instead.
TEST_F(RadarGalaxyMapTest, ClicksSelectAndSetTheCourseWhichTheChartDraws)
{
    RadarGalaxyMap map(panel_, &sessionAccess_.view, &sessionAccess_.commands, 15);
    map.RenderIfChanged();
    int32_t kx = 0, ky = 0, mx = 0, my = 0;
    Point(map, 0, kx, ky);
    Point(map, 1, mx, my);
    EXPECT_TRUE(map.OnMouseMove(mx + 1, my, false));
    EXPECT_EQ(hud_->GetStatusBar()->GetMessage(), "Marrow (18, 10)");

    ClickOn(map, mx, my);
    EXPECT_EQ(map.Map().SelectedSystem(), 1);
    EXPECT_FALSE(map.CourseRequested());
    EXPECT_FALSE(view_->GetAutopilot().Active().IsOnSystemCourse());
    clock_.Advance(200);
    ClickOn(map, mx, my);
    EXPECT_TRUE(map.CourseRequested());
    EXPECT_TRUE(view_->GetAutopilot().Active().IsOnSystemCourse());
    EXPECT_TRUE(map.RenderIfChanged()) << "the course is new";
    EXPECT_EQ(Rgb(map, (kx + mx) / 2, ky), 0x00F500u) << "the course from the player's system on";

    view_->GetAutopilot().Active().Reset();
    clock_.Advance(2000);
    view_->Input().SetGoToMode(true);
    ClickOn(map, mx, my);
    EXPECT_TRUE(map.CourseRequested()) << "one click in go-to mode";
    EXPECT_FALSE(view_->Input().IsGoToMode());

    auto* line = new RichTextEdit({.x = 0, .y = 740, .width = 400, .height = 20, .fontName = "Courier New", .fontSize = 14,
                                   .color = 0xC7C7C7, .systemMemory = true});
    manager_.List().Add(line, false);
    manager_.SetFocus(line);
    UiTest::HeldUiKeys keys;
    keys.held = {Platform::VirtualKey::Shift};
    view_->GetAutopilot().Active().Reset();
    clock_.Advance(2000);
    ClickOn(map, kx, ky);
    EXPECT_EQ(line->GetEditText(), "(10,10)");
    EXPECT_EQ(map.Map().SelectedSystem(), 1) << "the modified click selects nothing";
    EXPECT_FALSE(view_->GetAutopilot().Active().IsOnSystemCourse());
    manager_.SetFocus(nullptr);
}

// A press that moves more than four pixels pans the chart and is no click; without a
// session the map takes no input.
TEST_F(RadarGalaxyMapTest, ADragPansAndIsNoClick)
{
    RadarGalaxyMap map(panel_, &sessionAccess_.view, &sessionAccess_.commands, 15);
    map.RenderIfChanged();
    int32_t mx = 0, my = 0;
    Point(map, 1, mx, my);
    const float centreX = map.View().CentreX();
    EXPECT_TRUE(map.OnLButtonDown(mx, my));
    EXPECT_TRUE(map.OnMouseMove(mx - 15, my, true));
    EXPECT_FALSE(map.OnLButtonUp(mx - 15, my)) << "a drag is no click";
    EXPECT_NEAR(map.View().CentreX(), centreX + 15.0f / map.View().Scale(), 1.0f);
    EXPECT_EQ(map.Map().SelectedSystem(), -1);

    RadarGalaxyMap without(panel_, nullptr, nullptr);
    EXPECT_FALSE(without.OnLButtonDown(mx, my));
    EXPECT_FALSE(without.RenderIfChanged());
}


bool RadarMapCarries(const std::vector<uint8_t>& body, const std::string& text)
{
    return std::string(body.begin(), body.end()).find(text) != std::string::npos;
}

// In the moderator's edit mode the radar's map edits like the full map: a dragged star
// moves and its new place is sent, a right click on a star offers the star's entries
// and the chosen one is sent. Outside edit mode a right click offers nothing.
TEST_F(RadarGalaxyMapTest, InEditModeItMovesStarsAndOffersTheEditorsMenu)
{
    RadarGalaxyMap map(panel_, &sessionAccess_.view, &sessionAccess_.commands, 15);
    map.RenderIfChanged();
    int32_t x = 0, y = 0;
    Point(map, 1, x, y);
    EXPECT_TRUE(map.EditorMenuAt(x, y).empty());
    EXPECT_FALSE(map.ChooseEditorEntry(GalaxyMapEditor::DeleteStar));
    // Over a star the hand shows only where one click would fly there.
    map.OnMouseMove(x, y, false);
    EXPECT_EQ(manager_.cursors.back(), GalaxyWnd::kDragCursor);
    view_->Input().SetGoToMode(true);
    map.OnMouseMove(x, y, false);
    EXPECT_EQ(manager_.cursors.back(), GalaxyWnd::kHandCursor);
    view_->Input().SetGoToMode(false);

    view_->Editor().SetEditMode(true);
    ASSERT_TRUE(map.IsEditing());
    const float centreX = map.View().CentreX();
    EXPECT_TRUE(map.OnLButtonDown(x, y));
    map.OnMouseMove(x - 15, y, true);
    map.OnMouseMove(x - 30, y, true);
    EXPECT_FALSE(map.OnLButtonUp(x - 30, y));
    const ClientStarSystem& marrow = *GetClientGalaxy()->GetStarSystem(1);
    EXPECT_NEAR(marrow.GetX(), 1800.0f - 30.0f / map.View().Scale(), 8.0f);
    EXPECT_FLOAT_EQ(map.View().CentreX(), centreX) << "the star moved, not the view";
    EXPECT_EQ(map.Map().SelectedSystem(), -1) << "a drag is no click";

    Point(map, 1, x, y);
    const std::vector<GalaxyMapEditor::MenuEntry> entries = map.EditorMenuAt(x, y);
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back(), (GalaxyMapEditor::MenuEntry{"Delete Star System", GalaxyMapEditor::DeleteStar}));
    EXPECT_EQ(map.Map().EditorTarget(), 1);
    EXPECT_TRUE(map.ChooseEditorEntry(GalaxyMapEditor::DeleteStar));
    // The session's own switch to edit mode goes first.
    const auto lines = galaxy_.WaitForRequests(GameRequest::ChatLine, 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(RadarMapCarries(lines[0], ";edit"));
    EXPECT_TRUE(RadarMapCarries(lines[1], ".movesystemto 1,160"));
    EXPECT_TRUE(RadarMapCarries(lines[2], ".removesystem 1"));

    // Empty space offers the two creating entries.
    EXPECT_EQ(map.EditorMenuAt(panel_.left + 5, panel_.top + 5).size(), 2u);
    EXPECT_EQ(map.Map().EditorTarget(), -1);
}

}  // namespace
}  // namespace FileRadarGalaxyMapTest

/*
 * Checks how an ArenaView's camera is created, zoomed, centred and used to turn screen points into
 * world points. The fixture builds a view without a camera, so a test calls CreateCamera() itself
 * once the options it depends on are set. Zoom is checked as a level, as the factor held by view
 * and camera, and as the value written back to the options. Centring is checked with a ship whose
 * drawn, true and ridden positions all differ, so the result tells which one was used.
 */
#include "space/arena/ArenaView.h"
#include "space/arena/ViewCamera.h"

#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ScreenLayout.h"
#include "space/GCamera.h"
#include "space/ObserverView.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A ship drawn at a smoothed position apart from its true one, riding on an object.
class SmoothedShip : public GObj {
public:
    Brisk::Vector2 GetDisplayPosition() const override { return display; }
    GObj* GetAttachedObject() const override { return ridden; }

    // Set apart from SetPosition(), so a test can tell the drawn position from the true one.
    Brisk::Vector2 display;
    GObj* ridden = nullptr;
};

// An observer whose two answers a test sets directly; left alone, it reports an ordinary player.
class FixedObserver : public ObserverView {
public:
    bool IsObserverMode() const override { return observer; }
    bool ShowsSpectatorView() const override { return spectatorView; }

    bool observer = false;
    bool spectatorView = false;
};

class ViewCameraTest : public ::testing::Test {
protected:
    // Gives the session a ship at (10, 20) drawn at (12, 21), riding on an object
    // at (500, -300).
    SmoothedShip& AddShip()
    {
        auto* ship = new SmoothedShip;
        ship->SetPosition(10.0f, 20.0f);
        ship->display = Brisk::Vector2(12.0f, 21.0f);
        ridden.SetPosition(500.0f, -300.0f);
        ship->ridden = &ridden;
        view->World().SetPlayerShip(ship);
        return *ship;
    }

    KvTest::TempDir folder{true};
    static constexpr Brisk::Rect kView{0, 0, 1024, 768};
    // Members are destroyed in reverse order, so the options, the client and the ridden object,
    // all declared before the view, outlive it. The view holds the address of these options.
    ClientOptions options;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    KvTest::KindObject ridden{KvTest::KindObject::Plain};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(kView, ArenaView::Collaborators{.options = &options});
};

}  // namespace

TEST_F(ViewCameraTest, TheCameraStartsAtTheSavedZoomOverTheWholeScreen)
{
    // Set after the fixture has built the view, so the level 9 found below must have been read by
    // CreateCamera().
    options.cameraZoom = 9;
    EXPECT_EQ(view->Camera().GetCamera(), nullptr);
    // -1 means no level has been set yet; level 0 is a real one, the widest zoom of the table.
    EXPECT_EQ(view->Camera().GetZoomLevel(), -1);
    view->Camera().CreateCamera();
    GCamera* camera = view->Camera().GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetOwner(), view.get());
    EXPECT_EQ(camera->GetScreenWidth(), Brisk::GlobalScreenLayout().width);
    EXPECT_EQ(camera->GetScreenHeight(), Brisk::GlobalScreenLayout().height);
    EXPECT_EQ(view->Camera().GetZoomLevel(), 9);
    EXPECT_FLOAT_EQ(view->GetZoom(), 0.875f);
    EXPECT_FLOAT_EQ(camera->GetZoom(), 0.875f);
}

TEST_F(ViewCameraTest, WithoutOptionsTheCameraKeepsItsOwnZoom)
{
    // Replaces the fixture's view with one that has no options to read a level from, so the level
    // stays -1 and the zoom 1.0.
    view = std::make_unique<ArenaView>(kView, ArenaView::Collaborators{});
    view->Camera().CreateCamera();
    ASSERT_NE(view->Camera().GetCamera(), nullptr);
    EXPECT_EQ(view->Camera().GetZoomLevel(), -1);
    EXPECT_FLOAT_EQ(view->GetZoom(), 1.0f);
    EXPECT_FLOAT_EQ(view->Camera().GetCamera()->GetZoom(), 1.0f);
}

TEST_F(ViewCameraTest, ZoomLevelsAreClampedToTheTableAndKeptInTheOptions)
{
    struct Case {
        int32_t asked, level;
        float zoom;
    };
    // Valid levels run from 0 to 22, with level 11 at 1.0. Asking for -3 gives level 0 and asking
    // for 40 gives 22, and the options receive the clamped level, not the one asked for.
    const std::vector<Case> cases = {
        {-3, 0, 0.375f}, {40, 22, 2.5f}, {11, 11, 1.0f}, {0, 0, 0.375f}, {22, 22, 2.5f}, {18, 18, 1.5f}, {1, 1, 0.4f},
    };
    view->Camera().CreateCamera();
    for (const Case& c : cases) {
        view->Camera().SetZoomLevel(c.asked);
        EXPECT_EQ(view->Camera().GetZoomLevel(), c.level) << c.asked;
        EXPECT_EQ(options.cameraZoom, c.level) << c.asked;
        EXPECT_FLOAT_EQ(view->GetZoom(), c.zoom) << c.asked;
        EXPECT_FLOAT_EQ(view->Camera().GetCamera()->GetZoom(), c.zoom) << c.asked;
    }
}

TEST_F(ViewCameraTest, WhileADockedScreenIsUpTheZoomStaysAsItWas)
{
    options.cameraZoom = 4;
    view->Camera().CreateCamera();
    view->Place().SetDockedScreenUp(true);
    // Neither a valid level nor one past the end gets through: 40 is not clamped to 22 here but
    // ignored, and the saved level stays 4 as well.
    for (int32_t asked : {0, 5, 22, 40}) {
        view->Camera().SetZoomLevel(asked);
        EXPECT_EQ(view->Camera().GetZoomLevel(), 4);
        EXPECT_EQ(options.cameraZoom, 4);
        EXPECT_FLOAT_EQ(view->Camera().GetCamera()->GetZoom(), 0.5625f);
    }
    view->Place().SetDockedScreenUp(false);
    view->Camera().SetZoomLevel(5);
    EXPECT_EQ(options.cameraZoom, 5);
    EXPECT_FLOAT_EQ(view->Camera().GetCamera()->GetZoom(), 0.625f);
}

TEST_F(ViewCameraTest, TheCameraFollowsTheShipWhereItIsDrawnOrWhatAnObserverRides)
{
    struct Case {
        const char* name;
        bool installed, observer, spectatorView, riding;
        float x, y;
    };
    // The ship is drawn at (12, 21) and rides on an object at (500, -300). Only an installed
    // observer without the spectator view follows the ridden object, and with nothing ridden it
    // falls back to the ship.
    const std::vector<Case> cases = {
        {"no client", false, false, false, true, 12.0f, 21.0f},
        {"player", true, false, false, true, 12.0f, 21.0f},
        {"observer riding", true, true, false, true, 500.0f, -300.0f},
        {"observer with spectator view", true, true, true, true, 12.0f, 21.0f},
        {"observer riding nothing", true, true, false, false, 12.0f, 21.0f},
    };
    view->Camera().CreateCamera();
    SmoothedShip& ship = AddShip();
    for (const Case& c : cases) {
        // Declared before `installed`, which refers to it, so that the registration is destroyed
        // first at the end of each pass.
        FixedObserver observer;
        observer.observer = c.observer;
        observer.spectatorView = c.spectatorView;
        std::unique_ptr<Brisk::ScopedService<ObserverView>> installed;
        if (c.installed)
            installed = std::make_unique<Brisk::ScopedService<ObserverView>>(observer);
        ship.ridden = c.riding ? &ridden : nullptr;
        // No case expects this centre, so one left over from the case before cannot pass for a new
        // result.
        view->Camera().GetCamera()->SetCenter(-1.0f, -1.0f);
        view->Camera().CenterCamera();
        EXPECT_FLOAT_EQ(view->Camera().GetCamera()->GetCenterX(), c.x) << c.name;
        EXPECT_FLOAT_EQ(view->Camera().GetCamera()->GetCenterY(), c.y) << c.name;
    }
}

TEST_F(ViewCameraTest, CentringNeedsBothShipAndCamera)
{
    // The test owns the ship and frees it at its end, by which time SetPlayerShip(nullptr) has
    // taken it out of the world.
    const std::unique_ptr<GObj> ship(&AddShip());
    // With a ship but no camera, centring does nothing and does not create a camera on its own.
    view->Camera().CenterCamera();
    EXPECT_EQ(view->Camera().GetCamera(), nullptr);
    view->World().SetPlayerShip(nullptr);
    view->Camera().CreateCamera();
    // With a camera but no ship, this centre has to survive the call.
    view->Camera().GetCamera()->SetCenter(3.0f, 4.0f);
    view->Camera().CenterCamera();
    EXPECT_FLOAT_EQ(view->Camera().GetCamera()->GetCenterX(), 3.0f);
    EXPECT_FLOAT_EQ(view->Camera().GetCamera()->GetCenterY(), 4.0f);
}

TEST_F(ViewCameraTest, APointerIsTheShipWithoutCameraAndTheCamerasPointWithOne)
{
    Brisk::Vector2 world = view->Camera().ScreenToWorld(100, 100);
    EXPECT_FLOAT_EQ(world.x, 0.0f);
    EXPECT_FLOAT_EQ(world.y, 0.0f);
    // Without a camera the pixel does not matter: the answer is the ship's true position (10, 20),
    // not the drawn (12, 21).
    AddShip();
    world = view->Camera().ScreenToWorld(100, 100);
    EXPECT_FLOAT_EQ(world.x, 10.0f);
    EXPECT_FLOAT_EQ(world.y, 20.0f);

    // Level 3 is a zoom of 0.5, so a pixel spans two world units: 50 right and 25 up of the
    // screen's middle become +100 and -50 from the drawn ship, giving (112, -29).
    options.cameraZoom = 3;
    view->Camera().CreateCamera();
    view->Camera().CenterCamera();
    const GCamera& camera = *view->Camera().GetCamera();
    world = view->Camera().ScreenToWorld(camera.GetScreenWidth() / 2 + 50, camera.GetScreenHeight() / 2 - 25);
    EXPECT_FLOAT_EQ(world.x, 12.0f + 100.0f);
    EXPECT_FLOAT_EQ(world.y, 21.0f - 50.0f);
}

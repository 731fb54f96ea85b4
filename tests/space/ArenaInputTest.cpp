// The session's own share of the keys and the mouse: the pressed actions and their
// repeat guard, the Alt hot keys it answers, the wheel's zoom, the go-to clicks into
// the world, the drag and the focus loss.
#include "space/arena/ArenaView.h"
#include "space/arena/ArenaInput.h"

#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "space/GObj.h"
#include "space/ships/AutopilotPair.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/support/TempDir.h"
#include "ui/UiKeyState.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include "space/session/PlayerFlight.h"

namespace FileArenaInputTest {
namespace {

// No test binds a key, so the zoom, Enter Mode and anchor codes must match the bindings a new
// KeyMap starts with. Letter keys are passed as their uppercase characters.
constexpr int32_t kAlt = 0x12;
constexpr int32_t kZoomOutKey = 0x70;
constexpr int32_t kZoomInKey = 0x71;
constexpr int32_t kEnterModeKey = 0x72;
constexpr int32_t kAnchorKey = 0x2E;

// A keyboard whose held keys are exactly those in the set. Passing a key to OnKeyDownAt does not
// add it here, so a test that wants Alt down must put kAlt in the set first.
class HeldKeys : public UiKeyState {
public:
    bool IsKeyDown(int32_t key) const override { return held.count(key) != 0; }
    std::set<int32_t> held;
};

// Holds a session with its own options, timers and keyboard. The order of the members matters,
// because they are destroyed in reverse: the view goes first, while the objects it was given
// pointers to still exist, and the key map goes before the folder it writes its file in.
class ArenaInputTest : public ::testing::Test {
protected:
    ArenaInputTest()
    {
        // Turned off so that IsGoToMode reports the Alt+D toggle alone.
        options.gotoModeAlwaysOn = false;
        view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768},
                                           ArenaView::Collaborators{.options = &options, .timers = &timers, .keys = &keys});
        view->SetZoomLevel(10);
    }

    // Makes a bare object the player's ship at a world point, without adding it to the world's
    // object list. The anchor and click tests call it before they send any input.
    GObj& AddShip(float x, float y)
    {
        auto* ship = new GObj;
        ship->SetPosition(x, y);
        view->World().SetPlayerShip(ship);
        return *ship;
    }

    // Asks the pair on every call instead of keeping a reference, so a check reads whichever
    // autopilot is active at that moment.
    Autopilot& Active() { return view->GetAutopilot().Active(); }

    // The key map reads and, on going, writes its file in the working folder: a folder
    // of its own keeps the build folder, which every test program shares, untouched.
    KvTest::TempDir folder{true};
    ClientOptions options;
    SessionTimers timers;
    KeyMap keyMap;
    Brisk::ScopedService<KeyMap> keyMapInstalled{keyMap};
    HeldKeys keys;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> clientInstalled{client};
    std::unique_ptr<ArenaView> view;
};

TEST_F(ArenaInputTest, ZoomKeysStepTheZoomAndTheirRepeatsActAtMostEvery125Ms)
{
    struct Case {
        int32_t key;
        int64_t atMs;
        int32_t zoomAfter;
    };
    // Pressed at 1000; a repeat 100 ms later is swallowed, 125 ms later it acts; a
    // different key acts at once.
    const Case cases[] = {
        {kZoomInKey, 1000, 11}, {kZoomInKey, 1100, 11}, {kZoomInKey, 1125, 12},
        {kZoomOutKey, 1130, 11}, {kZoomOutKey, 1200, 11}, {kZoomOutKey, 1300, 10},
    };
    for (const Case& c : cases) {
        // A swallowed repeat still counts as taken, so the result is true for every row. It does
        // not restart the wait either: the press at 1125 acts because it is 125 ms after the one
        // at 1000, not 25 ms after the one at 1100.
        EXPECT_TRUE(view->Input().OnKeyDownAt(c.key, c.atMs)) << c.atMs;
        EXPECT_EQ(view->GetZoomLevel(), c.zoomAfter) << c.atMs;
    }
}

TEST_F(ArenaInputTest, EnterModeTogglesAndAHeldHotKeyRepeatsAtMostEvery500Ms)
{
    EXPECT_TRUE(view->Input().OnKeyDownAt(kEnterModeKey, 5000));
    EXPECT_TRUE(view->Flight().IsEnterModeOn());
    view->Input().OnKeyDownAt(kEnterModeKey, 5100);
    EXPECT_TRUE(view->Flight().IsEnterModeOn()) << "a repeat within 125 ms is swallowed";
    // 130 ms after the press that acted at 5000; the swallowed one at 5100 does not count.
    view->Input().OnKeyDownAt(kEnterModeKey, 5130);
    EXPECT_FALSE(view->Flight().IsEnterModeOn());

    // Alt+D is bound to no action: its repeats wait half a second.
    keys.held = {kAlt};
    struct Case {
        int64_t atMs;
        bool goTo;
    };
    // The wait runs from the last press that acted: 8499 is 499 ms after 8000 and is swallowed,
    // 8500 switches the mode off, and 9000, 500 ms after that, switches it on again.
    for (const Case& c : {Case{8000, true}, Case{8200, true}, Case{8499, true}, Case{8500, false}, Case{9000, true}}) {
        EXPECT_TRUE(view->Input().OnKeyDownAt('D', c.atMs)) << c.atMs;
        EXPECT_EQ(view->Input().IsGoToMode(), c.goTo) << c.atMs;
    }
}

TEST_F(ArenaInputTest, TheAnchorKeyAnchorsTheShipWhereItIsAndReleasesAHeldPoint)
{
    AddShip(300.0f, -200.0f);
    EXPECT_TRUE(view->Input().OnKeyDownAt(kAnchorKey, 1000));
    EXPECT_TRUE(Active().IsAnchored());
    EXPECT_EQ(Active().GetHoldTarget().DistanceTo(Brisk::Vector2(300.0f, -200.0f)), 0.0f);
    // A full second later, so the repeat guard does not swallow this press.
    view->Input().OnKeyDownAt(kAnchorKey, 2000);
    EXPECT_FALSE(Active().IsEngaged()) << "the second press lets go";

    // With Alt held the anchor key is no hot key of the session's: nothing happens.
    keys.held = {kAlt};
    EXPECT_FALSE(view->Input().OnKeyDownAt(kAnchorKey, 3000));
    EXPECT_FALSE(Active().IsEngaged());
}

TEST_F(ArenaInputTest, TheScreensAltKeysAreLeftToTheHeadsUpDisplay)
{
    // The session takes its own Alt keys and leaves the screens' (the map, the menu,
    // the log-out...) untaken, so that the owner hands them on to the HUD.
    keys.held = {kAlt};
    // The times lie at least 600 ms apart, from 40000 for 'A' to 53200 for 'W', which keeps the
    // half-second repeat guard from deciding any answer.
    for (int32_t key : {'A', 'B', 'C', 'E', 'G', 'H', 'J', 'M', 'N', 'O', 'P', 'Q', 'R', 'S', 'W'})
        EXPECT_FALSE(view->Input().OnKeyDownAt(key, 1000 + 600 * key)) << static_cast<char>(key);
    EXPECT_TRUE(view->Input().OnKeyDownAt('D', 200000));
}

TEST_F(ArenaInputTest, AltDTogglesGoToModeUnlessItIsAlwaysOn)
{
    keys.held = {kAlt};
    EXPECT_FALSE(view->Input().IsGoToMode());
    EXPECT_TRUE(view->Input().OnKeyDownAt('D', 1000));
    EXPECT_TRUE(view->Input().IsGoToMode());
    view->Input().OnKeyDownAt('D', 2000);
    EXPECT_FALSE(view->Input().IsGoToMode());
    view->Place().SetDockedScreenUp(true);
    view->Input().OnKeyDownAt('D', 3000);
    EXPECT_FALSE(view->Input().IsGoToMode()) << "not switched on over a docked screen";
    view->Place().SetDockedScreenUp(false);
    // The session reads the option through its pointer at each call: the mode is on at once,
    // although the toggle was last left off.
    options.gotoModeAlwaysOn = true;
    EXPECT_TRUE(view->Input().IsGoToMode());
    keys.held.clear();
    EXPECT_FALSE(view->Input().OnKeyDownAt('D', 4000)) << "without Alt a letter is not the session's";
}

TEST_F(ArenaInputTest, TheWheelZoomsByWholeNotchesAndAtLeastOneStep)
{
    struct Case {
        int32_t delta;
        int32_t steps;
    };
    // A notch is 120 and the division drops the rest, but the result is never less than one step
    // in the wheel's direction: 60 gives 1, 360 gives 3, -30 gives -1.
    for (const Case& c : {Case{60, 1}, Case{120, 1}, Case{360, 3}, Case{-120, -1}, Case{-30, -1}, Case{-240, -2}}) {
        view->SetZoomLevel(10);
        EXPECT_TRUE(view->Input().OnMouseWheel(c.delta, 0, 0)) << c.delta;
        EXPECT_EQ(view->GetZoomLevel(), 10 + c.steps) << c.delta;
    }
    view->SetZoomLevel(10);
    view->Place().SetDockedScreenUp(true);
    // The result is false here, so the wheel is left untaken as well as the zoom unchanged.
    EXPECT_FALSE(view->Input().OnMouseWheel(120, 0, 0));
    view->Place().SetDockedScreenUp(false);
    EXPECT_EQ(view->GetZoomLevel(), 10) << "a docked screen keeps the zoom";
}

TEST_F(ArenaInputTest, AClickInGoToModeSendsTheAutopilotToThePointAndOnlyThen)
{
    AddShip(0.0f, 1000.0f);
    struct Case {
        bool goTo;
        bool docked;
        Brisk::Vector2 point;
        bool flies;
    };
    // Each of the first three rows fails one condition: the mode is off, a docked screen is up, or
    // the point is outside. Only the last meets them all.
    const Case cases[] = {
        {false, false, {400.0f, 900.0f}, false},
        {true, true, {400.0f, 900.0f}, false},
        {true, false, {6000.0f, 0.0f}, false},  // outside the system
        {true, false, {400.0f, 900.0f}, true},
    };
    for (const Case& c : cases) {
        // Lets go of any earlier target, so that IsEngaged tells about this row's click alone.
        Active().Reset();
        view->Input().SetGoToMode(c.goTo);
        view->Place().SetDockedScreenUp(c.docked);
        EXPECT_EQ(view->Input().OnArenaLeftClick(c.point.x, c.point.y, 1.0f), c.flies) << c.point.x;
        EXPECT_EQ(Active().IsEngaged(), c.flies) << c.point.x;
        if (c.flies) {
            EXPECT_EQ(Active().GetDestination().DistanceTo(c.point), 0.0f);
            EXPECT_FALSE(Active().IsPrecise()) << "empty space is no place to enter";
        }
    }
    view->Place().SetDockedScreenUp(false);
}

TEST_F(ArenaInputTest, APressAndReleaseInTheViewClicksButADragDoesNot)
{
    AddShip(0.0f, 1000.0f);
    view->Input().SetGoToMode(true);
    EXPECT_FALSE(view->Input().OnLButtonUp(500, 400)) << "a release without its press is nothing";
    EXPECT_FALSE(Active().IsEngaged());

    view->Input().OnLButtonDown(500, 400);
    // The offsets on both axes are added: 3 + 1 = 4 is still a click, and one more pixel down
    // makes 5, a drag.
    view->Input().OnMouseMove(503, 401);
    EXPECT_FALSE(view->Input().IsDragging()) << "four pixels are no drag";
    view->Input().OnMouseMove(503, 402);
    EXPECT_TRUE(view->Input().IsDragging());
    view->Input().OnLButtonUp(503, 402);
    EXPECT_FALSE(view->Input().IsDragging());
    EXPECT_TRUE(Active().IsEngaged()) << "outside the editor a drag ends as a click";
    // The target is the point of the release, (503, 402), not that of the press, (500, 400).
    EXPECT_EQ(Active().GetDestination().DistanceTo(view->ScreenToWorld(503, 402)), 0.0f);
}

TEST_F(ArenaInputTest, LosingTheFocusLeavesNoControlHeld)
{
    // use2 is kept apart from the flags, so both are set beforehand and both are checked: clearing
    // the flags alone would leave it held.
    view->Flight().GetControls().flags = ShipControls::kThrust | ShipControls::kTurnLeft;
    view->Flight().GetControls().use2 = 1;
    view->Input().ClearControls();
    EXPECT_EQ(view->Flight().GetControls().flags, 0);
    EXPECT_EQ(view->Flight().GetControls().use2, 0);
}

}  // namespace
}  // namespace FileArenaInputTest

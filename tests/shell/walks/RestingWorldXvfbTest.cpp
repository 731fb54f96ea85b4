// The game world at rest: a frame in which nothing that shows changed is left out
// (nothing drawn, nothing presented), and every frame, left out or drawn, shows
// exactly the pixels the same scene drawn whole shows. The client object in this
// process in the sample galaxy, in a real window under a private X server, against the
// local game server playing tools/sample-galaxy/galaxy.script with its two other
// ships stopped.
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/ChatLineSender.h"
#include "engine/gfx/DisplayDevice.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/panels/Radar.h"
#include "platform/files/RegularFile.h"
#include "platform/video/Surface.h"
#include "screens/player/CharCreateWnd.h"
#include "screens/port/WharfholdMain.h"
#include "shell/screens/DockedScreens.h"
#include "shell/screens/ScreenHost.h"
#include "space/GObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionAdapter.h"
#include "space/ships/GOtherShip.h"
#include "space/session/SessionStep.h"
#include "tests/shell/fixtures/NewcomerEntry.h"
#include "tests/shell/fixtures/SampleClientXvfb.h"
#include "tests/support/X11Client.h"
#include "tests/ui/UiTestServices.h"
#include "tools/servers/ServerScript.h"
#include "ui/ScreenKind.h"
#include "ui/WndHelpers.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <thread>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include "space/session/PlayerCondition.h"

namespace FileRestingWorldXvfbTest {
namespace {

constexpr int32_t kOrinVale = 101;
constexpr int32_t kMiraSolen = 102;

// The sample galaxy with its two other ships holding still where they start: their
// courses (the repeated course changes) left out and their first velocities made 0.
// With `held` every ship is held where nothing pulls it, as
// tools/sample-galaxy/still-galaxy.sh does: the star's pull reaches everywhere, so a
// planet weighed and placed to pull exactly as hard the other way stands beside each
// ship (the player's at (-1024, 0), Orin Vale at (0, -1024), Mira Solen at (0, 1024)),
// and the player's shields are full, so that its ship trails no smoke; the camera and
// all three ships stay where they are.
TestServers::ServerScript StillGalaxyScript(bool held = false)
{
    std::string flying;
    EXPECT_EQ(Platform::ReadRegularFile(KV_SOURCE_DIR "/tools/sample-galaxy/galaxy.script", 1 << 20, flying), Platform::FileRead::kRead);
    std::string still;
    size_t start = 0;
    while (start < flying.size()) {
        size_t end = flying.find('\n', start);
        end = end == std::string::npos ? flying.size() : end + 1;
        std::string line = flying.substr(start, end - start);
        start = end;
        if (line.find(" every ") != std::string::npos)
            continue;
        const std::pair<std::string, std::string> edits[] = {
            {"f32:32 f32:150 f32:0", "f32:32 f32:0 f32:0"},
            {"f32:32 f32:200 f32:0", "f32:32 f32:0 f32:0"},
        };
        for (const auto& [from, to] : edits)
            if (const size_t at = line.find(from); at != std::string::npos)
                line.replace(at, from.size(), to);
        const std::pair<std::string, std::string> holding[] = {
            {"u32:101 u16:2 f32:-800 f32:-200 ", "u32:101 u16:2 f32:0 f32:-1024 "},
            {"u32:102 u16:3 f32:-2200 f32:-1200 ", "u32:102 u16:3 f32:0 f32:1024 "},
            {"u8:0 u8:2 u8:0 f32:0.027 f32:1400 f32:-600 ", "u8:0 u8:2 u8:0 f32:0.1875 f32:0 f32:1536 "},
            {"u8:0 u8:5 u8:1 f32:0.04 f32:-1800 f32:1300 ", "u8:0 u8:5 u8:1 f32:0.1875 f32:-1536 f32:0 "},
            {"u8:0 u8:0 u8:2 f32:0.015 f32:-700 f32:-2300 ", "u8:0 u8:0 u8:2 f32:0.1875 f32:0 f32:-1536 "},
            {"send 6 u8:0 u32:0 u32:0 u32:0 u32:0 f32:600 f32:300\n", "send 6 u8:0 u32:0 u32:0 u32:0 u32:0 f32:-1024 f32:0\n"},
            {"u32:1000 u16:1 f32:600 f32:300 ", "u32:1000 u16:1 f32:-1024 f32:0 "},
            {"send 31 u8:1 i32:100 ", "send 31 u8:1 i32:1000 "},
            {"send 32 u32:1000 u8:1 f32:100 ", "send 32 u32:1000 u8:1 f32:1000 "},
        };
        for (const auto& [from, to] : holding)
            if (const size_t at = line.find(from); held && at != std::string::npos)
                line.replace(at, from.size(), to);
        still += line;
    }
    TestServers::ServerScript script;
    std::string error;
    EXPECT_TRUE(TestServers::ServerScript::Parse(still, script, error)) << error;
    return script;
}

std::vector<uint32_t> BackBufferPixels()
{
    const Platform::Surface& back = *Brisk::GetDisplayDevice().BackSurface();
    std::vector<uint32_t> pixels;
    pixels.reserve(size_t(back.Width()) * size_t(back.Height()));
    for (int y = 0; y < back.Height(); ++y)
        pixels.insert(pixels.end(), back.Row(y), back.Row(y) + back.Width());
    return pixels;
}

// Where two pictures of the same size differ: the count and the first place.
std::string Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
    if (a.size() != b.size())
        return "sizes differ";
    size_t count = 0, first = 0;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0)
            first = i;
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels differ, the first at (" + std::to_string(first % size_t(width)) + ", " +
           std::to_string(first / size_t(width)) + ")";
}

class RestingWorldTest : public ShellTest::SampleClientXvfbTest {
protected:
    // The installation's own sprite pack: the space view and the HUD drawn with the
    // pictures the run command shows.
    Brisk::SpriteRegistry samplePack_;
    std::optional<Brisk::ScopedService<Brisk::SpriteRegistry>> samplePackInstalled_;

    void SetUp() override
    {
        ShellTest::SampleClientXvfbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        game_.SetScript(StillGalaxyScript());
        ASSERT_TRUE(samplePack_.LoadPack(nullptr));
        samplePackInstalled_.emplace(samplePack_);
    }
    void TearDown() override
    {
        ShellTest::SampleClientXvfbTest::TearDown();
        samplePackInstalled_.reset();
    }

    // In Kestrel's open space with the HUD, both other ships known.
    void Enter()
    {
        ASSERT_TRUE(ShellTest::EnterSampleGalaxyAsNewcomer(*client_, game_.Port(),
                                                           [&](const std::function<bool()>& condition) { return RunUntil(condition); }));
        ASSERT_TRUE(RunUntil([&] {
            ArenaView* session = client_->World().Arena();
            return session && session->World().PlayerShip() && session->World().FindObjectById(kOrinVale, true, false) &&
                   session->World().FindObjectById(kMiraSolen, true, false) && client_->Hud() && client_->Hud()->GetChatBar() &&
                   client_->Hud()->GetRadar();
        }));
        // Another ship stays hidden until its first state comes or it is old enough by the
        // wall clock: until both show, a frame and the whole frame drawn after it could
        // fall on either side of that moment and differ by a ship.
        ASSERT_TRUE(RunUntil([&] {
            for (const int32_t id : {kOrinVale, kMiraSolen}) {
                const auto* ship = dynamic_cast<const GOtherShip*>(client_->World().Arena()->World().FindObjectById(id, true, false));
                if (ship == nullptr || ship->IsHiddenUntilState())
                    return false;
            }
            return true;
        })) << "both other ships show";
        client_->World().Arena()->Step().GetTimers().worldDrawEnabled = true;
    }

    // One frame as the program's loop runs it, the controls sampled first; `beforeDraw`
    // changes the world between the update and the drawing.
    void Frame(const std::function<void()>& beforeDraw = {})
    {
        client_->World().SampleArenaControls();
        client_->Update(1.0 / 60.0);
        if (beforeDraw)
            beforeDraw();
        client_->Draw();
        client_->Effects().DrawFrameRate();
        client_->AfterDraw();
        client_->PresentFrame();
    }

    // A frame with frames left out when nothing changed, then the same scene drawn
    // whole: the back buffer (what the window shows after the frame) is the same.
    // Answers whether the first frame was left out.
    bool FrameMatchesWholeFrame(const std::string& what)
    {
        Frame();
        return ShownMatchesWholeFrame(what);
    }

    // The frame just run against the same scene drawn whole; answers whether the
    // frame was left out.
    bool ShownMatchesWholeFrame(const std::string& what)
    {
        const bool leftOut = client_->LastFrameLeftOut();
        const std::vector<uint32_t> shown = BackBufferPixels();
        client_->SetRestingFrames(false);
        client_->Draw();
        client_->Effects().DrawFrameRate();
        client_->PresentFrame();
        client_->SetRestingFrames(true);
        EXPECT_FALSE(client_->LastFrameLeftOut());
        const std::string difference = Difference(shown, BackBufferPixels(), Brisk::GetDisplayDevice().BackSurface()->Width());
        EXPECT_EQ(difference, "") << what << (leftOut ? " (the frame was left out)" : " (the frame was drawn)");
        return leftOut;
    }

    // Docked at Kestrel's trading port ("/market" in the chat line).
    void Dock()
    {
        ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
        ASSERT_NE(chat, nullptr);
        chat->SendChatLine("/market");
        ASSERT_TRUE(RunUntil([&] { return client_->World().Arena()->Place().IsDockedScreenUp() && client_->Docked() && client_->Docked()->GetPort(); }))
            << "docked at the trading port";
    }

    // The toolkit's timers the docking started (a tool tip's wait, a pointer's rest) run
    // out on `clock` first; then a second of the session's steps with every frame left
    // out: whatever the docking still changed is done.
    void SettleDocked(UiTest::ManualUiClock& clock)
    {
        clock.Advance(10000);
        int quiet = 0;
        for (int frame = 0; frame < 3000 && quiet < 60; ++frame) {
            Frame();
            quiet = client_->LastFrameLeftOut() ? quiet + 1 : 0;
        }
        ASSERT_EQ(quiet, 60) << "the docked world comes to rest";
    }

    // Frames until one is left out, each compared with the whole frame; false when
    // none is within two seconds of frames.
    bool SettleComparing(const std::string& what)
    {
        for (int frame = 0; frame < 120; ++frame)
            if (FrameMatchesWholeFrame(what + ", frame " + std::to_string(frame)))
                return true;
        return false;
    }

    GObj& Ship(int32_t id) { return *client_->World().Arena()->World().FindObjectById(id, true, false); }
};

// In open space the sample galaxy's world moves all the time (the star pulls the
// ship, the engine puffs): each frame, drawn or left out, shows what the whole frame
// shows, through every kind of change.
TEST_F(RestingWorldTest, InSpaceEachFrameShowsWhatTheWholeFrameShowsThroughEveryKindOfChange)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    ArenaView& session = *client_->World().Arena();
    GameHud& hud = *client_->Hud();
    GObj& player = *session.World().PlayerShip();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"an object moves in view", [&] { Ship(kOrinVale).SetPosition(player.GetX() + 120.0f, player.GetY() - 40.0f); }},
        {"an object turns", [&] { Ship(kOrinVale).SetHeading(Ship(kOrinVale).State().heading + 16.0f, true); }},
        {"the camera moves", [&] { player.SetPosition(player.GetX() + 35.0f, player.GetY() + 12.0f); }},
        {"an object leaves the view but stays in the radar's range",
         [&] { Ship(kOrinVale).SetPosition(player.GetX() + 1400.0f, player.GetY() + 300.0f); }},
        {"an object moves out of view, in the radar's range",
         [&] { Ship(kMiraSolen).SetPosition(Ship(kMiraSolen).GetX() + 300.0f, Ship(kMiraSolen).GetY()); }},
        {"the energy bar changes", [&] { session.Condition().SetEnergy(session.Condition().GetEnergy() * 0.5f); }},
        {"a chat line arrives", [&] { hud.GetChatBar()->AddSystemText("A line that arrives in flight."); }},
        {"the radar zooms", [&] { hud.GetRadar()->ZoomBy(1, true); }},
        {"a screen opens", [&] { client_->Screens().Toggle(ScreenKind::About); }},
        {"a screen closes", [&] { client_->Screens().Toggle(ScreenKind::About); }},
        {"the frame rate shows", [&] { client_->Effects().ToggleFrameRate(); }},
        {"the frame rate goes", [&] { client_->Effects().ToggleFrameRate(); }},
    };
    for (const Change& change : changes) {
        change.make();
        for (int frame = 0; frame < 3; ++frame)
            FrameMatchesWholeFrame(std::string(change.what) + ", frame " + std::to_string(frame));
    }
}

// Over a still camera (nothing pulls the player's ship) one other ship moves across
// the view a few pixels a frame: those frames are drawn over the changed areas only
// (the ship's old and new places with its labels), present only those areas, which
// hold every pixel that changed, and show exactly the pixels of the same frames drawn
// whole. Once it stops, the frames are left out and nothing is presented.
class StillCameraTest : public RestingWorldTest {
protected:
    void SetUp() override
    {
        RestingWorldTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        game_.SetScript(StillGalaxyScript(true));
    }
    void TearDown() override
    {
        stillClock_.reset();
        RestingWorldTest::TearDown();
    }

    // The toolkit's clock stands still from here on, past the timers the entry
    // started: the chat line's caret does not blink.
    void StopTheToolkitsClock()
    {
        stillClock_.emplace();
        stillClock_->now = UiTickMs();
        stillClock_->Advance(10000);
    }

    // Final, so that the optional may end it through its own type.
    struct StillClock final : UiTest::ManualUiClock {};
    std::optional<StillClock> stillClock_;
};

TEST_F(StillCameraTest, OneShipMovingOverAStillCameraDrawsAndPresentsOnlyItsAreas)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    StopTheToolkitsClock();
    ArenaView& session = *client_->World().Arena();
    GObj& player = *session.World().PlayerShip();
    GObj& orin = Ship(kOrinVale);
    const Brisk::DisplayDevice& device = Brisk::GetDisplayDevice();
    const Platform::Surface& back = *device.BackSurface();
    const int width = back.Width();
    const float startX = player.GetX() - 160.0f, startY = player.GetY() - 90.0f;
    constexpr int kSteps = 40;
    // Placed there at rest and lit for that place after each update (away from the
    // planet that holds it, the star pulls it), so that each step draws the same
    // ship whichever way the frame is drawn.
    const auto place = [&](int step) {
        orin.SetPosition(startX + 3.0f * float(step), startY + 1.0f * float(step));
        orin.SetVelocityVector(Brisk::Vector2(0.0f, 0.0f));
        orin.UpdateLighting();
    };
    // Frames with the ship at a place until 30 in a row are left out; each frame left
    // out writes nothing into the back buffer and presents nothing.
    const auto settle = [&](int step) {
        int quiet = 0;
        for (int frame = 0; frame < 3000 && quiet < 30; ++frame) {
            const int64_t presents = device.Presents();
            const uint64_t version = back.Version();
            Frame([&] { place(step); });
            if (!client_->LastFrameLeftOut()) {
                quiet = 0;
                continue;
            }
            ++quiet;
            EXPECT_EQ(device.Presents(), presents) << "a frame left out presents nothing";
            EXPECT_EQ(back.Version(), version) << "a frame left out writes nothing";
        }
        return quiet == 30;
    };
    ASSERT_TRUE(settle(0)) << "the world with a still camera comes to rest";
    const float cameraX = player.GetX(), cameraY = player.GetY();

    int framesOverAreas = 0;
    for (int step = 1; step <= kSteps; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const std::vector<uint32_t> before = BackBufferPixels();
        const int64_t presents = device.Presents();
        const int64_t over = session.Changes().FramesOverAreas();
        Frame([&] { place(step); });
        const std::vector<uint32_t> shown = BackBufferPixels();
        ASSERT_FALSE(client_->LastFrameLeftOut());
        if (!client_->LastFrameDrawnWhole()) {
            ++framesOverAreas;
            EXPECT_EQ(session.Changes().FramesOverAreas(), over + 1);
            // What was presented: the areas drawn again, a small part of the window,
            // holding every pixel that changed.
            const std::vector<Brisk::Rect>& presented = client_->RootDrawList()->LastDrawnArea();
            EXPECT_FALSE(presented.empty());
            EXPECT_EQ(device.Presents(), presents + 1);
            int64_t presentedPixels = 0;
            for (const Brisk::Rect& area : presented)
                presentedPixels += int64_t(area.Width()) * area.Height();
            EXPECT_LT(presentedPixels, int64_t(back.Width()) * back.Height() / 8);
            size_t changed = 0, outside = 0;
            for (size_t i = 0; i < before.size(); ++i) {
                if (before[i] == shown[i])
                    continue;
                ++changed;
                const int x = int(i % size_t(width)), y = int(i / size_t(width));
                outside += std::none_of(presented.begin(), presented.end(), [x, y](const Brisk::Rect& r) { return r.Contains(x, y); });
            }
            EXPECT_GT(changed, 0u);
            EXPECT_EQ(outside, 0u);
        }
        // The same frame drawn whole, at once: the same pixels. The view keeps its
        // record over that frame, so the next step may again be drawn over its areas.
        client_->SetRestingFrames(false);
        client_->Draw();
        client_->PresentFrame();
        client_->SetRestingFrames(true);
        EXPECT_TRUE(client_->LastFrameDrawnWhole());
        EXPECT_EQ(Difference(shown, BackBufferPixels(), width), "");
    }
    // A frame drawn whole when a heads-up window changed (the radar's picture when the
    // ship crosses one of its pixels); the others over their areas.
    EXPECT_GE(framesOverAreas, kSteps / 2);
    EXPECT_EQ(player.GetX(), cameraX);
    EXPECT_EQ(player.GetY(), cameraY);
    // Stopped, it comes to rest again: frames left out, nothing presented.
    EXPECT_TRUE(settle(kSteps)) << "the world comes to rest again";
}

// Over a still camera, after a still stretch, a change of a heads-up window (a chat
// line) and a ship coming into view (and moving in the radar) are each drawn by the
// very next frame, which shows the change and exactly what the whole frame shows.
TEST_F(StillCameraTest, AChangeAfterAStillStretchIsDrawnByTheNextFrame)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    StopTheToolkitsClock();
    ArenaView& session = *client_->World().Arena();
    GObj& player = *session.World().PlayerShip();
    const float cameraX = player.GetX(), cameraY = player.GetY();
    GObj& orin = Ship(kOrinVale);
    float orinX = orin.GetX(), orinY = orin.GetY();
    // The ship is put back at its place at rest after every update, so that once moved
    // away from the planet that holds it, it does not fall.
    const auto hold = [&] {
        orin.SetPosition(orinX, orinY);
        orin.SetVelocityVector(Brisk::Vector2(0.0f, 0.0f));
        orin.UpdateLighting();
    };
    const auto settle = [&] {
        int quiet = 0;
        for (int frame = 0; frame < 3000 && quiet < 30; ++frame) {
            Frame(hold);
            quiet = client_->LastFrameLeftOut() ? quiet + 1 : 0;
        }
        return quiet == 30;
    };
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"a chat line arrives", [&] { client_->Hud()->GetChatBar()->AddSystemText("A line that arrives over a still camera."); }},
        {"a ship moves into view", [&] {
             orinX = player.GetX() + 150.0f;
             orinY = player.GetY() - 60.0f;
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        ASSERT_TRUE(settle()) << "the world rests before the change";
        const std::vector<uint32_t> before = BackBufferPixels();
        change.make();
        Frame(hold);
        EXPECT_FALSE(client_->LastFrameLeftOut()) << "the next frame draws the change";
        ShownMatchesWholeFrame(change.what);
        EXPECT_NE(Difference(before, BackBufferPixels(), Brisk::GetDisplayDevice().BackSurface()->Width()), "") << "the change shows";
    }
    EXPECT_EQ(player.GetX(), cameraX);
    EXPECT_EQ(player.GetY(), cameraY);
}

// While the world rests, the program's loop waits for the next frame on the window
// system's connection: a key typed then reaches the game within a frame. xdotool types
// from another thread while the loop runs; once it has ended the X server has sent the
// key, and the chat line (which holds the keyboard in flight) shows the character
// before the second frame after that.
TEST_F(StillCameraTest, AtRestAKeyTypedReachesTheGameWithinAFrame)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                   [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    RichTextEdit* entry = client_->Hud()->GetChatBar()->GetEntryLine();
    ASSERT_NE(entry, nullptr);
    for (const char* key : {"q", "w", "e"}) {
        SCOPED_TRACE(std::string("the key ") + key);
        // At rest: 30 frames in a row left out (a caret's blink draws a frame now and then).
        int quiet = 0;
        int64_t lastFrame = loop_->FramesRun();
        ASSERT_TRUE(RunUntil([&] {
            if (loop_->FramesRun() != lastFrame) {
                lastFrame = loop_->FramesRun();
                quiet = client_->LastFrameLeftOut() ? quiet + 1 : 0;
            }
            return quiet >= 30;
        })) << "the world rests";
        const std::string before = entry->GetEditText();
        std::atomic<bool> typed{false};
        ::testing::AssertionResult typing = ::testing::AssertionSuccess();
        std::thread typist([&] {
            typing = KvTest::Xdotool({"type", key});
            typed = true;
        });
        int64_t framesWhenTyped = -1, framesWhenShown = -1;
        const bool shown = RunUntil([&] {
            if (framesWhenTyped < 0 && typed)
                framesWhenTyped = loop_->FramesRun();
            if (framesWhenShown < 0 && entry->GetEditText() == before + key)
                framesWhenShown = loop_->FramesRun();
            return framesWhenTyped >= 0 && framesWhenShown >= 0;
        });
        typist.join();
        ASSERT_TRUE(typing);
        ASSERT_TRUE(shown) << "the chat line shows the key";
        EXPECT_LE(framesWhenShown, framesWhenTyped + 1) << "the key reached the game within a frame of being sent";
    }
}

// In open space, with nothing moving in view, a heads-up window that changes (the
// chat line's caret blinking, a chat line arriving) draws the frame whole but presents
// only the cells it marked: the X server then shows exactly the whole frame.
TEST_F(StillCameraTest, AHeadsUpChangeOverTheStillWorldPresentsOnlyItsCells)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    UiTest::ManualUiClock clock;
    clock.now = UiTickMs();
    clock.Advance(10000);
    RichTextEdit* entry = client_->Hud()->GetChatBar()->GetEntryLine();
    ASSERT_NE(entry, nullptr);
    const Brisk::DisplayDevice& device = Brisk::GetDisplayDevice();
    const Platform::Surface& back = *device.BackSurface();
    const int64_t window = int64_t(back.Width()) * back.Height();
    struct Change {
        const char* what;
        std::function<void()> make;
        std::function<bool()> done;
    };
    bool caretShown = false;
    const auto blink = [&] {
        caretShown = entry->IsCaretShown();
        clock.Advance(RichTextEdit::kBlinkMs + 1);
    };
    const auto blinked = [&] { return entry->IsCaretShown() != caretShown; };
    bool lineAdded = false;
    const std::vector<Change> changes{
        {"the caret blinks", blink, blinked},
        {"the caret blinks back", blink, blinked},
        {"a chat line arrives",
         [&] {
             client_->Hud()->GetChatBar()->AddSystemText("A line that arrives while nothing moves.");
             lineAdded = true;
         },
         [&] { return lineAdded; }},
    };
    for (const Change& change : changes) {
        int quiet = 0;
        for (int frame = 0; frame < 3000 && quiet < 60; ++frame) {
            Frame();
            quiet = client_->LastFrameLeftOut() ? quiet + 1 : 0;
        }
        ASSERT_EQ(quiet, 60) << change.what << ": the world comes to rest first";
        change.make();
        int64_t presents = 0, pixels = 0;
        bool drawn = false;
        for (int frame = 0; frame < 600 && !drawn; ++frame) {
            presents = device.Presents();
            pixels = device.PixelsPresented();
            Frame();
            drawn = change.done() && !client_->LastFrameLeftOut();
        }
        ASSERT_TRUE(drawn) << change.what << ": a frame is drawn for it";
        EXPECT_TRUE(client_->LastFrameDrawnWhole()) << change.what;
        EXPECT_EQ(device.Presents(), presents + 1) << change.what;
        const int64_t sent = device.PixelsPresented() - pixels;
        EXPECT_GT(sent, 0) << change.what;
        // A chat line moves every line of the pane: its cells are an eighth of the window.
        EXPECT_LE(sent, window / 8) << change.what << ": only the marked cells are presented";
        if (std::string(change.what).find("caret") != std::string::npos) {
            Brisk::Rect caretRect;
            ASSERT_TRUE(Brisk::IntersectRect(entry->GetCaretSprite()->GetBoundingRect(), Brisk::ScreenBounds(), caretRect));
            const int32_t cell = Brisk::DrawList::kCellSize;
            const int64_t caretCells = int64_t((caretRect.right - 1) / cell - caretRect.left / cell + 1) *
                                       ((caretRect.bottom - 1) / cell - caretRect.top / cell + 1);
            EXPECT_LE(sent, caretCells * cell * cell) << change.what << ": nothing beyond the caret's cells";
        }
        // What the X server shows against the same scene drawn whole.
        const std::vector<uint32_t> shown = KvTest::CaptureX11Window(xvfb_.DisplayName(), xvfb_.XWindow(), back.Width(), back.Height());
        ShownMatchesWholeFrame(change.what);
        // Drawing the world changed none of its pictures: the next frame is left out.
        Frame();
        EXPECT_TRUE(client_->LastFrameLeftOut()) << change.what << ": the frame after it rests";
        std::vector<uint32_t> whole = BackBufferPixels();
        for (uint32_t& pixel : whole)
            pixel &= 0xFFFFFF;
        EXPECT_EQ(Difference(shown, whole, back.Width()), "") << change.what << ": the window shows the whole frame";
    }
}

// Docked at the trading port nothing moves: the frames are left out, and a change
// draws the next frame, after which the frames are left out again; each shows what
// the whole frame shows.
TEST_F(RestingWorldTest, DockedTheFramesAreLeftOutUntilAChangeAndShowWhatTheWholeFrameShows)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Dock());
    ASSERT_TRUE(SettleComparing("docked")) << "the world at rest leaves its frames out";
    ArenaView& session = *client_->World().Arena();
    GameHud& hud = *client_->Hud();
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes{
        {"a chat line arrives", [&] { hud.GetChatBar()->AddSystemText("A line that arrives while the world rests."); }},
        {"the energy bar changes", [&] { session.Condition().SetEnergy(session.Condition().GetEnergy() * 0.5f); }},
        {"a screen opens", [&] { client_->Screens().Toggle(ScreenKind::About); }},
        {"a screen closes", [&] { client_->Screens().Toggle(ScreenKind::About); }},
        {"the frame rate shows", [&] { client_->Effects().ToggleFrameRate(); }},
        {"the frame rate goes", [&] { client_->Effects().ToggleFrameRate(); }},
    };
    for (const Change& change : changes) {
        change.make();
        EXPECT_TRUE(SettleComparing(change.what)) << change.what << ": the world rests again";
    }
}

// Docked, the chat line's caret blinks while nothing else changes: the blink's frame
// repaints and presents only the cells under the caret, and shows there what the
// whole frame shows. The toolkit's clock stands still but for the blinks: on the
// program's clock, a slow frame could hold the blink together with the last changes
// of the heads-up display after the docking, which tick on the session's steps and
// leave frames out between their ticks before they are done.
TEST_F(RestingWorldTest, DockedTheCaretsBlinkRepaintsAndPresentsOnlyTheCaretsCells)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Dock());
    ASSERT_TRUE(SettleComparing("docked")) << "the world at rest leaves its frames out";
    const uint32_t now = UiTickMs();
    UiTest::ManualUiClock clock;
    clock.now = now;
    RichTextEdit* entry = client_->Hud()->GetChatBar()->GetEntryLine();
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(entry->GetCaretSprite(), nullptr);
    const Brisk::DrawList& screens = *client_->RootDrawList();
    const Brisk::DisplayDevice& device = Brisk::GetDisplayDevice();
    // The toolkit's timers the docking started (a tool tip's wait, a pointer's rest)
    // run out first, so that the blinks below are all that the clock brings.
    clock.Advance(10000);
    for (int blink = 0; blink < 2; ++blink) {
        // A second of the session's steps with every frame left out: whatever the
        // docking still changed is done.
        int quiet = 0;
        for (int frame = 0; frame < 3000 && quiet < 60; ++frame) {
            Frame();
            quiet = client_->LastFrameLeftOut() ? quiet + 1 : 0;
        }
        ASSERT_EQ(quiet, 60) << "the docked world comes to rest";
        const bool shownBefore = entry->IsCaretShown();
        clock.Advance(RichTextEdit::kBlinkMs + 1);
        bool blinked = false;
        int64_t presents = 0;
        for (int frame = 0; frame < 600 && !blinked; ++frame) {
            presents = device.Presents();
            Frame();
            blinked = entry->IsCaretShown() != shownBefore;
        }
        ASSERT_TRUE(blinked) << "the caret blinked " << blink + 1 << " times, shown and hidden";
        const std::string what = std::string("the caret ") + (shownBefore ? "hides" : "shows");
        EXPECT_FALSE(client_->LastFrameLeftOut()) << what;
        EXPECT_FALSE(client_->LastFrameDrawnWhole()) << what << ": only the marked cells are drawn";
        EXPECT_EQ(device.Presents(), presents + 1) << what;
        // What was drawn and presented: the cells under the caret's rectangle on the
        // screen (its shadow's room reaches past the edge), no more.
        Brisk::Rect caretRect;
        EXPECT_TRUE(Brisk::IntersectRect(entry->GetCaretSprite()->GetBoundingRect(), Brisk::ScreenBounds(), caretRect)) << what;
        int64_t drawnPixels = 0;
        bool caretCovered = false;
        for (const Brisk::Rect& area : screens.LastDrawnArea()) {
            drawnPixels += int64_t(area.Width()) * area.Height();
            Brisk::Rect inside;
            caretCovered = caretCovered || (Brisk::IntersectRect(area, caretRect, inside) && inside.left == caretRect.left &&
                                            inside.top == caretRect.top && inside.right == caretRect.right &&
                                            inside.bottom == caretRect.bottom);
        }
        EXPECT_TRUE(caretCovered) << what << ": the caret's rectangle is drawn again";
        const int32_t cell = Brisk::DrawList::kCellSize;
        const int64_t caretCells = int64_t((caretRect.right - 1) / cell - caretRect.left / cell + 1) *
                                   ((caretRect.bottom - 1) / cell - caretRect.top / cell + 1);
        EXPECT_LE(drawnPixels, caretCells * cell * cell) << what << ": nothing beyond the caret's cells";
        ShownMatchesWholeFrame(what);
    }
}

// A frame left out writes nothing into the back buffer and presents nothing; at rest
// every frame is left out, and the program's loop waits for the next frame instead of
// pausing 1 ms at a time. The toolkit's clock stands still, so the chat line's caret
// does not blink (its blink's frame is the caret test's) and the count does not
// depend on how slowly the frames run.
TEST_F(RestingWorldTest, AtRestNothingIsDrawnOrPresented)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Dock());
    bool rested = false;
    for (int frame = 0; frame < 600 && !rested; ++frame) {
        Frame();
        rested = client_->LastFrameLeftOut();
    }
    ASSERT_TRUE(rested) << "the world never rested";
    UiTest::ManualUiClock clock;
    clock.now = UiTickMs();
    ASSERT_NO_FATAL_FAILURE(SettleDocked(clock));

    const Brisk::DisplayDevice& device = Brisk::GetDisplayDevice();
    const Platform::Surface& back = *device.BackSurface();
    int leftOut = 0;
    constexpr int kFrames = 120;
    for (int frame = 0; frame < kFrames; ++frame) {
        const uint64_t version = back.Version();
        const int64_t presents = device.Presents();
        Frame();
        if (!client_->LastFrameLeftOut())
            continue;
        ++leftOut;
        EXPECT_EQ(back.Version(), version) << "frame " << frame << " was left out: nothing is written into the back buffer";
        EXPECT_EQ(device.Presents(), presents) << "frame " << frame << " was left out: nothing is presented";
    }
    // One late change of the docking, which comes on the wall clock and not on the
    // session's steps, can still fall among them: it draws one frame, once.
    EXPECT_GE(leftOut, kFrames - 1) << "at rest every frame is left out";

    const int64_t frames = loop_->FramesRun();
    const int64_t steps = loop_->StepsRun();
    ASSERT_TRUE(RunUntil([&] { return loop_->FramesRun() >= frames + 20; }));
    EXPECT_LT(loop_->StepsRun() - steps, 3 * (loop_->FramesRun() - frames) + 10) << "the resting loop sleeps between frames";
}

// The chat line's caret blinking while the world rests draws a frame for the caret
// now and then; the world still shows what it showed, so after such a frame the loop
// rests until the next frame as after one left out, instead of pausing 1 ms at a time
// and sampling controls that nothing moves. Here the caret's clock runs a blink ahead
// at every step, so that it blinks at every few frames.
TEST_F(RestingWorldTest, AtRestFramesDrawnForTheCaretAloneKeepTheLoopResting)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Dock());
    UiTest::ManualUiClock clock;
    clock.now = UiTickMs();
    ASSERT_NO_FATAL_FAILURE(SettleDocked(clock));
    RichTextEdit* entry = client_->Hud()->GetChatBar()->GetEntryLine();
    ASSERT_NE(entry, nullptr);

    const Brisk::DisplayDevice& device = Brisk::GetDisplayDevice();
    const int64_t frames = loop_->FramesRun();
    const int64_t steps = loop_->StepsRun();
    const int64_t presents = device.Presents();
    int blinks = 0;
    bool shown = entry->IsCaretShown();
    ASSERT_TRUE(RunUntil([&] {
        clock.Advance(RichTextEdit::kBlinkMs + 1);
        if (entry->IsCaretShown() != shown) {
            shown = !shown;
            ++blinks;
        }
        return loop_->FramesRun() >= frames + 60;
    }));
    const int64_t framesRun = loop_->FramesRun() - frames;
    EXPECT_GE(blinks, 10) << "the caret blinks every few frames";
    EXPECT_GE(device.Presents() - presents, blinks) << "each blink draws and presents the caret's cells";
    EXPECT_LT(loop_->StepsRun() - steps, 3 * framesRun + 10) << framesRun << " frames: the loop rests after the caret's frames";
}

// In the game world the connections are read by the frame, so data arriving while the
// world rests does not end the rest: a server sending every 2 ms leaves the loop at a
// few steps a frame, and each value it sent is read by the frames that follow.
TEST_F(RestingWorldTest, AtRestTheServersDataWaitsForTheFrameWithoutWakingTheLoop)
{
    ASSERT_NO_FATAL_FAILURE(Enter());
    ASSERT_NO_FATAL_FAILURE(Dock());
    UiTest::ManualUiClock clock;
    clock.now = UiTickMs();
    ASSERT_NO_FATAL_FAILURE(SettleDocked(clock));

    constexpr uint32_t kValues = 200;
    const auto sendValue = [this](uint32_t value) {
        const std::vector<uint8_t> bytes{uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
        return game_.Locked<bool>([&](TestServers::GameServer& s) { return s.Perform(0, {TestServers::ScriptAction::Send(5, bytes)}); });
    };
    const int64_t frames = loop_->FramesRun();
    const int64_t steps = loop_->StepsRun();
    std::atomic<bool> sent{false};
    std::thread server([&] {
        for (uint32_t value = 1; value <= kValues; ++value) {
            EXPECT_TRUE(sendValue(0x5EED0000u + value));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        sent = true;
    });
    const bool allRead = RunUntil([&] { return sent && client_->World().Arena()->Messages().GetServerValue() == 0x5EED0000u + kValues; });
    server.join();
    ASSERT_TRUE(allRead) << "the last value sent is read";
    const int64_t framesRun = loop_->FramesRun() - frames;
    EXPECT_LT(loop_->StepsRun() - steps, 3 * framesRun + 10)
        << kValues << " values over " << framesRun << " frames: the data did not wake the resting loop";
}

}  // namespace
}  // namespace FileRestingWorldXvfbTest

/*
 * Drives a whole client frame by frame against a dummy-driver window and judges it by back buffer
 * pixels, session draw counts, service slots and files written to a temporary folder. The fixture
 * builds config, window, display surfaces and client in that order, and takes them down from the
 * client outwards. Tests then pass simulated seconds to the client's update and draw calls, so
 * fades and loading run without waiting for real time. The display device, screen layout and
 * service slots are shared by the whole process, so each test has to leave them usable for the
 * next.
 */
#include "shell/session/GalaxyConnection.h"
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/frontend/SplashWnd.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "net/BuildPacket.h"
#include "net/ClientServerTCPSocket.h"
#include "net/MessageDispatcher.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/requests/RequestChannel.h"
#include "shell/FrameStats.h"
#include "shell/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/MainWindow.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/GObj.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/TempDir.h"
#include "ui/Wnd.h"

namespace FileClientFrameTest {
namespace {

using KvTest::ReadFile;
using KvTest::WriteFile;

// Its green byte is 0x80, or 128, which leaves a wide range between the undimmed colour and black
// for spotting a half-faded picture.
constexpr uint32_t kScreenColour = 0xFF6080A0u;

// Keeps every frame the request senders finish.
class RecordingChannel : public RequestChannel {
public:
    // The packet is finished before its bytes are copied, so a recorded frame is the complete
    // message. The copy stays valid after the sender's packet is gone.
    bool Send(BuildPacket& packet) override
    {
        packet.Finish();
        frames.emplace_back(packet.Data(), packet.Data() + packet.Size());
        return true;
    }
    uint32_t NextViewRequestNumber() override { return 0; }

    std::vector<std::vector<uint8_t>> frames;
};

// A client started up windowed in a fresh folder, with a real window (SDL's dummy
// driver) and the display device's back buffer, as the program starts it.
class ClientFrameTest : public ::testing::Test {
protected:
    // The order matters: the config is read before the window is made, the display needs the
    // window to create its surfaces, and the client gets the window only after its own Init.
    void SetUp() override
    {
        WriteFile("client.cfg", "LoginServer=127.0.0.1\nFullscreen=false\nShowIntro=off\nlogging=true\n");
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->UseDesktopSize();
        ASSERT_TRUE(client_->ReadConfig());
        window_ = MainWindow::Create(false);
        ASSERT_TRUE(window_);
        Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        // The device is shared between tests, so windowed mode is set here and not inherited from
        // whichever test ran before.
        display_.SetFullscreen(false);
        ASSERT_EQ(display_.Init(*window_, layout.width, layout.height, false), 0);
        layout.Update();
        client_->Init();
        client_->AttachWindow(window_.get());
    }

    // The window is detached while the client still exists, and the surfaces go only once the
    // client can no longer draw on them. The null check is needed because a test may already have
    // destroyed the client itself.
    void TearDown() override
    {
        if (client_)
            client_->AttachWindow(nullptr);
        client_.reset();
        display_.ReleaseSurfaces();
    }

    Platform::Surface& Back() { return *display_.BackSurface(); }
    void FillBack(uint32_t colour)
    {
        display_.FillRect(&Back(), Brisk::Rect{0, 0, Back().Width(), Back().Height()}, colour);
    }
    // Enters the world with a ship to show and the drawing enabled, as after the
    // session's first draw gate.
    ArenaView& EnterWorldShown()
    {
        // The session exists only after EnterWorld, so Arena() may be dereferenced only from here
        // on. Without the draw flag the world would stay undrawn and the draw counts would prove
        // nothing.
        client_->World().EnterWorld();
        ArenaView& session = *client_->World().Arena();
        session.World().SetPlayerShip(new GObj());
        session.Step().GetTimers().worldDrawEnabled = true;
        return session;
    }
    // Whether the session drew its world in the frame `frame` runs.
    bool WorldDrawnIn(const std::function<void()>& frame)
    {
        // Compares the session's frame counter before and after the call, so the world must have
        // been entered first. The result adds to an int as 0 or 1, which is how callers total
        // their draws.
        const int64_t before = client_->World().Arena()->GetRenderedFrames();
        frame();
        return client_->World().Arena()->GetRenderedFrames() > before;
    }
    // One frame as the main loop runs it.
    void Frame(double seconds)
    {
        // The frame rate text is drawn after the client's picture so that it lies on top.
        // AfterDraw comes last because screen captures and requested toggles depend on a finished
        // frame.
        client_->Update(seconds);
        client_->Draw();
        client_->DrawFrameRate();
        client_->AfterDraw();
    }

    // Members are destroyed in reverse order: the client before the window it may point to, and
    // the folder last, after everything that reads or writes files in it.
    KvTest::TempDir folder_{true};
    Brisk::DisplayDevice& display_ = Brisk::GetDisplayDevice();
    std::unique_ptr<Platform::Window> window_;
    std::unique_ptr<KVClient> client_;
};

int Green(uint32_t pixel)
{
    // The shift binds tighter than the mask, so this takes bits 8 to 15: 0xFF6080A0 gives 0x80, or
    // 128.
    return int(pixel >> 8 & 0xFF);
}

TEST_F(ClientFrameTest, AScreenFadeHoldsTheWorldBackThenFadesTheSplashIn)
{
    EnterWorldShown();
    int draws = 0;

    FillBack(kScreenColour);
    client_->RequestScreenFade();
    client_->AfterDraw();
    EXPECT_FLOAT_EQ(client_->HoldTimer(), 0.5f);
    ASSERT_TRUE(client_->ScreenFade().IsActive());
    // Blackens the buffer after the capture, so the old colour can reappear only from the captured
    // picture.
    FillBack(0xFF000000u);

    // Its time runs only once the captured picture is on the screen.
    client_->Update(0.1);
    EXPECT_FLOAT_EQ(client_->ScreenFade().Timer(), 0.77f);
    draws += WorldDrawnIn([this] { client_->Draw(); });
    EXPECT_EQ(Back().Pixel(5, 5), kScreenColour) << "the captured screen, not yet darker";
    EXPECT_EQ(draws, 0) << "the world waits while the hold runs";

    // The draw total is cumulative, so held frames stop counting at the first world draw. The
    // limit of 100 frames makes a fade that never ends fail the test, not hang it.
    int heldFrames = 0;
    bool darkerSeen = false;
    for (int frame = 0; frame < 100 && client_->ScreenFade().IsActive(); ++frame) {
        draws += WorldDrawnIn([this] { Frame(0.05); });
        heldFrames += draws == 0;
        const int green = Green(Back().Pixel(5, 5));
        // Both bounds are strict: 0 would be the blackened buffer and 128 the undimmed capture, so
        // only a partly darkened picture counts.
        darkerSeen |= green > 0 && green < Green(kScreenColour);
    }
    EXPECT_FALSE(client_->ScreenFade().IsActive());
    EXPECT_TRUE(darkerSeen);
    // 0.4 s of the hold were left after the first 0.1 s frame.
    EXPECT_GE(heldFrames, 7);
    // At 0.05 s a frame, the remaining 0.4 s spans 8 frames. Seven is accepted too, since rounding
    // or the frame in which the hold expires can shift the count by one.
    EXPECT_LE(heldFrames, 8);
    EXPECT_GT(draws, 0);

    // At its end the splash window's picture fades in, drawn by the client meanwhile.
    SplashWnd* splash = client_->GetSplashWnd();
    ASSERT_NE(splash, nullptr) << "the splash window opens for the fade";
    ASSERT_TRUE(client_->SplashFade().IsActive());
    EXPECT_EQ(client_->SplashFade().GetDirection(), Fade::Direction::In);
    EXPECT_FLOAT_EQ(client_->SplashFade().Timer(), 2.4f);
    EXPECT_FALSE(splash->IsPictureShown()) << "the client draws the picture while it fades";
    // 60 frames of 0.05 s make 3 s, which comfortably outlasts the 2.4 s fade.
    for (int frame = 0; frame < 60; ++frame)
        Frame(0.05);
    EXPECT_FALSE(client_->SplashFade().IsActive());
    EXPECT_TRUE(splash->IsPictureShown()) << "the window shows its picture again";
}

TEST_F(ClientFrameTest, TheFrameRateTextShowsOverTheWorldWhileSwitchedOn)
{
    client_->CreateFrameRateText();
    FrameStats stats;
    // 1/64 is exact in binary, so the times add up without rounding: 130 frames make 2.03125 s at
    // a steady 64 frames a second.
    for (int frame = 0; frame < 130; ++frame)
        stats.Update(1.0f / 64.0f);
    const Brisk::Rect text{10, 32, 300, 176};
    auto greenPixels = [&] {
        int count = 0;
        // The buffer is filled with black before each count, so bright green pixels in this area
        // come from the text.
        for (int y = text.top; y < text.bottom; ++y)
            for (int x = text.left; x < text.right; ++x)
                count += Green(Back().Pixel(x, y)) > 100;
        return count;
    };

    struct Case {
        bool shown;
        bool inWorld;
        bool drawn;
    };
    // The cases run on one client and carry state over: the second leaves the world the first
    // entered, and the third enters it again with the text still switched on.
    for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        // The client offers only a toggle, so it is called just when the current state differs
        // from the wanted one.
        if (client_->IsFrameRateShown() != c.shown)
            client_->ToggleFrameRate();
        if (c.inWorld)
            EnterWorldShown();
        else
            client_->World().LeaveWorld();
        client_->NoteFrameStats(stats);
        FillBack(0xFF000000u);
        // The world's list starts clean, so what is marked afterwards is what the
        // text asked it to redraw.
        Brisk::DrawList* world = c.inWorld ? &client_->World().Arena()->World().Objects() : nullptr;
        for (int pass = 0; world && pass < 4; ++pass)
            world->Draw();
        client_->DrawFrameRate();
        EXPECT_EQ(greenPixels() > 20, c.drawn) << "shown " << c.shown << ", in the world " << c.inWorld;
        if (!world)
            continue;
        int marked = 0;
        for (int32_t row = 0; row < world->Rows(); ++row) {
            for (int32_t column = 0; column < world->Columns(); ++column) {
                Brisk::Rect overlap;
                const bool underText = Brisk::IntersectRect(world->GetCellRect(column, row), text, overlap);
                const bool dirty = world->GetCell(column, row) != 0;
                marked += dirty;
                // Checks both directions: each cell touching the text must be marked, and a cell
                // outside it must not be, or the world would redraw more than it needs.
                EXPECT_EQ(dirty, c.drawn && underText) << "cell " << column << "," << row;
            }
        }
        // Catches the case where no cell overlaps the text, which the check per cell would let
        // through.
        EXPECT_EQ(marked > 0, c.drawn);
    }
}

TEST_F(ClientFrameTest, TheGameConnectionTakesTheProtocolAndTheRequests)
{
    ClientServerTCPSocket* connection = client_->Connection().GameConnection();
    ASSERT_NE(connection, nullptr);
    ASSERT_NE(Brisk::ServiceSlot<RequestChannel>::Get(), nullptr);
    MessageDispatcher expected;
    // A separate dispatcher filled by the same call serves as the reference, so the test needs no
    // list of message numbers of its own.
    ProtocolHandlers::AttachAll(expected);
    int attached = 0;
    for (uint16_t type = 0; type < 1024; ++type) {
        EXPECT_EQ(connection->Dispatcher().HasHandler(type), expected.HasHandler(type)) << type;
        attached += expected.HasHandler(type);
    }
    // Two empty tables would also match, so a minimum number of handlers is required.
    EXPECT_GT(attached, 50);

    client_->Connection().DeleteGameSocket();
    EXPECT_EQ(client_->Connection().GameConnection(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<RequestChannel>::Get(), nullptr) << "no requests into a deleted connection";
    client_->Connection().RecreateGameSocket();
    EXPECT_NE(client_->Connection().GameConnection(), nullptr);
    EXPECT_NE(Brisk::ServiceSlot<RequestChannel>::Get(), nullptr);
    // Destroying the client must clear the slot as well, or later code would find a channel that
    // no longer exists.
    client_.reset();
    EXPECT_EQ(Brisk::ServiceSlot<RequestChannel>::Get(), nullptr);
}

TEST_F(ClientFrameTest, TheFullScreenToggleMakesTheWindowAndTheSurfacesAgain)
{
    RecordingChannel channel;
    // Puts the recorder in the request slot in place of the client's connection. It is declared
    // after the channel, so it is removed before the channel is destroyed.
    Brisk::ScopedService<RequestChannel> requests(channel);
    // Kept only to compare addresses; it must not be dereferenced after the toggle.
    const Brisk::DrawList* oldList = client_->RootDrawList();
    ASSERT_FALSE(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS);

    // The request only takes effect during the frame that follows, whereas the direct call further
    // down switches at once.
    client_->RequestFullScreenToggle();
    Frame(0.02);
    EXPECT_TRUE(client_->IsFullScreen());
    EXPECT_TRUE(display_.IsFullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS);
    // The search is case-sensitive, and SetUp wrote the key with a capital F, so a match can only
    // come from the client's own saving.
    EXPECT_NE(ReadFile("client.cfg").find("fullscreen=true"), std::string::npos) << ReadFile("client.cfg");
    ASSERT_TRUE(display_.IsInitialised());
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    EXPECT_EQ(Back().Width(), layout.width);
    EXPECT_EQ(Back().Height(), layout.height);
    ASSERT_NE(client_->RootDrawList(), nullptr);
    EXPECT_NE(client_->RootDrawList(), oldList);
    EXPECT_TRUE(client_->IsReentryAfterTogglePending());
    EXPECT_FALSE(client_->IsFullScreenToggleRunning());
    // The server is asked to put the player back where they were.
    const std::vector<uint8_t> leave = {14, 0, 6, 0, 7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1};
    ASSERT_EQ(channel.frames.size(), 1u);
    EXPECT_EQ(channel.frames[0], leave);
    EXPECT_NE(ReadFile("debug.log").find("Toggle fullscreen called."), std::string::npos);

    client_->ToggleFullScreen();
    EXPECT_FALSE(client_->IsFullScreen());
    EXPECT_FALSE(SDL_GetWindowFlags(window_->Native()) & SDL_WINDOW_BORDERLESS);
    EXPECT_EQ(window_->ClientWidth(), layout.width);
    EXPECT_EQ(window_->ClientHeight(), layout.height);
    // Starting from -1 shows that SDL really filled in the position, since 0 is the expected
    // answer.
    int x = -1, y = -1;
    SDL_GetWindowPosition(window_->Native(), &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_NE(ReadFile("client.cfg").find("fullscreen=false"), std::string::npos);
    EXPECT_EQ(channel.frames.size(), 2u);
}

TEST_F(ClientFrameTest, AfterTheToggleTheInputRouterWorksOnTheNewRootListAndHoldsNoOldWindow)
{
    RecordingChannel channel;
    Brisk::ScopedService<RequestChannel> requests(channel);
    InputRouter router(*client_->RootDrawList(), *client_->Options(), {});
    client_->AttachInputRouter(&router);
    auto* wnd = new Wnd(10, 10, 100, 100, 1.0);
    client_->RootDrawList()->Add(wnd, false);
    router.SetFocus(wnd);
    router.SetCapture(wnd);
    ASSERT_EQ(router.GetFocus(), wnd);

    client_->ToggleFullScreen();
    // From here wnd is not touched again, because it belonged to the replaced list.
    EXPECT_EQ(router.GetFocus(), nullptr);
    EXPECT_EQ(router.GetCapture(), nullptr);
    EXPECT_EQ(router.GetDrawList(), client_->RootDrawList());
    // Input now walks the new list without touching the old one's windows.
    EXPECT_TRUE(router.OnMouseMove(20, 20));
    // The router is a local and dies before TearDown destroys the client, so the client must let
    // go of it first.
    client_->AttachInputRouter(nullptr);
}

}  // namespace

// A loading that outlasts the intro's animation: the intro's splash picture is still
// (no longer repainted) when the loading screen fades out over it. Once faded, no
// trace of the loading pictures may stay on the splash picture.
TEST_F(ClientFrameTest, TheLoadingScreenFadesOffTheIntrosStillSplashPicture)
{
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    // One sample point inside the loading bar, used for all the readings below. With a height of
    // 768, barY is 614 + 12 = 626.
    const int barX = layout.width / 2, barY = int(0.8 * layout.height) + 12;
    bool pastTheAnimation = false;
    uint32_t barDuringLoading = 0;
    client_->SetHooks(KVClient::Hooks{[&] {
                                          if (pastTheAnimation)
                                              return;
                                          // Set before the frames run, so a further call of this
                                          // hook, even one made from within them, returns at once.
                                          pastTheAnimation = true;
                                          // About 200 frames, or 10 s of simulated time, pass
                                          // inside a single loading step.
                                          for (double t = 0.0; t < 10.0; t += 0.05)
                                              Frame(0.05);
                                          barDuringLoading = Back().Pixel(barX, barY);
                                      },
        {}});
    client_->LoadGameData();
    ASSERT_TRUE(pastTheAnimation) << "the loading pumped no frames";
    ASSERT_TRUE(client_->IsLoadingFinished());
    EXPECT_NE(barDuringLoading & 0xFFFFFF, 0u) << "the bar shows over the splash picture while loading";

    // The splash picture's pixel under the bar, as the intro paints it when nothing covers it.
    for (double t = 0.0; t < 2.0; t += 0.05)
        Frame(0.05);
    ASSERT_TRUE(client_->GetSplashWnd() && client_->GetSplashWnd()->GetBitmap());
    const uint32_t splash = client_->GetSplashWnd()->GetBitmap()->GetPixel(barX, barY);
    // A black splash pixel would match an empty screen, so the sample point must have some colour.
    EXPECT_GT(splash & 0xFFFFFF, 0u);
    // The same coordinates index the screen and the bitmap, so this relies on the picture covering
    // the screen unscaled from its top left corner. The mask ignores alpha.
    EXPECT_EQ(Back().Pixel(barX, barY) & 0xFFFFFF, splash & 0xFFFFFF);
    // The hook refers to locals of this test, so it is removed before they go out of scope.
    client_->SetHooks({});
}

}  // namespace FileClientFrameTest

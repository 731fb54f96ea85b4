#include <SDL.h>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

#include "platform/video/Display.h"
#include "platform/video/Surface.h"
#include "platform/video/Window.h"
#include "tests/support/X11Client.h"
#include "tests/support/XvfbServer.h"

namespace FileXvfbTest {
namespace {

using namespace Platform;
using Clock = std::chrono::steady_clock;

// Generous: the sanitizer build of a program starts slowly on a loaded machine.
constexpr auto kPatience = std::chrono::seconds(30);

class XvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!KvTest::XvfbServer::Available())
            GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_TRUE(server_.Start(1280, 1024)) << "Xvfb did not start";
    }

    // A window of the options' title and size on the private server; null, with the
    // test failed, when it cannot be made.
    std::unique_ptr<Window> MakeWindow(const char* title, int width, int height, int x = WindowOptions::kAnyPosition,
                                       int y = WindowOptions::kAnyPosition)
    {
        std::string error;
        auto window = Window::Create(WindowOptions{.title = title, .x = x, .y = y, .width = width, .height = height}, error);
        EXPECT_TRUE(window) << error;
        return window;
    }

    KvTest::XvfbServer server_;
};

void DrawPattern(Surface& s)
{
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            s.Row(y)[x] = (uint32_t(x + y) << 24) | (uint32_t(x) << 16) | (uint32_t(y) << 8) | uint32_t((x * y) & 0xFF);
}

int Mismatches(const Surface& back, const std::vector<uint32_t>& shown)
{
    if (shown.size() != static_cast<size_t>(back.Width()) * back.Height())
        return back.Width() * back.Height();
    int count = 0;
    for (int y = 0; y < back.Height(); ++y)
        for (int x = 0; x < back.Width(); ++x)
            count += shown[static_cast<size_t>(y) * back.Width() + x] != (back.Pixel(x, y) & 0xFFFFFF);
    return count;
}

// Presents until the X server shows the frame: the window maps a moment after it
// is made, and what is drawn before that is not kept.
int PresentUntilShown(Window& window, Display& display, const Surface& back, const std::string& displayName)
{
    unsigned long xWindow = KvTest::X11WindowOf(window.Native());
    int mismatches = -1;
    for (auto deadline = Clock::now() + kPatience; Clock::now() < deadline;) {
        Message message;
        while (window.TakeMessage(message)) {
        }
        if (!display.Present(back))
            return -1;
        mismatches = Mismatches(back, KvTest::CaptureX11Window(displayName, xWindow, back.Width(), back.Height()));
        if (mismatches == 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return mismatches;
}

TEST_F(XvfbTest, PresentedFrameOnTheXServerEqualsTheBackBuffer)
{
    auto window = MakeWindow("Present", 256, 200, 40, 30);
    ASSERT_TRUE(window);
    ASSERT_NE(KvTest::X11WindowOf(window->Native()), 0u);
    std::string error;
    auto display = Display::Create(*window, error);
    ASSERT_TRUE(display) << error;

    Surface back(256, 200);
    DrawPattern(back);
    EXPECT_EQ(PresentUntilShown(*window, *display, back, server_.DisplayName()), 0);

    // Only a band is redrawn; the frame shows it over the last frame's pixels.
    back.Fill(16, 100, 200, 20, 0xFF00FF);
    EXPECT_EQ(PresentUntilShown(*window, *display, back, server_.DisplayName()), 0);
}

// The program's own pointer pictures become X cursors; the pictures' rows are
// padded, the X cursor's are not.
TEST_F(XvfbTest, PointerPicturesBecomeTheWindowsCursors)
{
    auto window = MakeWindow("Pointers", 128, 96);
    ASSERT_TRUE(window);

    std::vector<int> numbers;
    for (int size : {32, 17, 48}) {
        Surface picture(size, size);
        DrawPattern(picture);
        ASSERT_GT(picture.Pitch(), size * 4);
        numbers.push_back(window->AddPointerPicture(picture, size / 2, size / 2));
    }
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2}));
    SDL_Cursor* before = SDL_GetCursor();
    EXPECT_TRUE(window->UsePointerPicture(1));
    EXPECT_NE(SDL_GetCursor(), before);
    EXPECT_FALSE(window->UsePointerPicture(3));
    EXPECT_FALSE(window->UsePointerPicture(-1));
    EXPECT_EQ(window->AddPointerPicture(Surface(0, 0), 0, 0), -1);
}

// The wait sleeps on the X server's connection: an event from another client (the
// window manager's close request) ends it at once, as does a wake from another
// thread, given during the wait or before it; with nothing to come it sleeps its time.
TEST_F(XvfbTest, WaitingEndsAtTheServersEventOrAWakeAndElseRunsItsTime)
{
    auto window = MakeWindow("Wait", 64, 48);
    ASSERT_TRUE(window);
    const unsigned long xWindow = KvTest::X11WindowOf(window->Native());
    ASSERT_NE(xWindow, 0u);
    // What the window's mapping queued (focus, exposure) is taken first.
    Message message;
    for (auto settle = Clock::now() + std::chrono::milliseconds(300); Clock::now() < settle;) {
        window->WaitForMessage(20);
        while (window->TakeMessage(message)) {
        }
    }

    auto start = Clock::now();
    EXPECT_FALSE(window->WaitForMessage(150));
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(140));

    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        KvTest::SendX11CloseRequest(server_.DisplayName(), xWindow);
    });
    start = Clock::now();
    bool queued = false;
    while (!queued && Clock::now() - start < kPatience)
        queued = window->WaitForMessage(10000);
    closer.join();
    EXPECT_TRUE(queued);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    ASSERT_TRUE(window->TakeMessage(message));
    EXPECT_EQ(message.kind, MessageKind::Close);

    std::thread waker([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        Window::Wake();
    });
    start = Clock::now();
    EXPECT_FALSE(window->WaitForMessage(10000));
    waker.join();
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_FALSE(window->TakeMessage(message));

    ASSERT_TRUE(Window::Wake());
    start = Clock::now();
    EXPECT_FALSE(window->WaitForMessage(10000));
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
}

}  // namespace

}  // namespace FileXvfbTest

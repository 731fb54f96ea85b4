#include "engine/Bitmap.h"
#include "engine/DisplayDevice.h"
#include "platform/Surface.h"
#include "platform/Window.h"
#include "tests/engine/BlitFixtures.h"
#include "tests/support/TempDir.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

bool Exists(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

pid_t Spawn(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    return posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

int WaitFor(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint32_t BigEndian(const std::string& bytes, size_t at)
{
    auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// The root window of the X server as 0xRRGGBB rows, read from an xwd dump of a
// 24-bit TrueColor screen.
bool CaptureRoot(const std::string& display, const std::string& file, std::vector<uint32_t>& pixels, int& width, int& height)
{
    if (WaitFor(Spawn({"xwd", "-root", "-silent", "-display", display, "-out", file})) != 0)
        return false;
    std::ifstream in(file, std::ios::binary);
    std::string dump((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (dump.size() < 100)
        return false;
    const uint32_t headerSize = BigEndian(dump, 0), bitsPerPixel = BigEndian(dump, 44), bytesPerLine = BigEndian(dump, 48);
    const uint32_t byteOrder = BigEndian(dump, 28), colours = BigEndian(dump, 76);
    width = int(BigEndian(dump, 16));
    height = int(BigEndian(dump, 20));
    const size_t start = headerSize + size_t(colours) * 12;
    const size_t stride = bitsPerPixel / 8;
    if ((stride != 3 && stride != 4) || bytesPerLine < width * stride || dump.size() < start + size_t(bytesPerLine) * height)
        return false;
    pixels.assign(size_t(width) * height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t at = start + size_t(y) * bytesPerLine + size_t(x) * stride;
            uint32_t value = 0;
            for (size_t k = 0; k < 3; ++k) {
                const uint32_t byte = uint8_t(dump[at + k]);
                value |= byteOrder == 0 ? byte << (8 * k) : byte << (8 * (stride - 1 - k));  // 0: least significant byte first
            }
            pixels[size_t(y) * width + x] = value & 0xFFFFFF;
        }
    return true;
}

// Runs in a child process of its own, so that SDL starts on the X server whatever
// driver the rest of the test program uses. Answers 0 when a presented frame was
// captured from the server pixel for pixel.
int PresentAndCapture(const std::string& display, const std::string& dumpFile)
{
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    Platform::WindowOptions options;
    options.x = 0;
    options.y = 0;
    options.width = 64;
    options.height = 48;
    std::string error;
    auto window = Platform::Window::Create(options, error);
    if (!window) {
        std::fprintf(stderr, "no window: %s\n", error.c_str());
        return 2;
    }
    Brisk::DisplayDevice device;
    if (device.Init(*window, 64, 48, false) != 0)
        return 3;
    // A frame drawn the way the game draws: fills and sprites into the locked back buffer.
    device.LockBackBuffer();
    device.FillRect(device.BackSurface(), Brisk::Rect{0, 0, 64, 48}, 0xFF203040u);
    auto sprite = KvTest::MakeBitmap(20, 12, [](int x, int y) { return x == y ? 0x00FF00FFu : 0xFF000000u | uint32_t(x * 12) << 16 | uint32_t(y * 20) << 8 | 0x99; });
    sprite->Blit(50, 40, nullptr, nullptr, true);
    sprite->Blit(5, 7, nullptr, nullptr, true);
    device.UnlockBackBuffer();

    const Platform::Surface& back = *device.BackSurface();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    int mismatches = -1;
    while (Clock::now() < deadline) {
        Platform::Message message;
        while (window->TakeMessage(message)) {
        }
        if (device.Present() != 0)
            return 4;
        std::vector<uint32_t> root;
        int width = 0, height = 0;
        if (CaptureRoot(display, dumpFile, root, width, height) && width >= 64 && height >= 48) {
            mismatches = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    mismatches += root[size_t(y) * width + x] != (back.Pixel(x, y) & 0xFFFFFF);
            if (mismatches == 0)
                return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::fprintf(stderr, "captured frame differs in %d pixels\n", mismatches);
    return 1;
}

TEST(DisplayDeviceXvfbTest, PresentedFrameIsWhatTheServerShows)
{
    if (::access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "Xvfb is not installed";
    int number = 90 + int(::getpid() % 400);
    while (Exists("/tmp/.X11-unix/X" + std::to_string(number)) || Exists("/tmp/.X" + std::to_string(number) + "-lock"))
        ++number;
    std::string display = ":";
    display += std::to_string(number);
    const pid_t server = Spawn({"Xvfb", display, "-screen", "0", "320x240x24", "-nolisten", "tcp"});
    ASSERT_GT(server, 0);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    while (!Exists("/tmp/.X11-unix/X" + std::to_string(number)) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));

    KvTest::TempDir dir;
    const pid_t child = ::fork();
    if (child == 0) {
        const int result = PresentAndCapture(display, dir / "root.xwd");
        std::fflush(stderr);
        ::_exit(result);
    }
    ASSERT_GT(child, 0);
    const int result = WaitFor(child);
    ::kill(server, SIGTERM);
    WaitFor(server);
    EXPECT_EQ(result, 0);
}

}  // namespace

#include "shell/startup/MainLoop.h"

#include "client/settings/KeyMap.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/video/Window.h"
#include "shell/input/JoystickKeys.h"
#include "shell/host/ScreenEffects.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/WorldHost.h"
#include "shell/startup/ClientStartup.h"
#include "shell/startup/SystemInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int64_t kSlowMessageMs = 5;
constexpr double kLongestClockJump = 1000000.0;
// The longest a front-end tick waits while a joystick is open, so it is still polled,
// or while the connections cannot be watched, so their data is still read.
constexpr int kLongestIdleWaitMs = 50;

// The Windows message number of a message, as the slow-message log names it.
int WindowsMessageId(const Platform::Message& message)
{
    switch (message.kind) {
    case Platform::MessageKind::KeyDown: return 0x100;
    case Platform::MessageKind::KeyUp: return 0x101;
    case Platform::MessageKind::Char: return 0x102;
    case Platform::MessageKind::MouseMove: return 0x200;
    case Platform::MessageKind::ButtonDown: return 0x201 + 3 * int(message.button);
    case Platform::MessageKind::ButtonUp: return 0x202 + 3 * int(message.button);
    case Platform::MessageKind::MouseWheel: return 0x20A;
    case Platform::MessageKind::MouseLeave: return 0x2A3;
    case Platform::MessageKind::Activate: return 0x1C;
    case Platform::MessageKind::Paint: return 0x0F;
    case Platform::MessageKind::SetCursor: return 0x20;
    case Platform::MessageKind::Close: return 0x10;
    case Platform::MessageKind::Quit: return 0x12;
    case Platform::MessageKind::ThreadMessage: return 0xC000;
    }
    return 0;
}

}  // namespace

MainLoop::MainLoop(Platform::Window& window, KVClient& client, KeyMap* keyMap)
    : window_(window), client_(client), keyMap_(keyMap), longestRest_(KVClient::kLongestFrame),
      socketWatch_([this] {
          socketWoke_ = true;
          Platform::Window::Wake();
      })
{
    Brisk::ServiceSlot<KeyStateSource>::Install(this);
    lastFrameTime_ = Brisk::GetTimeSeconds();
}

MainLoop::~MainLoop()
{
    Brisk::ServiceSlot<KeyStateSource>::Remove(this);
}

bool MainLoop::IsKeyDown(int32_t virtualKey) const
{
    return window_.IsKeyDown(virtualKey)
           || std::find(tappedInStep_.begin(), tappedInStep_.end(), virtualKey) != tappedInStep_.end();
}

void MainLoop::StartFrameClock()
{
    lastFrameTime_ = Brisk::GetTimeSeconds();
}

void MainLoop::Run()
{
    while (GetSystemInfo().running)
        PumpMessage();
}

void MainLoop::PumpMessage()
{
    // A step that took a message pauses not: more may be waiting behind it.
    if (!Step() && tickSleepMs_ > 0)
        IdleSleep();
}

void MainLoop::IdleSleep()
{
    // The game world keeps its 1 ms pauses, between which the controls are sampled,
    // while it moves; at rest (its last frame left out, or drawn only for the heads-up
    // windows, as a caret's blink) it waits for the next frame, an input or data as
    // the front end does, unless a joystick must be polled.
    if (client_.World().IsInWorld()) {
        if (!client_.LastFrameWorldUnchanged() || !Brisk::GetDisplayDevice().Joysticks().empty()) {
            Brisk::SleepMs(tickSleepMs_);
            return;
        }
        Rest();
        return;
    }
    // Joysticks are polled, not heard; with one open SDL's own wait polls too.
    if (!Brisk::GetDisplayDevice().Joysticks().empty()) {
        const double untilFrame = GetSystemInfo().frameInterval - (Brisk::GetTimeSeconds() - lastFrameTime_);
        const int waitMs = std::clamp(int(untilFrame * 1000.0), int(tickSleepMs_), kLongestIdleWaitMs);
        window_.SleepUnlessQueued(waitMs);
        return;
    }
    Rest();
}

void MainLoop::Rest()
{
    // What arrives during the rest is taken before the frame that follows it. The
    // client's timers count from now, so the rest ends when the first of them runs out
    // by this clock, whatever else (another window's event, a late wake) stirred the wait.
    const double now = Brisk::GetTimeSeconds();
    double rest = GetSystemInfo().frameInterval - (now - lastFrameTime_);
    if (!wokenSinceFrame_)
        rest = std::max(rest, std::min(client_.NextUpdateDueIn(), longestRest_));
    rest = std::clamp(rest, tickSleepMs_ * 0.001, longestRest_);
    const double end = now + rest;
    socketWoke_ = false;
    // In the game world the connections are read by the frame, which this rest never
    // outlasts, so data that arrives during it is read then whether or not it ended the
    // rest early: watching the sockets would only wake the loop to wait again, at the
    // cost of starting and stopping the watch's thread every frame.
    const bool frameBound = client_.World().IsInWorld();
    const bool watched = !frameBound && socketWatch_.Start(client_.SocketsToWatch());
    for (;;) {
        int leftMs = int(std::ceil((end - Brisk::GetTimeSeconds()) * 1000.0));
        if (!watched)
            leftMs = std::min(leftMs, kLongestIdleWaitMs);
        if (leftMs <= 0 || window_.WaitForMessage(leftMs) || socketWoke_ || (!watched && !frameBound))
            break;
    }
    if (watched && socketWatch_.Stop())
        wokenSinceFrame_ = true;
}

void MainLoop::PumpWhileBusy()
{
    Step();
}

bool MainLoop::Step()
{
    ++stepsRun_;
    if (quitPosted_) {
        quitPosted_ = false;
        GetSystemInfo().running = false;
    }
    bool took = false;
    if (!TakeWaitingMessages(took))
        return true;
    MainTick();
    pressedInStep_.clear();
    tappedInStep_.clear();
    return took;
}

bool MainLoop::TakeWaitingMessages(bool& took)
{
    const double stepStart = Brisk::GetTimeSeconds();
    Platform::Message message;
    while (window_.TakeMessage(message)) {
        took = true;
        wokenSinceFrame_ = true;
        const int64_t startMs = Brisk::GetTickMs();
        Dispatch(message);
        const int64_t tookMs = Brisk::GetTickMs() - startMs;
        if (client_.Startup().IsLogging() && tookMs > kSlowMessageMs && message.kind != Platform::MessageKind::Close) {
            char line[64];
            std::snprintf(line, sizeof line, "Lag created by WM type %d milis %d", WindowsMessageId(message), int(tookMs));
            Brisk::AppendLog("debug.log", line, true, true);
        }
        // The close button ends the program at once: no frame is drawn after it.
        if (quitPosted_ || !GetSystemInfo().running) {
            quitPosted_ = false;
            GetSystemInfo().running = false;
            return false;
        }
        // Messages that cost their time are ahead of the game's work, but never hold
        // the tick back by more than the drain's threshold: the rest wait their turn.
        if (Brisk::GetTimeSeconds() - stepStart > GetSystemInfo().keyDrainThreshold)
            break;
    }
    return true;
}

void MainLoop::NoteKey(int32_t code, bool down, bool repeat)
{
    const auto pressed = std::find(pressedInStep_.begin(), pressedInStep_.end(), code);
    if (down) {
        // A repeat of a key held from an earlier step is not a press: its release
        // takes effect in this step's tick.
        if (!repeat && pressed == pressedInStep_.end())
            pressedInStep_.push_back(code);
        return;
    }
    if (pressed != pressedInStep_.end()
        && std::find(tappedInStep_.begin(), tappedInStep_.end(), code) == tappedInStep_.end())
        tappedInStep_.push_back(code);
}

void MainLoop::Dispatch(const Platform::Message& message)
{
    SystemInfo& info = GetSystemInfo();
    switch (message.kind) {
    case Platform::MessageKind::Quit:
        info.running = false;
        break;
    case Platform::MessageKind::Close:
        client_.Input().OnCloseRequest();
        break;
    case Platform::MessageKind::Activate:
        client_.Input().OnActivate(message.active);
        break;
    case Platform::MessageKind::Paint:
        // Frames present only what changed, so an exposed or resized window in either
        // mode gets the whole picture again.
        if (Brisk::GetDisplayDevice().IsInitialised())
            Brisk::GetDisplayDevice().Present();
        break;
    case Platform::MessageKind::KeyDown:
        NoteKey(message.key, true, message.repeat);
        client_.Input().OnKeyDown(message.key);
        break;
    case Platform::MessageKind::KeyUp:
        NoteKey(message.key, false, false);
        client_.Input().OnKeyUp(message.key);
        break;
    case Platform::MessageKind::Char:
        client_.Input().OnChar(message.key);
        break;
    case Platform::MessageKind::MouseMove: {
        lastMouseX_ = message.x;
        lastMouseY_ = message.y;
        const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
        if (message.x >= 0 && message.x < layout.width && message.y >= 0 && message.y < layout.height)
            info.pointerInside = true;
        client_.Input().OnMouseMove(message.x, message.y);
        break;
    }
    case Platform::MessageKind::ButtonDown:
        MouseButton(message, true);
        break;
    case Platform::MessageKind::ButtonUp:
        MouseButton(message, false);
        break;
    case Platform::MessageKind::MouseWheel:
        if (info.pointerInside)
            client_.Input().OnMouseWheel(message.wheelDelta, lastMouseX_, lastMouseY_);
        break;
    case Platform::MessageKind::MouseLeave:
        info.pointerInside = false;
        client_.Input().OnPointerLeft();
        break;
    case Platform::MessageKind::SetCursor:
    case Platform::MessageKind::ThreadMessage:
        break;
    }
}

void MainLoop::MouseButton(const Platform::Message& message, bool down)
{
    // Left and right clicks arriving while the pointer is away are dropped.
    const bool mainButton = message.button == Platform::MouseButton::Left || message.button == Platform::MouseButton::Right;
    if (down && mainButton && !GetSystemInfo().pointerInside)
        return;
    int32_t key = 0;
    switch (message.button) {
    case Platform::MouseButton::Left:
        if (down)
            client_.Input().OnLButtonDown(message.x, message.y);
        else
            client_.Input().OnLButtonUp(message.x, message.y);
        return;
    case Platform::MouseButton::Right: key = KeyMap::kRightMouseKey; break;
    case Platform::MouseButton::Middle: key = KeyMap::kMiddleMouseKey; break;
    case Platform::MouseButton::Extra1: key = KeyMap::kMouse4Key; break;
    case Platform::MouseButton::Extra2: key = KeyMap::kMouse5Key; break;
    }
    if (keyMap_)
        keyMap_->SetKeyHeld(key, down);
    NoteKey(key, down, false);
    if (down)
        client_.Input().OnKeyDown(key);
    else
        client_.Input().OnKeyUp(key);
    if (message.button == Platform::MouseButton::Right) {
        if (down)
            client_.Input().OnRButtonDown(message.x, message.y);
        else
            client_.Input().OnRButtonUp(message.x, message.y);
    }
}

void MainLoop::MainTick()
{
    const double start = Brisk::GetTimeSeconds();
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    display.PollJoysticks();
    if (keyMap_)
        JoystickKeys::Map(display.Joysticks(), *keyMap_, [this](int32_t code) { client_.Input().OnKeyDown(code); });
    client_.World().SampleArenaControls();

    double elapsed = start - lastFrameTime_;
    if (elapsed < 0.0 || elapsed > kLongestClockJump) {
        lastFrameTime_ = start;
        elapsed = 0.0;
    }
    if (elapsed > GetSystemInfo().frameInterval)
        RunFrame(elapsed, start);
}

void MainLoop::RunFrame(double elapsed, double frameStart)
{
    client_.Update(elapsed);
    client_.Draw();
    client_.Effects().DrawFrameRate();
    client_.AfterDraw();
    client_.PresentFrame();
    stats_.Update(float(elapsed));
    client_.World().NoteFrameStats(stats_);
    client_.Effects().NoteFrameStats(stats_);
    lastFrameTime_ = frameStart;
    wokenSinceFrame_ = false;
    ++framesRun_;
}

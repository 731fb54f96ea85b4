#pragma once

#include "client/settings/KeyStateSource.h"
#include "shell/FrameStats.h"

#include <cstdint>

namespace Platform {
class Window;
struct Message;
}  // namespace Platform

class KVClient;
class KeyMap;

// The client's message pump and frame pacing. Each pump step takes at most one
// message of the main window and hands it to the client object, then runs a tick:
// the joysticks are polled and mapped to keys, the in-space session samples its
// controls, and once the frame interval has passed the client updates with the
// elapsed time, draws and the frame presents what changed. A step that found no
// message pauses: 1 ms in the game world; in the front end, until the next frame is
// due (1 to 50 ms) unless a message is queued, so an idle front end wakes only for
// its frames. A step that took one, or a step taken while the client has work of its
// own (the start-up loading keeping the window alive), does not pause.
//
// Typing is never lost to a slow loop: a key or character message skips the tick
// while the tick and the message both took 10 ms or more, but a tick still runs
// when 0.125 s have passed since the last one. A clock reading that jumps backwards
// or by more than 1,000,000 s restarts the frame timing with no elapsed time.
// With logging on, a message whose handling took more than 5 ms is noted in
// "debug.log". A close or quit request is taken ahead of the messages waiting before
// it (see Platform::Window::TakeMessage) and ends the loop in the same step, with no
// further frame, so a slow frame delays the end by one frame at most. The loop also
// answers which keys are held (KeyStateSource).
class MainLoop : public KeyStateSource {
public:
    MainLoop(Platform::Window& window, KVClient& client, KeyMap* keyMap);
    ~MainLoop() override;
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // Pump steps until the running flag of the system record is cleared.
    void Run();
    void PumpMessage();
    // A pump step without the pause, for a caller busy with work of its own.
    void PumpWhileBusy();
    // The quit message: the loop ends at its next step.
    void PostQuit() { quitPosted_ = true; }
    // Frames count from now.
    void StartFrameClock();
    // The pause that ends an idle step (1 ms), so the loop leaves the processor to
    // others; a benchmark sets 0 to measure the tick's own work.
    void SetTickSleep(uint32_t milliseconds) { tickSleepMs_ = milliseconds; }

    bool IsKeyDown(int32_t virtualKey) const override;

    const FrameStats& Stats() const { return stats_; }
    int64_t FramesRun() const { return framesRun_; }

private:
    // One step: at most one message and a tick; true when a message was taken.
    bool Step();
    void Dispatch(const Platform::Message& message);
    void MainTick();
    // The pause of a step that found no message.
    void IdleSleep();
    void RunFrame(double elapsed, double frameStart);
    void MouseButton(const Platform::Message& message, bool down);
    double SecondsSinceTickStart() const;

    Platform::Window& window_;
    KVClient& client_;
    KeyMap* keyMap_;
    FrameStats stats_;
    bool quitPosted_ = false;
    double lastTickStart_ = 0.0;
    double lastTickDuration_ = 0.0;
    double lastDispatchDuration_ = 0.0;
    double lastFrameTime_ = 0.0;
    int32_t lastMouseX_ = 0;
    int32_t lastMouseY_ = 0;
    int64_t framesRun_ = 0;
    uint32_t tickSleepMs_ = 1;
};

#pragma once

#include "client/settings/KeyStateSource.h"
#include "net/SocketWatch.h"
#include "shell/startup/FrameStats.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Platform {
class Window;
struct Message;
}  // namespace Platform

class KVClient;
class KeyMap;

// The client's message pump and frame pacing. Each pump step takes every message
// of the main window that waits and hands each to the client object, then runs one
// tick: the joysticks are polled and mapped to keys, the in-space session samples its
// controls, and once the frame interval has passed the client updates with the
// elapsed time, draws and the frame presents what changed. A step that found no
// message pauses: 1 ms in the game world while it moves, else it rests as the front end
// does (and never past the next frame). The front end rests: until the next frame
// while a message or a connection's data came since the last frame or something
// moves, else until the client's earliest timer (a caret's blink, a hint, a refresh)
// and at most a second; a message of the window system or data readable on one of the
// client's connections ends the rest at once. With a joystick open, whose state is
// polled rather than heard, the rest lasts 50 ms at most. A step that took a message,
// or a step taken while the client has work of its own (the start-up loading keeping
// the window alive), does not pause.
//
// Taking all that waits, rather than one message per step with a tick after each,
// keeps input in order under load: while a slow frame runs, the system queues its
// repeated key-downs of a held key, and the key's release must not wait behind them
// a whole frame each. Typing is never lost: handling messages is ahead of the game's
// work, but the tick still runs once the messages of a step have taken 0.125 s, and
// the rest wait for the next step. A key pressed and released within one step still
// counts as held for that step's tick (IsKeyDown answers it down), so a quick tap
// during a slow frame flies the ship for a tick and is not lost either.
//
// A clock reading that jumps backwards or by more than 1,000,000 s restarts the frame
// timing with no elapsed time. With logging on, a message whose handling took more
// than 5 ms is noted in "debug.log". A close or quit request is taken ahead of the
// messages waiting before it (see Platform::Window::TakeMessage) and ends the loop in
// the same step, with no further frame, so a slow frame delays the end by one frame
// at most. The loop also answers which keys are held (KeyStateSource).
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
    // The longest rest of the front end (a second): an update counts at most that much
    // of the time it is handed, so a timer that counts updates' time stays on time.
    // A test lengthens it to see what else ends a rest.
    void SetLongestRest(double seconds) { longestRest_ = seconds; }

    bool IsKeyDown(int32_t virtualKey) const override;

    const FrameStats& Stats() const { return stats_; }
    int64_t FramesRun() const { return framesRun_; }
    // The loop's passes (steps) so far, each ended by a message, a pause or a rest.
    int64_t StepsRun() const { return stepsRun_; }

private:
    // One step: the waiting messages and a tick; true when a message was taken.
    bool Step();
    // Hands the client every waiting message, within the step's time for them; false
    // when one of them ended the loop. `took` tells whether there was any.
    bool TakeWaitingMessages(bool& took);
    void Dispatch(const Platform::Message& message);
    void MainTick();
    // The pause of a step that found no message.
    void IdleSleep();
    // The front end's pause: see the class comment.
    void Rest();
    void RunFrame(double elapsed, double frameStart);
    void MouseButton(const Platform::Message& message, bool down);
    // A key (or a mouse button's key code) went down or up in this step's messages.
    void NoteKey(int32_t code, bool down, bool repeat);

    Platform::Window& window_;
    KVClient& client_;
    KeyMap* keyMap_;
    FrameStats stats_;
    bool quitPosted_ = false;
    double lastFrameTime_ = 0.0;
    // The keys that went down in this step's messages, and those of them that also
    // came up again: held for this step's tick.
    std::vector<int32_t> pressedInStep_;
    std::vector<int32_t> tappedInStep_;
    int32_t lastMouseX_ = 0;
    int32_t lastMouseY_ = 0;
    int64_t framesRun_ = 0;
    int64_t stepsRun_ = 0;
    uint32_t tickSleepMs_ = 1;
    double longestRest_ = 1.0;
    // A message or a connection's data came since the last frame, whose update is
    // the first to see what it did.
    bool wokenSinceFrame_ = false;
    // Set by the socket watch's thread when data became readable during a rest.
    std::atomic<bool> socketWoke_{false};
    SocketWatch socketWatch_;
};

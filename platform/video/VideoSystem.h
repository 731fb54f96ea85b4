#pragma once

#include <memory>
#include <string>

namespace Platform {

// SDL's video system held up for a program's whole run, so it starts once: the
// desktop's size, the window and the message boxes all use the one start, rather
// than each starting and stopping it (a second start under load may fail to reach
// the X server, and SDL would then quietly pick a driver that shows nothing).
//
// Only a driver that shows windows to the user is taken, or one the user named in
// SDL_VIDEODRIVER (as the tests name SDL's "dummy"): when SDL could start nothing
// but its off-screen or dummy driver, `Start` fails with the reason, and the program
// says so and ends instead of running unseen.
class VideoSystem {
public:
    // Null, with the reason in `error`, when no allowed driver starts.
    static std::unique_ptr<VideoSystem> Start(std::string& error);
    ~VideoSystem();
    VideoSystem(const VideoSystem&) = delete;
    VideoSystem& operator=(const VideoSystem&) = delete;

    // The running driver's name ("x11", "wayland", "dummy", ...).
    std::string Driver() const;

private:
    VideoSystem() = default;
};

// With video started: true when its driver shows windows to the user or was named in
// SDL_VIDEODRIVER; else false with the reason.
bool VideoDriverAllowed(std::string& error);

}  // namespace Platform

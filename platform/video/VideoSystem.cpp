/*
 * Starts and stops SDL's video and refuses a driver that would draw unseen. `Start` brings the
 * subsystem up first, because the driver check asks SDL which driver is running, and hands out an
 * object whose destructor gives that start back.
 */
#include "platform/video/VideoSystem.h"

#include <SDL.h>
#include <cstdlib>
#include <string_view>

namespace Platform {
namespace {

// The drivers that draw into memory only.
bool ShowsNothing(std::string_view driver)
{
    return driver == "dummy" || driver == "offscreen" || driver == "evdev";
}

// Whether the user named the driver in SDL_VIDEODRIVER (a comma-separated list).
bool AskedFor(std::string_view driver)
{
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!asked)
        asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // Names must match whole: looking for "dummy" in "x11,dummy", the first pass compares "x11",
    // the second "dummy" and answers true. A variable that is set but empty names nothing, and the
    // hint is then not read.
    for (std::string_view rest = asked ? asked : ""; !rest.empty();) {
        const size_t comma = rest.find(',');
        if (rest.substr(0, comma) == driver)
            return true;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return false;
}

}  // namespace

bool VideoDriverAllowed(std::string& error)
{
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current ? current : "";
    if (driver.empty()) {
        error = "the video system is not running";
        return false;
    }
    if (!ShowsNothing(driver) || AskedFor(driver))
        return true;
    const char* display = std::getenv("DISPLAY");
    error = "no display could be reached";
    if (display && *display)
        error += " (DISPLAY is " + std::string(display) + ")";
    error += "; the only video driver that started was SDL's \"" + std::string(driver) + "\", which shows nothing";
    return false;
}

std::unique_ptr<VideoSystem> VideoSystem::Start(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!VideoDriverAllowed(error)) {
        // SDL counts the starts of a subsystem, so this one must be given back here: no object
        // exists yet whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<VideoSystem>(new VideoSystem());
}

VideoSystem::~VideoSystem()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string VideoSystem::Driver() const
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "";
}

}  // namespace Platform

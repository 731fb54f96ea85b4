#pragma once

#include <memory>

namespace Platform {
class Window;
struct WindowOptions;
}  // namespace Platform

// The client's main window as the start-up and the full-screen toggle make it. Full
// screen is a borderless window of the desktop's size at 0,0; windowed, the client
// area is the game size at the stored window position. The installation's icon
// ("data\icon.png") is shown on it; without that picture the system's stays.
namespace MainWindow {

constexpr const char* kTitle = "Wharfhold: Korvane";
constexpr const char* kIconPicture = "data\\icon.png";

Platform::WindowOptions OptionsFor(bool fullScreen);
// The new window with its icon; null after the "Fatal error!" box when the system
// refuses it.
std::unique_ptr<Platform::Window> Create(bool fullScreen);
// Makes the window again in the other kind (see Platform::Window::Recreate), at the
// desktop's corner; false
// after the "Fatal error!" box when the new one cannot be made (the old one stays).
bool Recreate(Platform::Window& window, bool fullScreen);

}  // namespace MainWindow

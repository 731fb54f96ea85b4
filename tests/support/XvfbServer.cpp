#include "tests/support/XvfbServer.h"

#include <utility>

namespace KvTest {

bool XvfbServer::Available()
{
    return !FindProgram("Xvfb").empty();
}

bool XvfbServer::Start(int width, int height, const std::string& fontPath)
{
    // -displayfd: the server takes a free display number and writes it once it
    // accepts clients, so parallel tests never race for one.
    // -noreset: an X server resets when its last client leaves, and refuses new
    // clients while it does. A desktop always has clients (its window manager); here
    // a program that asks for the desktop size and then opens its window, or a test
    // that runs xdotool between two starts, would leave it empty for a moment and
    // then find no display ("x11 not available").
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -ardelay: a key typed by xdotool is pressed and let go a few milliseconds apart,
    // but on a loaded machine the release can come later than the server's 660 ms
    // autorepeat delay, and the server then repeats the key ("privateeee plans"). No
    // test holds a key for a minute, so a minute's delay keeps every key as typed.
    std::vector<std::string> argv = {"Xvfb", "-displayfd", "1", "-noreset", "-ardelay", "60000", "-screen", "0", screen, "-nolisten", "tcp"};
    if (!fontPath.empty())
        argv.insert(argv.end(), {"-fp", fontPath});
    if (!process_.Start(argv, true, true))
        return false;
    std::string number = process_.ReadLine(30000);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
        return false;
    display_ = ":" + number;
    for (auto [name, value] : {std::pair{"DISPLAY", display_.c_str()}, {"SDL_VIDEODRIVER", "x11"}, {"SDL_RENDER_DRIVER", "software"},
                               {"SDL_FRAMEBUFFER_ACCELERATION", "0"}})
        environment_.push_back(std::make_unique<ScopedEnv>(name, value));
    return true;
}

}  // namespace KvTest

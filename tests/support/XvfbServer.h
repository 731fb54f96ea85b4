#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/ChildProcess.h"
#include "tests/support/ScopedEnv.h"

namespace KvTest {

// What SDL leaks, by no fault of ours, once it has talked to an X server: libdbus
// keeps a global buffer that nothing frees. Leak checks of programs that open X
// windows take these suppressions.
constexpr const char* kSdlX11LeakSuppressions = "leak:libdbus-1.so\n";

// A private X server (Xvfb) on a display number it picks itself, for the tests
// that need a real screen. While it runs, DISPLAY names it and SDL uses its X11
// driver, in this process and in the programs it starts, with its software
// renderer: the GL driver SDL would pick otherwise leaks at exit from a library it
// has already unloaded, which no suppression can name, and would hide our own
// leaks. `Start` fails when Xvfb is missing or does not come up within 30 seconds;
// the server ends with the object. A font path given to `Start` is the only place
// the server looks for its core fonts ("built-ins": only the cursor and one fixed
// font, which SDL's message box cannot use).
class XvfbServer {
public:
    static bool Available();

    bool Start(int width, int height, const std::string& fontPath = {});
    const std::string& DisplayName() const { return display_; }

private:
    ChildProcess process_;
    std::string display_;
    std::vector<std::unique_ptr<ScopedEnv>> environment_;
};

}  // namespace KvTest

#pragma once

#include <optional>
#include <string>

namespace KvTest {

// Sets (or, with no value, removes) an environment variable and puts the old state
// back when it goes, so a test can point SDL at another video driver or display.
class ScopedEnv {
public:
    ScopedEnv(std::string name, std::optional<std::string> value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace KvTest

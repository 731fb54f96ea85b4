#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace KvTest {

// Runs a test under a fixed time zone (a POSIX TZ rule, which needs no zone database)
// and puts the old one back afterwards.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* rule)
    {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        ::setenv("TZ", rule, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous_;
};

// US Eastern time with its daylight-saving rule.
inline constexpr const char* kEastern = "EST5EDT,M3.2.0,M11.1.0";

}  // namespace KvTest

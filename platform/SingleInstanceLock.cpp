#include "platform/SingleInstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

std::string SingleInstanceLock::PathFor(const std::string& identifier)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return std::string(runtime) + "/" + identifier + ".lock";
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = temporary && temporary[0] == '/' ? temporary : "/tmp";
    return folder + "/" + identifier + "-" + std::to_string(::getuid()) + ".lock";
}

SingleInstanceLock::SingleInstanceLock(const std::string& identifier) : path_(PathFor(identifier))
{
    file_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file_ < 0)
        return;
    if (::flock(file_, LOCK_EX | LOCK_NB) != 0) {
        first_ = errno != EWOULDBLOCK;
        ::close(file_);
        file_ = -1;
    }
}

SingleInstanceLock::~SingleInstanceLock()
{
    if (file_ >= 0)
        ::close(file_);
}

}  // namespace Platform

#pragma once

#include <string>

namespace Platform {

// Tells the first running copy of a program from later ones: the first takes an
// exclusive lock (flock) on a file named after the program's identifier in the
// user's runtime folder ($XDG_RUNTIME_DIR, else the system's temporary folder with
// the user id in the name) and holds it while the object lives; the system drops the
// lock when the process ends, however it ends, so a crash never blocks the next start.
//
// A lock file that cannot be made or locked for any other reason than another holder
// (no runtime folder, a link planted at the name) counts as a first instance: the
// guard only keeps two copies from running side by side, it never stops the only one.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& identifier);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    bool IsFirstInstance() const { return first_; }
    const std::string& LockPath() const { return path_; }

    // The lock file's path for an identifier.
    static std::string PathFor(const std::string& identifier);

private:
    std::string path_;
    int file_ = -1;
    bool first_ = true;
};

}  // namespace Platform

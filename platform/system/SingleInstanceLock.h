#pragma once

#include <string>

namespace Platform {

// Tells the first running copy of a program from later ones: the first takes an
// exclusive lock (flock) on a file named after the program's identifier in a folder
// only the user can write, and holds it while the object lives; the system drops the
// lock when the process ends, however it ends, so a crash never blocks the next start.
//
// The folder is the user's runtime folder ($XDG_RUNTIME_DIR); without one, a folder
// of the user's own under the cache folder ($XDG_CACHE_HOME, else ~/.cache), made
// with mode 0700 when missing. A folder that is not the user's, or that others may
// write, is refused rather than used: another user could plant a lock there and stop
// the program. Any failure to make, open or lock the file other than another holder
// is a failure of its own (`kFailed`, with the reason in `Error`), never taken for
// a second copy.
class SingleInstanceLock {
public:
    enum class State {
        kHeld,           // this is the first copy
        kHeldElsewhere,  // another copy holds the lock
        kFailed,         // the lock could not be taken: see Error()
    };

    explicit SingleInstanceLock(const std::string& identifier);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    State GetState() const { return state_; }
    bool IsFirstInstance() const { return state_ == State::kHeld; }
    const std::string& LockPath() const { return path_; }
    const std::string& Error() const { return error_; }

    // The folder the lock files go to; empty, with the reason in `error`, when there
    // is none that only the user can write.
    static std::string LockFolder(std::string& error);

private:
    void Fail(const std::string& what, int error);

    std::string path_;
    std::string error_;
    int file_ = -1;
    State state_ = State::kFailed;
};

}  // namespace Platform

/*
 * Creates the folder, link or pipe that a test puts where a regular file is expected, and names
 * each kind for test messages.
 */
#include "tests/support/NonRegularFiles.h"

#include <filesystem>
#include <stdexcept>
#include <sys/stat.h>

namespace KvTest {

const char* NameOf(NonRegular kind)
{
    switch (kind) {
    case NonRegular::kFolder:
        return "a folder";
    case NonRegular::kLinkToDevZero:
        return "a link to /dev/zero";
    case NonRegular::kPipe:
        return "a pipe";
    }
    return "?";
}

void MakeNonRegular(const std::string& path, NonRegular kind)
{
    switch (kind) {
    case NonRegular::kFolder:
        std::filesystem::create_directory(path);
        return;
    case NonRegular::kLinkToDevZero:
        std::filesystem::create_symlink("/dev/zero", path);
        return;
    case NonRegular::kPipe:
        // mkfifo reports failure by its return value, while the filesystem calls above throw by
        // themselves.
        if (::mkfifo(path.c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo failed: " + path);
        return;
    }
}

}  // namespace KvTest

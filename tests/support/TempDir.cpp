#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace KvTest {

TempDir::TempDir(bool enter)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kvtest-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    if (enter) {
        previous_ = std::filesystem::current_path().string();
        std::filesystem::current_path(path_);
    }
}

TempDir::~TempDir()
{
    std::error_code error;
    if (!previous_.empty())
        std::filesystem::current_path(previous_, error);
    std::filesystem::remove_all(path_, error);
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::path p(path);
    if (p.has_parent_path())
        std::filesystem::create_directories(p.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Plain reads: a file of /proc whose process ends while it is read fails the read,
// which a stream reports by throwing; here the bytes read so far are the answer.
std::string ReadFile(const std::string& path)
{
    const int handle = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (handle < 0)
        return {};
    std::string bytes;
    char chunk[65536];
    ssize_t got = 0;
    while ((got = ::read(handle, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<size_t>(got));
    ::close(handle);
    return bytes;
}

bool PathExists(const std::string& path)
{
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace KvTest

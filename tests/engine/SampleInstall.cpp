#include "tests/engine/SampleInstall.h"

#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace KvTest {

namespace {

namespace fs = std::filesystem;

std::string BinaryDir()
{
    const char* binary = std::getenv("KV_BINARY_DIR");
    return binary ? binary : KV_BINARY_DIR;
}

// The build's copy counts only while it is newer than the writer it came from: a
// writer rebuilt on its own (without the test programs' dependencies) is run again.
bool BuildCopyIsCurrent(const fs::path& stamp, const fs::path& writer)
{
    std::error_code error;
    const fs::file_time_type written = fs::last_write_time(stamp, error);
    if (error)
        return false;
    const fs::file_time_type built = fs::last_write_time(writer, error);
    return !error && written >= built;
}

// The installation a test program copies from: the one the build wrote next to the
// test programs, else one this process writes once into a folder of its own.
std::string FindOrWriteReference()
{
    const fs::path binary = BinaryDir();
    const fs::path writer = binary / "tools/sample-data";
    const fs::path built = binary / "tests/sample-install";
    if (BuildCopyIsCurrent(built / ".written", writer))
        return built.string();
    static std::unique_ptr<TempDir> own;
    own = std::make_unique<TempDir>(false);
    const std::string command = writer.string() + " " + own->Path() + " >/dev/null";
    if (std::system(command.c_str()) != 0)
        return {};
    return own->Path();
}

}  // namespace

const std::string& SampleInstallFolder()
{
    static const std::string folder = FindOrWriteReference();
    return folder;
}

bool CopySampleInstall(const std::string& folder)
{
    const std::string& reference = SampleInstallFolder();
    if (reference.empty())
        return false;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(reference, error)) {
        const fs::path relative = fs::relative(entry.path(), reference, error);
        if (error || relative.filename() == ".written")
            continue;
        const fs::path target = fs::path(folder) / relative;
        if (entry.is_directory())
            fs::create_directories(target, error);
        else
            fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
        if (error)
            return false;
    }
    return !error;
}

bool WriteSampleInstall()
{
    return CopySampleInstall(".");
}

}  // namespace KvTest

/*
 * Creates the folders an output file needs before an encoder opens it.
 */
#include "tools/sample-data/ImageEncoders.h"

#include <filesystem>

namespace SampleData {

bool MakeParentFolders(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare file name has no parent; error then stays clear and the result is true.
    if (!parent.empty())
        std::filesystem::create_directories(parent, error);
    return !error;
}

}  // namespace SampleData

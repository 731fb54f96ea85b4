/*
 * Writes a picture as a TGA file, making its parent folders first, and answers false with a line
 * on stderr when either step fails.
 */
#include "tools/sample-data/ImageEncoders.h"

#include <cstdio>
#include <stb/stb_image_write.h>

namespace SampleData {

bool EncodeTga(const std::string& path, const Picture& picture)
{
    if (!MakeParentFolders(path) || !stbi_write_tga(path.c_str(), picture.width, picture.height, picture.components, picture.bytes.data())) {
        std::fprintf(stderr, "sample-data: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace SampleData

/*
 * Writes a picture as a PNG through stb_image_write after making its parent folders; the stride
 * passed is width times components, so rows must be packed without padding.
 */
#include "tools/sample-data/ImageEncoders.h"

#include <cstdio>
#include <stb/stb_image_write.h>

namespace SampleData {

bool EncodePng(const std::string& path, const Picture& picture)
{
    if (!MakeParentFolders(path)
        || !stbi_write_png(path.c_str(), picture.width, picture.height, picture.components, picture.bytes.data(),
                           picture.width * picture.components)) {
        std::fprintf(stderr, "sample-data: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace SampleData

/*
 * Compresses a grey or RGB picture into a JPEG file with libjpeg, feeding it one row at a time
 * straight from the picture's bytes.
 */
#include "tools/sample-data/ImageEncoders.h"

#include <cstdio>
#include <jpeglib.h>

namespace SampleData {

bool EncodeJpeg(const std::string& path, const Picture& picture, int quality)
{
    FILE* file = MakeParentFolders(path) ? std::fopen(path.c_str(), "wb") : nullptr;
    // Four-component pictures are refused here, after the file has been opened, so it has to be
    // closed again.
    if (!file || (picture.components != 1 && picture.components != 3)) {
        if (file)
            std::fclose(file);
        std::fprintf(stderr, "sample-data: cannot write %s\n", path.c_str());
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(picture.width);
    info.image_height = JDIMENSION(picture.height);
    info.input_components = picture.components;
    info.in_color_space = picture.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first; quality follows because the
    // defaults would overwrite it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg advances next_scanline itself. The cast only satisfies its non-const row type;
        // compression reads the samples.
        JSAMPROW row = const_cast<uint8_t*>(picture.bytes.data()) + size_t(info.next_scanline) * size_t(picture.width * picture.components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the last buffered bytes, so a late write error still shows up in the result.
    return std::fclose(file) == 0;
}

}  // namespace SampleData

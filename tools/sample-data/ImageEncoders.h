#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace SampleData {

// A picture to encode: rows of width x components bytes (1 grey, 3 RGB, 4 RGBA).
struct Picture {
    int width = 0;
    int height = 0;
    int components = 3;
    std::vector<uint8_t> bytes;
};

// Image files written by real encoders, one format per file: PNG, TGA and BMP by
// stb_image_write, JPEG by libjpeg. Each makes the folders of the path first and
// answers false (after printing why) on failure.
bool EncodePng(const std::string& path, const Picture& picture);
bool EncodeTga(const std::string& path, const Picture& picture);
bool EncodeBmp(const std::string& path, const Picture& picture);
bool EncodeJpeg(const std::string& path, const Picture& picture, int quality);

// Creates the folders above a file path; false when that fails.
bool MakeParentFolders(const std::string& path);

}  // namespace SampleData

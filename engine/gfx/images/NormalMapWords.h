#pragma once

#include "engine/gfx/images/ImageRaw.h"

#include <cstdint>
#include <vector>

namespace Brisk::Image {

// The light-map words of a normal map picture, one a pixel, rows top to bottom:
// alpha << 24 | x << 16 | y << 8 | z, where x, y and z are the pixel's first three
// bytes (a grey byte standing in for the ones a narrow pixel lacks, red and blue
// swapped back for a BGR picture) and alpha is the alpha byte of an RGBA or BGRA
// picture, else 255. Normalising reads each byte as -1 to 1, scales the vector to
// length one and writes it back as bytes. Every pixel's result is the plain
// per-pixel reading's, floats included; the layout is decided once per picture.
// An image without pixels gives no words.
std::vector<uint32_t> NormalMapWords(const Raw& image, bool normalise);

}  // namespace Brisk::Image

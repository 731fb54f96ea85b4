#pragma once

#include "engine/gfx/ImageRaw.h"

#include <cstdio>
#include <memory>

namespace Brisk::Image {

// The two decoders. Each reads from an open file (mode "rb", positioned at the
// image data) and leaves it open. A file that cannot be decoded, that is larger
// than kMaxPixelBytes or kMaxSide, or (JPEG) whose colour model is not grey or RGB,
// gives an image without pixels, which Bitmap::Load reports as code 4; the process
// always lives on.
std::unique_ptr<Raw> ReadJPEG(FILE* file);
std::unique_ptr<Raw> ReadStb(FILE* file);

}  // namespace Brisk::Image

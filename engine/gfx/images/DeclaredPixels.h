#pragma once

#include <cstddef>
#include <cstdint>

namespace Brisk::Image {

// Whether an image file is long enough for the pixels its header declares. TGA, BMP
// and binary PNM store their pixels as they are (a run-length TGA packs at most 128
// pixels into one packet), so a file shorter than that is damaged, and a header that
// promises millions of pixels from a few bytes is refused before anything is
// allocated or decoded. A PNG is refused when one of its chunks claims more bytes
// than the file has left (the decoder would make room for the claim first). Other
// formats answer true: their size is bounded by the cap alone. `width`, `height` and `channels` are what stb_image's header probe found.
bool HoldsDeclaredPixels(const uint8_t* data, size_t size, int width, int height, int channels);

}  // namespace Brisk::Image

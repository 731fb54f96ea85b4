#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <cstdint>

namespace SampleData {
namespace {

constexpr int kSize = 64;

// A ship-like picture: a lit disc on magenta (the transparent colour), with the
// companion maps the lit blits read: normals facing out of the disc, a specular
// ring, a glowing core and a paint mask for tinting.
Picture Square(int components)
{
    return Picture{kSize, kSize, components, {}};
}

struct Maps {
    Picture rgba = Square(4), rgb = Square(3), normal = Square(3), specular = Square(1), luminance = Square(1), mask = Square(1),
            grey = Square(1), greyAlpha = Square(2);
};

Maps MakeMaps()
{
    Maps m;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f - kSize / 2) / (kSize / 2), dy = (y + 0.5f - kSize / 2) / (kSize / 2);
            const float d2 = dx * dx + dy * dy;
            const bool inside = d2 < 1.0f;
            const uint8_t r = inside ? uint8_t(80 + x * 2) : 255, g = inside ? uint8_t(90 + y * 2) : 0, b = inside ? 140 : 255;
            m.rgba.bytes.insert(m.rgba.bytes.end(), {r, g, b, uint8_t(inside ? 255 : 0)});
            m.rgb.bytes.insert(m.rgb.bytes.end(), {r, g, b});
            const float nz = inside ? std::max(0.0f, 1.0f - d2) : 1.0f;
            m.normal.bytes.insert(m.normal.bytes.end(),
                                  {uint8_t((dx + 1) * 127.5f), uint8_t((dy + 1) * 127.5f), uint8_t((nz + 1) * 127.5f)});
            m.specular.bytes.push_back(inside && d2 > 0.5f ? 200 : 40);
            m.luminance.bytes.push_back(d2 < 0.05f ? 240 : 0);
            m.mask.bytes.push_back(uint8_t(x * 4));
            m.grey.bytes.push_back(uint8_t((x + y) * 2));
            m.greyAlpha.bytes.insert(m.greyAlpha.bytes.end(), {uint8_t((x + y) * 2), uint8_t(y * 4)});
        }
    return m;
}

// Images in every format and channel layout the image loader reads.
bool WriteSampleImages(const std::string& root)
{
    const std::string folder = root + "/data/images/";
    const Maps m = MakeMaps();
    return EncodePng(folder + "sample_ship.png", m.rgba) && EncodePng(folder + "sample_ship_n.png", m.normal)
           && EncodePng(folder + "sample_ship_s.png", m.specular) && EncodePng(folder + "sample_ship_l.png", m.luminance)
           && EncodePng(folder + "sample_ship_mask.png", m.mask) && EncodePng(folder + "sample_grey.png", m.grey)
           && EncodePng(folder + "sample_grey_alpha.png", m.greyAlpha) && EncodeJpeg(folder + "sample_photo.jpg", m.rgb, 90)
           && EncodeTga(folder + "sample_ship.tga", m.rgba) && EncodeBmp(folder + "sample_ship.bmp", m.rgb);
}

const SampleWriter registration("data/images", &WriteSampleImages);

}  // namespace
}  // namespace SampleData

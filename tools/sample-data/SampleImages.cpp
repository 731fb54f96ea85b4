#include "tools/sample-data/SampleWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stb/stb_image_write.h>
#include <vector>

namespace SampleData {
namespace {

constexpr int kSize = 64;

// A ship-like picture: a lit disc on magenta (the transparent colour), with the
// companion maps the lit blits read: normals facing out of the disc, a specular
// ring, a glowing core and a paint mask for tinting.
struct Maps {
    std::vector<uint8_t> rgba, rgb, normal, specular, luminance, mask, grey, greyAlpha;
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
            m.rgba.insert(m.rgba.end(), {r, g, b, uint8_t(inside ? 255 : 0)});
            m.rgb.insert(m.rgb.end(), {r, g, b});
            const float nz = inside ? std::max(0.0f, 1.0f - d2) : 1.0f;
            m.normal.insert(m.normal.end(), {uint8_t((dx + 1) * 127.5f), uint8_t((dy + 1) * 127.5f), uint8_t((nz + 1) * 127.5f)});
            m.specular.push_back(inside && d2 > 0.5f ? 200 : 40);
            m.luminance.push_back(d2 < 0.05f ? 240 : 0);
            m.mask.push_back(uint8_t(x * 4));
            m.grey.push_back(uint8_t((x + y) * 2));
            m.greyAlpha.insert(m.greyAlpha.end(), {uint8_t((x + y) * 2), uint8_t(y * 4)});
        }
    return m;
}

bool WritePng(const std::string& path, int components, const std::vector<uint8_t>& pixels)
{
    return stbi_write_png(path.c_str(), kSize, kSize, components, pixels.data(), kSize * components) != 0;
}

// Images in every format and channel layout the image loader reads.
bool WriteSampleImages(const std::string& root)
{
    const std::string folder = root + "/data/images";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const Maps m = MakeMaps();
    bool ok = WritePng(folder + "/sample_ship.png", 4, m.rgba) && WritePng(folder + "/sample_ship_n.png", 3, m.normal) &&
              WritePng(folder + "/sample_ship_s.png", 1, m.specular) && WritePng(folder + "/sample_ship_l.png", 1, m.luminance) &&
              WritePng(folder + "/sample_ship_mask.png", 1, m.mask) && WritePng(folder + "/sample_grey.png", 1, m.grey) &&
              WritePng(folder + "/sample_grey_alpha.png", 2, m.greyAlpha);
    ok = ok && stbi_write_jpg((folder + "/sample_photo.jpg").c_str(), kSize, kSize, 3, m.rgb.data(), 90) != 0;
    ok = ok && stbi_write_tga((folder + "/sample_ship.tga").c_str(), kSize, kSize, 4, m.rgba.data()) != 0;
    ok = ok && stbi_write_bmp((folder + "/sample_ship.bmp").c_str(), kSize, kSize, 3, m.rgb.data()) != 0;
    if (!ok)
        std::fprintf(stderr, "sample-data: an image encoder failed in %s\n", folder.c_str());
    return ok;
}

const SampleWriter registration("data/images", &WriteSampleImages);

}  // namespace
}  // namespace SampleData

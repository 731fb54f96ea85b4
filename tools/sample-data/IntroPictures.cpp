#include "tools/sample-data/ImageEncoders.h"
#include "tools/sample-data/SampleWriter.h"

#include <cstdint>

namespace SampleData {
namespace {

// A picture of one colour with a lighter band through its middle, so its placement
// shows on a screenshot.
Picture Banded(int width, int height, int components, const uint8_t* colour)
{
    Picture picture{width, height, components, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool band = y >= height / 3 && y < height * 2 / 3;
            for (int c = 0; c < components; ++c)
                picture.bytes.push_back(c == 3 ? colour[3] : uint8_t(band ? (colour[c] + 255) / 2 : colour[c]));
        }
    return picture;
}

// A bar frame: a light border around a dark inside.
Picture BarFrame(int width, int height)
{
    Picture picture{width, height, 4, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const bool border = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            const uint8_t level = border ? 200 : 30;
            picture.bytes.insert(picture.bytes.end(), {level, level, level, 255});
        }
    return picture;
}

// The loading screen's text and bars, the intro's two pictures, the splash picture
// behind the front end and the window's icon.
bool WriteIntroPictures(const std::string& root)
{
    const std::string folder = root + "/data/intro/";
    const uint8_t text[3] = {40, 90, 160}, full[4] = {40, 200, 60, 255}, logo[4] = {220, 170, 40, 255},
                  presents[4] = {150, 150, 190, 255}, splash[3] = {20, 30, 70};
    return EncodeJpeg(folder + "LoadingText.jpg", Banded(512, 40, 3, text), 90) && EncodePng(folder + "LoadingBarEmpty.png", BarFrame(512, 24))
           && EncodePng(folder + "LoadingBarFull.png", Banded(512, 24, 4, full))
           && EncodePng(folder + "FennimarkLettersBig.png", Banded(240, 60, 4, logo))
           && EncodePng(folder + "IntroPres.png", Banded(120, 30, 4, presents))
           && EncodeJpeg(folder + "WKVhuge.jpg", Banded(1024, 768, 3, splash), 90)
           && EncodePng(root + "/data/icon.png", Banded(32, 32, 4, logo));
}

const SampleWriter registration("data/intro", &WriteIntroPictures);

}  // namespace
}  // namespace SampleData

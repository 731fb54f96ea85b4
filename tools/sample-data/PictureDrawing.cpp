#include "tools/sample-data/PictureDrawing.h"

#include <algorithm>

namespace SampleData {

void Put(Picture& picture, int x, int y, const uint8_t* color)
{
    uint8_t* p = picture.bytes.data() + (size_t(y) * size_t(picture.width) + size_t(x)) * size_t(picture.components);
    for (int i = 0; i < picture.components; ++i)
        p[i] = color[i];
}

Picture Blank(int width, int height, int components, const uint8_t* color)
{
    Picture picture{width, height, components, std::vector<uint8_t>(size_t(width) * size_t(height) * size_t(components))};
    FillBox(picture, 0, 0, width, height, color);
    return picture;
}

void FillBox(Picture& picture, int left, int top, int right, int bottom, const uint8_t* color)
{
    for (int y = std::max(top, 0); y < std::min(bottom, picture.height); ++y)
        for (int x = std::max(left, 0); x < std::min(right, picture.width); ++x)
            Put(picture, x, y, color);
}

void FillEllipse(Picture& picture, int centerX, int centerY, int radiusX, int radiusY, const uint8_t* color)
{
    for (int y = std::max(centerY - radiusY, 0); y <= std::min(centerY + radiusY, picture.height - 1); ++y)
        for (int x = std::max(centerX - radiusX, 0); x <= std::min(centerX + radiusX, picture.width - 1); ++x) {
            const double dx = double(x - centerX) / radiusX, dy = double(y - centerY) / radiusY;
            if (dx * dx + dy * dy <= 1.0)
                Put(picture, x, y, color);
        }
}

}  // namespace SampleData

/*
 * Draws simple shapes and text labels into a picture's raw bytes. Shapes and labels all end in
 * Put, which sets one pixel and does no bounds check, so each caller limits its coordinates to the
 * picture first. Labels are rendered on a separate 32-bit canvas and then copied over pixel by
 * pixel.
 */
#include "tools/sample-data/PictureDrawing.h"

#include "platform/text/Fonts.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace SampleData {

// Needs x and y inside the picture and a color of at least components bytes.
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
            // Scaled so the rim lies at 1: with both radii 2, offset (2, 0) gives 1.0 and is
            // painted, (2, 1) gives 1.25 and is not.
            const double dx = double(x - centerX) / radiusX, dy = double(y - centerY) / radiusY;
            if (dx * dx + dy * dy <= 1.0)
                Put(picture, x, y, color);
        }
}

void DrawLabel(Picture& picture, const std::string& text, int left, int top, int width, int height, bool centred, int largest)
{
    if (text.empty() || width <= 4 || height <= 4)
        return;
    std::shared_ptr<Platform::Font> font;
    Platform::TextExtent extent;
    // Steps down one size at a time until the text fits. If even 8 is too large, that font stays
    // and the clip rectangle cuts the overflow. largest must be at least 8, since the font is
    // loaded only inside this loop.
    for (int size = largest; size >= 8; --size) {
        std::string error;
        font = Platform::Font::Shared(Platform::FontRequest{"DejaVu Sans", -size, 0, Platform::FontRequest::kNormal, false, false}, error);
        if (!font)
            return;
        extent = font->MeasureText(text);
        if (extent.width <= width - 4 && extent.height <= height)
            break;
    }
    // Zero marks a canvas pixel the text has not touched.
    std::vector<uint32_t> pixels(size_t(picture.width) * size_t(picture.height), 0);
    const Platform::PixelTarget target{pixels.data(), picture.width * 4, picture.width, picture.height};
    const int x = centred ? left + std::max(2, (width - extent.width) / 2) : left + 2;
    const int y = centred ? top + std::max(0, (height - extent.height) / 2) : top + 2;
    const Platform::ClipRect clip{left, top, width, height};
    // The shadow goes first so the text lies over it. Its colour is 000001 rather than pure black,
    // which would look like an untouched pixel once the alpha is masked off below.
    font->DrawText(target, x + 1, y + 1, text, 0xFF000001u, &clip);
    font->DrawText(target, x, y, text, 0xFFFFFFFFu, &clip);
    // Opaque where the picture has an alpha channel.
    const uint8_t white[4] = {255, 255, 255, 255}, shadow[4] = {0, 0, 0, 255};
    for (int py = 0; py < picture.height; ++py)
        for (int px = 0; px < picture.width; ++px) {
            // Only the two exact text colours are copied; a pixel with any other value leaves the
            // picture as it was.
            const uint32_t pixel = pixels[size_t(py) * size_t(picture.width) + size_t(px)] & 0xFFFFFF;
            if (pixel == 0xFFFFFF)
                Put(picture, px, py, white);
            else if (pixel == 0x000001)
                Put(picture, px, py, shadow);
        }
}

}  // namespace SampleData

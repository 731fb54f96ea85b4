#include "platform/video/Viewport.h"

#include <algorithm>
#include <cstdint>

namespace Platform {
namespace {

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// The first window offset (from the picture's edge) whose sample is game pixel
// `game` or later: the least d with floor(d * gameSize / shown) >= game.
int64_t FirstShowing(int64_t game, int64_t gameSize, int64_t shown)
{
    return -FloorDiv(-game * shown, gameSize);
}

}  // namespace

Viewport Viewport::Fit(int gameWidth, int gameHeight, int windowWidth, int windowHeight)
{
    Viewport v;
    v.gameWidth = std::max(gameWidth, 1);
    v.gameHeight = std::max(gameHeight, 1);
    v.windowWidth = windowWidth > 0 ? windowWidth : v.gameWidth;
    v.windowHeight = windowHeight > 0 ? windowHeight : v.gameHeight;
    if (v.windowWidth == v.gameWidth && v.windowHeight == v.gameHeight) {
        v.width = v.gameWidth;
        v.height = v.gameHeight;
        return v;
    }
    // Compare the aspects in integers: a window wider than the picture gets bars at
    // its sides, a taller one above and below.
    const int64_t wide = int64_t(v.windowWidth) * v.gameHeight;
    const int64_t tall = int64_t(v.windowHeight) * v.gameWidth;
    if (wide >= tall) {
        v.height = v.windowHeight;
        v.width = int(std::max<int64_t>(1, tall / v.gameHeight));
    } else {
        v.width = v.windowWidth;
        v.height = int(std::max<int64_t>(1, wide / v.gameWidth));
    }
    v.left = (v.windowWidth - v.width) / 2;
    v.top = (v.windowHeight - v.height) / 2;
    return v;
}

int Viewport::ToGameX(int windowX) const
{
    return int(FloorDiv(int64_t(windowX - left) * gameWidth, width));
}

int Viewport::ToGameY(int windowY) const
{
    return int(FloorDiv(int64_t(windowY - top) * gameHeight, height));
}

void Viewport::WindowColumns(int gameFirst, int gameEnd, int& first, int& end) const
{
    gameFirst = std::clamp(gameFirst, 0, gameWidth);
    gameEnd = std::clamp(gameEnd, gameFirst, gameWidth);
    first = left + int(FirstShowing(gameFirst, gameWidth, width));
    end = left + int(FirstShowing(gameEnd, gameWidth, width));
}

void Viewport::WindowRows(int gameFirst, int gameEnd, int& first, int& end) const
{
    gameFirst = std::clamp(gameFirst, 0, gameHeight);
    gameEnd = std::clamp(gameEnd, gameFirst, gameHeight);
    first = top + int(FirstShowing(gameFirst, gameHeight, height));
    end = top + int(FirstShowing(gameEnd, gameHeight, height));
}

}  // namespace Platform

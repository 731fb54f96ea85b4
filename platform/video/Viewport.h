#pragma once

namespace Platform {

// Where the game's picture lies in a window of another size: scaled to fill the
// window with its aspect kept, centred, with black bars at the sides (a wider
// window) or above and below (a taller one). A window of the picture's own size
// shows it pixel for pixel. Pixels are sampled nearest: window column X of the
// picture shows game column (X - left) * gameWidth / width, rounded down, and a
// pointer at X maps to the same column, so what is clicked is what is shown. Points
// outside the picture map past the game's edges (negative or past its size), as a
// captured pointer outside the window does. A size of zero or less on either side
// is taken as the other's: the picture then shows unscaled.
struct Viewport {
    int gameWidth = 0;
    int gameHeight = 0;
    int windowWidth = 0;
    int windowHeight = 0;
    // The picture's rectangle in the window.
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    static Viewport Fit(int gameWidth, int gameHeight, int windowWidth, int windowHeight);

    bool IsIdentity() const { return left == 0 && top == 0 && width == gameWidth && height == gameHeight; }
    // A window point in game pixels.
    int ToGameX(int windowX) const;
    int ToGameY(int windowY) const;
    // The window columns [first, end) that show game columns [gameFirst, gameEnd);
    // rows alike. Empty ranges answer first == end.
    void WindowColumns(int gameFirst, int gameEnd, int& first, int& end) const;
    void WindowRows(int gameFirst, int gameEnd, int& first, int& end) const;
};

}  // namespace Platform

#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace Brisk {
class Bitmap;
class Sprite;
}  // namespace Brisk

// The metal border of a full-size screen, laid out from 50 x 50 tiles by a border map:
// a text file per screen ("data\Interface\defs\bank.def") of 12 lines, one per row of
// tiles from the top, whose first 17 characters are the cells of the 17 columns. "B" to
// "L" pick the tile frames 0 to 10 of the tile sprite; any other character leaves the
// cell empty. The screen frame gives the map its tile sprite and has it drawn into its
// background picture.
//
// A map that cannot be read shows the "Error" box "Could not load file: <path>" and
// stays empty, so the screen shows only its background. Rows missing from a short file
// and columns missing from a short line are empty cells. Lines may end in "\r\n" or "\n".
class TiledBackdrop {
public:
    static constexpr int kColumns = 17;
    static constexpr int kRows = 12;
    static constexpr int kTileSize = 50;
    // The screen background the tiles are clipped to.
    static constexpr int kBackgroundWidth = 840;
    static constexpr int kBackgroundHeight = 576;

    // Reads the map at once; `path` is a game path, found whatever the case of its names.
    explicit TiledBackdrop(const std::string& path);

    // The sprite whose frames are the tiles ("BorderSmallGrayMetal"); not owned. Without
    // one nothing is drawn.
    void SetTileSprite(Brisk::Sprite* sprite) { tileSprite_ = sprite; }
    // The tile frame of a cell, or -1 for an empty cell or one outside the map.
    int GetTile(int column, int row) const;
    // Draws the tiles into the target's surface, shifted for the biodome screen's layout
    // when `biodomeLayout` is set (the screen frame's biodome flag, or the biodome screen
    // being the session's modal screen).
    void Draw(Brisk::Bitmap& target, bool biodomeLayout) const;

private:
    void Load(const std::string& path);

    // Column by column: the cell of column c and row r at c x kRows + r.
    std::array<char, kColumns * kRows> cells_ {};
    Brisk::Sprite* tileSprite_ = nullptr;
};

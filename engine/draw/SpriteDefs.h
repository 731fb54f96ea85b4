#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Brisk {

// One entry of "sprites.def" as written: its name, memory flag, frame layout and the
// image path and hot spot of each frame line group it had.
struct SpriteDef {
    struct Frame {
        std::string path;  // relative to the data folder
        int32_t hotX = 0;
        int32_t hotY = 0;
        uint64_t position = 0;  // file position after the path line, for progress
    };

    std::string name;
    int32_t memoryFlag = 0;  // 0: system memory
    // A grid entry cuts columns x rows frames from frames[0]'s image; a plain entry
    // has one frame per group read (at most `count`).
    bool grid = false;
    int32_t columns = 0;
    int32_t rows = 0;
    int32_t count = 0;
    std::vector<Frame> frames;

    // The frames the entry makes: columns x rows for a grid, else the groups read.
    int64_t FrameTotal() const;
};

// Reads the text of "sprites.def": lines of at most 511 characters (longer ones are
// read as several), tokens separated by blanks, tabs and line ends. An entry starts
// at a line whose first token is "sprite" in any case and then takes its following
// lines as they come: a memory-flag line, a count line (a number, or columns x rows
// joined by the letter x in either case), and per frame (once for a grid) a line
// that is not used, a path line and a hot-spot line ("x,y" as its second token).
// Missing tokens read as 0 (a missing hot spot keeps the last one); the text ending
// inside an entry ends the entry there. Numbers outside 32 bits are clamped.
class SpriteDefFile {
public:
    // The number of lines that start an entry (the registry's first pass).
    static int32_t CountEntries(const std::string& text);
    static std::vector<SpriteDef> Parse(const std::string& text);
};

}  // namespace Brisk

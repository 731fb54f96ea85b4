#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace Brisk {

// A search tree over the colour table's colours that finds the named colour nearest
// to any RGB colour. Each node holds at most one colour; colours inserted first sit
// nearest the root, and ties keep the colour found first.
class ColorOctree {
public:
    struct Match {
        int32_t index;
        int32_t distance;  // squared
    };

    void Insert(int32_t index, int red, int green, int blue);
    // The nearest colour's table index and squared distance; an empty tree answers
    // the index `red` at the largest distance, which names no colour.
    Match Nearest(int red, int green, int blue) const;

private:
    struct Point {
        int32_t index;
        int rgb[3];
    };
    struct Node {
        int low[3] = {0, 0, 0};
        int high[3] = {256, 256, 256};
        std::optional<Point> point;
        std::array<std::unique_ptr<Node>, 8> children;
        int Centre(int axis) const { return low[axis] + (high[axis] - low[axis]) / 2; }
        int Octant(const int rgb[3]) const;
    };

    static Match Search(const Node& node, const int rgb[3]);

    std::unique_ptr<Node> root_;
};

// The library's one octree over the colour table (null outside start-up and shutdown).
const ColorOctree* GetColorOctree();

// The colour library: HSV tables, then the colour table, then the octree over it;
// shutdown releases all three.
void ColorLibraryInit();
void ColorLibraryShutdown();

}  // namespace Brisk

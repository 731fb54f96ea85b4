/*
 * Places each colour of the colour table in a tree of boxes that halve along red, green and blue,
 * and answers nearest-colour queries by walking the tree and passing over boxes too far away to
 * win. ColorLibraryInit loads the table first and then inserts its entries in order, so the index
 * stored with a point is its table position. The tree holds copies, so a later ColorTable::Load
 * does not reach it; run ColorLibraryInit again to keep positions in step.
 */
#include "engine/gfx/ColorOctree.h"

#include "engine/gfx/ColorTable.h"
#include "engine/gfx/HsvTables.h"

#include <algorithm>
#include <climits>

namespace Brisk {
namespace {

std::unique_ptr<ColorOctree> g_octree;

}  // namespace

int ColorOctree::Node::Octant(const int rgb[3]) const
{
    // Red weighs 4, green 2 and blue 1, which Insert takes apart again with 4 >> axis. A value
    // equal to the centre belongs to the upper half. In the root, with centre 128, (16, 80, 255)
    // gives octant 1.
    return 4 * (rgb[0] >= Centre(0)) + 2 * (rgb[1] >= Centre(1)) + (rgb[2] >= Centre(2));
}

void ColorOctree::Insert(int32_t index, int red, int green, int blue)
{
    const Point point{index, {red, green, blue}};
    if (!root_)
        root_ = std::make_unique<Node>();
    Node* node = root_.get();
    // An occupied node passes the point down, so equal colours form a chain with the earliest on
    // top. The walk ends at the first empty node, even once boxes are one unit wide and stop
    // shrinking.
    while (node->point) {
        const int octant = node->Octant(point.rgb);
        if (!node->children[octant]) {
            auto child = std::make_unique<Node>();
            for (int axis = 0; axis < 3; ++axis) {
                const bool upper = octant & (4 >> axis);
                child->low[axis] = upper ? node->Centre(axis) : node->low[axis];
                child->high[axis] = upper ? node->high[axis] : node->Centre(axis);
            }
            node->children[octant] = std::move(child);
        }
        node = node->children[octant].get();
    }
    node->point = point;
}

ColorOctree::Match ColorOctree::Search(const Node& node, const int rgb[3])
{
    Match best{rgb[0], INT32_MAX};
    if (node.point) {
        const int dr = rgb[0] - node.point->rgb[0], dg = rgb[1] - node.point->rgb[1], db = rgb[2] - node.point->rgb[2];
        const int distance = dg * dg + db * db + dr * dr;
        if (distance < best.distance)
            best = Match{node.point->index, distance};
    }
    for (const auto& child : node.children) {
        if (!child)
            continue;
        int boxDistance = 0;
        for (int axis = 0; axis < 3; ++axis) {
            const int d = rgb[axis] - std::clamp(rgb[axis], child->low[axis], child->high[axis]);
            boxDistance += d * d;
        }
        // No point in the box can be nearer than the box itself, so the whole branch is skipped.
        // Testing >= agrees with the strict < below: a tie could not replace the best match
        // anyway.
        if (boxDistance >= best.distance)
            continue;
        const Match inside = Search(*child, rgb);
        if (inside.distance < best.distance)
            best = inside;
    }
    return best;
}

ColorOctree::Match ColorOctree::Nearest(int red, int green, int blue) const
{
    const int rgb[3] = {red, green, blue};
    return root_ ? Search(*root_, rgb) : Match{red, INT32_MAX};
}

const ColorOctree* GetColorOctree()
{
    return g_octree.get();
}

void ColorLibraryInit()
{
    // The HSV tables (22 MiB) are built by their first lookup: most runs reach the
    // log-in window without one.
    ColorTable::Load();
    g_octree = std::make_unique<ColorOctree>();
    const std::vector<ColorEntry>& entries = *ColorTable::Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        const uint32_t c = entries[i].colour;
        g_octree->Insert(int32_t(i), int(c & 255), int((c >> 8) & 255), int((c >> 16) & 255));
    }
}

void ColorLibraryShutdown()
{
    FreeHSVTables();
    ColorTable::Free();
    g_octree.reset();
}

}  // namespace Brisk

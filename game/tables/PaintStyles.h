#pragma once

#include <span>

// The paint styles of each hull (a colour-mask image and a name; a paint job's style
// byte indexes the list of its ship's hull) and the paint finishes (a name and the
// drawing mode the ship is painted with; a paint job's finish byte indexes them).
// Unknown hulls have no styles; an unknown finish draws in mode 4.

struct PaintStyle {
    const char* image;
    const char* name;
};

struct PaintFinish {
    const char* name;
    int drawMode;
};

constexpr int PaintedHullCount = 16;

// The styles of hull 0..15, empty for any other hull.
std::span<const PaintStyle> PaintStyles(int hull);
// The style, or null when the hull has no such style.
const PaintStyle* FindPaintStyle(int hull, int style);

std::span<const PaintFinish> PaintFinishes();
// The finish, or null outside the list.
const PaintFinish* FindPaintFinish(int finish);
int PaintFinishDrawMode(int finish);

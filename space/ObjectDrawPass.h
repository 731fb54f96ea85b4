#pragma once

#include "engine/core/Geometry.h"

// What one drawing of an object changes for its length and puts back at its end: the
// draw colour a cloak tint replaced, and the true place of a shot drawn where its
// chain blend shows it. Made by the drawing (GObj::DrawToScreen, GObj::DrawRects)
// for that drawing alone and handed to the object's BeginDrawTint and EndDrawTint, so
// no drawing sees what another saved. Plain data: an end whose begin saved nothing
// puts nothing back.
struct ObjectDrawPass {
    bool tintSaved = false;
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

    bool placeSaved = false;
    Brisk::Vector2 position;
    float heading = 0.0f;
};

#pragma once

#include "engine/core/Geometry.h"

// Formulas of motion shared by the space objects and the in-space session: facing
// steps to directions, the velocity update with its soft speed limit, the pushes of the
// Repeller and the Anti-Gravity Bombs, missile steering and speed, and the fall-off of
// turrets and planet defences. Pure functions in single precision; degenerate vectors
// take the direction that Brisk::Vector2::Normalize gives them.

// The unit direction of facing step 0..127 (step 0 points up the screen).
Brisk::Vector2 FacingToVector128(int step);
// The same for a fractional facing, as space objects turn by parts of a step.
Brisk::Vector2 FacingToVectorFloat(float facing);

// velocity + delta, the delta fading as the speed nears 1900, the result no longer
// than just under maximum.
Brisk::Vector2 AddVelocityCapped(const Brisk::Vector2& velocity, const Brisk::Vector2& delta, float maximum);
// base plus the offset's projection on the direction, lengthened to the push distance
// of the item (Anti-Gravity Bombs) when that is longer.
Brisk::Vector2 PushOutToDistance(const Brisk::Vector2& direction, const Brisk::Vector2& offset, int itemCode,
                                 const Brisk::Vector2& base);
// The Repeller's push on something at offset from it; (0, 0) out of its reach.
void RepellerPush(const Brisk::Vector2& offset, Brisk::Vector2& push, int itemCode);
// The direction from (x1, y1) to (x2, y2), 4500 long.
Brisk::Vector2 ScaledDirection(float x1, float y1, float x2, float y2);

void MissileSteerTerms(float a, float b, float k, float& first, float& second, float& third);
float MissileSpeedFactor(float closing, float base, float turn);
float ScaledDistance(const Brisk::Vector2& p, const Brisk::Vector2& q);
// 2 near, falling to 0.5 at 10000 and beyond (turrets and planet defences).
float FalloffFactor(float x);
// A planet-side turret's seconds between shots from its planet's defence strength:
// 2.0 with none, falling to 0.5 at 10000 and beyond. A strength that is negative or no
// number (it comes from the server) counts as none.
float TurretFireInterval(float defenceStrength);

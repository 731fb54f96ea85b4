/*
 * Works out one step of a remote ship's motion from the values passed in. The position step treats
 * place and displacement as a single four-part gap to the server and closes a share of it. The
 * heading step keeps its only state in the caller's TurnMemory, which must come back on the next
 * step for the reversal delay to work.
 */
#include "space/ships/ShipSmoothing.h"

#include <algorithm>
#include <cmath>

namespace ShipSmoothing {

namespace {

constexpr double kHalfPi = 1.5707963267948966;
constexpr float kShipSmoothingHeadingTurn = 128.0f;
constexpr float kHalfTurn = 63.9f;
constexpr float kServerTurn = 127.9f;
constexpr float kTurnEpsilon = 0.000001f;
constexpr int kTurnHold = 4;
constexpr float kCatchUpStep = 0.01f;
constexpr int kMostCatchUpSteps = 100;

double Length4(double a, double b, double c, double d)
{
    return std::sqrt(a * a + b * b + c * c + d * d);
}

}  // namespace

Display SmoothToward(const Brisk::Vector2& p, const Brisk::Vector2& u, const MotionState& server, float dt)
{
    if (!(dt > 0.0f))
        return Display{p, u};
    const double step = dt;
    // Holds displacement per step, not velocity, to match the server's dx and dy; dividing by step
    // at the end turns the correction back into velocity.
    const MotionState c{p.x + u.x * step, p.y + u.y * step, u.x * step, u.y * step};
    double d = Length4(server.x - c.x, server.y - c.y, server.dx - c.dx, server.dy - c.dy);
    // The further behind, the further ahead the server's track is aimed at.
    const double k = std::min(25.0, d * 0.05 + 1.0);
    const double ax = server.x + k * server.dx - c.x;
    const double ay = server.y + k * server.dy - c.y;
    const double adx = server.dx - c.dx;
    const double ady = server.dy - c.dy;
    d = Length4(ax, ay, adx, ady);
    double rx = 0.0, ry = 0.0, rdx = 0.0, rdy = 0.0;
    if (d > 0.0) {
        // A gap of 100 at 0.01 s gives 0.01 x (1.4 + 5.6) = 0.07, so 7 of the 100 are made up.
        const double gain = step * (0.014 * d + std::min(0.5 * d, 5.6));
        rx = ax * gain, ry = ay * gain, rdx = adx * gain, rdy = ady * gain;
        // Never more than the whole gap, and less the larger the correction.
        const double r = Length4(rx, ry, rdx, rdy);
        // For small r this is about r x d / 1.57, so a gap of 0.1 keeps only some 6 percent of its
        // correction.
        const double limit = std::atan(r) / kHalfPi * d;
        if (r > limit && r > 0.0) {
            const double scale = limit / r;
            rx *= scale, ry *= scale, rdx *= scale, rdy *= scale;
        }
    }
    Display out;
    out.position = Brisk::Vector2(static_cast<float>(c.x + rx), static_cast<float>(c.y + ry));
    out.velocity = Brisk::Vector2(static_cast<float>(u.x + rdx / step), static_cast<float>(u.y + rdy / step));
    return out;
}

float HeadingCorrection(float heading, float target, float turnSpeed, float dt, TurnMemory& memory)
{
    // Heading 120 and target 5 give -115, which becomes 128 - 120 + 5 = 13, the short way through
    // zero.
    float e = target - heading;
    if (e > kHalfTurn)
        e = -(kShipSmoothingHeadingTurn - target + heading);
    else if (e < -kHalfTurn)
        e = kShipSmoothingHeadingTurn - heading + target;
    const float a = std::fabs(e);
    const float w = a - turnSpeed * dt;
    float c = w * w * 0.00002f + w * 0.0004f + turnSpeed * dt;
    if (!(e > 0.0f))
        c = -c;
    if (std::fabs(c) > a)
        c = e;
    // A reversal restarts the counter at 0, so turning straight back gives four zero steps, each
    // counted below, before the fifth moves.
    if ((e > 0.0f) != memory.lastPositive && memory.counter < kTurnHold)
        c = 0.0f;
    if (std::fabs(c) > kTurnEpsilon) {
        const bool positive = c > 0.0f;
        memory.counter = positive == memory.lastPositive ? memory.counter + 1 : 0;
        memory.lastPositive = positive;
    } else {
        ++memory.counter;
    }
    return c;
}

float WrapTargetHeading(float heading)
{
    if (!std::isfinite(heading))
        return 0.0f;
    if (heading < 0.0f || heading > kServerTurn) {
        // fmod keeps the sign, so -10 stays -10 and then becomes 117.9, while 130 becomes about
        // 2.1.
        heading = std::fmod(heading, kServerTurn);
        if (heading < 0.0f)
            heading += kServerTurn;
    }
    return heading;
}

CatchUp CatchUpSteps(float seconds, int maximum)
{
    CatchUp out;
    if (!(seconds > 0.0f))
        return out;
    out.steps = std::min(kMostCatchUpSteps, static_cast<int>(seconds / kCatchUpStep));
    maximum = std::max(1, maximum);
    if (out.steps > maximum) {
        // 2.5 s is capped to 100 steps; with a maximum of 20 they become 20 steps of 0.05 s, still
        // 1 s in all.
        out.stepSeconds = static_cast<float>(out.steps) / static_cast<float>(maximum) * kCatchUpStep;
        out.steps = maximum;
    }
    return out;
}

}  // namespace ShipSmoothing

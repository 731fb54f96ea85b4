/*
 * Does the plane geometry: vector arithmetic, contact between segments and circles, bouncing, and
 * clipping of integer rectangles, blits and lines, plus length limits for a four-part vector.
 * Directions pass through `Normalize`, which substitutes the x axis for a vector too short to have
 * one. `SegmentCircleEntry` builds on `SegmentCircleHit`, while rectangle and blit clipping both
 * end in `ClipXYWHToRect`. The functions keep no state and change only their object or reference
 * arguments.
 */
#include "engine/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace Brisk {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kTurn = 6.283185f;

}  // namespace

Vector2& Vector2::operator+=(const Vector2& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

Vector2& Vector2::operator-=(const Vector2& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}

Vector2& Vector2::operator*=(float s)
{
    x *= s;
    y *= s;
    return *this;
}

bool IsFinite(const Vector2& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float Vector2::Length() const
{
    return std::sqrt(x * x + y * y);
}

float Vector2::ManhattanLength() const
{
    return std::fabs(x) + std::fabs(y);
}

// The arguments are x then y, so zero points along +y and the angle grows towards +x: (1, 0) gives
// a quarter turn. `Rotate` with a positive angle turns the other way and lowers the heading.
float Vector2::Heading() const
{
    return std::atan2(x, y);
}

float Vector2::AngleTo(const Vector2& v) const
{
    // Both headings lie within half a turn of zero, so one correction is enough. From 3.0 to -3.0
    // the difference is -6.0, which becomes about 0.283, the short way round.
    float angle = v.Heading() - Heading();
    if (angle > kPi)
        angle -= kTurn;
    else if (angle < -kPi)
        angle += kTurn;
    return angle;
}

// Gives 1 for the same direction, 0 for a right angle and -1 for opposite directions.
float Vector2::AngleSimilarity(const Vector2& v) const
{
    return (1.0f - std::fabs(AngleTo(v)) / kPi) * 2.0f - 1.0f;
}

void Vector2::Normalize()
{
    // Avoids dividing by a length near zero. `SetLength` relies on this too: a zero vector given
    // length 5 becomes (5, 0).
    if (ManhattanLength() < 1e-7f) {
        *this = Vector2(1.0f, 0.0f);
        return;
    }
    float length = Length();
    x /= length;
    y /= length;
}

void Vector2::SetLength(float length)
{
    Normalize();
    *this *= length;
}

void Vector2::Rotate(float radians)
{
    float c = std::cos(radians);
    float s = std::sin(radians);
    *this = Vector2(x * c - y * s, x * s + y * c);
}

bool Vector2::IsZero() const
{
    return std::fabs(x) <= 1e-8f && std::fabs(y) <= 1e-8f;
}

// The corners may come in either order. The lower edges belong to the box and the upper ones do
// not, so a box without width or height holds no point.
bool Vector2::IsInBox(const Vector2& a, const Vector2& b) const
{
    return std::min(a.x, b.x) <= x && x < std::max(a.x, b.x) && std::min(a.y, b.y) <= y && y < std::max(a.y, b.y);
}

// Falls along a quarter circle from 1 at rest to 0 at length `m` and beyond: with m = 5, length 3
// gives 0.8. `m` must be above zero.
float Vector2::HeadroomFactor(float m) const
{
    float f = std::min(m, Length()) / m;
    return std::sqrt(1.0f - f * f);
}

Vector2 Unit(Vector2 v)
{
    v.Normalize();
    return v;
}

float PointDistance(const Vector2& a, const Vector2& b)
{
    float dx = b.x - a.x;
    float dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

float PointSegmentDistance(const Vector2& a, const Vector2& b, const Vector2& p, bool clampToEnds)
{
    Vector2 along = b - a;
    float lengthSquared = along.LengthSquared();
    if (lengthSquared == 0.0f)  // no direction to project on: the distance to the point
        return PointDistance(p, a);
    // `t` is the place of the projection along the segment, 0 at `a` and 1 at `b`. For a = (0, 0),
    // b = (10, 0), p = (13, 4) it is 1.3: clamped, the answer is 5, the distance to `b`; unclamped
    // it is 4, the distance to the endless line.
    float t = (p - a).Dot(along) / lengthSquared;
    if ((t < 0.0f || t > 1.0f) && clampToEnds)
        return std::min(PointDistance(p, a), PointDistance(p, b));
    return PointDistance(p, a + along * t);
}

// Finds the point of the line nearest the centre, then steps half a chord from it to the edge.
// With a = (0, 0), b = (10, 0), c = (5, 0) and r = 2 the foot is (5, 0) and the hit (3, 0). The
// outputs are written only when an edge point is computed, so a true answer for a segment without
// length leaves them untouched.
bool SegmentCircleHit(const Vector2& a, const Vector2& b, const Vector2& c, float r, Vector2* hit, float* hitDistance)
{
    Vector2 along = b - a;
    float lengthSquared = along.LengthSquared();
    if (lengthSquared == 0.0f)  // a point: inside or not, it crosses no edge
        return PointDistance(a, c) < r;
    float t = along.Dot(c - a) / lengthSquared;
    bool endInside = false;
    bool exits = false;
    // The nearest point lies off the segment, so a hit needs an end inside the circle. If only `a`
    // is inside, the segment is leaving and the far edge is wanted: c = (-1, 0) with r = 2 gives
    // (1, 0) for the segment above.
    if (t < 0.0f || t > 1.0f) {
        if (PointDistance(b, c) < r)
            endInside = true;
        else if (PointDistance(a, c) < r)
            endInside = exits = true;
        else
            return false;
    }
    Vector2 foot = a + along * t;
    float d = PointDistance(c, foot);
    if (d >= r)
        return endInside;
    Vector2 direction = Unit(along);
    if (!exits)
        direction = direction.Negated();
    Vector2 point = foot + direction * std::sqrt(r * r - d * d);
    if (hit)
        *hit = point;
    if (hitDistance)
        *hitDistance = PointDistance(point, a);
    return true;
}

// Tests the circles `r2` and `r1` about one centre and picks the hit nearer to `a`. The result is
// the hit's direction from the centre as a fraction of a turn: 0.5 towards +y, 0.25 towards +x. It
// is -1 when neither circle is hit or both ends lie within `r1`.
float SegmentCircleEntry(const Vector2& a, const Vector2& b, const Vector2& c, float r1, float r2, Vector2* point)
{
    // Unlike `IsInBox`, all edges count here; a level or upright segment has a flat box that would
    // otherwise hold nothing.
    auto inSegmentBox = [&](const Vector2& p) {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
    };
    Vector2 outer = a;
    Vector2 inner = a;
    bool outerHit = SegmentCircleHit(a, b, c, r2, &outer, nullptr);
    bool innerHit = SegmentCircleHit(a, b, c, r1, &inner, nullptr);
    if (!outerHit && !innerHit)
        return -1.0f;
    if (PointDistance(a, c) < r1 && PointDistance(b, c) < r1)
        return -1.0f;
    // `SegmentCircleHit` works on the endless line and can return an edge point behind `a` when
    // the segment starts inside; the start then stands in for it.
    if (!inSegmentBox(outer))
        outer = a;
    if (!inSegmentBox(inner))
        inner = a;
    Vector2 chosen;
    if (outerHit && innerHit)
        chosen = PointDistance(inner, a) < PointDistance(outer, a) ? inner : outer;
    else
        chosen = innerHit ? inner : outer;
    if (point)
        *point = chosen;
    return 0.5f - (chosen - c).Heading() / 6.2831855f;
}

void ReflectOffCircle(const Vector2& centre, const Vector2& previous, Vector2& position, Vector2& velocity, float restitution,
                      float hitDistance)
{
    Vector2 move = position - previous;
    float length = std::max(move.Length(), 1e-20f);
    float f = hitDistance / length;
    // A hit distance outside the move is treated as contact at its start.
    if (f < 0.0f || f >= 1.0f)
        f = 0.0f;
    float k = length / velocity.Length();
    Vector2 impact = previous + move * f;
    Vector2 normal = Unit(impact - centre);
    Vector2 bounced = (velocity - normal * (2.0f * normal.Dot(velocity))) * restitution;
    position = impact + bounced * ((1.0f - f) * k);
    velocity = bounced;
}

Vector2 ProjectAlong(const Vector2& direction, const Vector2& v)
{
    Vector2 unit = Unit(direction);
    // The floor keeps the result pointing along `direction` even when `v` points backwards.
    return unit * std::max(0.001f, v.Dot(unit));
}

Vector2 InversePull(const Vector2& p, const Vector2& q, float strength)
{
    Vector2 apart = p - q;
    // The floor caps the result at 100 times `strength` as the points meet. The vector points from
    // `q` to `p` for a positive strength; coinciding points get the x axis.
    float distance = std::max(0.1f, apart.Length());
    return Unit(apart) * (strength / (distance * distance));
}

void Rect::Offset(int32_t dx, int32_t dy)
{
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
}

void Rect::ClipTo(const Rect& clip)
{
    ClipEdges(left, top, right, bottom, clip);
}

bool RectContainsPoint(const Rect& r, int32_t x, int32_t y)
{
    return r.Contains(x, y);
}

void OffsetRect(Rect& r, int32_t dx, int32_t dy)
{
    r.Offset(dx, dy);
}

bool RectsEqual(const Rect& a, const Rect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool RectsOverlap(const Rect& a, const Rect& b)
{
    // Strict comparisons mean that rectangles sharing only an edge do not overlap.
    return b.left < a.right && a.left < b.right && b.top < a.bottom && a.top < b.bottom;
}

bool IntersectRect(const Rect& a, const Rect& b, Rect& out)
{
    if (!RectsOverlap(a, b))
        return false;
    out = Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    return true;
}

void ClipXYWHToRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h, const Rect& clip)
{
    // The edges are copied first because `x` and `y` may refer to fields of `clip` itself, as when
    // a rectangle is clipped to itself.
    const int32_t clipLeft = clip.left, clipTop = clip.top, clipRight = clip.right, clipBottom = clip.bottom;
    // A miss clears only the width, so callers must test `w` and not rely on `h`.
    if (!(x < clipRight && y < clipBottom && clipLeft < x + w && clipTop < y + h)) {
        w = 0;
        return;
    }
    // The near edges go first, since the far tests use the moved corner. For x = -5, w = 20 and a
    // clip from 0 to 10, the width drops to 15 and then to 10.
    if (x < clipLeft) {
        w -= clipLeft - x;
        x = clipLeft;
    }
    if (y < clipTop) {
        h -= clipTop - y;
        y = clipTop;
    }
    if (x + w > clipRight)
        w = clipRight - x;
    if (y + h > clipBottom)
        h = clipBottom - y;
}

void ClipEdges(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom, const Rect& clip)
{
    int32_t w = right - left;
    int32_t h = bottom - top;
    ClipXYWHToRect(left, top, w, h, clip);
    right = left + w;
    bottom = top + h;
}

void ClipBlit(int32_t& x, int32_t& y, Rect& source, const Rect& clip)
{
    int32_t startX = x;
    int32_t startY = y;
    int32_t w = source.Width();
    int32_t h = source.Height();
    ClipXYWHToRect(x, y, w, h, clip);
    if (w <= 0 || h <= 0) {
        source.right = source.left;
        return;
    }
    // The source moves by as much as the target was cut, keeping the pixels aligned: drawn at x =
    // -10 against a clip starting at 0, it loses its first 10 columns.
    source.left += x - startX;
    source.top += y - startY;
    source.right = source.left + w;
    source.bottom = source.top + h;
}

bool ClipLineToRect(const LineSegment& line, const Rect& rect, LineSegment* clipped)
{
    int32_t x1 = line.x1, y1 = line.y1, x2 = line.x2, y2 = line.y2;
    if (rect.bottom <= rect.top || rect.right <= rect.left)
        return false;
    // The rectangle's right and bottom edges are inclusive.
    const int32_t left = rect.left;
    const int32_t top = rect.top;
    const int32_t right = rect.right + 1;
    const int32_t bottom = rect.bottom + 1;
    if ((y1 < top && y2 < top) || (x1 < left && x2 < left) || (y1 >= bottom && y2 >= bottom) || (x1 >= right && x2 >= right))
        return false;

    enum { kLeft, kTop, kRight, kBottom };
    struct Crossing {
        bool remains = false;
        int32_t x = 0;
        int32_t y = 0;
    };
    Crossing edges[4];
    edges[kLeft].x = left;
    edges[kTop].y = top;
    edges[kRight].x = right;
    edges[kBottom].y = bottom;
    // The rejection above has already placed an upright line's column, or a level line's row,
    // within the rectangle, so both crossings count. This branch also takes single points and
    // keeps the slope's divisor from being zero.
    if (x1 == x2) {
        edges[kTop] = {true, x1, top};
        edges[kBottom] = {true, x1, bottom};
    } else if (y1 == y2) {
        edges[kLeft] = {true, left, y1};
        edges[kRight] = {true, right, y1};
    } else {
        double slope = static_cast<double>(y2 - y1) / static_cast<double>(x2 - x1);
        double intercept = y1 - x1 * slope;
        edges[kLeft].y = static_cast<int32_t>(left * slope + intercept);
        edges[kRight].y = static_cast<int32_t>((right - 1) * slope + intercept);
        edges[kTop].x = static_cast<int32_t>((top - intercept) / slope);
        edges[kBottom].x = static_cast<int32_t>((bottom - 1 - intercept) / slope);
        edges[kLeft].remains = top <= edges[kLeft].y && edges[kLeft].y < bottom;
        edges[kRight].remains = top <= edges[kRight].y && edges[kRight].y < bottom;
        edges[kTop].remains = left <= edges[kTop].x && edges[kTop].x < right;
        edges[kBottom].remains = left <= edges[kBottom].x && edges[kBottom].x < right;
    }
    // Crossings are those of the endless line, so a segment wholly inside still counts two. Fewer
    // than two means that a slanted line passes a corner by.
    int counted = 0;
    for (const Crossing& edge : edges)
        counted += edge.remains ? 1 : 0;
    if (counted < 2)
        return false;
    if (!clipped)
        return true;

    // Only the crossings of edges that an end point lies beyond are used.
    edges[kLeft].remains = edges[kLeft].remains && (x1 < left || x2 < left);
    edges[kTop].remains = edges[kTop].remains && (y1 < top || y2 < top);
    edges[kRight].remains = edges[kRight].remains && (x1 >= right || x2 >= right);
    edges[kBottom].remains = edges[kBottom].remains && (y1 >= bottom || y2 >= bottom);
    // Two opposite crossings already define the line, so a third found at a corner must not take
    // the place of one.
    if (edges[kLeft].remains && edges[kRight].remains)
        edges[kTop].remains = edges[kBottom].remains = false;
    else if (edges[kTop].remains && edges[kBottom].remains)
        edges[kLeft].remains = edges[kRight].remains = false;

    auto inside = [&](int32_t x, int32_t y) { return left <= x && x < right && top <= y && y < bottom; };
    bool firstInside = inside(x1, y1);
    // An outside end takes the first crossing left in edge order. When both ends are outside the
    // result may therefore run backwards: a level line from right to left gets its first end on
    // the left edge.
    if (!firstInside) {
        for (int e : {kLeft, kTop, kRight, kBottom}) {
            if (!edges[e].remains)
                continue;
            x1 = edges[e].x;
            y1 = edges[e].y;
            if (e != kLeft)
                edges[e].remains = false;
            break;
        }
    }
    if (!inside(x2, y2)) {
        if (firstInside && edges[kLeft].remains) {
            x2 = edges[kLeft].x;
            y2 = edges[kLeft].y;
        } else {
            for (int e : {kTop, kRight, kBottom}) {
                if (edges[e].remains) {
                    x2 = edges[e].x;
                    y2 = edges[e].y;
                    break;
                }
            }
        }
    }
    *clipped = LineSegment{x1, y1, x2, y2};
    return true;
}

Vector4& Vector4::operator*=(double s)
{
    for (double& c : v)
        c *= s;
    return *this;
}

double Vector4::Length() const
{
    return std::sqrt(LengthSquared());
}

void Vector4::SetLength(double length, bool onlyShrink)
{
    double current = Length();
    // A near-zero vector takes the first axis, and does so before `onlyShrink` is looked at, so it
    // can grow even then.
    if (current < 1e-10) {
        *this = Vector4(length, 0.0, 0.0, 0.0);
        return;
    }
    if (onlyShrink && length > current)
        return;
    *this *= length / current;
}

void Vector4::SoftLimit(double m, bool onlyShrink)
{
    double x = Length();
    // The arctangent over half a turn's half maps any length into the range from 0 to `m`: with m
    // = 10, length 1 gives 5 and length 100 about 9.94. With `onlyShrink` the first stays at 1,
    // because 5 would lengthen it.
    double target = std::atan(x) / 1.5707963705062866 * m;
    if (x > target || !onlyShrink)
        SetLength(target, false);
}

}  // namespace Brisk

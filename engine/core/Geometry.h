#pragma once

#include <cstdint>

namespace Brisk {

// World coordinates: two 32-bit floats. Headings are measured from the +y axis
// towards +x (heading = atan2(x, y)).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    Vector2() = default;
    Vector2(float xValue, float yValue) : x(xValue), y(yValue) {}

    Vector2 operator+(const Vector2& v) const { return Vector2(x + v.x, y + v.y); }
    Vector2 operator-(const Vector2& v) const { return Vector2(x - v.x, y - v.y); }
    Vector2 operator*(float s) const { return Vector2(x * s, y * s); }
    Vector2 operator/(float s) const { return Vector2(x / s, y / s); }
    Vector2& operator+=(const Vector2& v);
    Vector2& operator-=(const Vector2& v);
    Vector2& operator*=(float s);

    Vector2 Negated() const { return Vector2(-x, -y); }
    float Dot(const Vector2& v) const { return x * v.x + y * v.y; }
    // y * v.x - v.y * x: the order the game's turn tests were written for.
    float Cross(const Vector2& v) const { return y * v.x - v.y * x; }
    Vector2 Perpendicular() const { return Vector2(-y, x); }
    float Length() const;
    float LengthSquared() const { return x * x + y * y; }
    float ManhattanLength() const;
    float DistanceTo(const Vector2& v) const { return (v - *this).Length(); }
    float Heading() const;
    // Heading(v) - Heading(this), brought into [-pi, pi].
    float AngleTo(const Vector2& v) const;
    // 1 for the same direction, -1 for the opposite one.
    float AngleSimilarity(const Vector2& v) const;
    // To unit length; a vector too short to have a direction becomes (1, 0).
    void Normalize();
    void SetLength(float length);
    void Rotate(float radians);
    bool IsZero() const;
    // Within the box of the two corners (in either order), lower bounds included.
    bool IsInBox(const Vector2& a, const Vector2& b) const;
    // sqrt(1 - f^2) with f = min(m, Length) / m: 1 at rest, 0 at or above m.
    float HeadroomFactor(float m) const;
};

// Both coordinates are finite numbers.
bool IsFinite(const Vector2& v);

Vector2 Unit(Vector2 v);
float PointDistance(const Vector2& a, const Vector2& b);
// Distance from p to the line through a and b; with clampToEnds, to the segment.
float PointSegmentDistance(const Vector2& a, const Vector2& b, const Vector2& p, bool clampToEnds);
// Whether the segment from a to b meets the circle; when it does by crossing the
// edge, gives the point where it enters (or, starting inside, leaves) and its
// distance from a. A segment with an end inside but no crossing answers true
// without outputs.
bool SegmentCircleHit(const Vector2& a, const Vector2& b, const Vector2& c, float r, Vector2* hit, float* hitDistance);
// Where the segment meets the ring between radii r1 and r2 of c, as a fraction of a
// turn around c (0 to 1); -1 when it does not, or when both ends lie inside r1.
float SegmentCircleEntry(const Vector2& a, const Vector2& b, const Vector2& c, float r1, float r2, Vector2* point);
// Bounces a point that moved from `previous` to `position` off a circular boundary.
void ReflectOffCircle(const Vector2& centre, const Vector2& previous, Vector2& position, Vector2& velocity, float restitution,
                      float hitDistance);
Vector2 ProjectAlong(const Vector2& direction, const Vector2& v);
Vector2 InversePull(const Vector2& p, const Vector2& q, float strength);

// An integer rectangle; right and bottom are exclusive unless a function says otherwise.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    bool Contains(int32_t x, int32_t y) const { return left <= x && x < right && top <= y && y < bottom; }
    void Offset(int32_t dx, int32_t dy);
    // Clips this rectangle to `clip` (empty when they do not overlap).
    void ClipTo(const Rect& clip);
};

bool RectContainsPoint(const Rect& r, int32_t x, int32_t y);
void OffsetRect(Rect& r, int32_t dx, int32_t dy);
bool RectsEqual(const Rect& a, const Rect& b);
// Rectangles that only touch do not overlap.
bool RectsOverlap(const Rect& a, const Rect& b);
bool IntersectRect(const Rect& a, const Rect& b, Rect& out);
// Clips a position and size to the clip rectangle; w becomes 0 when nothing is left.
void ClipXYWHToRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h, const Rect& clip);
void ClipEdges(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom, const Rect& clip);
// Clips a blit of `source` to (x, y): the source rectangle moves and shrinks with the
// destination; it becomes empty (right = left) when nothing is left.
void ClipBlit(int32_t& x, int32_t& y, Rect& source, const Rect& clip);
// A line between two end points.
struct LineSegment {
    int32_t x1 = 0;
    int32_t y1 = 0;
    int32_t x2 = 0;
    int32_t y2 = 0;
};
// Clips the line to a rectangle whose right and bottom edges are inclusive. Answers
// whether the line crosses it; with `clipped`, also the clipped end points there.
bool ClipLineToRect(const LineSegment& line, const Rect& rect, LineSegment* clipped = nullptr);

// Four doubles with a length limit.
struct Vector4 {
    double v[4] = {0.0, 0.0, 0.0, 0.0};

    Vector4() = default;
    Vector4(double a, double b, double c, double d) : v{a, b, c, d} {}

    Vector4 operator*(double s) const { return Vector4(v[0] * s, v[1] * s, v[2] * s, v[3] * s); }
    Vector4 operator-(const Vector4& o) const { return Vector4(v[0] - o.v[0], v[1] - o.v[1], v[2] - o.v[2], v[3] - o.v[3]); }
    Vector4 operator+(const Vector4& o) const { return Vector4(v[0] + o.v[0], v[1] + o.v[1], v[2] + o.v[2], v[3] + o.v[3]); }
    Vector4& operator*=(double s);
    double Length() const;
    double LengthSquared() const { return v[0] * v[0] + v[1] * v[1] + v[2] * v[2] + v[3] * v[3]; }
    // Scales to the length; with onlyShrink, never longer. A null vector becomes (l, 0, 0, 0).
    void SetLength(double length, bool onlyShrink);
    // Maps the length smoothly into [0, m).
    void SoftLimit(double m, bool onlyShrink);
};

}  // namespace Brisk

/*
 * Tests a segment against the star and bodies of a system, and sums their gravity at a point. Both
 * hit tests feed circles one at a time into a NearestHit, star first, which keeps the closest
 * entry and hands it out through Report. The star sits at the origin, so body positions are
 * measured from it. The record is not changed, and a null body is passed over.
 */
#include "game/galaxy/ClientStarSystem.h"

#include "game/galaxy/ClientPlanet.h"

namespace {

constexpr float kNoHitDistance = 10000.0f;
// The star pulls with half its size, the heavy star class with all of it.
constexpr int kHeavyStarType = 8;
constexpr float kLongestPull = 1900.0f;
constexpr float kPullScale = 24000000.0f;

// The nearest hit of a segment against a run of circles.
struct NearestHit {
    Brisk::Vector2 from;
    Brisk::Vector2 to;
    float best = kNoHitDistance;
    int result = 0;
    Brisk::Vector2 point;
    Brisk::Vector2 centre;

    // Keeps a circle when its hit is strictly nearer than the best so far, so on a tie the one
    // tested first stays: a star and a planet both hit at 120 give the star. As best starts at
    // 10000, a hit that far or farther counts as none.
    void Test(const Brisk::Vector2& c, float radius, int kind)
    {
        // A segment inside a circle that crosses no edge is hit where it starts.
        Brisk::Vector2 hit = from;
        float distance = 0.0f;
        if (!Brisk::SegmentCircleHit(from, to, c, radius, &hit, &distance) || !(distance < best))
            return;
        best = distance;
        result = kind;
        point = hit;
        centre = c;
    }

    // Leaves both outputs untouched when nothing was hit, so a caller must go by the result.
    int Report(Brisk::Vector2* hitPoint, Brisk::Vector2* centreOut) const
    {
        if (result != 0) {
            if (hitPoint)
                *hitPoint = point;
            if (centreOut)
                *centreOut = centre;
        }
        return result;
    }
};

}  // namespace

int ClientStarSystem::HitTestPlanets(const Brisk::Vector2& from, const Brisk::Vector2& to, Brisk::Vector2* hitPoint,
                                     Brisk::Vector2* centre) const
{
    NearestHit nearest{.from = from, .to = to};
    nearest.Test(Brisk::Vector2(0.0f, 0.0f), GetStarRadius(), 1);
    for (int i = 0; i < planetCount; ++i)
        if (const ClientPlanet* planet = GetPlanet(i))
            nearest.Test(planet->GetPosition(), GetPlanetReach(i), 2);
    return nearest.Report(hitPoint, centre);
}

int ClientStarSystem::HitTestPlanetsAndMoons(const Brisk::Vector2& from, const Brisk::Vector2& to, Brisk::Vector2* hitPoint,
                                             Brisk::Vector2* centre) const
{
    NearestHit nearest{.from = from, .to = to};
    nearest.Test(Brisk::Vector2(0.0f, 0.0f), GetStarRadius(), 1);
    for (int i = 0; i < planetCount; ++i) {
        if (const ClientPlanet* planet = GetPlanet(i))
            nearest.Test(planet->GetPosition(), planet->GetRadius(), 2);
        for (int j = 0; j < GetMoonCount(i); ++j)
            if (const ClientPlanet* moon = GetMoon(i, j))
                nearest.Test(moon->GetPosition(), moon->GetRadius(), 2);
    }
    return nearest.Report(hitPoint, centre);
}

Brisk::Vector2 ClientStarSystem::GetGravityAt(const Brisk::Vector2& point, float range, bool withoutStar) const
{
    Brisk::Vector2 sum;
    auto pull = [&](const ClientPlanet* body) {
        // An offset of (300, 400) measures 700 here, not 500, so a range of 600 leaves that body
        // out; the star below has no range test.
        if (body && (body->GetPosition() - point).ManhattanLength() < range)
            sum += Brisk::InversePull(body->GetPosition(), point, body->GetSize());
    };
    for (int i = 0; i < planetCount; ++i) {
        pull(GetPlanet(i));
        for (int j = 0; j < GetMoonCount(i); ++j)
            pull(GetMoon(i, j));
    }
    if (!withoutStar) {
        const float mass = starType == kHeavyStarType ? starSize : starSize * 0.5f;
        sum += Brisk::InversePull(Brisk::Vector2(0.0f, 0.0f), point, mass);
    }
    // The cap applies to the sum before scaling, so opposing pulls cancel first.
    if (sum.Length() > kLongestPull)
        sum.SetLength(kLongestPull);
    return sum * kPullScale;
}

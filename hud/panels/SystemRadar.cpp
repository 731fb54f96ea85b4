/*
 * Paints the player's surroundings onto a RadarCanvas from back to front: orbit circles when not
 * on a surface, then the session's objects, then the autopilot's course. DrawObject turns an
 * object's type number into a colour and size, asking IsHiddenFromRadar and ShipColor about ships
 * and handing belts to DrawBelt. The session is held by reference and read afresh on each draw, so
 * it must outlive the radar, whereas the scene settings are copied at construction.
 */
#include "hud/panels/SystemRadar.h"

#include "engine/core/MathUtil.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/panels/RadarColors.h"
#include "space/GFX.h"
#include "space/GObj.h"
#include "space/SessionView.h"
#include "space/bodies/GAsteroidBelt.h"
#include "space/bodies/GPlanet.h"
#include "space/bodies/GStar.h"
#include "space/bodies/GWharfhold.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotPair.h"
#include "space/ships/GOtherShip.h"

#include <cmath>
#include <vector>

namespace {

constexpr uint32_t kDefault = 0xFFBFBFBF;
constexpr uint32_t kDefaultOnBright = 0xFF000000;
constexpr float kSystemRadius = 5000.0f;
constexpr float kAttackerRingRadius = 270.0f;
constexpr float kTileCentre = 64.0f;

float Distance(const Brisk::Vector2& a, const Brisk::Vector2& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A scaled radius as whole pixels; far too large or not finite values are capped.
int32_t PixelRadius(float radius, float scale)
{
    return Brisk::SaturatingInt(radius * scale, 0, 4096);
}

}  // namespace

SystemRadar::SystemRadar(const SessionView& session, const SystemRadarScene& scene) : session_(session), scene_(scene)
{
}

// Only a cloaked object other than the player's own ship can be hidden. Team numbers of 0 or below
// do not count as a shared team: a cloaked ship of team 3 shows to a player of team 3, but one of
// team 0 stays hidden from a player of team 0 who cannot see cloaked objects.
bool SystemRadar::IsHiddenFromRadar(const GObj& object) const
{
    const GObj* player = session_.PlayerShip();
    if (!IsCloaked(object) || !player || &object == player)
        return false;
    if (session_.PlayerSeesCloaked())
        return false;
    return !(object.State().team > 0 && object.State().team == player->State().team);
}

// In a blitzkrieg galaxy the team colour wins over every other test, even for the own ship.
// DrawObject replaces the own ship's colour afterwards, so the white returned here does not reach
// its arrow.
uint32_t SystemRadar::ShipColor(const GObj& object) const
{
    const GObj* player = session_.PlayerShip();
    if (scene_.blitzkriegGalaxy)
        return RadarColors::TeamPixel(object.State().team);
    if (player && object.GetId() == player->GetId())
        return 0xFFFFFFFF;
    if (!object.IsHostileTo(player))
        return 0xFF0070FF;
    // A hostile captain of ill repute (a negative relation) shows red, any other yellow.
    const auto* other = dynamic_cast<const GOtherShip*>(&object);
    if (!other)
        return 0;
    return other->GetRelation() < 0.0f ? 0xFFFF0000 : 0xFFFFFF00;
}

void SystemRadar::Draw(RadarCanvas& canvas)
{
    // DrawOrbits dereferences the shown system without a test of its own, so this check has to
    // come first.
    if (!session_.PlayerShip() || !session_.ShownStarSystem())
        return;
    if (!session_.IsOnSurface())
        DrawOrbits(canvas);
    session_.ForEachObject([&](const GObj& object) { DrawObject(canvas, object); });
    DrawCourse(canvas);
}

void SystemRadar::DrawOrbits(RadarCanvas& canvas)
{
    const ClientStarSystem& system = *session_.ShownStarSystem();
    const uint32_t planetOrbit = RadarColors::PlanetOrbitColor(scene_.spaceZoomIndex);
    const uint32_t moonOrbit = RadarColors::MoonOrbitColor(scene_.spaceZoomIndex);
    for (int i = 0; i < system.GetPlanetCount(); ++i) {
        const ClientPlanet* planet = system.GetPlanet(i);
        if (!planet)
            continue;
        // A planet's distance from the origin is its circle's radius, while moons circle their
        // planet: a planet at (3000, 0) with a moon at (3000, 200) gives a circle of 3000 round
        // the origin and one of 200 round the planet.
        canvas.Circle(0.0f, 0.0f, Distance(planet->GetPosition(), Brisk::Vector2(0.0f, 0.0f)), 1, planetOrbit);
        for (int j = 0; j < system.GetMoonCount(i); ++j)
            if (const ClientPlanet* moon = system.GetMoon(i, j))
                canvas.Circle(planet->GetX(), planet->GetY(), Distance(moon->GetPosition(), planet->GetPosition()), 4, moonOrbit);
    }
    canvas.Circle(0.0f, 0.0f, kSystemRadius, 1, 0xFF8A8A8A);
    canvas.Circle(0.0f, 0.0f, session_.StarRadius(), 8, 0xFF8A8A8A);
}

// Plots one pixel per occupied cell on each of two rings. Returning on a cell count of 0 or less
// also keeps the step from being divided by zero.
void SystemRadar::DrawBelt(RadarCanvas& canvas, const GObj& object)
{
    const auto* belt = dynamic_cast<const GAsteroidBelt*>(&object);
    if (!belt || belt->GetCellCount() <= 0)
        return;
    const int32_t cells = belt->GetCellCount();
    const float step = 2.0f * 3.14159265f / static_cast<float>(cells);
    const float middle = belt->GetBeltRadius();
    for (const float ring : {belt->GetRadius(), belt->GetInnerRadius()}) {
        for (int32_t k = 0; k < cells; ++k) {
            if (belt->GetCell(k, false) == 0)
                continue;
            // Half a step moves the angle to the cell's middle. With 4 cells a step is 90 degrees,
            // so cell 0 lies at 45 degrees, measured from the negative y direction towards
            // positive x.
            const float angle = step / 2.0f + static_cast<float>(k) * step;
            // An edge cell is pulled halfway towards the belt's middle radius: with a middle of
            // 1000 and a ring of 1200 it is plotted at 1100.
            const float d = belt->IsEdgeCell(k) ? (middle + ring) / 2.0f : ring;
            const RadarPixel p = canvas.ToPanel(belt->GetX() + std::sin(angle) * d, belt->GetY() - std::cos(angle) * d);
            canvas.Plot(p.x, p.y, 0xFF7F5734);
        }
    }
}

// Starts from a default dot, lets the switch on the object type adjust it, then draws it in the
// shared tail. Hidden ships and belts return from inside the switch, so nothing after it runs for
// them.
void SystemRadar::DrawObject(RadarCanvas& canvas, const GObj& object)
{
    const float scale = canvas.Scale();
    const bool bright = scene_.brightSurface;
    const GObj* player = session_.PlayerShip();
    int32_t r = PixelRadius(object.GetRadius(), scale);
    if (dynamic_cast<const GFX*>(&object))
        r >>= 2;
    const RadarPixel centre = canvas.ObjectToPanel(object.GetX(), object.GetY());
    RadarDot dot{.x = centre.x, .y = centre.y, .radius = r, .color = bright ? kDefaultOnBright : kDefault};
    bool invert = false;
    bool shadow = false;
    bool attackerRing = false;

    switch (object.State().objectType) {
    case 0: {
        const auto* star = dynamic_cast<const GStar*>(&object);
        dot.color = star ? RadarColors::StarTypeColor(star->GetStarClass()) : 0;
        dot.radius = r / 4;
        break;
    }
    case 1: {
        const auto* body = dynamic_cast<const GPlanet*>(&object);
        const ClientPlanet* record = body ? body->GetPlanet() : nullptr;
        if (!record)
            break;
        const bool colony = record->IsColonizableType();
        dot.color = colony ? 0xFF00BF00 : 0xFF006F00;
        dot.radius = colony ? r + 1 : r;
        if (record->GetPlanetType() == 9 || record->GetPlanetType() == 10)
            dot.color = RadarColors::PlanetTypeColor(record->GetPlanetType());
        // Ownership is tested last, so it overrides both the colony and the type colours; a result
        // of 0 leaves them alone. A colonizable planet with r of 4 gets radius 5, or 6 when owned.
        if (const uint32_t owned = RadarColors::OwnershipColor(record->GetOwnershipStatus())) {
            dot.color = owned;
            dot.radius += 1;
        }
        break;
    }
    case 2:
        if (IsHiddenFromRadar(object))
            return;
        dot.color = ShipColor(object);
        dot.radius = r + 1;
        if (const auto* other = dynamic_cast<const GOtherShip*>(&object); other && other->IsWarping())
            dot.color = RadarColors::Faded(dot.color, other->GetWarpFade());
        // This replaces whatever ShipColor and the warp fade chose. The mask wraps the heading
        // into 0 to 127, so 130 becomes 2 and -1 becomes 127. With r of 2 the radius is 9, or 10
        // for a young account.
        if (player && object.GetId() == player->GetId()) {
            dot.color = bright && !scene_.blitzkriegGalaxy ? 0xFF000000 : 0xDFDFDF;
            dot.radius = r + 1 + 6 + (scene_.youngAccount ? 1 : 0);
            dot.heading = static_cast<int32_t>(object.State().heading) & 127;
        }
        // A ship that hit the player lately is ringed in red at its weapons' reach.
        attackerRing = object.State().engagementTimer > 0.0f;
        break;
    case 3:
        dot.color = 0xFF00FFFF;
        dot.radius = 2 * r;
        break;
    case 4: {
        const auto* port = dynamic_cast<const GWharfhold*>(&object);
        dot.color = 0xFFB000FF;
        dot.radius = port && port->IsLarge() ? r + 2 : r + 1;
        break;
    }
    case 5: {
        const uint32_t frame = static_cast<uint32_t>(object.GetCurrentFrame());
        if (frame >= 8 && frame <= 15) {
            dot.color = 0xFFE0D400;
            dot.radius = r + 2;
            shadow = true;
        } else {
            dot.color = frame == 16 ? 0xFFE7FFC0 : 0xFFD9FFD9;
            invert = true;
        }
        break;
    }
    case 6: {
        const bool hostile = player && object.IsHostileTo(player);
        if (hostile) {
            dot.color = 0xFFFF0090;
        } else {
            const ClientPlanet* planet = session_.IsOnSurface() ? session_.CurrentPlanet() : nullptr;
            const bool coldWorld = planet && (planet->GetPlanetType() == 0 || planet->GetPlanetType() == 8);
            dot.color = coldWorld ? (bright ? 0xFF440099 : 0xFF44AAEE) : (bright ? 0xFF007733 : 0xFF22AA55);
            dot.blend = true;
            dot.blendColor = 0xFFFF0090;
        }
        // On a surface a hostile object is drawn smaller than the others: with r of 3 it gets 2
        // and they get 4. In space both keep 3.
        dot.radius = session_.IsOnSurface() ? r - 1 + (hostile ? 0 : 2) : r;
        break;
    }
    case 7:
        dot.color = 0xFFC0E0B0;
        invert = true;
        break;
    case 8:
        dot.color = 0xFF006FFF;
        dot.radius = r + 1;
        break;
    case 9:
        dot.color = 0xFF00BFFF;
        dot.radius = r + 1;
        break;
    case 10:
        dot.color = 0xFF0000FF;
        break;
    case 11:
        if (player && object.IsHostileTo(player)) {
            dot.color = 0xFFFF7000;
        } else {
            dot.color = 0xFFFFEFA0;
            invert = true;
        }
        break;
    case 12:
        dot.color = 0xFF6090FF;
        break;
    case 13:
        dot.color = 0xFFAF00FF;
        break;
    case 16:
        DrawBelt(canvas, object);
        return;
    case 18:
        dot.color = RadarColors::BallColor(scene_.clockMs);
        dot.radius = r + 3;
        break;
    default:
        break;
    }
    if (invert && bright)
        dot.color = RadarColors::Inverted(dot.color);
    // The shadow goes down first so that the dot lies on top of it. Each colour channel is cut to
    // a twentieth with the fraction dropped, and the alpha is kept: 0xFFE0D400 becomes 0xFF0B0A00.
    if (shadow) {
        RadarDot under = dot;
        const int32_t offset = bright ? 2 : 1;
        under.x += offset;
        under.y += offset;
        uint32_t dark = dot.color & 0xFF000000u;
        for (int shift : {16, 8, 0})
            dark |= static_cast<uint32_t>(static_cast<float>(dot.color >> shift & 0xFF) * 0.05f) << shift;
        under.color = dark;
        canvas.Dot(under);
    }
    canvas.Dot(dot);
    if (attackerRing)
        canvas.Circle(object.GetX(), object.GetY(), kAttackerRingRadius, 8, 0xFFFF0000);
}

void SystemRadar::DrawCourse(RadarCanvas& canvas)
{
    const AutopilotPair* autopilot = session_.Autopilot();
    if (!autopilot)
        return;
    const Autopilot& pilot = autopilot->Active();
    const int32_t state = pilot.GetState();
    if (!pilot.IsEngaged() || state == 0 || state == 2 || state == 5 || state == 6)
        return;
    // Leg 0 ends at the point flown to now, each later leg at the next point of the
    // course: the queued points, or on a surface the route's tiles still ahead. A ship
    // holding near its destination shows only the way to it.
    const bool holding = pilot.IsMovingToPoint(true);
    // While holding, every leg is the destination itself, so the legs after the first have zero
    // length and draw no dots.
    std::vector<Brisk::Vector2> legs;
    legs.push_back(holding ? pilot.GetDestination() : pilot.GetAimPoint());
    if (state == Autopilot::kFollowPath || pilot.GetNextState() == Autopilot::kFollowPath) {
        const std::vector<AutopilotTile>& tiles = pilot.GetWaypoints();
        for (size_t i = pilot.GetWaypointIndex(); i < tiles.size(); ++i)
            legs.push_back(holding ? pilot.GetDestination()
                                   : Brisk::Vector2(Autopilot::kTileSize * static_cast<float>(tiles[i].column) + kTileCentre,
                                                    Autopilot::kTileSize * static_cast<float>(tiles[i].row) + kTileCentre));
    } else {
        for (const Brisk::Vector2& point : pilot.QueuedPoints())
            legs.push_back(holding ? pilot.GetDestination() : point);
    }
    const float ox = canvas.OriginX(), oy = canvas.OriginY(), s = canvas.Scale();
    // At a scale of about 1/16 offsets are cut towards zero, at others rounded to the nearest
    // pixel: -2.7 gives -2 in the first case and -3 in the second.
    const bool truncate = std::fabs(s - 0.0625f) <= 0.001f;
    auto toPixel = [&](float v) { return truncate ? static_cast<int32_t>(v) : static_cast<int32_t>(std::lround(v)); };
    Brisk::Vector2 q(ox, oy);
    for (const Brisk::Vector2& p : legs) {
        const float dx = q.x - p.x, dy = q.y - p.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // Skipping a leg of practically no length keeps the two divisions below from dividing by
        // zero.
        if (length > 0.000001f) {
            const float ux = dx / length, uy = dy / length;
            // Dots are stepped from the leg's far end p back towards q, 80 units apart. A leg of
            // 250 gets them at 80, 160 and 240 from p, and the odd gap of 10 lies next to q. The
            // leg also ends early if a dot's Manhattan distance to q would grow.
            float manhattan = std::fabs(dx) + std::fabs(dy);
            // Dots stop before they would pass the ship: a leg shorter than one step has none.
            for (int n = 1; n <= 10000 && 80.0f * static_cast<float>(n) <= length; ++n) {
                const float x = p.x + 80.0f * static_cast<float>(n) * ux, y = p.y + 80.0f * static_cast<float>(n) * uy;
                const float left = std::fabs(q.x - x) + std::fabs(q.y - y);
                if (left > manhattan)
                    break;
                manhattan = left;
                canvas.Block(canvas.CentreX() + toPixel((x - ox) * s), canvas.CentreY() + toPixel((y - oy) * s), 0xFF00CF00,
                             0xFF007F00, 0xFF003F00);
            }
        }
        // The next leg is measured from the end of this one, which links the legs into one course.
        q = p;
    }
    // Rings the destination with 32 blocks at 250 units, taking every eighth of 256 table entries.
    // The centre is shifted by -1 on both axes.
    if (state == Autopilot::kFly) {
        const Brisk::Vector2& target = pilot.GetDestination();
        const auto& cosines = RadarCanvas::CosTable();
        const auto& sines = RadarCanvas::SinTable();
        for (int k = 0; k < 256; k += 8) {
            const float x = target.x - 1.0f + cosines[k] * 250.0f, y = target.y - 1.0f + sines[k] * 250.0f;
            canvas.Block(canvas.CentreX() + toPixel((x - ox) * s), canvas.CentreY() + toPixel((y - oy) * s), 0xFF00BF00, 0xFF008F00,
                         0xFF004F00);
        }
    }
}

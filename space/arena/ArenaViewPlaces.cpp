// The session's questions about places: the nearest planet or object of a kind, free
// spots for the ship, the system's flying area, the warp tunnels and ports near the
// ship, where the radar sits, and the "/command" chat line.
#include "space/arena/ArenaView.h"
#include "space/ships/AutopilotCourses.h"

#include "client/StarFieldBackground.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/ChatLineSender.h"
#include "space/GObj.h"
#include "space/bodies/GPlanet.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

constexpr float kSystemHalfSize = 5000.0f;
constexpr float kFlyingRadiusSquared = 25000000.0f;
constexpr float kNoObjectDistance = 10000.0f;
constexpr int32_t kAnyType = 32;
constexpr float kTunnelReach = 1300.0f;
constexpr float kPortReach = 250.0f;
constexpr int kArenaViewPlacesFreeSpotTries = 320;
// The heading scale: a full turn is 127 units.
constexpr float kHeadingTurn = 127.0f;
constexpr float kArenaViewPlacesPi = 3.14159265f;
constexpr int32_t kRadarRight = 254;
constexpr int32_t kRadarBottom = 303;

}  // namespace

GPlanet* ArenaView::FindNearestPlanet(float x, float y, bool planetLike) const
{
    float distance = 0.0f;
    return dynamic_cast<GPlanet*>(courses_->FindNearestBody(x, y, distance, true, planetLike));
}

GObj* ArenaView::FindNearestObject(int32_t typeMask, float x, float y, float range, float radiusScale,
                                   bool inShipSet) const
{
    const Brisk::Vector2 point(x, y);
    GObj* best = nullptr;
    float bestDistance = kNoObjectDistance;
    auto consider = [&](GObj* object) {
        if (object == nullptr || object->IsRemoved())
            return;
        const int32_t type = object->GetObjectType();
        const bool matches = typeMask == kAnyType || typeMask == type ||
                             (typeMask < 0 && type >= 0 && type < 32 && ((uint32_t(typeMask) >> type) & 1u) != 0);
        if (!matches)
            return;
        const float distance = object->GetPosition().DistanceTo(point);
        if (distance < object->GetRadius() * radiusScale + range && distance < bestDistance) {
            bestDistance = distance;
            best = object;
        }
    };
    if (inShipSet) {
        for (const auto& entry : world_.Registry().Ships())
            consider(entry.first);
    } else {
        for (Brisk::DrawListElement* element : world_.ObjectList()->Elements())
            consider(dynamic_cast<GObj*>(element));
    }
    return best;
}

bool ArenaView::IsInSystemBounds(float x, float y) const
{
    // The inner edge is the star field's: nothing is flown to inside the star.
    const float innerRadius = starField_ ? std::sqrt(starField_->GetInnerRadiusSquared()) : 0.0f;
    const float manhattan = std::fabs(x) + std::fabs(y);
    if (manhattan >= innerRadius && manhattan <= kSystemHalfSize)
        return true;
    const float squared = x * x + y * y;
    return squared >= innerRadius * innerRadius && squared <= kFlyingRadiusSquared;
}

bool ArenaView::IsFreeSpotForShip(const Brisk::Vector2& point) const
{
    const float radius = world_.PlayerShip() != nullptr ? world_.PlayerShip()->GetRadius() : 32.0f;
    return IsFreeLocation(point, radius, world_.PlayerShip(), false);
}

Brisk::Vector2 ArenaView::FindFreeSpotNear(const Brisk::Vector2& point) const
{
    float angle = 0.0f;
    float distance = 2.0f;
    for (int attempt = 0; attempt < kArenaViewPlacesFreeSpotTries; ++attempt) {
        angle = std::fmod(angle + Brisk::SharedRandomFloat() * kHeadingTurn, kHeadingTurn);
        distance += float(attempt) * 0.5f;
        const float radians = angle / kHeadingTurn * 2.0f * kArenaViewPlacesPi;
        const Brisk::Vector2 candidate = point + Brisk::Vector2(std::cos(radians), std::sin(radians)) * distance;
        if (IsFreeSpotForShip(candidate))
            return candidate;
    }
    return point;
}

bool ArenaView::IsNearWarpOrPort(bool alsoPort) const
{
    if (world_.PlayerShip() == nullptr)
        return true;
    const Brisk::Vector2 ship = world_.PlayerShip()->GetPosition();
    for (GObj* body : world_.Registry().FixedBodies()) {
        if (body->IsRemoved())
            continue;
        const float distance = body->GetPosition().DistanceTo(ship);
        if (body->IsWarpTunnel() && distance < kTunnelReach)
            return true;
        if (alsoPort && body->IsWharfhold() && distance < kPortReach)
            return true;
    }
    return false;
}

int32_t ArenaView::GetRadarX() const
{
    return screenRect_.Width() - kRadarRight;
}

int32_t ArenaView::GetRadarY() const
{
    return screenRect_.Height() - kRadarBottom;
}

void ArenaView::SendCommand(int32_t number)
{
    ChatLineSender* sender = Brisk::ServiceSlot<ChatLineSender>::Get();
    if (sender == nullptr) {
        Brisk::LogNotHandled("ChatLineSender", "SendCommand");
        return;
    }
    sender->SendChatLine("/command " + std::to_string(number));
}

bool ArenaView::GetPlayerPosition(Brisk::Vector2& position) const
{
    if (IsInSpace() && world_.PlayerShip() != nullptr) {
        position = world_.PlayerShip()->GetPosition();
        return true;
    }
    if (IsOnSurface() && surfacePlanet_ != nullptr) {
        position = Brisk::Vector2(surfacePlanet_->GetX(), surfacePlanet_->GetY());
        return true;
    }
    // The port, star-dock and Earth screens place the player once they are part of
    // the session.
    return false;
}

std::string ArenaView::GetLocationName() const
{
    return locationText_.empty() ? std::string("unknown sysname") : locationText_;
}

bool ArenaView::IsWorldScreenCommand(int32_t kind)
{
    return kind == 1 || kind == 11 || kind == 12 || kind == 13 || kind == 18 || kind == 26;
}

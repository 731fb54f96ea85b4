/*
 * Carries a space object from its defaults to the screen: Init resets it and takes an id, Tick
 * works out the step time and moves it, PlaceOnScreen turns the world position into a sprite
 * rectangle, and the draw calls run between BeginDrawTint and EndDrawTint. The session is reached
 * through role pointers that can be null, and a step that needs a missing role is skipped or falls
 * back to a default. Removal only sets flags and posts a record to the world; nothing is deleted
 * here.
 */
#include "space/GObj.h"

#include "engine/core/CRand.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/PictureKey.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/blitters/LightState.h"
#include "game/MotionFormulas.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "space/ObjectDrawPass.h"
#include "space/ObjectLighting.h"
#include "space/ObjectSurroundings.h"
#include "space/PlayerViewpoint.h"
#include "space/WorldProjection.h"
#include "space/world/SpaceWorld.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

namespace {

// Each Init takes the next value, so an object that is initialised again also gets a new id.
int32_t g_nextObjectId = GObj::kFirstClientId;

// Cloaked ships show in this purple to a player who can see them.
constexpr float kCloakSeenRed = 116.0f / 255.0f;
constexpr float kCloakSeenGreen = 30.0f / 255.0f;
constexpr float kCloakSeenBlue = 150.0f / 255.0f;
constexpr float kMinLightIntensity = 0.38f;
constexpr float kLightIntensityOffset = 0.41f;
constexpr float kCloakedLightShare = 0.37f;
// Catch-up time below the floor is stored as zero; time at or below the pending limit is no longer
// paid out.
constexpr float kCatchUpFloor = 0.00001f;
constexpr float kCatchUpPending = 0.0001f;
constexpr float kRestSpeed = 0.0000001f;

}  // namespace

GObj::GObj(bool framesShared)
    : Brisk::Sprite(framesShared)
{
    // Virtual calls do not reach a derived class from here, so a derived constructor runs its own
    // Init, as GFX does. That one calls GObj::Init again, so building a GFX uses up two ids.
    GObj::Init();
}

GObj::~GObj()
{
    // The current session may outlive the object's own pointer; it is the one that
    // remembers objects by id.
    if (const ObjectRoles* session = Brisk::ServiceSlot<const ObjectRoles>::Get(); session && session->world)
        session->world->ForgetObject(*this);
}

int32_t PeekNextObjectId()
{
    // Reads the id the next Init will take without using it up.
    return g_nextObjectId;
}

const ObjectRoles* GObj::SessionOrCurrent() const
{
    // The session captured at Init comes first; the installed one serves objects that hold none.
    return state_.session ? state_.session : Brisk::ServiceSlot<const ObjectRoles>::Get();
}

void GObj::Init()
{
    SetTint(0, 0, 0, 255);
    state_.location = 0xFFFFFFFFu;
    state_.session = Brisk::ServiceSlot<const ObjectRoles>::Get();
    state_.stepTime = 0.0f;
    age_ = 0.0f;
    x_ = y_ = 0.0f;
    state_.direction = Brisk::Vector2(0.0f, -1.0f);
    state_.heading = 0.0f;
    state_.objectType = kDefaultObjectType;
    id_ = g_nextObjectId++;
    state_.tag = 0;
    state_.team = 0;
    state_.ownerId = 0;
    velocity_ = Brisk::Vector2(0.0f, 0.0f);
    statusCodes_[0] = statusCodes_[1] = statusCodes_[2] = 0;
    state_.auxValue = 0;
    state_.overlapGraceTime = 0.0f;
    state_.health = 1000.0f;
    state_.engagementTimer = -1.0f;
    // The heading is stored without touching the direction, then Rotate(0) derives the direction
    // from the wrapped heading, so the two agree when Init ends.
    SetHeading(0.0f, false);
    Rotate(0.0f);
    cloakFade_ = 0.0f;
    state_.lastHitTime = 0;
    state_.removed = false;
    state_.fastForward = false;
    active_ = 1;
    state_.catchUpTime = 0.0f;
    state_.catchUpRate = 0.06f;
    state_.typeName = "gobj";
    state_.linked = nullptr;
    state_.hoverTooltip = true;
}

GObj* GObj::SessionPlayerShip() const
{
    const PlayerViewpoint* viewpoint = Viewpoint();
    return viewpoint ? viewpoint->PlayerShip() : nullptr;
}

bool SessionOnSurface(const GObj& object)
{
    const ObjectSurroundings* surroundings = object.Roles().surroundings;
    return surroundings != nullptr && surroundings->IsOnSurface();
}

void GObj::PostToWorld(WorldRecord record) const
{
    // Without a world the record is dropped silently.
    if (SpaceWorld* world = Roles().world)
        world->Post(std::move(record));
}

void GObj::RemoveFromArena()
{
    const ObjectRoles* session = SessionOrCurrent();
    if (session == nullptr || session->world == nullptr)
        return;
    // The flags are set before posting, so the object already counts as inactive and removed when
    // the world gets the record. The record holds a bare pointer, so the object must still exist
    // when it is handled.
    SetActive(false);
    SetRemoved(true);
    session->world->Post(RemovalRecord{this});
}

bool GObj::LeaveWorld()
{
    SpaceWorld* world = Roles().world;
    // False tells the caller that no world will take the object away and that it must end itself,
    // as GFX::Tick does by hiding and stopping.
    if (world == nullptr)
        return false;
    SetActive(false);
    SetRemoved(true);
    world->Post(RemovalRecord{this});
    return true;
}

void GObj::Tick(double seconds)
{
    // The step is set afresh each tick and never falls below kMinStepTime, while the age adds the
    // raw seconds. Catch-up time has to be added before Move, which reads the step.
    state_.stepTime = std::max(static_cast<float>(seconds), kMinStepTime);
    ApplyCatchUpTime();
    Move();
    age_ += static_cast<float>(seconds);
}

void GObj::ApplyCatchUpTime()
{
    if (!HasCatchUpTime(*this))
        return;
    // Pays out a fixed share of what is pending, so the debt shrinks smoothly instead of causing a
    // jump. At the default rate of 0.06, one pending second adds 0.06 to this step and leaves
    // 0.94.
    const float share = state_.catchUpRate * state_.catchUpTime;
    state_.stepTime += share;
    SetCatchUpTime(*this, state_.catchUpTime - share);
}

void SetCatchUpTime(GObj& object, float seconds)
{
    object.MutableState().catchUpTime = seconds < kCatchUpFloor ? 0.0f : seconds;
}

bool HasCatchUpTime(const GObj& object)
{
    return object.State().catchUpTime > kCatchUpPending;
}

void GObj::Move()
{
    // Done before the rest test, so a lit object at rest still has its direction refreshed.
    if (IsLit())
        UpdateDirection(*this, state_.heading);
    // Both axes must be at rest; drift along one alone still moves the object.
    if (std::fabs(velocity_.x) < kRestSpeed && std::fabs(velocity_.y) < kRestSpeed)
        return;
    SetPosition(x_ + velocity_.x * state_.stepTime, y_ + velocity_.y * state_.stepTime);
}

void GObj::MoveBy(float dx, float dy)
{
    SetPosition(x_ + dx, y_ + dy);
}

void GObj::SetPosition(float x, float y)
{
    SetX(x);
    SetY(y);
}

void GObj::SetPositionVector(const Brisk::Vector2& p)
{
    SetX(p.x);
    SetY(p.y);
}

void UpdateDirection(GObj& object, float heading)
{
    object.MutableState().direction = FacingToVectorFloat(heading);
}

void GObj::SetHeading(float heading, bool updateDirection)
{
    // A full turn is 128 units, so 130 wraps to 2 and -32 to 96.
    state_.heading = Brisk::WrapIntoRange(0.0f, 128.0f, heading, 16);
    if (updateDirection)
        UpdateDirection(*this, state_.heading);
}

void GObj::Rotate(float delta)
{
    SetHeading(state_.heading + delta, false);
    UpdateDirection(*this, state_.heading);
}

int32_t GObj::GetStatusCode(int index) const
{
    // An index outside 0 to 2 reads as 0, and SetStatusCode ignores it.
    return index >= 0 && index < 3 ? statusCodes_[index] : 0;
}

bool IsCloaked(const GObj& object)
{
    // The cloak code may sit in any of the three slots.
    return object.GetStatusCode(0) == GObj::kCloakCode || object.GetStatusCode(1) == GObj::kCloakCode || object.GetStatusCode(2) == GObj::kCloakCode;
}

void GObj::StoreStatusCode(int index, int32_t code)
{
    // The index is not checked here, so callers must keep it within 0 to 2. A code of zero or more
    // also posts a loop sound stop for this id; a negative one is only stored.
    statusCodes_[index] = code;
    if (code >= 0)
        PostToWorld(LoopSoundStop{.objectId = id_});
}

void GObj::SetStatusCode(int index, int32_t code)
{
    if (index >= 0 && index <= 2)
        StoreStatusCode(index, code);
}

void SetEngagementTimer(GObj& object, float seconds)
{
    // Where engagement timers do not apply, the old value stays.
    if (const ObjectSurroundings* surroundings = object.Roles().surroundings;
        surroundings != nullptr && surroundings->EngagementTimersApply())
        object.MutableState().engagementTimer = seconds;
}

void RandomizeFrame(GObj& object)
{
    const size_t count = object.FrameCount();
    // An object without frames leaves here, which also keeps the modulo below from dividing by
    // zero.
    if (count == 0)
        return;
    // Gives 0 to count - 1 steps: with 8 frames, a drawn 19 becomes 3.
    const int steps = Brisk::SharedCRand().Next() % static_cast<int>(count);
    for (int i = 0; i < steps; ++i)
        object.StepAnimation();
}

void PrepareSpinFrames(GObj& object)
{
    constexpr float kTwoPi = 6.28318531f;
    const size_t count = object.FrameCount();
    // The circumference divided by the frame count is the distance rolled per frame: radius 32
    // with 16 frames gives about 12.57. The minimum of 1 avoids dividing by zero when there are no
    // frames.
    object.MutableState().rollDistance = object.GetRadius() * kTwoPi / static_cast<float>(std::max<size_t>(1, count));
    for (size_t i = 0; i < count; ++i) {
        Brisk::Bitmap* frame = object.GetFrame(static_cast<int32_t>(i));
        frame->SetUseGlobalLight(true);
        frame->SetLightFactor(1.0f);
    }
}

void GObj::SetSpriteName(const std::string& name)
{
    if (const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get())
        registry->SetSprite(*this, name);
    else
        Brisk::LogNotHandled("SpriteRegistry", "SetSprite");
    // The clip is set even when no registry could supply the sprite; without a viewpoint it is the
    // whole screen.
    const PlayerViewpoint* viewpoint = Viewpoint();
    SetClipRect(viewpoint ? viewpoint->ViewRect() : Brisk::ScreenBounds());
}

void GObj::PlaceOnScreen(const WorldProjection& camera)
{
    SetLightAlpha(static_cast<uint8_t>(static_cast<int32_t>(state_.heading)));
    int32_t sx = 0, sy = 0;
    camera.WorldToScreen(x_, y_, sx, sy);
    const float scale = GetScale();
    const Brisk::Bitmap* frame = GetCurrentBitmap();
    // The frame's size is used unless the object goes by its radius or has no current bitmap.
    if (frame != nullptr && !UsesRadiusHitBox()) {
        const float w = static_cast<float>(frame->Width());
        const float h = static_cast<float>(frame->Height());
        SetWidth(static_cast<int32_t>(Brisk::RoundHalfAway(w * scale)));
        SetHeight(static_cast<int32_t>(Brisk::RoundHalfAway(h * scale)));
        // Half the size is rounded from the exact product, not taken from the rounded width: a
        // frame 25 wide at scale 1 starts 13 pixels left of the centre.
        MoveTo(sx - static_cast<int32_t>(Brisk::RoundHalfAway(w * scale * 0.5f)), sy - static_cast<int32_t>(Brisk::RoundHalfAway(h * scale * 0.5f)),
               false);
        return;
    }
    const float radius = GetRadius();
    const int32_t size = static_cast<int32_t>(Brisk::RoundHalfAway(2.0f * radius * scale));
    const int32_t half = static_cast<int32_t>(Brisk::RoundHalfAway(radius * scale));
    SetWidth(size);
    SetHeight(size);
    MoveTo(sx - half, sy - half, false);
}

void GObj::DrawToScreen()
{
    // Holds the draw colour saved for this one draw, so the same pass must go to both tint calls.
    ObjectDrawPass pass;
    BeginDrawTint(pass);
    Brisk::Sprite::DrawToScreen();
    EndDrawTint(pass);
}

bool GObj::AddDrawnAreas(std::vector<Brisk::Rect>& areas, bool /*ahead*/) const
{
    // The exact type is tested, so a derived class that does not override this reports false
    // instead of areas that may not match its own drawing.
    if (typeid(*this) != typeid(GObj))
        return false;
    AddPlainDrawnAreas(areas);
    return true;
}

void GObj::AddPlainDrawnAreas(std::vector<Brisk::Rect>& areas) const
{
    if (IsHidden())
        return;
    // Asked of every object each frame: the bounds are cut to the clip in place.
    const Brisk::Rect bounds = DrawnBounds();
    const Brisk::Rect& clip = GetClipRect();
    const Brisk::Rect area{std::max(bounds.left, clip.left), std::max(bounds.top, clip.top), std::min(bounds.right, clip.right),
                           std::min(bounds.bottom, clip.bottom)};
    // Without overlap the cut rectangle has no positive size: bounds from 10 to 50 against a clip
    // from 60 give a width of -10 and add nothing.
    if (area.Width() > 0 && area.Height() > 0)
        areas.push_back(area);
}

bool GObj::AddDrawnKey(Brisk::PictureKey& key) const
{
    return typeid(*this) == typeid(GObj) && AddPlainDrawnKey(key);
}

bool GObj::AddPlainDrawnKey(Brisk::PictureKey& key) const
{
    // A cloaked object's colour depends on who is looking, so it offers no key.
    if (IsCloaked(*this))
        return false;
    AddPictureKey(key);
    return true;
}

void GObj::DrawRects(int count, const Brisk::Rect* rects, Platform::Surface* target)
{
    ObjectDrawPass pass;
    BeginDrawTint(pass);
    Brisk::Sprite::DrawRects(count, rects, target);
    EndDrawTint(pass);
}

void GObj::DrawAndPost(const Brisk::Rect& clip)
{
    Draw(clip);
    PostDraw();
}

void GObj::BeginDrawTint(ObjectDrawPass& pass)
{
    // Asked of every object drawn each frame: the cloak, which few wear, is looked at first.
    if (!IsCloaked(*this))
        return;
    const PlayerViewpoint* viewpoint = Viewpoint();
    if (viewpoint == nullptr || GetCurrentBitmap() == nullptr)
        return;
    // Set only once the colour is about to change, so EndDrawTint does nothing after the early
    // returns above.
    pass.tintSaved = true;
    Brisk::GetDrawColorFloats(pass.red, pass.green, pass.blue);
    const GObj* player = viewpoint->PlayerShip();
    if (viewpoint->PlayerSeesCloaked() || !IsHostileTo(player)) {
        Brisk::SetDrawColorRGB(kCloakSeenRed, kCloakSeenGreen, kCloakSeenBlue);
        return;
    }
    // Hostile and undetected: drawn dark, without its own glow.
    Brisk::SetDrawColorRGB(0.0f, 0.0f, 0.0f);
    Brisk::SetUseLuminance(false);
}

void GObj::EndDrawTint(ObjectDrawPass& pass)
{
    if (!pass.tintSaved)
        return;
    pass.tintSaved = false;
    Brisk::SetDrawColorRGB(pass.red, pass.green, pass.blue);
    // Switched on outright, not restored from a saved value, so drawing outside a pass is expected
    // to have luminance on.
    Brisk::SetUseLuminance(true);
}

void GObj::UpdateLighting()
{
    const ObjectLighting* lighting = Roles().lighting;
    if (lighting == nullptr)
        return;
    // These values stand when no star system is shown.
    float starSize = 1.0f;
    int starType = 0;
    if (const ClientStarSystem* system = lighting->ShownStarSystem()) {
        starSize = system->GetStarSize();
        starType = system->GetStarType();
    }
    // The star is at the world's origin, and the light's y axis runs opposite to the world's. An
    // object at (300, 400) gets (-300, 400), normalised to (-0.6, 0.8), at distance 500.
    Brisk::Vector2 light(-x_, y_);
    float distance = std::sqrt(x_ * x_ + y_ * y_);
    const ClientPlanet* planet = lighting->IsOnSurface() ? lighting->CurrentPlanet() : nullptr;
    // On a surface, positions are not measured from the star, so the light has one fixed direction
    // and the planet's own distance sets its strength.
    if (planet != nullptr) {
        light = Brisk::Vector2(-0.4f, 0.6f);
        distance = planet->GetPosition().Length();
    }
    // An object at the origin has no direction to the star; the nudge gives Normalize a vector
    // with length.
    if (std::fabs(light.x) < 0.000001f && std::fabs(light.y) < 0.000001f)
        light.x = 0.005f;
    light.Normalize();
    // A solar intensity of 0.3 becomes 0.71. The cloak's share is applied after the minimum, so a
    // cloaked object can drop below it, to about 0.14 at the lowest.
    float intensity = std::max(kMinLightIntensity, lighting->SolarIntensity(distance, starSize, starType) + kLightIntensityOffset);
    if (IsCloaked(*this))
        intensity *= kCloakedLightShare;
    SetLightDirection(light.x, light.y);
    SetLightIntensity(intensity);
}

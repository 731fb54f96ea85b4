/*
 * Provides hand-set answers for the roles that space objects and the session consult, so a test
 * can fix a fact without building the world behind it. A test sets public fields, passes the
 * double in and, where calls are recorded, reads them back from vectors or counters. A changed
 * field counts from the next call. The fields are independent of each other, so a test that needs
 * a consistent picture, such as a planet together with being on its surface, must set each part
 * itself.
 */
#pragma once

#include "game/PlayerStanding.h"
#include "space/ArenaClient.h"
#include "space/GObj.h"
#include "space/ObjectLighting.h"
#include "space/ObjectRoles.h"
#include "space/ObjectSurroundings.h"
#include "space/PlayerViewpoint.h"
#include "space/RelationRules.h"
#include "space/ShotLaunch.h"
#include "space/world/OutboxCarrier.h"
#include "space/world/WorldRecords.h"

#include <functional>
#include <variant>
#include <vector>

namespace KvTest {

// Carries out what a world's objects ask for by recording it in the order asked: the
// removals the world carried out, and everything else.
class RecordingCarrier : public OutboxCarrier {
public:
    // Splits the records in two. A removal keeps just its object pointer in removed; any other
    // record is copied whole into requests.
    void CarryOut(const WorldRecord& record) override
    {
        if (const auto* removal = std::get_if<RemovalRecord>(&record))
            removed.push_back(removal->object);
        else
            requests.push_back(record);
    }
    // The records of one kind asked for, in order.
    template <typename Record>
    std::vector<Record> Of() const
    {
        // Searches requests alone, so asking for RemovalRecord gives an empty list; use removed
        // for those.
        std::vector<Record> found;
        for (const WorldRecord& record : requests)
            if (const Record* r = std::get_if<Record>(&record))
                found.push_back(*r);
        return found;
    }

    std::vector<GObj*> removed;
    std::vector<WorldRecord> requests;
};

// Holds the three arguments of one recorded question: x, y and range for gravity, distance, size
// and type for sunlight, x, y and radius for a free spot.
struct Triple {
    float a, b, c;
};

// The place the objects are in, from fields: what they move through and the light
// they are drawn in (one set of facts answers both roles); what is asked is recorded.
class RecordingPlace : public ObjectSurroundings, public ObjectLighting {
public:
    bool IsOnSurface() const override { return onSurface; }
    float SurfaceCoefficient(int32_t objectType) const override
    {
        // Each question is noted before it is answered, so a test can check both that it was asked
        // and with which values.
        coefficientAsked.push_back(objectType);
        return surfaceCoefficient;
    }
    const ClientPlanet* CurrentPlanet() const override { return planet; }
    const ClientStarSystem* ShownStarSystem() const override { return system; }
    Brisk::Vector2 GravityAt(float x, float y, float range) const override
    {
        gravityAsked.push_back({x, y, range});
        return gravity;
    }
    float StarRadius() const override { return starRadius; }
    float SolarIntensity(float distance, float starSize, int starType) const override
    {
        // The star type is stored as a float to fit the Triple; compare it with a float.
        solarAsked.push_back({distance, starSize, static_cast<float>(starType)});
        return solarIntensity;
    }
    bool IsInWarp() const override { return inWarp; }
    bool EngagementTimersApply() const override { return engagementTimed; }
    // The object to ignore and the flag have no names here because they neither affect the answer
    // nor get recorded.
    bool IsFreeLocation(const Brisk::Vector2& point, float radius, const GObj*, bool) const override
    {
        freeAsked.push_back({point.x, point.y, radius});
        // With no function set, each spot is free. A test that needs walls supplies isFree, which
        // sees the point but not the radius.
        return isFree ? isFree(point) : true;
    }

    bool onSurface = false;
    float surfaceCoefficient = 0.0f;
    const ClientPlanet* planet = nullptr;
    const ClientStarSystem* system = nullptr;
    Brisk::Vector2 gravity;
    float starRadius = 100.0f;
    float solarIntensity = 0.0f;
    bool inWarp = false;
    bool engagementTimed = false;
    std::function<bool(const Brisk::Vector2&)> isFree;
    // Mutable because the role's questions are const, yet asking them has to leave a trace.
    mutable std::vector<int32_t> coefficientAsked;
    mutable std::vector<Triple> gravityAsked;
    mutable std::vector<Triple> solarAsked;
    mutable std::vector<Triple> freeAsked;
};

// The player who looks at the objects, from fields.
class FixedViewpoint : public PlayerViewpoint {
public:
    GObj* PlayerShip() const override { return playerShip; }
    bool PlayerSeesCloaked() const override { return seesCloaked; }
    bool IsWarpEngaged() const override { return warpEngaged; }
    Brisk::Rect ViewRect() const override { return viewRect; }

    // Null by default, so code under test sees no player ship until a test gives one. The pointer
    // is not owned.
    GObj* playerShip = nullptr;
    bool seesCloaked = false;
    bool warpEngaged = false;
    Brisk::Rect viewRect{0, 0, 800, 600};
};

// The client object as the in-space session sees it: answers from fields and
// records the spectated-object calls.
class RecordingArenaClient : public ArenaClient {
public:
    bool IsFrameRateLow() const override { return frameRateLow; }
    bool IsEditorOrObserver() const override { return editorOrObserver; }
    void ForgetSpectated(int32_t objectId) override { spectatedForgotten.push_back(objectId); }
    void ClearSpectated() override { ++spectatedCleared; }
    int32_t SpectatedObjectId() const override { return spectatedId; }
    bool IsAppForeground() const override { return foreground; }
    double SecondsSinceGalaxyLogin() const override { return sinceLogin; }
    void SendTimeSync() override { ++timeSyncs; }
    bool ServerFiresTurrets() const override { return serverFiresTurrets; }
    int64_t ServerClockOffset() const override { return clockOffset; }
    // Writes the field that ServerClockOffset answers from, so an offset set by the session is
    // read back by its next question.
    void SetServerClockOffset(int64_t offset) override { clockOffset = offset; }
    bool IsNewPlayer() const override { return newPlayer; }
    float AveragedFrameRate() const override { return averageFrameRate; }
    bool IsFrameRateHigh() const override { return frameRateHigh; }
    bool IsStaffAccount() const override { return staff; }
    // Keeps the values in order but does not switch stateTimerActive; a test that wants the timer
    // running sets that itself.
    void SetStateTimer(int32_t value) override { stateTimerValues.push_back(value); }
    bool IsStateTimerActive() const override { return stateTimerActive; }
    int64_t MsSinceGameMessage() const override { return sinceGameMessageMs; }
    int64_t MsSinceDatagram() const override { return sinceDatagramMs; }

    bool frameRateLow = false;
    bool editorOrObserver = false;
    int32_t spectatedId = 0;
    bool foreground = true;
    double sinceLogin = 1000.0;
    int timeSyncs = 0;
    bool serverFiresTurrets = true;
    int64_t clockOffset = 0;
    bool newPlayer = false;
    // The rate and the low and high flags are separate answers: setting this to 10 does not make
    // IsFrameRateLow true.
    float averageFrameRate = 60.0f;
    bool frameRateHigh = false;
    bool staff = false;
    bool stateTimerActive = false;
    int64_t sinceGameMessageMs = 0;
    // The default says that no datagram has ever arrived, while the last game message counts as
    // just received. Tests of a live datagram link must set this.
    int64_t sinceDatagramMs = ArenaClient::kNeverReceived;
    std::vector<int32_t> stateTimerValues;
    std::vector<int32_t> spectatedForgotten;
    int spectatedCleared = 0;
};

// The client's relation flags, from fields.
class FixedRules : public RelationRules {
public:
    bool IsObserver() const override { return observer; }
    bool HasUNProtection() const override { return unProtection; }
    bool IsOnPlanetSurface() const override { return onPlanetSurface; }
    bool HasCorporationAccess() const override { return corporationAccess; }

    bool observer = false;
    bool unProtection = false;
    // Separate from onSurface in RecordingPlace; a test that uses both doubles sets both.
    bool onPlanetSurface = false;
    bool corporationAccess = false;
};

// The player's standing, from fields.
class FixedStanding : public PlayerStanding {
public:
    int CharacterId() const override { return characterId; }
    int CorporationId() const override { return corporationId; }
    // This answer and the others without a field behind them are constants. A test that needs an
    // ally, credits or a team has to override the method in a class of its own.
    bool IsAlliedCorporation(int) const override { return false; }
    float Reputation() const override { return 0.0f; }
    double Credits() const override { return 0.0; }
    double BankBalance() const override { return 0.0; }
    bool IsBlitzkriegGalaxy() const override { return blitzkrieg; }
    bool HasTimedProtection() const override { return false; }
    int ShipTeam() const override { return 0; }

    int characterId = 0;
    int corporationId = 0;
    bool blitzkrieg = false;
};

// A space object of a configured kind, standing in for the classes of that kind.
class KindObject : public GObj {
public:
    // The names are scoped to this class and match those of ObjectKind, so a new kind needs an
    // entry here and a case in ObjectKindOf.
    enum Kind { Plain, Planet, Wharfhold, Biodome, WarpTunnel, AsteroidBelt, Star, Ship, Beacon, Turret, Alien, AlienVariant };

    // Sets the kind that Is answers from. The object is still a plain GObj underneath, so a
    // dynamic_cast to a real class such as GPlanet gives null.
    explicit KindObject(Kind k) : kind(k) { SetObjectKind(ObjectKindOf(k)); }

    const Kind kind;

private:
    // Static because the constructor uses it and it needs nothing from the object.
    static ObjectKind ObjectKindOf(Kind k)
    {
        // There is no default case, which lets the compiler warn about an enumerator left out.
        // Plain breaks out to the return at the end, which also catches a value outside the enum.
        switch (k) {
        case Planet: return ObjectKind::Planet;
        case Wharfhold: return ObjectKind::Wharfhold;
        case Biodome: return ObjectKind::Biodome;
        case WarpTunnel: return ObjectKind::WarpTunnel;
        case AsteroidBelt: return ObjectKind::AsteroidBelt;
        case Star: return ObjectKind::Star;
        case Ship: return ObjectKind::Ship;
        case Beacon: return ObjectKind::Beacon;
        case Turret: return ObjectKind::Turret;
        case Alien: return ObjectKind::Alien;
        case AlienVariant: return ObjectKind::AlienVariant;
        case Plain: break;
        }
        return ObjectKind::Plain;
    }
};

}  // namespace KvTest

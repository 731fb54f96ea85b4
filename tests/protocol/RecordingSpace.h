/*
 * Formats the calls of the space and combat handlers into a log that belongs to the test, so
 * object changes, shots and status updates can be checked as text in the order they happened.
 * RecordingSpaceClient stands for the client object, RecordingSpace for the objects and the combat
 * around it; given the same log, they show how calls to both interleave. Fmt does the formatting
 * for them and for the screen recorders. The const queries answer from an argument or a public
 * field and write nothing.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/SpaceClient.h"
#include "protocol/roles/SpaceCombat.h"
#include "protocol/roles/SpaceObjects.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// Recording stand-ins for the client object and the in-space session as the space
// and combat handlers tell them: one line per call into a shared log.
namespace ProtocolTest {

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the format string. A std::string therefore has to be passed as c_str().
inline std::string Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string Fmt(const char* format, ...)
{
    // A result longer than 511 characters is cut, not overrun: vsnprintf keeps room for the
    // terminator. Lines with lists are built from several calls for this reason too.
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    // Has to follow va_start in the same function, before the return.
    va_end(args);
    return text;
}

class RecordingSpaceClient : public SpaceClient {
public:
    explicit RecordingSpaceClient(std::vector<std::string>& log) : log_(log) {}
    // A stamp's lag is its value in hundredths of a second, up to 2.5 seconds.
    float ServerTimeLag(uint32_t stamp) const override { return stamp > 250 ? 2.5f : static_cast<float>(stamp) / 100.0f; }
    void ChangeLocation(const LocationChange& c) override
    {
        // The system comes from the change's own StarSystem method and not from a field, so the
        // line also checks how it is derived.
        log_.push_back(Fmt("location %u %u %u %u %u %g %g system %u", c.kind, c.place, c.b, c.c, c.d, c.x, c.y, c.StarSystem()));
    }
    void NoteShipStatus() override { log_.push_back("ship status time"); }
    void KeepShipStatus(const ShipStatus& s) override
    {
        // Begins with "kept status", while RecordingSpace::SetShipStatus begins with "status", so
        // a shared log shows which of the two got the record.
        log_.push_back(Fmt("kept status %d %g", s.shields, static_cast<double>(s.energy)));
    }

private:
    std::vector<std::string>& log_;
    Brisk::ScopedService<SpaceClient> installed_ {*this};
};

// One object fills both slots, so a handler that creates an object and then fires finds the same
// log behind each interface.
class RecordingSpace : public SpaceObjects, public SpaceCombat {
public:
    explicit RecordingSpace(std::vector<std::string>& log) : log_(log) {}

    void CreateOrUpdate(const SpaceObjectRecord& r) override
    {
        // Of the values only elements 0 and 7 are shown; a change in another element does not
        // alter the line.
        std::string line = Fmt("object %u %u %u v0 %u v7 %u lag %g", r.kind, r.id, r.type, r.values[0], r.values[7], r.lag);
        // The word "list" is written before the elements, so an empty list still differs from a
        // record without one.
        if (r.hasList) {
            line += " list";
            for (uint32_t v : r.list)
                line += " " + std::to_string(v);
        }
        log_.push_back(line);
    }
    void RemoveObject(uint32_t id, int32_t fallbackId) override { log_.push_back(Fmt("remove %u %d", id, fallbackId)); }
    // The flag is printed as 1 or 0: type 4 with keep set reads "remove type 4 1".
    void RemoveObjectsOfType(int32_t type, bool keep) override { log_.push_back(Fmt("remove type %d %d", type, keep)); }
    void SetLabel(uint32_t id, const std::string& text) override { log_.push_back(Fmt("label %u %s", id, text.c_str())); }
    void JumpObject(int32_t id, float x, float y) override { log_.push_back(Fmt("jump %d %g %g", id, x, y)); }
    uint32_t PlayerLocation() const override { return location; }
    void ApplyMovement(const MovementState& s, float lag) override
    {
        // %g keeps six significant digits, so -2816.75 is shown whole but 12345.67 becomes
        // 12345.7. Expected lines have to be written with that rounding.
        log_.push_back(Fmt("move %u %g %g %g %g %u %u %u lag %g", s.objectId, s.x, s.y, s.vx, s.vy, s.heading, s.a, s.b, lag));
    }
    void AddTurret(const TurretRecord& t) override
    {
        // Here the word "list" is part of the fixed text, so a turret with no list entries ends in
        // it.
        std::string line = Fmt("turret %u type %u owner %u team %u kind %u heading %u at %g %g list", t.id, t.objectType,
                               t.ownerValue, t.team, t.kind, t.heading, t.x, t.y);
        for (uint32_t v : t.list)
            line += " " + std::to_string(v);
        log_.push_back(line);
    }

    void FireMountedWeapon(const MountedFire& f) override
    {
        log_.push_back(Fmt("mount fire %u %u stamp %u value %u", f.shipId, f.selector, f.stamp, f.value));
    }
    void SetShipStatus(const ShipStatus& s) override
    {
        log_.push_back(Fmt("status shields %d energy %g lag %g flag %d timers %g %g", s.shields, s.energy, s.lag, s.flag,
                           s.engineStopTimer, s.forcedTurnTimer));
    }
    void ShowDuelNotice(const DuelNotice& n) override { log_.push_back(Fmt("duel %u %g %u %u", n.kind, n.value, n.otherId, n.x)); }
    void ShowWeaponHit(const WeaponEvent& e) override
    {
        log_.push_back(Fmt("hit %u target %u at %g %g to %g %g w4 %u shooter %u", e.code, e.targetId, e.w[0], e.w[1], e.w[2],
                           e.w[3], e.w4, e.shooterId));
    }
    void FireWeapon(const WeaponEvent& e) override
    {
        // The shooter comes first here but last in the line of ShowWeaponHit, which matters when
        // expected lines are written by hand.
        log_.push_back(Fmt("shot %u weapon %u target %u value %u seq %u time %g extra %u stamp %u", e.shooterId, e.weapon,
                           e.targetId, e.value, e.sequence, e.time, e.extra, e.stamp));
    }
    void OnEscapePod() override { log_.push_back("escape pod"); }
    void UpdateMine(uint32_t id, uint32_t v) override { log_.push_back(Fmt("mine %u %u", id, v)); }
    void TurnIntoPickup(uint32_t id) override { log_.push_back(Fmt("pickup %u", id)); }
    void ShowRadarPortrait(uint32_t portrait, uint32_t layers, uint32_t extra) override
    {
        log_.push_back(Fmt("portrait %u %u %u", portrait, layers, extra));
    }
    void DomeFire(const DomeShot& s) override
    {
        log_.push_back(Fmt("dome %u %u at %g %g lag %g flag %u strength %d extra %u", s.domeId, s.value, s.x, s.y, s.lag, s.flag,
                           s.strength, s.extra));
    }
    void SpawnBullet(const BulletRecord& b) override
    {
        log_.push_back(Fmt("bullet %u shooter %u at %g %g v %g %g value %u lag %g", b.kind, b.shooterId, b.x, b.y, b.vx, b.vy,
                           b.value, b.lag));
    }
    int CurrentColonyLevel() const override { return colonyLevel; }

    // What PlayerLocation and CurrentColonyLevel answer. A test sets these before it runs the
    // handler; the recorded calls do not change them.
    uint32_t location = 5;
    int colonyLevel = 0;

private:
    std::vector<std::string>& log_;
    Brisk::ScopedService<SpaceObjects> objects_ {*this};
    Brisk::ScopedService<SpaceCombat> combat_ {*this};
};

}  // namespace ProtocolTest

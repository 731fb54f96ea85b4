#pragma once

#include "engine/core/Geometry.h"
#include "space/ships/Autopilot.h"

#include <cstdint>
#include <vector>

class ArenaView;
class GObj;
class SpaceWorld;

// The session's side of the autopilot: the fixed step's flying of the active record,
// what the course orders ask of the system the view shows (routes, warp tunnels,
// clear corridors and free places, the surface's tile paths, the docked screen to
// leave) and the course commands of the keys, the chat and the galaxy maps. The view
// owns it and installs it as the records' AutopilotWorld for its life; the flight
// state, the shown place and the status line it reads and writes stay the view's,
// through the back-reference. Nothing here fails loudly: without a shown system a
// route is empty, a corridor clear and a tunnel none; an editor's or observer's
// course is refused with kCourseNoSession; a docked screen without the client's
// host to leave it is logged as not handled.
class AutopilotCourses final : public AutopilotWorld {
public:
    AutopilotCourses(ArenaView& view, SpaceWorld& world);
    AutopilotCourses(const AutopilotCourses&) = delete;
    AutopilotCourses& operator=(const AutopilotCourses&) = delete;

    // Flies the active autopilot record for one fixed step, after the sampling.
    void StepAutopilot(double dt);
    // A course to a star system (-1: the last one set), told in the status line;
    // the autopilot's answer.
    int32_t SetCourseToSystem(int32_t systemId);
    // The galaxy maps' course (a double click, a go-to click, the "Go" button): the
    // autopilot's answer, of which only "already in that system" is told.
    int32_t SetMapCourse(int32_t systemId);
    // The autopilot to a point of a system (the galaxy map's port and body targets).
    void GoToPointInSystem(int32_t systemId, float x, float y);
    // Flies the order last remembered again.
    void ResumeAutopilot();
    // The first warp tunnel to a system (-1: the shown one); on a surface any tunnel.
    GObj* FindWarpTunnel(int32_t systemId) const;
    // The enterable body nearest a point whose edge is closest; its centre distance
    // goes to `distance`. Null when none.
    GObj* FindNearestBody(float x, float y, float& distance, bool planetsOnly, bool planetLike) const;

    // --- AutopilotWorld
    int32_t CurrentSystemId() const override;
    int32_t CurrentLocation() const override;
    bool IsInSpace() const override;
    bool IsOnSurface() const override;
    std::vector<int32_t> RouteTo(int32_t systemId) const override;
    bool GetWarpTunnelPosition(int32_t systemId, Brisk::Vector2& position) const override;
    bool LeaveDockedScreen() override;
    // What the course and point orders leave for resuming.
    void RememberAutopilotTarget(int32_t systemId, bool pointOrder, float x, float y) override;
    bool IsSegmentClear(const Brisk::Vector2& from, const Brisk::Vector2& to, bool leaveOutMoons) const override;
    std::vector<AutopilotTile> SurfacePath(const Brisk::Vector2& from, const Brisk::Vector2& to) const override;
    bool BeltAt(const Brisk::Vector2& point, float radius, AutopilotBelt& belt) const override;
    bool IsFreePlace(const Brisk::Vector2& point, float radius) const override;
    bool BodyPlaceAt(const Brisk::Vector2& point, float radius, Brisk::Vector2& place) const override;

private:
    ArenaView& view_;
    SpaceWorld& world_;
    struct RememberedCourse {
        int32_t systemId = -1;
        bool pointOrder = false;
        Brisk::Vector2 point;
    };
    RememberedCourse rememberedCourse_;
};

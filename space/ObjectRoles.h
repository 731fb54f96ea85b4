#pragma once

class GroundDefences;
class ObjectLighting;
class ObjectRemoval;
class ObjectSurroundings;
class PlayerTriggers;
class PlayerViewpoint;
class ShotLauncher;
class ShotTargets;
class SpaceWorld;

// The roles the in-space session plays for the objects it holds, one per kind of
// caller; an object keeps the set it was made under (GObj::SetSession) and asks the
// one its call needs. The session fills every member with itself (and the world with
// its own) and installs the set for its lifetime (`Brisk::ServiceSlot<const ObjectRoles>`); a test fills only the
// roles its objects ask. A null member means nobody answers that role, and its
// callers take the fallback the role's comment states; a null set means no session.
struct ObjectRoles {
    ObjectRemoval* removal = nullptr;
    // The world the objects are in: what they ask for (effects, blast reports) is
    // posted there. Null: nothing is shown or reported.
    SpaceWorld* world = nullptr;
    ObjectLighting* lighting = nullptr;
    ObjectSurroundings* surroundings = nullptr;
    PlayerViewpoint* viewpoint = nullptr;
    ShotLauncher* launcher = nullptr;
    // The weapons' (space/weapons/).
    ShotTargets* targets = nullptr;
    GroundDefences* defences = nullptr;
    PlayerTriggers* triggers = nullptr;
};

#pragma once

class EffectPool;
class GroundDefences;
class ObjectLighting;
class ObjectRemoval;
class ObjectSurroundings;
class PlayerTriggers;
class PlayerViewpoint;
class ShotImpacts;
class ShotLauncher;
class ShotTargets;

// The roles the in-space session plays for the objects it holds, one per kind of
// caller; an object keeps the set it was made under (GObj::SetSession) and asks the
// one its call needs. The session fills every member with itself and installs the set
// for its lifetime (`Brisk::ServiceSlot<const ObjectRoles>`); a test fills only the
// roles its objects ask. A null member means nobody answers that role, and its
// callers take the fallback the role's comment states; a null set means no session.
struct ObjectRoles {
    ObjectRemoval* removal = nullptr;
    EffectPool* effects = nullptr;
    ObjectLighting* lighting = nullptr;
    ObjectSurroundings* surroundings = nullptr;
    PlayerViewpoint* viewpoint = nullptr;
    ShotLauncher* launcher = nullptr;
    // The weapons' (space/weapons/).
    ShotTargets* targets = nullptr;
    ShotImpacts* impacts = nullptr;
    GroundDefences* defences = nullptr;
    PlayerTriggers* triggers = nullptr;
};

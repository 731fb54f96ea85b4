#pragma once

class ObjectLighting;
class ObjectSurroundings;
class PlayerTriggers;
class PlayerViewpoint;
class SpaceWorld;

// The roles the in-space session plays for the objects it holds, one per kind of
// caller; an object keeps the set it was made under (GObj::SetSession) and asks the
// one its call needs. The session fills every member with itself (and the world with
// its own) and installs the set for its lifetime (`Brisk::ServiceSlot<const ObjectRoles>`); a test fills only the
// roles its objects ask. A null member means nobody answers that role, and its
// callers take the fallback the role's comment states; a null set means no session.
struct ObjectRoles {
    // The world the objects are in: what they ask for (effects, blast reports, shots
    // launched, their own removal) is posted there, and the weapons find their targets,
    // the player ship's id and the ground's pictures in it. Null: nothing is shown,
    // reported, launched or removed, and the weapons stand still.
    SpaceWorld* world = nullptr;
    ObjectLighting* lighting = nullptr;
    ObjectSurroundings* surroundings = nullptr;
    PlayerViewpoint* viewpoint = nullptr;
    PlayerTriggers* triggers = nullptr;
};

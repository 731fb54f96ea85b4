#pragma once

class GObj;
class PlanetSurfaceImages;

// What the deployed defences ask of the session: whether the server still fires the
// turrets' shots, entering a shot a defence fired, and the pictures of the ground
// they stand on. Called by the turrets and the ground pictures of the defences.
//
// While none answers (no session), turrets fire nothing of their own and the
// defences draw only themselves.
class GroundDefences {
public:
    virtual ~GroundDefences() = default;

    // Enters a shot a defence fired into the session, which owns it from then on.
    virtual void AddShot(GObj* shot) = 0;
    // The server still fires the turrets' shots (it does until it switches the client
    // over for good); aliens fire their own either way.
    virtual bool ServerFiresTurrets() const = 0;
    // The pictures the ground defences of the planet the player is at stand on; null
    // where the session keeps none (they then draw only themselves).
    virtual PlanetSurfaceImages* SurfaceImages() = 0;
};

#pragma once

#include "space/bodies/GNamedObj.h"

#include <cstdint>
#include <string>

// The jump point to a linked star system, labelled with its destination; on a planet
// surface it is the take-off point. Its animation never stops. A tunnel whose
// destination the galaxy model does not know keeps its plain label as its name.
class GWarpTunnel : public GNamedObj {
public:
    static constexpr float kAnimationInterval = 0.0625f;
    // The session's tunnels take their first animation step this long after they
    // are made.
    static constexpr float kSessionFirstStep = 1.0f;

    explicit GWarpTunnel(int32_t destinationId);
    ~GWarpTunnel() override = default;

    int32_t GetDestinationId() const { return destinationId_; }
    // While set, the name reads as the way there ("Warp to ..." or "Blast off to ...");
    // the hover tool tip sets it for its call.
    void SetDestinationForm(bool on) { destinationForm_ = on; }
    bool IsDestinationForm() const { return destinationForm_; }
    // Seconds until the next animation step (0 when made: the first tick steps).
    void SetAnimationTimer(float seconds) { animationTimer_ = seconds; }

    void Tick(double seconds) override;
    std::string GetTypeName() const override;

private:
    int32_t destinationId_;
    float animationTimer_ = 0.0f;
    bool destinationForm_ = false;
};

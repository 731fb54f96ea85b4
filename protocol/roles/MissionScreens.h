#pragma once

#include <cstdint>
#include <string>

class Mission;
class MissionProgress;

// The mission screens and the tutorial as the mission message drives them. The
// session installs it for its life; with none installed the messages are logged as
// not handled.
class MissionScreens {
public:
    virtual void OpenAvailableMissions(const Mission& mission) = 0;
    virtual void OpenMissionOffer(const Mission& mission) = 0;
    virtual void OpenMissionComplete(const Mission& mission) = 0;
    virtual void OpenActiveMissions(const MissionProgress& progress) = 0;
    virtual void StartTutorialSequence(uint32_t sequence) = 0;
    // The tutorial's placeholder takes the name.
    virtual void SetTutorialName(const std::string& placeholder, const std::string& name) = 0;

protected:
    ~MissionScreens() = default;
};

#pragma once

#include "game/records/Mission.h"
#include "screens/guide/MissionScreen.h"

// "Mission Offered": one offered mission with its rewards, "Accept" and "Decline";
// either sends the answer with the mission's id and closes the screen. Without a
// record the buttons send the id -1.
class MissionOfferWnd : public MissionScreen {
public:
    static constexpr const char* kTitle = "Mission Offered";
    static constexpr int32_t kAcceptId = 1;
    static constexpr int32_t kDeclineId = 2;

    explicit MissionOfferWnd(RequestChannel& requests);

    void SetMission(const Mission* mission);
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;

    const Mission& GetMission() const { return mission_; }

protected:
    void ForgetPart(Wnd* child) override;

private:
    std::unique_ptr<ButtonWnd> ownAccept_, ownDecline_;
    ButtonWnd* accept_ = nullptr;
    ButtonWnd* decline_ = nullptr;
    Mission mission_;
};

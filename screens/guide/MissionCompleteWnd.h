#pragma once

#include "game/records/Mission.h"
#include "screens/guide/MissionScreen.h"

class TutorialManager;

// "Mission Complete": the completion notice of one mission with its rewards and
// "OK". However the screen goes (OK, the close button, a newer notice replacing it)
// it tells the server once that the notice was seen, with the mission's id (-1 when
// no record was set). Attaching it stops a running tutorial sequence.
class MissionCompleteWnd : public MissionScreen {
public:
    static constexpr const char* kTitle = "Mission Complete";
    static constexpr int32_t kOkId = 1;

    explicit MissionCompleteWnd(RequestChannel& requests, TutorialManager* tutorial = nullptr);

    void SetMission(const Mission* mission);
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void Close() override;

    int32_t GetCompletedId() const { return completedId_; }

protected:
    void ForgetPart(Wnd* child) override;

private:
    TutorialManager* tutorial_;
    std::unique_ptr<ButtonWnd> ownOk_;
    ButtonWnd* ok_ = nullptr;
    Mission mission_;
    int32_t completedId_ = -1;
};

#pragma once

#include "game/records/Mission.h"
#include "screens/guide/MissionScreen.h"

#include <vector>

class ListWnd;

// "Missions Available": the missions that can be taken here, one row each, the chosen
// one's brief description beside them and "Inquire", which asks the server for the
// chosen row's offer (-1 when no row was chosen). A selection notice for an index
// that is no row changes nothing; a mission listed already (same id and name) is not
// listed twice.
class MissionsAvailableWnd : public MissionScreen {
public:
    static constexpr const char* kTitle = "Missions Available";
    static constexpr const char* kHint
        = "Select a mission to see further details. If the list is empty, there are no missions available to you at this time.";
    static constexpr int32_t kInquireId = 1;
    static constexpr int32_t kListId = 2;

    explicit MissionsAvailableWnd(RequestChannel& requests);

    void SetMissionList(const Mission& mission);
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;

    const std::vector<Mission>& GetMissions() const { return missions_; }
    int32_t GetSelectedRow() const { return selected_; }
    ListWnd* GetList() const { return list_; }
    ButtonWnd* GetInquireButton() const { return inquire_; }

protected:
    void ForgetPart(Wnd* child) override;

private:
    std::unique_ptr<ButtonWnd> ownInquire_;
    std::unique_ptr<ListWnd> ownList_;
    ButtonWnd* inquire_ = nullptr;
    ListWnd* list_ = nullptr;
    int32_t selected_ = -1;
    std::vector<Mission> missions_;
};

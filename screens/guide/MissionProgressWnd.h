#pragma once

#include "game/records/MissionProgress.h"
#include "screens/guide/MissionScreen.h"

#include <vector>

class ListWnd;

// "Active Missions": the player's active missions, one row each, the chosen one's
// offer text beside them and "Accept" or "Resume" (by the entry's resume flag), which
// takes the mission up again and closes the screen. A second entry whose mission
// name differs from a listed one only in letter case is not listed; a selection
// notice for an index that is no row hides the button.
class MissionProgressWnd : public MissionScreen {
public:
    static constexpr const char* kTitle = "Active Missions";
    static constexpr const char* kHint = "Select a mission to see further details. If the list is empty, you have no active missions.";
    static constexpr int32_t kAcceptId = 1;
    static constexpr int32_t kListId = 2;

    explicit MissionProgressWnd(RequestChannel& requests);

    void SetMissionList(const MissionProgress& entry);
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;

    const std::vector<MissionProgress>& GetEntries() const { return entries_; }
    ListWnd* GetList() const { return list_; }
    ButtonWnd* GetAcceptButton() const { return accept_; }

protected:
    void ForgetPart(Wnd* child) override;

private:
    std::unique_ptr<ButtonWnd> ownAccept_;
    std::unique_ptr<ListWnd> ownList_;
    ButtonWnd* accept_ = nullptr;
    ListWnd* list_ = nullptr;
    int32_t selected_ = -1;
    std::vector<MissionProgress> entries_;
};

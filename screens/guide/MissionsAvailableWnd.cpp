/*
 * Lists the missions on offer and asks the server about the chosen one. SetMissionList appends
 * each new record to missions_ and to the list in step, so the row number in a selection notice
 * picks the record whose brief is shown. That number stays in selected_ until Inquire sends it.
 */
#include "screens/guide/MissionsAvailableWnd.h"

#include "protocol/requests/CommunityRequests.h"
#include "screens/guide/MissionRows.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

MissionsAvailableWnd::MissionsAvailableWnd(RequestChannel& requests)
    : MissionScreen(kTitle, {545, 127, 272, 200}, requests)
{
    ownInquire_ = MakeButton({545, 337, 272, 40}, "Inquire", kInquireId);
    inquire_ = ownInquire_.get();
    ownList_ = MissionRows::MakeList(4, 0);
    ownList_->SetID(kListId);
    list_ = ownList_.get();
}

void MissionsAvailableWnd::OnAttached()
{
    MissionScreen::OnAttached();
    AttachPart(ownInquire_);
    AttachPart(ownList_, MissionRows::kListOffset);
    SetDetailText(kHint);
    // The button is hidden while the list is empty; the first record accepted by SetMissionList
    // reveals it, even before a row is chosen.
    if (inquire_)
        inquire_->SetHidden(true, true);
}

void MissionsAvailableWnd::ForgetPart(Wnd* child)
{
    if (child == inquire_)
        inquire_ = nullptr;
    if (child == list_)
        list_ = nullptr;
}

void MissionsAvailableWnd::SetMissionList(const Mission& mission)
{
    for (const Mission& listed : missions_) {
        // Both id and name must match, with letter case counting, so missions that share just one
        // of them get separate rows.
        if (listed.GetKind() == mission.GetKind() && listed.GetName() == mission.GetName())
            return;
    }
    missions_.push_back(mission);
    if (list_) {
        MissionRows::AddRow(*list_, mission.GetName(), static_cast<int32_t>(missions_.size()) - 1);
        list_->Refresh();
        list_->Invalidate();
    }
    if (inquire_)
        inquire_->SetHidden(false, true);
}

bool MissionsAvailableWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender != kListId || row < 0 || static_cast<size_t>(row) >= missions_.size())
        return false;
    std::string text;
    missions_[static_cast<size_t>(row)].BriefText(text);
    SetDetailText(text);
    selected_ = row;
    return true;
}

bool MissionsAvailableWnd::OnCommand(int32_t sender)
{
    if (sender == kInquireId) {
        // What goes out is the row number, not the mission's id, and the screen stays open so that
        // further missions can be inquired about.
        CommunityRequests::SendMissionInquiry(requests_, selected_);
        return true;
    }
    return MissionScreen::OnCommand(sender);
}

/*
 * Lists the active missions and lets the player take one up again. Records arrive one at a time
 * through SetMissionList, which appends to entries_ and to the list together, so a row number is
 * also an index into entries_. Choosing a row stores that number in selected_, shows the offer
 * text and reveals the button; OnCommand then looks the mission up by the stored number.
 */
#include "screens/guide/MissionProgressWnd.h"

#include "protocol/requests/CommunityRequests.h"
#include "screens/guide/MissionRows.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <strings.h>

MissionProgressWnd::MissionProgressWnd(RequestChannel& requests)
    : MissionScreen(kTitle, {545, 127, 272, 200}, requests)
{
    ownAccept_ = MakeButton({575, 352, 200, 40}, "Accept", kAcceptId);
    accept_ = ownAccept_.get();
    ownList_ = MissionRows::MakeList(5, 5);
    ownList_->SetID(kListId);
    list_ = ownList_.get();
}

void MissionProgressWnd::OnAttached()
{
    MissionScreen::OnAttached();
    AttachPart(ownList_, MissionRows::kListOffset);
    AttachPart(ownAccept_);
    // No row is chosen yet, so the button stays hidden until OnSelectionChanged shows it with a
    // fitting label.
    if (accept_)
        accept_->SetHidden(true, true);
    SetDetailText(kHint);
}

void MissionProgressWnd::ForgetPart(Wnd* child)
{
    if (child == accept_)
        accept_ = nullptr;
    if (child == list_)
        list_ = nullptr;
}

void MissionProgressWnd::SetMissionList(const MissionProgress& entry)
{
    // Names are compared without regard to letter case, and the first record wins: a later one
    // with the same name is dropped whole, its flag included.
    for (const MissionProgress& listed : entries_) {
        if (strcasecmp(listed.mission.GetName().c_str(), entry.mission.GetName().c_str()) == 0)
            return;
    }
    entries_.push_back(entry);
    if (list_) {
        // The entry is already stored, so its index is the size less one: the first row carries 0,
        // the third 2. Entries are kept even when the list widget has closed.
        MissionRows::AddRow(*list_, entry.mission.GetName(), static_cast<int32_t>(entries_.size()) - 1);
        list_->Refresh();
        list_->Invalidate();
    }
}

bool MissionProgressWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender != kListId)
        return false;
    if (row < 0 || static_cast<size_t>(row) >= entries_.size()) {
        if (accept_)
            accept_->SetHidden(true, true);
        return true;
    }
    const MissionProgress& entry = entries_[static_cast<size_t>(row)];
    std::string text;
    entry.mission.OfferText(text);
    SetDetailText(text);
    selected_ = row;
    if (accept_) {
        // The flag changes the label alone; OnCommand sends the same accepting request for either
        // wording.
        accept_->SetText(entry.firstFlag ? "Resume" : "Accept");
        accept_->SetHidden(false, true);
    }
    return true;
}

bool MissionProgressWnd::OnCommand(int32_t sender)
{
    // Without a valid row the command is not handled here but goes on to the base class.
    if (sender == kAcceptId && selected_ >= 0 && static_cast<size_t>(selected_) < entries_.size()) {
        // The record's first byte is the mission's id.
        CommunityRequests::SendMissionRequest(requests_, true, static_cast<uint32_t>(entries_[static_cast<size_t>(selected_)].mission.GetKind()));
        OnCloseButton();
        return true;
    }
    return MissionScreen::OnCommand(sender);
}

/*
 * Presents one offered mission and sends the player's answer. SetMission copies the record, so the
 * caller's need not outlive the call, and shows its offer text; OnCommand later reads the id from
 * that copy. Both buttons share one path, in which only the accept flag differs, and the answer is
 * sent before the screen is asked to close.
 */
#include "screens/guide/MissionOfferWnd.h"

#include "protocol/requests/CommunityRequests.h"
#include "ui/widgets/ButtonWnd.h"

MissionOfferWnd::MissionOfferWnd(RequestChannel& requests)
    : MissionScreen(kTitle, {175, 146, 584, 350}, requests)
{
    ownAccept_ = MakeButton({175, 496, 136, 40}, "Accept", kAcceptId);
    accept_ = ownAccept_.get();
    // The buttons line up with the panel's edges: Accept starts at its left edge, 175, and Decline
    // ends at 623 + 136 = 759, which is 175 + 584.
    ownDecline_ = MakeButton({623, 496, 136, 40}, "Decline", kDeclineId);
    decline_ = ownDecline_.get();
}

void MissionOfferWnd::OnAttached()
{
    MissionScreen::OnAttached();
    AttachPart(ownAccept_);
    AttachPart(ownDecline_);
}

void MissionOfferWnd::ForgetPart(Wnd* child)
{
    if (child == accept_)
        accept_ = nullptr;
    if (child == decline_)
        decline_ = nullptr;
}

void MissionOfferWnd::SetMission(const Mission* mission)
{
    if (!mission)
        return;
    mission_ = *mission;
    std::string text;
    mission_.OfferText(text);
    SetDetailText(text);
}

bool MissionOfferWnd::OnCommand(int32_t sender)
{
    if (sender == kAcceptId || sender == kDeclineId) {
        // The record's first byte is the mission's id (-1 without a record).
        CommunityRequests::SendMissionRequest(requests_, sender == kAcceptId, static_cast<uint32_t>(mission_.GetKind()));
        OnCloseButton();
        return true;
    }
    return MissionScreen::OnCommand(sender);
}

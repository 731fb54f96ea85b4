/*
 * Shows a finished mission's completion text and acknowledges it to the server on closing.
 * SetMission copies the record and keeps its id in completedId_, where Close picks it up. The OK
 * button is owned here until attachment; afterwards ok_ only borrows it, and ForgetPart clears it
 * when the button closes.
 */
#include "screens/guide/MissionCompleteWnd.h"

#include "protocol/requests/CommunityRequests.h"
#include "screens/guide/TutorialManager.h"
#include "ui/widgets/ButtonWnd.h"

MissionCompleteWnd::MissionCompleteWnd(RequestChannel& requests, TutorialManager* tutorial)
    : MissionScreen(kTitle, {175, 146, 584, 350}, requests), tutorial_(tutorial)
{
    ownOk_ = MakeButton({175, 496, 136, 40}, "OK", kOkId);
    ok_ = ownOk_.get();
}

void MissionCompleteWnd::OnAttached()
{
    MissionScreen::OnAttached();
    AttachPart(ownOk_);
    if (tutorial_)
        tutorial_->ClearCurrentSequence();
}

void MissionCompleteWnd::ForgetPart(Wnd* child)
{
    if (child == ok_)
        ok_ = nullptr;
}

void MissionCompleteWnd::SetMission(const Mission* mission)
{
    if (!mission)
        return;
    mission_ = *mission;
    completedId_ = mission_.GetKind();
    std::string text;
    mission_.CompletionText(text);
    SetDetailText(text);
}

bool MissionCompleteWnd::OnCommand(int32_t sender)
{
    if (sender == kOkId) {
        OnCloseButton();
        return true;
    }
    return MissionScreen::OnCommand(sender);
}

void MissionCompleteWnd::Close()
{
    // The guard has to stand before the send: a repeated Close on a closed screen would otherwise
    // acknowledge the mission twice.
    if (IsClosed())
        return;
    CommunityRequests::SendMissionCompleteAck(requests_, completedId_);
    MissionScreen::Close();
}

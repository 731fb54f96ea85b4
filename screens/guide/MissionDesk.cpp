/*
 * Opens the mission screens on a shared draw list and keeps a borrowed pointer to the open one of
 * each kind. A record arrives through an Open method, which gets a screen from the matching
 * private getter and then fills it; Show does the common work of placing, attaching and recording
 * history. The pointers are cleared through the callback that Show installs, so a getter can take
 * null to mean that no such screen is open. Tutorial calls are passed on when there is a tutorial
 * manager.
 */
#include "screens/guide/MissionDesk.h"

#include "engine/draw/DrawList.h"
#include "game/records/Mission.h"
#include "game/records/MissionProgress.h"
#include "protocol/requests/CommunityRequests.h"
#include "screens/guide/MissionCompleteWnd.h"
#include "screens/guide/MissionOfferWnd.h"
#include "screens/guide/MissionProgressWnd.h"
#include "screens/guide/MissionsAvailableWnd.h"
#include "screens/guide/TutorialManager.h"
#include "ui/InterfaceScreen.h"
#include "screens/guide/TutorialHost.h"
#include "ui/ScreenHistory.h"

#include <climits>

MissionDesk::MissionDesk(Brisk::DrawList* screens, TutorialManager* tutorial, RequestChannel& requests)
    : screens_(screens), tutorial_(tutorial), requests_(requests)
{
}

MissionDesk::~MissionDesk()
{
    // The screens outlive the desk in their draw list; they must not call back.
    for (MissionScreen* screen : {static_cast<MissionScreen*>(available_), static_cast<MissionScreen*>(active_),
             static_cast<MissionScreen*>(offer_), static_cast<MissionScreen*>(complete_)}) {
        if (screen)
            screen->SetOnGone(nullptr);
    }
}

// Compares addresses and never dereferences the screen, which matters because the call can come
// from the MissionScreen destructor, when the derived part is already gone.
void MissionDesk::Forget(MissionScreen* screen)
{
    if (screen == available_)
        available_ = nullptr;
    if (screen == active_)
        active_ = nullptr;
    if (screen == offer_)
        offer_ = nullptr;
    if (screen == complete_)
        complete_ = nullptr;
}

// Takes over the raw screen in either case: without a draw list it is deleted here and false tells
// the caller to leave its pointer null. The callers store the pointer only after true comes back.
bool MissionDesk::Show(MissionScreen* screen, int32_t kind, bool push)
{
    if (!screens_) {
        delete screen;
        return false;
    }
    // The callback captures the desk itself, which is why the destructor has to take it back from
    // screens still open.
    screen->SetOnGone([this](MissionScreen* gone) { Forget(gone); });
    screen->SetLayer(InterfaceScreen::kLayer);
    screens_->Add(screen, false);
    screen->OnAttached();
    if (push)
        PushScreenHistory(kind, 0, 0.0f, -1);
    screen->Invalidate();
    return true;
}

MissionsAvailableWnd* MissionDesk::Available(bool push)
{
    if (!available_) {
        auto* screen = new MissionsAvailableWnd(requests_);
        if (Show(screen, kAvailableKind, push))
            available_ = screen;
    }
    return available_;
}

MissionProgressWnd* MissionDesk::Active(bool push)
{
    if (!active_) {
        auto* screen = new MissionProgressWnd(requests_);
        if (Show(screen, kActiveKind, push))
            active_ = screen;
    }
    // This also runs when the screen was open already, so the tutorial hears of every call that
    // ends with an active-missions screen, not just of the first.
    if (active_ && tutorial_)
        tutorial_->OnMissionsOpened();
    return active_;
}

MissionOfferWnd* MissionDesk::Offer(bool push)
{
    // Closing runs Forget, which sets offer_ to null before the new screen is made. If Show then
    // fails, the caller gets null and not the old screen.
    if (offer_)
        offer_->Close();
    auto* screen = new MissionOfferWnd(requests_);
    if (Show(screen, kOfferKind, push))
        offer_ = screen;
    return offer_;
}

MissionCompleteWnd* MissionDesk::Complete(bool push)
{
    // Closing the earlier notice sends its own acknowledgement with its own id, so replacing it
    // loses none.
    if (complete_)
        complete_->Close();
    if (tutorial_ && tutorial_->GetHost())
        tutorial_->GetHost()->CloseTutorialWnd(false);
    auto* screen = new MissionCompleteWnd(requests_, tutorial_);
    if (Show(screen, kCompleteKind, push))
        complete_ = screen;
    return complete_;
}

void MissionDesk::OpenAvailableMissions(const Mission& mission)
{
    if (MissionsAvailableWnd* screen = Available(true))
        screen->SetMissionList(mission);
}

void MissionDesk::OpenActiveMissions(const MissionProgress& progress)
{
    if (MissionProgressWnd* screen = Active(true))
        screen->SetMissionList(progress);
}

void MissionDesk::OpenMissionOffer(const Mission& mission)
{
    if (MissionOfferWnd* screen = Offer(true))
        screen->SetMission(&mission);
}

void MissionDesk::OpenMissionComplete(const Mission& mission)
{
    if (MissionCompleteWnd* screen = Complete(true))
        screen->SetMission(&mission);
}

Wnd* MissionDesk::Reopen(int32_t kind, bool push)
{
    switch (kind) {
    case kAvailableKind:
        // An open list is closed first so that the new one starts empty and is filled by the
        // records the request brings; Available would otherwise hand back the old screen with its
        // rows.
        if (available_)
            available_->Close();
        CommunityRequests::SendMissionCommand(requests_);
        return Available(push);
    case kActiveKind:
        if (active_)
            active_->Close();
        CommunityRequests::SendMissionListRequest(requests_);
        return Active(push);
    case kOfferKind:
        CommunityRequests::SendMissionInquiry(requests_, -1);
        return Offer(push);
    case kCompleteKind: {
        Wnd* screen = Complete(push);
        CommunityRequests::SendMissionCompleteAck(requests_, -1);
        return screen;
    }
    default: return nullptr;
    }
}

void MissionDesk::StartTutorialSequence(uint32_t sequence)
{
    // The manager takes a signed number, so values above 2147483647 are passed as -1 instead of
    // being wrapped by the cast: 7 stays 7, while 2147483648 becomes -1.
    if (tutorial_)
        tutorial_->StartSequence(sequence > INT32_MAX ? -1 : static_cast<int32_t>(sequence));
}

void MissionDesk::SetTutorialName(const std::string& placeholder, const std::string& name)
{
    if (tutorial_)
        tutorial_->SetName(placeholder, name);
}

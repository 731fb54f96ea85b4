#pragma once

#include "protocol/roles/MissionScreens.h"
#include "ui/ScreenKind.h"

#include <cstdint>

namespace Brisk {
class DrawList;
}
class MissionCompleteWnd;
class MissionOfferWnd;
class MissionProgressWnd;
class MissionScreen;
class RequestChannel;
class MissionsAvailableWnd;
class TutorialManager;
class Wnd;

// The four mission screens as the mission message and the screen history open them,
// and the tutorial's part of that message. Made by the session's owner over the draw
// list the screens go into; the shell's guide answers hand it the mission message.
//
// A list record goes to the open list screen of its kind (a new one when none is
// open), so a list shows every record the server sends for it; an offer or a
// completion replaces an open screen of its kind. A screen re-opened from the history
// without a record asks the server for it again. Without a draw list nothing opens.
class MissionDesk final : public MissionScreens {
public:
    // The history kinds of the four screens.
    static constexpr int32_t kAvailableKind = NumberOf(ScreenKind::MissionsAvailable);
    static constexpr int32_t kActiveKind = NumberOf(ScreenKind::MissionsActive);
    static constexpr int32_t kOfferKind = NumberOf(ScreenKind::MissionOffer);
    static constexpr int32_t kCompleteKind = NumberOf(ScreenKind::MissionComplete);

    // `requests`: where the screens' requests go, for the desk's life.
    MissionDesk(Brisk::DrawList* screens, TutorialManager* tutorial, RequestChannel& requests);
    ~MissionDesk();

    void OpenAvailableMissions(const Mission& mission) override;
    void OpenMissionOffer(const Mission& mission) override;
    void OpenMissionComplete(const Mission& mission) override;
    void OpenActiveMissions(const MissionProgress& progress) override;
    void StartTutorialSequence(uint32_t sequence) override;
    void SetTutorialName(const std::string& placeholder, const std::string& name) override;

    // The screen of a history kind (30 to 33) opened again without its record; the
    // request that brings the record is sent. Null for another kind.
    Wnd* Reopen(int32_t kind, bool push);

    MissionsAvailableWnd* GetAvailable() const { return available_; }
    MissionProgressWnd* GetActive() const { return active_; }
    MissionOfferWnd* GetOffer() const { return offer_; }
    MissionCompleteWnd* GetComplete() const { return complete_; }

private:
    MissionsAvailableWnd* Available(bool push);
    MissionProgressWnd* Active(bool push);
    MissionOfferWnd* Offer(bool push);
    MissionCompleteWnd* Complete(bool push);
    // Puts the screen into the list, attaches it and records the history step.
    bool Show(MissionScreen* screen, int32_t kind, bool push);
    void Forget(MissionScreen* screen);

    Brisk::DrawList* screens_;
    TutorialManager* tutorial_;
    RequestChannel& requests_;
    MissionsAvailableWnd* available_ = nullptr;
    MissionProgressWnd* active_ = nullptr;
    MissionOfferWnd* offer_ = nullptr;
    MissionCompleteWnd* complete_ = nullptr;
};

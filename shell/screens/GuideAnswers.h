#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/MissionScreens.h"
#include "protocol/roles/NewsScreen.h"
#include "space/TutorialEvents.h"

#include <functional>
#include <memory>

class MissionDesk;
class NewsDesk;
class NewsWnd;
class ScreenHost;
class TutorialStage;

// What reaches the guide's screens from the server: the news page and the mission
// message. Installed by the client for its life. A news page goes to the open news
// screen the host knows; when none is open the session's news desk opens one first
// (without asking the server for the news again), and with no session the page is
// logged as not handled. The mission message goes to the session's mission desk,
// which opens or fills its screens; with no session it is logged as not handled. What
// the player did goes to the session's tutorial stage; with none nothing waits for it
// and nothing is logged (the tutorial is optional).
class GuideAnswers final : public NewsScreen, public MissionScreens, public TutorialEvents {
public:
    struct Setup {
        const ScreenHost& host;
        // The session's news desk and mission desk; null between sessions.
        std::function<NewsDesk*()> news;
        const std::unique_ptr<MissionDesk>& missions;
        const std::unique_ptr<TutorialStage>& tutorial;
    };

    explicit GuideAnswers(Setup setup);
    GuideAnswers(const GuideAnswers&) = delete;
    GuideAnswers& operator=(const GuideAnswers&) = delete;

    // --- NewsScreen
    void Open() override;
    void ClearText() override;
    void AddDeveloperNews(const std::string& text) override;
    void BeginPersonalNews() override;
    void BeginGalacticNews() override;
    void AddNewsItem(const NewsEntry& entry) override;
    void Redraw() override;

    // --- MissionScreens
    void OpenAvailableMissions(const Mission& mission) override;
    void OpenMissionOffer(const Mission& mission) override;
    void OpenMissionComplete(const Mission& mission) override;
    void OpenActiveMissions(const MissionProgress& progress) override;
    void StartTutorialSequence(uint32_t sequence) override;
    void SetTutorialName(const std::string& placeholder, const std::string& name) override;

    // --- TutorialEvents
    void OnShipMoved() override;
    void OnGoto() override;
    void OnEnterMode() override;
    void OnAutopilotToSystem() override;
    void OnMoveButtonPressed() override;
    void OnResourceBought() override;
    void OnMerchantDocked() override;

private:
    // The open news screen, or null after logging `call` as not handled.
    NewsWnd* News(const char* call) const;
    // The session's mission desk, or null after logging the message as not handled.
    MissionDesk* Missions() const;

    Setup setup_;
    Brisk::ScopedService<NewsScreen> newsInstalled_ {*this};
    Brisk::ScopedService<MissionScreens> missionsInstalled_ {*this};
    Brisk::ScopedService<TutorialEvents> tutorialInstalled_ {*this};
};

#pragma once

#include <functional>
#include <memory>

namespace Brisk {
class DrawList;
}
class ChatLine;
class LorevaultPages;
class MissionDesk;
class NewsDesk;
class RequestChannel;
class SessionView;
class TutorialManager;
class TutorialStage;

// The guide's part of the client: the tutorial (its script read once, stepped each
// frame while the player is in the game world), the encyclopedia's pages (read at the
// first use), and the desks made and dropped with the session: the tutorial's stage
// over the session, the mission screens' desk and the news desk.
//
// Outside the game world the desks are null and the tutorial only keeps its script; a
// root draw list not made yet leaves the desks' screens out. Every hook is called as
// it stands.
class ClientGuide final {
public:
    struct Hooks {
        // The root draw list the guide's screens go into; null before it exists.
        std::function<Brisk::DrawList*()> rootDrawList;
        // The HUD's move button flashes; false without a HUD.
        std::function<bool()> flashMoveButton;
        // The game connection's request channel, for the mission screens.
        std::function<RequestChannel&()> requests;
        // Takes the news' notice of a ship lost while away (true once after such a loss).
        std::function<bool()> takeUnreadNews;
    };

    ClientGuide(const SessionView& session, ChatLine& chat, Hooks hooks);
    ~ClientGuide();
    ClientGuide(const ClientGuide&) = delete;
    ClientGuide& operator=(const ClientGuide&) = delete;

    // The tutorial once the game world was entered; null before.
    TutorialManager* Tutorial() const { return tutorial_.get(); }
    // The encyclopedia's pages, read at the first use.
    const LorevaultPages& Lorevault();
    // The news screen's desk with the session; null outside the game world.
    NewsDesk* News() const { return newsDesk_.get(); }
    // The mission screens' desk and the tutorial's stage, as the screens' answers hold
    // them (null outside the game world).
    const std::unique_ptr<MissionDesk>& Missions() const { return missionDesk_; }
    const std::unique_ptr<TutorialStage>& Stage() const { return tutorialStage_; }

    // With the session: the desks are made (the tutorial's script read the first time).
    void MakeGuide();
    // Without it: the desks go, the tutorial's running sequence ends.
    void DropGuide();
    void StepTutorial(double seconds);

private:
    const SessionView& session_;
    ChatLine& chat_;
    Hooks hooks_;
    std::unique_ptr<TutorialManager> tutorial_;
    std::unique_ptr<LorevaultPages> lorevault_;
    std::unique_ptr<MissionDesk> missionDesk_;
    std::unique_ptr<TutorialStage> tutorialStage_;
    std::unique_ptr<NewsDesk> newsDesk_;
};

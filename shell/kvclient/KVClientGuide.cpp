// The guide's part of the client: the tutorial (its script read once, stepped each
// frame while the player is in the game world), the encyclopedia's pages (read at the
// first use), the mission screens' desk and the news desk, made and dropped with the
// session.
#include "engine/core/Config.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/GalaxyMapView.h"
#include "hud/GameHud.h"
#include "screens/guide/LorevaultPages.h"
#include "screens/guide/MissionDesk.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialStage.h"
#include "shell/ClientGameServices.h"
#include "shell/NewsDesk.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"

#include <utility>

const LorevaultPages& KVClient::Lorevault()
{
    if (!lorevault_)
        lorevault_ = std::make_unique<LorevaultPages>();
    return *lorevault_;
}

void KVClient::MakeGuide()
{
    if (!tutorial_)
        tutorial_ = std::make_unique<TutorialManager>();
    // The galaxy map is open while the HUD's map (not the radar's) exists.
    tutorialStage_ = std::make_unique<TutorialStage>(*tutorial_, rootDrawList_.get(), &sessionAccess_.view, chatLine_,
                                                     [] { return Brisk::ServiceSlot<GalaxyMapView>::Get() != nullptr; });
    tutorialStage_->SetMoveButtonFlasher([this] { return hud_ && hud_->FlashMoveButton(); });
    missionDesk_ = std::make_unique<MissionDesk>(rootDrawList_.get(), tutorial_.get(), connection_->Requests());
    newsDesk_ = std::make_unique<NewsDesk>([this] { return std::exchange(unreadNews_, false); });
}

void KVClient::DropGuide()
{
    newsDesk_.reset();
    missionDesk_.reset();
    tutorialStage_.reset();
    if (tutorial_)
        tutorial_->ClearCurrentSequence();
}

void KVClient::StepTutorial(double seconds)
{
    if (tutorial_)
        tutorial_->Update(static_cast<float>(seconds));
}

NewsWndSetup KVClient::NewsSetup() const
{
    ClientGameServices* services = gameServices_.get();
    return NewsWndSetup {
        .world = services ? &services->Player() : nullptr,
        .galaxyName = login_->Chosen().name,
        .overwriteExport = ConfigSaysYes("overwrite_news_export"),
        .noticeText = [services] { return services ? services->NoticeText() : std::string(); },
        .keepNoticeText =
            [services](const std::string& text) {
                if (services)
                    services->SetNoticeText(text, 1);
            },
    };
}

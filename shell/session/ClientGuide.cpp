/*
 * Manages the guide's objects in two lifetimes: the tutorial and the encyclopedia's pages are made
 * once, when first needed, and kept, while MakeGuide builds the stage and the two desks anew and
 * DropGuide removes them. The tutorial is made first because the stage and the mission desk are
 * given it.
 */
#include "shell/session/ClientGuide.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/GalaxyMapView.h"
#include "screens/guide/LorevaultPages.h"
#include "screens/guide/MissionDesk.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialStage.h"
#include "shell/screens/NewsDesk.h"

#include <utility>

ClientGuide::ClientGuide(const SessionView& session, ChatLine& chat, Hooks hooks)
    : session_(session), chat_(chat), hooks_(std::move(hooks))
{
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// declares them.
ClientGuide::~ClientGuide() = default;

const LorevaultPages& ClientGuide::Lorevault()
{
    if (!lorevault_)
        lorevault_ = std::make_unique<LorevaultPages>();
    return *lorevault_;
}

void ClientGuide::MakeGuide()
{
    if (!tutorial_)
        tutorial_ = std::make_unique<TutorialManager>();
    // The galaxy map is open while the HUD's map (not the radar's) exists.
    tutorialStage_ = std::make_unique<TutorialStage>(*tutorial_, hooks_.rootDrawList(), &session_, chat_,
                                                     [] { return Brisk::ServiceSlot<GalaxyMapView>::Get() != nullptr; });
    tutorialStage_->SetMoveButtonFlasher(hooks_.flashMoveButton);
    missionDesk_ = std::make_unique<MissionDesk>(hooks_.rootDrawList(), tutorial_.get(), hooks_.requests());
    newsDesk_ = std::make_unique<NewsDesk>(hooks_.takeUnreadNews);
}

void ClientGuide::DropGuide()
{
    // Whatever was given the tutorial goes before its sequence is cleared; the tutorial itself
    // stays for the next MakeGuide.
    newsDesk_.reset();
    missionDesk_.reset();
    tutorialStage_.reset();
    if (tutorial_)
        tutorial_->ClearCurrentSequence();
}

void ClientGuide::StepTutorial(double seconds)
{
    if (tutorial_)
        tutorial_->Update(static_cast<float>(seconds));
}

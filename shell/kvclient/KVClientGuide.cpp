// The guide's part of the client: the tutorial (its script read once, stepped each
// frame while the player is in the game world), the encyclopedia's pages (read at the
// first use) and the mission screens' desk, made and dropped with the session.
#include "engine/draw/DrawList.h"
#include "screens/guide/LorevaultPages.h"
#include "screens/guide/MissionDesk.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialStage.h"
#include "space/arena/ArenaView.h"
#include "shell/kvclient/KVClient.h"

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
    tutorialStage_ = std::make_unique<TutorialStage>(*tutorial_, rootDrawList_.get(), arena_.get());
    missionDesk_ = std::make_unique<MissionDesk>(rootDrawList_.get(), tutorial_.get());
}

void KVClient::DropGuide()
{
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

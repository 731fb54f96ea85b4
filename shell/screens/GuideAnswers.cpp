/*
 * Passes calls from the server and from player actions on to whatever the session holds at that
 * moment. News calls look up the open news screen, mission calls the mission desk and tutorial
 * events the tutorial stage. Nothing found is kept between calls, so a screen or desk that goes
 * away is simply not found next time. The news page arrives as a run of separate calls, and Open
 * has to come first, because the others only fill a screen that is already there.
 */
#include "shell/screens/GuideAnswers.h"

#include "screens/guide/MissionDesk.h"
#include "screens/guide/NewsWnd.h"
#include "screens/guide/TutorialStage.h"
#include "shell/screens/NewsDesk.h"
#include "shell/screens/ScreenHost.h"

#include <utility>

// Moving the setup transfers only the news function; its references stay bound to the owners'
// objects, which must outlive this one. setup_ is declared before the service members, so it is
// built before them and destroyed after them.
GuideAnswers::GuideAnswers(Setup setup) : setup_(std::move(setup)) {}

void GuideAnswers::Open()
{
    NewsDesk* desk = setup_.news ? setup_.news() : nullptr;
    if (!desk) {
        Brisk::LogNotHandled("NewsScreen", "HandleCombatLog");
        return;
    }
    // An open screen is reused and gets the page as it is. If the desk fails to open one, nothing
    // is reported here, but each later call of the page logs itself through News.
    if (!setup_.host.OpenScreen<NewsWnd>(ScreenKind::News))
        desk->Open();
}

NewsWnd* GuideAnswers::News(const char* call) const
{
    NewsWnd* screen = setup_.host.OpenScreen<NewsWnd>(ScreenKind::News);
    if (!screen)
        Brisk::LogNotHandled("NewsWnd", call);
    return screen;
}

void GuideAnswers::ClearText()
{
    if (NewsWnd* screen = News("ClearText"))
        screen->ClearText();
}

void GuideAnswers::AddDeveloperNews(const std::string& text)
{
    if (NewsWnd* screen = News("AddDeveloperNews"))
        screen->AddDeveloperNews(text);
}

void GuideAnswers::BeginPersonalNews()
{
    if (NewsWnd* screen = News("BeginPersonalNews"))
        screen->BeginPersonalNews();
}

void GuideAnswers::BeginGalacticNews()
{
    if (NewsWnd* screen = News("BeginGalacticNews"))
        screen->BeginGalacticNews();
}

void GuideAnswers::AddNewsItem(const NewsEntry& entry)
{
    if (NewsWnd* screen = News("AddNewsItem"))
        screen->AddNewsItem(entry);
}

void GuideAnswers::Redraw()
{
    if (NewsWnd* screen = News("Redraw"))
        screen->Redraw();
}

MissionDesk* GuideAnswers::Missions() const
{
    // The setup refers to the owner's unique_ptr, so this reads its present content: null between
    // sessions, the new desk once one is made. The pointer is for immediate use and must not be
    // stored.
    MissionDesk* desk = setup_.missions.get();
    if (!desk)
        Brisk::LogNotHandled("MissionScreens", "HandleMissionData");
    return desk;
}

void GuideAnswers::OpenAvailableMissions(const Mission& mission)
{
    if (MissionDesk* desk = Missions())
        desk->OpenAvailableMissions(mission);
}

void GuideAnswers::OpenMissionOffer(const Mission& mission)
{
    if (MissionDesk* desk = Missions())
        desk->OpenMissionOffer(mission);
}

void GuideAnswers::OpenMissionComplete(const Mission& mission)
{
    if (MissionDesk* desk = Missions())
        desk->OpenMissionComplete(mission);
}

void GuideAnswers::OpenActiveMissions(const MissionProgress& progress)
{
    if (MissionDesk* desk = Missions())
        desk->OpenActiveMissions(progress);
}

void GuideAnswers::StartTutorialSequence(uint32_t sequence)
{
    if (MissionDesk* desk = Missions())
        desk->StartTutorialSequence(sequence);
}

void GuideAnswers::SetTutorialName(const std::string& placeholder, const std::string& name)
{
    if (MissionDesk* desk = Missions())
        desk->SetTutorialName(placeholder, name);
}

void GuideAnswers::OnShipMoved()
{
    // A missing stage is a normal state, so this and the other tutorial events return silently
    // where the news and mission calls log.
    if (TutorialStage* stage = setup_.tutorial.get())
        stage->OnShipMoved();
}

void GuideAnswers::OnGoto()
{
    if (TutorialStage* stage = setup_.tutorial.get())
        stage->OnGoto();
}

void GuideAnswers::OnEnterMode()
{
    if (TutorialStage* stage = setup_.tutorial.get())
        stage->OnEnterMode();
}

void GuideAnswers::OnAutopilotToSystem()
{
    if (TutorialStage* stage = setup_.tutorial.get())
        stage->OnAutopilotToSystem();
}

void GuideAnswers::OnMoveButtonPressed()
{
    if (TutorialStage* stage = setup_.tutorial.get())
        stage->OnMoveButtonPressed();
}

void GuideAnswers::OnResourceBought()
{
    if (TutorialStage* stage = setup_.tutorial.get())
        stage->OnResourceBought();
}

void GuideAnswers::OnMerchantDocked()
{
    if (TutorialStage* stage = setup_.tutorial.get())
        stage->OnMerchantDocked();
}

// The guide's screens: the encyclopedia, the mission screens, the news and the welcome
// page for a new player.
#include "screens/guide/MissionDesk.h"
#include "screens/guide/NewUser.h"
#include "screens/guide/NewsWnd.h"
#include "screens/guide/PediaWnd.h"
#include "shell/screens/NewsDesk.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/ClientGuide.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"

#include <memory>

namespace {

// The encyclopedia at the entry's topic: a new step pushes its own history entry as
// it shows the page; a step back shows the page at the view it was left at.
Wnd* OpenPedia(const ScreenContext& context, const LorevaultPages& pages, const ScreenHistoryEntry& entry, bool push)
{
    PediaWnd* pedia = static_cast<PediaWnd*>(context.Show(std::make_unique<PediaWnd>(pages), entry, false));
    if (pedia) {
        pedia->ShowTopic(entry.argument, !push, entry.view);
        // A link names the line of the page to show.
        if (entry.parameter > 0)
            pedia->OnScrollRequest(entry.parameter);
    }
    return pedia;
}

}  // namespace

void AddGuideOpeners(ScreenHost& host, const ScreenContext& context)
{
    using Needs = ScreenHost::Needs;
    KVClient& client = context.client;
    host.AddOpener(ScreenKind::Encyclopedia, Needs::Anything, [context, &client](const ScreenHistoryEntry& entry, bool push) {
        return OpenPedia(context, client.Guide().Lorevault(), entry, push);
    });
    const std::unique_ptr<MissionDesk>& missions = context.missions;
    for (ScreenKind kind : {ScreenKind::MissionsAvailable, ScreenKind::MissionsActive, ScreenKind::MissionOffer, ScreenKind::MissionComplete}) {
        host.AddOpener(kind, Needs::Session, [&missions, kind](const ScreenHistoryEntry&, bool push) {
            return missions ? missions->Reopen(NumberOf(kind), push) : nullptr;
        });
    }
    host.AddOpener(ScreenKind::News, Needs::Session, [context, &client](const ScreenHistoryEntry& entry, bool push) -> Wnd* {
        NewsDesk* news = client.Guide().News();
        Wnd* opened = news ? context.Show(news->MakeScreen(context.newsSetup()), entry, push) : nullptr;
        if (opened)
            news->Opened();
        return opened;
    });
    bool& newPlayer = context.newPlayer;
    host.AddOpener(ScreenKind::NewUser, Needs::Session, [context, &newPlayer](const ScreenHistoryEntry& entry, bool push) {
        // Read once, the welcome page ends the new player's tips and hints.
        return context.Show(std::make_unique<NewUser>([&newPlayer] { newPlayer = false; }), entry, push);
    });
}

// The community's screens: the captains and their mail, the rankings, the
// corporations and the blitz summary, each opened in the game world.
#include "screens/community/AboutWnd.h"
#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/MailWnd.h"
#include "screens/community/PlayerRankings.h"
#include "screens/community/WhoList.h"
#include "screens/corporation/CorpWnd.h"
#include "screens/corporation/MyCorpWnd.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"

#include <memory>

void AddCommunityOpeners(ScreenHost& host, const ScreenContext& context)
{
    using Needs = ScreenHost::Needs;
    const KVClient& client = context.client;
    host.AddOpener(ScreenKind::About, Needs::Session, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<AboutWnd>(), entry, push);
    });
    host.AddOpener(ScreenKind::WhoList, Needs::Session, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<WhoList>(entry.argument != 0), entry, push);
    });
    host.AddOpener(ScreenKind::Mail, Needs::Session, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<MailWnd>(), entry, push);
    });
    host.AddOpener(ScreenKind::Rankings, Needs::Session, [context, &client](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<PlayerRankings>(client.ConfigSaysYes("overwrite_rankings_export")), entry, push);
    });
    host.AddOpener(ScreenKind::CorporationRegister, Needs::Session, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<CorpWnd>(), entry, push);
    });
    host.AddOpener(ScreenKind::MyCorporation, Needs::Session, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<MyCorpWnd>(entry.argument), entry, push);
    });
    host.AddOpener(ScreenKind::BlitzSummary, Needs::Session, [context](const ScreenHistoryEntry& entry, bool push) {
        return context.Show(std::make_unique<BlitzSummaryWnd>(), entry, push);
    });
}

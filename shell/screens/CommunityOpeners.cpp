// The community's screens: the captains and their mail, the rankings, the
// corporations and the blitz summary, each opened in the game world and handed what it
// uses: the requests, the chat line and the player's records from the screen context,
// the client's community answers and standing from its game services.
#include "engine/core/ServiceSlot.h"
#include "engine/draw/SpriteRegistry.h"
#include "screens/community/AboutWnd.h"
#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/MailWnd.h"
#include "screens/community/PlayerRankings.h"
#include "screens/community/WhoList.h"
#include "screens/corporation/CorpWnd.h"
#include "screens/corporation/MyCorpWnd.h"
#include "shell/input/ClientKeyboard.h"
#include "shell/services/ClientGameServices.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/screens/CorporationAnswers.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"
#include "shell/screens/ShowInstead.h"

#include <memory>

namespace {

// The corporation logos' pictures: the program's sprite registry as installed when the
// screen opens (it lives as long as the program).
const Brisk::SpriteRegistry* CorpLogoSprites()
{
    // Read from the slot at each call and not kept, so a screen gets the registry that is
    // installed when it opens.
    return Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get();
}

}  // namespace

// Registers one opener for each community and corporation screen kind. An opener runs later, when
// the host is asked for its kind: it gathers a fresh setup, builds the screen and shows it through
// the context with the history entry and push flag it was given. Nothing is opened here.
void AddCommunityOpeners(ScreenHost& host, const ScreenContext& context)
{
    using Needs = ScreenHost::Needs;
    // The openers below copy the context but hold the client, its game services and the host by
    // reference, so those three must outlive the openers registered with the host.
    KVClient& client = context.client;
    ClientGameServices& services = client.GameServices();
    // The About screen takes no setup and goes straight to the context, without the ShowInstead
    // step the other kinds pass through.
    host.AddOpener(ScreenKind::About, Needs::Session,
        [context](const ScreenHistoryEntry& entry, bool push) { return context.Show(std::make_unique<AboutWnd>(), entry, push); });
    host.AddOpener(ScreenKind::WhoList, Needs::Session, [context, &host, &services](const ScreenHistoryEntry& entry, bool push) {
        // The entry's argument picks the list: 0 gives nearbyOnly false, and a nonzero argument,
        // such as 1, gives true. It comes with the history entry, so the same entry opens the same
        // kind of list again.
        const WhoListSetup setup {.requests = context.requests,
                                  .world = context.world,
                                  .who = &services.Community(),
                                  .inspection = &services.Notices(),
                                  .standing = &services.Player(),
                                  .nearbyOnly = entry.argument != 0};
        // The inner lambda borrows the setup, the entry and the push flag by reference, so it may
        // only run before this opener returns. The same holds for the other openers that use
        // ShowInstead.
        return ShowInstead<WhoList>(host, ScreenKind::WhoList, [&] { return context.Show(std::make_unique<WhoList>(setup), entry, push); });
    });
    host.AddOpener(ScreenKind::Mail, Needs::Session, [context, &host, &services](const ScreenHistoryEntry& entry, bool push) {
        const MailWndSetup setup {.requests = context.requests, .chat = context.chat, .standing = &services.Player()};
        return ShowInstead<MailWnd>(host, ScreenKind::Mail, [&] { return context.Show(std::make_unique<MailWnd>(setup), entry, push); });
    });
    host.AddOpener(ScreenKind::Rankings, Needs::Session, [context, &client, &host, &services](const ScreenHistoryEntry& entry, bool push) {
        // Built inside the opener, so the export setting is asked of the startup configuration at
        // each opening and not once at registration. This is why the client itself is captured
        // here. The community service fills two places in the setup, community and who.
        const PlayerRankingsSetup setup {.requests = context.requests,
                                         .chat = context.chat,
                                         .world = context.world,
                                         .community = &services.Community(),
                                         .who = &services.Community(),
                                         .settings = &client.Settings(),
                                         .overwriteExport = client.Startup().ConfigSaysYes("overwrite_rankings_export")};
        return ShowInstead<PlayerRankings>(
            host, ScreenKind::Rankings, [&] { return context.Show(std::make_unique<PlayerRankings>(setup), entry, push); });
    });
    host.AddOpener(ScreenKind::CorporationRegister, Needs::Session, [context, &host, &services](const ScreenHistoryEntry& entry, bool push) {
        CorporationAnswers& corporations = services.Corporations();
        // The keyboard and the CEO flag are handed over as callbacks. The screen can ask
        // isPlayerCeo at any time and gets the flag as it is then, so a status update that arrives
        // while the register is open is seen at the next question. Both callbacks hold references,
        // so the keyboard and the corporation answers must outlive the screen.
        const CorpWndSetup setup {.requests = context.requests,
                                  .world = context.world,
                                  .screens = host,
                                  .clearKeyboardFocus = [&keyboard = context.keyboard] { keyboard.ClearFocus(); },
                                  .standing = &services.Player(),
                                  .isPlayerCeo = [&corporations] { return corporations.IsPlayerCeo(); },
                                  .sprites = CorpLogoSprites()};
        return ShowInstead<CorpWnd>(
            host, ScreenKind::CorporationRegister, [&] { return context.Show(std::make_unique<CorpWnd>(setup), entry, push); });
    });
    host.AddOpener(ScreenKind::MyCorporation, Needs::Session, [context, &host, &services](const ScreenHistoryEntry& entry, bool push) {
        CorporationAnswers& corporations = services.Corporations();
        // askForInfo has to be worked out here, while the opener runs, because CorporationAnswers
        // raises its flag only for the length of the window command. An opening from the
        // information message gives false; one from elsewhere gives true. Moving this to
        // registration would fix one answer for good.
        const MyCorpWndSetup setup {
            .requests = context.requests,
            .chat = context.chat,
            .world = context.world,
            .who = &services.Community(),
            .askForInfo = !corporations.IsOpeningFromMessage(),
            .openRegister = [&corporations](std::optional<int32_t> selectCorpId) { corporations.OpenRegister(selectCorpId); },
            .sprites = CorpLogoSprites(),
        };
        // The entry's argument is the corporation id that OpenMyCorporation put into it.
        return ShowInstead<MyCorpWnd>(
            host, ScreenKind::MyCorporation, [&] { return context.Show(std::make_unique<MyCorpWnd>(entry.argument, setup), entry, push); });
    });
    host.AddOpener(ScreenKind::BlitzSummary, Needs::Session, [context, &host, &services](const ScreenHistoryEntry& entry, bool push) {
        // No display time is set here. The minute for a summary the server opens is added by
        // CommunityAnswers after this opener has run.
        const BlitzSummarySetup setup {.requests = context.requests, .who = &services.Community()};
        return ShowInstead<BlitzSummaryWnd>(
            host, ScreenKind::BlitzSummary, [&] { return context.Show(std::make_unique<BlitzSummaryWnd>(setup), entry, push); });
    });
}

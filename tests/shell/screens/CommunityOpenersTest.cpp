#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/CommunityClient.h"
#include "screens/community/WhoList.h"
#include "screens/corporation/MyCorpWnd.h"
#include "screens/community/WhoListClient.h"
#include "shell/services/ClientGameServices.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"

#include <gtest/gtest.h>

namespace FileCommunityOpenersTest {

using CommunityOpenersTest = ShellTest::ClientFixture;

// The who-is-online list and the mail screen open only while the player is in the game
// world, and the client answers the who list's questions from the start.
TEST_F(CommunityOpenersTest, TheWhoListAndMailHaveOpenersThatNeedASession)
{
    ScreenHost& commands = client_->Screens();
    for (int32_t kind : {15, 22}) {
        EXPECT_TRUE(commands.HasOpener(ScreenKindFromNumber(kind).value())) << kind;
        ScreenHistoryEntry entry;
        entry.kind = kind;
        const size_t rootElements = client_->RootDrawList()->Elements().size();
        EXPECT_FALSE(commands.HandleWindowCommand(entry, true)) << kind;
        EXPECT_EQ(client_->RootDrawList()->Elements().size(), rootElements);
    }
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 0u);

    const WhoListClient* who = Brisk::ServiceSlot<WhoListClient>::Get();
    ASSERT_NE(who, nullptr);
    EXPECT_FALSE(who->IsSpectator());
    EXPECT_LE(who->FollowedObjectId(), 0);
    // Without a duel anyone may be hailed.
    EXPECT_TRUE(who->CanHail(12345));
}

// The rankings and the corporation screens open only in the game world; the client
// keeps both message answers installed from the start, so the rankings, a summary the
// server opens and the corporation messages are answered with no screen open.
TEST_F(CommunityOpenersTest, RankingsAndCorporationScreensHaveOpenersAndTheAnswersStayInstalled)
{
    ScreenHost& commands = client_->Screens();
    for (int32_t kind : {10, 4, 7}) {
        EXPECT_TRUE(commands.HasOpener(ScreenKindFromNumber(kind).value())) << kind;
        ScreenHistoryEntry entry;
        entry.kind = kind;
        EXPECT_FALSE(commands.HandleWindowCommand(entry, true)) << kind;
    }
    EXPECT_EQ(Brisk::ServiceSlot<CommunityScreens>::Get(), &client_->GameServices().Communities());
    EXPECT_EQ(Brisk::ServiceSlot<CorporationScreens>::Get(), &client_->GameServices().Corporations());
    const CommunityClient* community = Brisk::ServiceSlot<CommunityClient>::Get();
    ASSERT_NE(community, nullptr);
}

// The client's answers find the screen its openers opened on the screen host: a who list
// takes the server's list, a newer list takes the older one's place, the summary the
// server opens opens through the host for a minute, and the information message opens
// the own-corporation screen without a request of its own.
TEST_F(CommunityOpenersTest, TheAnswersReachTheScreensTheOpenersOpened)
{
    client_->World().EnterWorld();
    ScreenHost& screens = client_->Screens();
    ClientGameServices& services = client_->GameServices();

    ASSERT_TRUE(screens.Open(ScreenKind::WhoList));
    WhoList* first = screens.OpenScreen<WhoList>(ScreenKind::WhoList);
    ASSERT_NE(first, nullptr);
    services.Communities().ShowWhoList({WhoEntry {.characterId = 20, .name = "Vela", .rankingPosition = 3, .nearby = true}});
    EXPECT_EQ(first->GetListingCount(), 1u);
    ASSERT_TRUE(screens.Open(ScreenKind::WhoList, 1));
    WhoList* second = screens.OpenScreen<WhoList>(ScreenKind::WhoList);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsClosed()) << "the older list gives way";
    EXPECT_TRUE(second->IsNearbyOnly());
    second->Close();

    EXPECT_EQ(screens.OpenScreen<BlitzSummaryWnd>(ScreenKind::BlitzSummary), nullptr);
    services.Communities().ShowBlitzSummary(false, BlitzSummary {});
    EXPECT_EQ(screens.OpenScreen<BlitzSummaryWnd>(ScreenKind::BlitzSummary), nullptr) << "only with the open flag";
    services.Communities().ShowBlitzSummary(true, BlitzSummary {.secondsLeft = 9, .title = "Opened", .rows = {}});
    BlitzSummaryWnd* summary = screens.OpenScreen<BlitzSummaryWnd>(ScreenKind::BlitzSummary);
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(summary->GetSecondsLeft(), 9);
    summary->Tick(59.0);
    EXPECT_FALSE(summary->IsClosed());
    summary->Tick(1.0);
    EXPECT_TRUE(summary->IsClosed());

    EXPECT_FALSE(services.Corporations().IsMyCorporationOpen());
    services.Corporations().OpenMyCorporation(9);
    MyCorpWnd* corp = screens.OpenScreen<MyCorpWnd>(ScreenKind::MyCorporation);
    ASSERT_NE(corp, nullptr);
    EXPECT_TRUE(services.Corporations().IsMyCorporationOpen());
    EXPECT_EQ(corp->GetShownCorpId(), 9);
    EXPECT_FALSE(services.Corporations().IsOpeningFromMessage());
    corp->Close();
    EXPECT_FALSE(services.Corporations().IsMyCorporationOpen());
}

}  // namespace FileCommunityOpenersTest

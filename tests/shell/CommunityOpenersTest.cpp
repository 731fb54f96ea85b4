#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "screens/community/CommunityClient.h"
#include "screens/community/CommunityScreensHub.h"
#include "screens/community/WhoListClient.h"
#include "screens/corporation/CorporationScreensHub.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "tests/shell/ClientFixture.h"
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
// keeps both message hubs installed from the start, so the rankings, a summary the
// server opens and the corporation messages are answered with no screen open.
TEST_F(CommunityOpenersTest, RankingsAndCorporationScreensHaveOpenersAndTheHubsStayInstalled)
{
    ScreenHost& commands = client_->Screens();
    for (int32_t kind : {10, 4, 7}) {
        EXPECT_TRUE(commands.HasOpener(ScreenKindFromNumber(kind).value())) << kind;
        ScreenHistoryEntry entry;
        entry.kind = kind;
        EXPECT_FALSE(commands.HandleWindowCommand(entry, true)) << kind;
    }
    EXPECT_EQ(Brisk::ServiceSlot<CommunityScreens>::Get(), &CommunityScreensHub::Instance());
    EXPECT_EQ(Brisk::ServiceSlot<CorporationScreens>::Get(), &CorporationScreensHub::Instance());
    const CommunityClient* community = Brisk::ServiceSlot<CommunityClient>::Get();
    ASSERT_NE(community, nullptr);
}

}  // namespace FileCommunityOpenersTest

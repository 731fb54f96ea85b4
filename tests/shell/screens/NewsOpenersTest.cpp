// The news screen in the run command's sample galaxy, with the client object over
// real loopback sockets: the player opens it (window command 21), the screen asks the
// galaxy for the news with the chat line "/readnews", and the page the galaxy answers
// with fills it. A page the galaxy sends while no news screen is open opens one
// without asking again; the new-player page has its opener too.
#include "shell/session/ClientGuide.h"
#include "shell/session/GalaxyConnection.h"
#include "client/frontend/ServerListWnd.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/roles/NewsScreen.h"
#include "screens/guide/NewUser.h"
#include "screens/guide/NewsWnd.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/screens/NewsDesk.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tools/servers/GameServer.h"
#include "tools/servers/ServerScript.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace FileNewsOpenersTest {
namespace {

const std::string kReadNews = "/readnews";

// The chat request's body for a plain line: channel 0, no targets, one piece.
std::vector<uint8_t> ChatLineBody(const std::string& text)
{
    std::vector<uint8_t> body = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, static_cast<uint8_t>(text.size())};
    body.insert(body.end(), text.begin(), text.end());
    return body;
}

class NewsOpenersTest : public ShellTest::ClientFixture {
protected:
    void TearDown() override
    {
        client_->World().LeaveWorld();
        DestroyClientGalaxy();
        ClearScreenHistory();
    }

    // Logs in to the sample galaxy as a newcomer and waits for the player's ship.
    bool EnterSampleGalaxy()
    {
        server_.SetScript(KvTest::ReadSampleScript("galaxy.script"));
        if (!server_.IsListening())
            return false;
        client_->Login().SetCredentials("Newcomer", "any");
        client_->Front().CloseLoginWnd();
        if (!client_->Front().OpenServerListWnd())
            return false;
        client_->Front().GetServerListWnd()->SetConnecting(true);
        client_->Connection().SetGalaxyAddress("127.0.0.1", server_.Port());
        if (!RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; }))
            return false;
        CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
        creation->GetNameEdit()->SetEditText("Newcomer");
        creation->GetDoneButton()->SetSelected(true);
        creation->OnCommand(CharCreateWnd::kDoneId);
        return RunUntil([&] { return client_->World().Arena() && client_->World().Arena()->World().PlayerShip(); });
    }
    size_t ReadNewsRequests()
    {
        const std::vector<TestServers::ReceivedMessage> received = server_.Received();
        return static_cast<size_t>(std::count_if(received.begin(), received.end(), [](const TestServers::ReceivedMessage& m) {
            return m.type == 9 && m.body == ChatLineBody(kReadNews);
        }));
    }
    static bool Shows(const NewsWnd* news, const std::string& text)
    {
        return news && news->GetText() && news->GetText()->GetText().find(text) != std::string::npos;
    }

    ShellTest::ServerThread<TestServers::GameServer> server_;
};

}  // namespace

TEST_F(NewsOpenersTest, TheNewsScreenAsksForTheNewsAndShowsTheGalaxysPage)
{
    ASSERT_TRUE(EnterSampleGalaxy());
    NewsDesk* desk = client_->Guide().News();
    ASSERT_NE(desk, nullptr);
    NewsScreen* answers = Brisk::ServiceSlot<NewsScreen>::Get();
    ASSERT_NE(answers, nullptr) << "the client's guide answers take the galaxy's page";

    ScreenHost& commands = client_->Screens();
    ASSERT_TRUE(commands.HasOpener(ScreenKind::News));
    ASSERT_TRUE(commands.HandleWindowCommand(ScreenHistoryEntry {.kind = NewsWnd::kHistoryKind}, true));
    NewsWnd* news = desk->GetScreen();
    ASSERT_NE(news, nullptr);
    EXPECT_EQ(commands.OpenScreen<NewsWnd>(ScreenKind::News), news) << "the page's way to the open screen";
    EXPECT_TRUE(client_->RootDrawList()->Contains(news));
    EXPECT_EQ(GlobalScreenHistory().At(static_cast<size_t>(GlobalScreenHistory().GetIndex())).kind, NewsWnd::kHistoryKind);

    ASSERT_TRUE(RunUntil([&] { return Shows(desk->GetScreen(), "Welcome to Sample Reach."); })) << "the galaxy's page";
    EXPECT_EQ(desk->GetScreen(), news) << "the page goes to the open screen";
    EXPECT_TRUE(Shows(news, "GALACTIC NEWS"));
    EXPECT_EQ(ReadNewsRequests(), 1u);
    EXPECT_EQ(desk->OpenedCount(), 1);

    // Closed, no news screen is open; the galaxy's next page opens a screen of its own
    // without asking for the news again.
    news->Close();
    EXPECT_EQ(desk->GetScreen(), nullptr);
    EXPECT_EQ(commands.OpenScreen<NewsWnd>(ScreenKind::News), nullptr);
    ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, kReadNews));
    ASSERT_TRUE(RunUntil([&] { return Shows(desk->GetScreen(), "Welcome to Sample Reach."); }));
    EXPECT_NE(desk->GetScreen(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ReadNewsRequests() >= 2u; }));
    for (int frame = 0; frame < 20; ++frame)
        client_->Update(0.016);
    EXPECT_EQ(ReadNewsRequests(), 2u) << "only the test's own line";

    // Leaving the world closes the news screen and takes the desk away; the answers
    // stay, and a page then opens nothing.
    client_->World().LeaveWorld();
    EXPECT_EQ(client_->Guide().News(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<NewsScreen>::Get(), answers);
    answers->Open();
    EXPECT_EQ(commands.OpenScreen<NewsWnd>(ScreenKind::News), nullptr);
}

TEST_F(NewsOpenersTest, TheNewPlayersPageOpensInTheWorld)
{
    ScreenHost& commands = client_->Screens();
    ASSERT_TRUE(commands.HasOpener(ScreenKind::NewUser));
    EXPECT_FALSE(commands.HandleWindowCommand(ScreenHistoryEntry {.kind = NewUser::kHistoryKind}, true)) << "no session yet";
    ASSERT_TRUE(EnterSampleGalaxy());
    const size_t before = client_->RootDrawList()->Elements().size();
    EXPECT_TRUE(commands.HandleWindowCommand(ScreenHistoryEntry {.kind = NewUser::kHistoryKind}, true));
    EXPECT_GT(client_->RootDrawList()->Elements().size(), before);
}

}  // namespace FileNewsOpenersTest

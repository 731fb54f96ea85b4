// The HUD the client object builds beside its session: made with the session by the
// first placement, in the session's HUD draw list, docked and undocked by the
// placements, answering the log-out screen from the session, and gone with the world.
#include "shell/session/WorldHost.h"
#include "shell/session/GalaxyConnection.h"
#include "engine/draw/DrawList.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "client/settings/ClientOptions.h"
#include "hud/GameHud.h"
#include "hud/chat/ChatBar.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/panels/TextInfoBar.h"
#include "screens/community/WhoList.h"
#include "protocol/roles/ChatDisplay.h"
#include "client/settings/ClientOptions.h"
#include "shell/services/ClientGameServices.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/arena/ArenaInput.h"
#include "tests/shell/fixtures/WorldClientFixture.h"
#include "ui/ScreenHistoryEntry.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileClientHudTest {
namespace {

// A window that notes in a shared list that it was drawn.
class DrawnWnd : public Wnd {
public:
    DrawnWnd(std::vector<std::string>& drawn, std::string name) : Wnd(50, 46, 840, 576, -1.0), drawn_(drawn), name_(std::move(name)) {}
    void Draw(const Brisk::Rect&) override { drawn_.push_back(name_); }

private:
    std::vector<std::string>& drawn_;
    std::string name_;
};

class ClientHudTest : public ShellTest::WorldClientFixture {};

TEST_F(ClientHudTest, ThePlacementsBuildDockAndDropTheHud)
{
    client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
    EXPECT_EQ(client_->Hud(), nullptr);
    client_->World().OnLocationChanged(Change(0, 2, 0));
    GameHud* hud = client_->Hud();
    ASSERT_NE(hud, nullptr);
    ChatBar* bar = hud->GetChatBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(hud->GetStatusBar(), nullptr);
    EXPECT_TRUE(client_->World().Arena()->GetHudDrawList().Contains(bar));
    EXPECT_EQ(Brisk::ServiceSlot<ChatDisplay>::Get(), bar);
    EXPECT_FALSE(hud->IsDockedScreenUp());
    EXPECT_TRUE(client_->GameServices().GetParking().inSpace);

    // The location bar names the system the placement put the ship in.
    ASSERT_NE(hud->GetLocationBar(), nullptr);
    EXPECT_EQ(hud->GetLocationBar()->GetText(), client_->World().Arena()->PlaceSession().GetLocationText());
    EXPECT_EQ(hud->GetLocationBar()->GetText().rfind(GetClientGalaxy()->GetStarSystem(0)->GetName(), 0), 0u);

    client_->AddChatLine("Welcome aboard.");
    EXPECT_NE(bar->GetTabs()[0].texts.back().first.find("Welcome aboard."), std::string::npos);

    // A port of system 1 docks the HUD, open space undocks it.
    client_->World().OnLocationChanged(Change(1, 0, 1));
    EXPECT_TRUE(hud->IsDockedScreenUp());
    EXPECT_FALSE(client_->GameServices().GetParking().inSpace);
    client_->World().OnLocationChanged(Change(0, 1, 0));
    EXPECT_FALSE(hud->IsDockedScreenUp());

    client_->World().LeaveWorld();
    EXPECT_EQ(client_->Hud(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<ChatDisplay>::Get(), nullptr);
    EXPECT_EQ(Brisk::ServiceSlot<ScreenSession>::Get(), nullptr);
    // Nothing to send the chat line over.
    EXPECT_FALSE(client_->SendChatCommand("hello"));
}

// A screen the window commands open goes into the root list: in the world it is drawn
// every frame over the view and under the heads-up display, whether or not the
// session has a ship to show yet.
// A trade invitation typed into the chat answers the comm button's alert.
TEST_F(ClientHudTest, ATradeInvitationAnswersTheCommAlert)
{
    client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
    client_->World().OnLocationChanged(Change(0, 2, 0));
    ASSERT_NE(client_->Hud(), nullptr);
    ChatBar* bar = client_->Hud()->GetChatBar();
    ASSERT_NE(bar, nullptr);
    auto type = [&](const char* line) {
        bar->GetEntryLine()->SetEditText(line, false, false, true);
        bar->OnEnterKey(0);
    };
    ArenaView& session = *client_->World().Arena();
    session.Step().SetCommAlert(true);
    type("/trade");
    EXPECT_TRUE(session.Step().IsCommAlertOn()) << "no one named";
    type("/trade Vega");
    EXPECT_FALSE(session.Step().IsCommAlertOn());
}

TEST_F(ClientHudTest, AScreenOverTheWorldIsDrawnBetweenTheViewAndTheHud)
{
    client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
    client_->World().OnLocationChanged(Change(0, 2, 0));
    ASSERT_NE(client_->World().Arena(), nullptr);
    std::vector<std::string> drawn;
    auto* screen = new DrawnWnd(drawn, "screen");
    client_->RootDrawList()->Add(screen, false);
    auto* overlay = new DrawnWnd(drawn, "hud");
    client_->World().Arena()->GetHudDrawList().Add(overlay, false);

    client_->Draw();
    client_->Draw();
    const std::vector<std::string> expected{"screen", "hud", "screen", "hud"};
    EXPECT_EQ(drawn, expected);
}

// A screen opened over the world ends go-to mode and has the HUD save and open its
// side bars; when it closes, by its close button or by itself, the bars come back.
TEST_F(ClientHudTest, AScreenOverTheWorldSetsTheBarsAsideUntilItClosesHoweverItCloses)
{
    client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
    client_->World().OnLocationChanged(Change(0, 2, 0));
    ArenaView* session = client_->World().Arena();
    GameHud* hud = client_->Hud();
    ASSERT_TRUE(session && hud);
    const bool savesBars = hud->Setup().screenWidth <= 1280;
    // Go-to mode by the key, not always on by the option.
    client_->Options()->gotoModeAlwaysOn = false;
    ScreenHistoryEntry who;
    who.kind = 15;

    for (const bool byCloseButton : {true, false}) {
        SCOPED_TRACE(byCloseButton ? "the close button" : "the screen closes itself");
        session->Input().SetGoToMode(true);
        ASSERT_TRUE(session->Input().IsGoToMode());
        ASSERT_TRUE(client_->Screens().HandleWindowCommand(who, true));
        auto* list = dynamic_cast<WhoList*>(router_->GetCurrentScreen());
        ASSERT_NE(list, nullptr);
        EXPECT_TRUE(router_->GetScreenFlag());
        EXPECT_TRUE(hud->IsScreenOverView());
        EXPECT_EQ(hud->Bars().IsSaved(), savesBars);
        EXPECT_FALSE(session->Input().IsGoToMode()) << "a click on the screen must not steer the ship";

        if (byCloseButton)
            list->OnCloseButton();
        else
            list->Close();
        EXPECT_EQ(router_->GetCurrentScreen(), nullptr);
        EXPECT_FALSE(router_->GetScreenFlag());
        EXPECT_FALSE(hud->IsScreenOverView());
        EXPECT_FALSE(hud->Bars().IsSaved());
        client_->RootDrawList()->Update(0.0);
    }
    EXPECT_EQ(DebugLog().find("OnScreenOpenChanged"), std::string::npos);
    EXPECT_EQ(DebugLog().find("SetScreenOpen"), std::string::npos);
}

// The spectate mode the server confirms works the open who list's spectate button.
TEST_F(ClientHudTest, TheWhoListsSpectateButtonFollowsTheSpectateMode)
{
    client_->Connection().SetGalaxyAddress("127.0.0.1", 1);
    client_->World().OnLocationChanged(Change(0, 2, 0));
    ASSERT_NE(client_->World().Arena(), nullptr);
    ScreenHistoryEntry who;
    who.kind = 15;
    ASSERT_TRUE(client_->Screens().HandleWindowCommand(who, true));
    auto* list = dynamic_cast<WhoList*>(router_->GetCurrentScreen());
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->GetSpectate()->IsSelected());
    client_->World().SetSpectator(true);
    EXPECT_TRUE(list->GetSpectate()->IsSelected());
    client_->World().SetSpectator(false);
    EXPECT_FALSE(list->GetSpectate()->IsSelected());
    list->Close();
    client_->RootDrawList()->Update(0.0);
    // With the list closed the mode changes nothing else.
    client_->World().SetSpectator(true);
    client_->World().SetSpectator(false);
}

}  // namespace
}  // namespace FileClientHudTest

// Escape in a docked screen of the run command's sample galaxy, pressed as the main
// loop hands keys to the client object: over the trading port's merchant docks it
// first closes the docks, then leaves the port; the star dock and the colony surface
// are left at once. Leaving is the leave request into open space, as the game server
// reads it.
#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/galaxy/ClientGalaxy.h"
#include "hud/GameHud.h"
#include "net/GameRequestType.h"
#include "screens/port/PortScreensHub.h"
#include "screens/port/WharfholdMain.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/DockedScreens.h"
#include "space/arena/ArenaView.h"
#include "tests/engine/SampleInstall.h"
#include "tests/shell/ClientFixture.h"
#include "tests/shell/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tools/servers/GameServer.h"
#include "ui/ScreenHistory.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace FileSampleDockedEscapeTest {
namespace {

constexpr int32_t kEscape = 27;

class SampleDockedEscapeTest : public ShellTest::ClientFixture {
protected:
    void SetUp() override
    {
        ShellTest::ClientFixture::SetUp();
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
    }
    void TearDown() override
    {
        client_->LeaveWorld();
        client_->AttachInputRouter(nullptr);
        router_.reset();
        DestroyClientGalaxy();
        ClearScreenHistory();
    }

    // The newcomer's way in, then the chat line that docks: true once the docked
    // screen is up.
    bool DockWith(const std::string& line, const std::function<bool()>& docked)
    {
        server_.SetScript(KvTest::ReadSampleScript("galaxy.script"));
        if (!server_.IsListening())
            return false;
        client_->SetCredentials("Newcomer", "any");
        client_->SetGalaxyAddress("127.0.0.1", server_.Port());
        if (!RunUntil([&] { return client_->GetCharCreateWnd() != nullptr; }))
            return false;
        CharCreateWnd* creation = client_->GetCharCreateWnd();
        creation->GetNameEdit()->SetEditText("Newcomer");
        creation->GetDoneButton()->SetSelected(true);
        creation->OnCommand(CharCreateWnd::kDoneId);
        if (!RunUntil([&] { return client_->Arena() && client_->Arena()->GetPlayerShip() && client_->Hud(); }))
            return false;
        ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
        if (!chat)
            return false;
        chat->SendChatLine(line);
        return RunUntil([&] { return docked() && client_->Arena()->IsDockedScreenUp(); });
    }

    // Escape pressed and released, one frame after.
    void PressEscape()
    {
        client_->OnKeyDown(kEscape);
        client_->OnKeyUp(kEscape);
        client_->Update(0.016);
    }

    std::vector<std::vector<uint8_t>> Leaves()
    {
        std::vector<std::vector<uint8_t>> bodies;
        for (const TestServers::ReceivedMessage& message : server_.Received())
            if (message.type == uint16_t(GameRequest::LeaveLocation))
                bodies.push_back(message.body);
        return bodies;
    }

    // True once the server heard one more leave request, and that one into open space.
    bool HeardLeaveToSpace(size_t before)
    {
        if (!RunUntil([&] { return Leaves().size() > before; }))
            return false;
        const std::vector<uint8_t> body = Leaves()[before];
        return !body.empty() && body[0] == 0;
    }

    DockedScreens& Docked() { return *client_->Docked(); }

    ShellTest::ServerThread<TestServers::GameServer> server_;
};

}  // namespace

TEST_F(SampleDockedEscapeTest, EscapeClosesTheMerchantDocksThenLeavesThePort)
{
    ASSERT_TRUE(DockWith("/market", [&] { return client_->Docked() && Docked().GetPort(); }));
    WharfholdMain& port = *Docked().GetPort();
    port.OpenMerchantDocks();
    ASSERT_NE(PortScreensHub::Instance().GetPortInfo(), nullptr);
    const size_t leaves = Leaves().size();

    PressEscape();
    EXPECT_EQ(PortScreensHub::Instance().GetPortInfo(), nullptr) << "the open screen closes first";
    EXPECT_EQ(Docked().GetPort(), &port) << "still docked";
    client_->Update(0.016);
    EXPECT_EQ(Leaves().size(), leaves);

    PressEscape();
    EXPECT_TRUE(HeardLeaveToSpace(leaves)) << "the second Escape leaves the port";
}

TEST_F(SampleDockedEscapeTest, EscapeLeavesTheStarDockAndTheColonyAtOnce)
{
    struct Case {
        const char* line;
        std::function<bool(DockedScreens&)> docked;
    };
    const Case cases[] = {
        {"/dock", [](DockedScreens& docked) { return docked.GetStarDock() != nullptr; }},
        {"/colony", [](DockedScreens& docked) { return docked.GetColony() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
        if (c.line == cases[0].line) {
            ASSERT_TRUE(DockWith(c.line, [&] { return client_->Docked() && c.docked(Docked()); }));
        } else {
            chat->SendChatLine(c.line);
            ASSERT_TRUE(RunUntil([&] { return client_->Docked() && c.docked(Docked()) && client_->Arena()->IsDockedScreenUp(); }));
        }
        const size_t leaves = Leaves().size();
        PressEscape();
        EXPECT_TRUE(HeardLeaveToSpace(leaves));
        ASSERT_TRUE(RunUntil([&] { return !client_->Arena()->IsDockedScreenUp(); })) << "back in space";
    }
}

}  // namespace FileSampleDockedEscapeTest

// The HUD in the game world as a player sees and drives it: a client object in this
// process with a real window under a private X server, the sample installation and
// the local game server on loopback on a thread of its own. The galaxy's placement
// builds the session and its HUD; Enter opens the chat line, the typed line reaches
// the server as the chat request, and the server's answer shows in the chat bar.
#include "shell/session/GalaxyConnection.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/ColorTable.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "hud/GameHud.h"
#include "net/BuildPacket.h"
#include "net/GameMessageType.h"
#include "net/GameRequestType.h"
#include "platform/video/Window.h"
#include "shell/input/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/startup/MainLoop.h"
#include "shell/startup/SystemInfo.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/GObj.h"
#include "tests/game/PacketFixture.h"
#include "tests/hud/ChatBarFixture.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbScreen.h"
#include "tests/ui/UiTestServices.h"
#include "tools/servers/GameServer.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace FileHudXvfbTest {
namespace {

using TestServers::ScriptAction;
constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kChatFlags = 0x2000000;

class HudXvfbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = KvTest::MissingXvfbTools(true); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
        KvTest::WriteFile(ClientStartup::kConfigName, "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\n");

        // The log-in is answered with open space in system 0; a chat line with a
        // line from another player.
        const std::vector<uint8_t> placement = GameTest::Body([](BuildPacket& p) {
            p.AddU8(0);
            p.AddU32(0);
            p.AddU32(7);
        });
        const std::vector<uint8_t> answer = GameTest::Body([](BuildPacket& p) {
            p.AddU32(kChatFlags);
            p.AddU16(1);
            p.AddString("~{yellow}~Orin Vale: fly safe");
        });
        TestServers::ServerScript script;
        script.onMessage[uint16_t(GameRequest::GameLogin)] = {ScriptAction::Send(uint16_t(GameMessage::LocationChange), placement)};
        script.onMessage[uint16_t(GameRequest::ChatLine)] = {ScriptAction::Send(uint16_t(GameMessage::Communication), answer)};
        game_.SetScript(script);
        ASSERT_TRUE(game_.IsListening());

        // The colour names of the chat's markup, as the start-up's loading reads them.
        Brisk::ColorTable::Load();
        // The galaxy's systems as its data messages would have made them.
        ClientGalaxy& galaxy = ResetClientGalaxy();
        ASSERT_TRUE(galaxy.CreateStarSystems(3));
        for (int id = 0; id < 3; ++id)
            galaxy.GetStarSystem(id)->SetPlanetsLoaded(true);

        ASSERT_TRUE(xvfb_.Open(kWidth, kHeight, kWidth, kHeight));
        ReadSystemMetrics(GetSystemInfo());
        Brisk::GetDisplayDevice().SetFullscreen(false);
        ASSERT_TRUE(xvfb_.InitDevice(&Brisk::GetDisplayDevice()));
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        ASSERT_TRUE(client_->Startup().ReadConfig());
        client_->Init();
        ASSERT_NE(client_->RootDrawList(), nullptr);
        // Enter opens the chat line only when the chat does not keep the keyboard.
        client_->Options()->chatKeepsFocus = false;
        router_ = std::make_unique<InputRouter>(*client_->RootDrawList(), *client_->Options(),
                                                InputRouter::Hooks{.chat = [this] { return client_->HudChat(); }});
        loop_ = std::make_unique<MainLoop>(xvfb_.Window(), *client_, nullptr);
        client_->SetHooks(KVClient::Hooks{[this] { loop_->PumpMessage(); }, [] {}});
        client_->Input().AttachInputRouter(router_.get());
        loop_->StartFrameClock();
    }
    void TearDown() override
    {
        if (client_) {
            client_->World().LeaveWorld();
            client_->SetHooks({});
            client_->Input().AttachInputRouter(nullptr);
        }
        loop_.reset();
        router_.reset();
        client_.reset();
        DestroyClientGalaxy();
        Brisk::ColorTable::Free();
        Brisk::GetDisplayDevice().ReleaseSurfaces();
        GetSystemInfo() = savedInfo_;
        Brisk::GlobalScreenLayout() = savedLayout_;
    }

    // The limit only ends a wait for what never comes: a loaded machine under the
    // sanitizers can take well over 20 s for a log-in and a screen's answer.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(120))
    {
        return KvTest::StepUntil(limit, std::chrono::milliseconds(0), [&] { loop_->PumpMessage(); }, condition);
    }
    KvTest::ScreenPixels Screenshot(const std::string& name)
    {
        const int64_t frames = loop_->FramesRun();
        EXPECT_TRUE(RunUntil([&] { return loop_->FramesRun() >= frames + 2; }));
        client_->Draw();
        bool matched = false;
        KvTest::ScreenPixels shown = xvfb_.Show([] {}, matched);
        if (!matched)
            ADD_FAILURE() << "the X server did not show the frame";
        KvTest::WriteScreenshot(shown, name);
        return shown;
    }
    std::string ChatLinesSent()
    {
        std::string text;
        for (const TestServers::ReceivedMessage& message : game_.Received())
            if (message.type == uint16_t(GameRequest::ChatLine))
                text.append(message.body.begin(), message.body.end());
        return text;
    }

    const SystemInfo savedInfo_ = GetSystemInfo();
    const Brisk::ScreenLayout savedLayout_ = Brisk::GlobalScreenLayout();
    KvTest::TempDir folder_{true};
    ShellTest::ServerThread<TestServers::GameServer> game_;
    KvTest::XvfbScreen xvfb_;
    UiTest::SkinRegistry skins_{HudTest::ChatSkins()};
    UiTest::RecordingUiSounds sounds_;
    std::unique_ptr<KVClient> client_;
    std::unique_ptr<InputRouter> router_;
    std::unique_ptr<MainLoop> loop_;
};

TEST_F(HudXvfbTest, EnterOpensTheChatLineAndTheLineGoesToTheGalaxyAndBack)
{
    client_->Login().SetCredentials("Vega", "secret");
    client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
    ASSERT_TRUE(RunUntil([&] { return client_->Hud() != nullptr; }));
    ChatBar* bar = client_->Hud()->GetChatBar();
    ASSERT_NE(bar, nullptr);
    // The session shows its world once it has the player's ship and its draw gate has
    // opened; the script sends no ship, so the test gives it one.
    ArenaView& session = *client_->World().Arena();
    session.World().SetPlayerShip(new GObj());
    session.Step().GetTimers().worldDrawEnabled = true;
    EXPECT_FALSE(session.Step().IsDrawBlocked());
    const KvTest::ScreenPixels world = Screenshot("hud-1-entered.ppm");
    // The chat bar's frame stands in its corner of the window, over the black view.
    const KvTest::InkBox frame = KvTest::Find(world, [](uint32_t pixel) { return (pixel & 0xFFFFFF) != 0; });
    EXPECT_GE(frame.bottom, bar->GetY()) << "something is drawn down where the chat bar is";

    ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
        [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    ASSERT_TRUE(RunUntil([&] { return bar->IsEntryActive(); }));
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "30", "hello there"}));
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    ASSERT_TRUE(RunUntil([&] { return ChatLinesSent().find("hello there") != std::string::npos; }));

    // The galaxy's answer shows in the chat tab.
    ASSERT_TRUE(RunUntil([&] {
        const ChatBar::Tab& tab = bar->GetTabs()[0];
        return !tab.texts.empty() && tab.texts.back().first.find("Orin Vale: fly safe") != std::string::npos;
    }));
    // In its colour: yellow ink (red and green alike, no blue) inside the tab's view.
    const KvTest::ScreenPixels chat = Screenshot("hud-2-chat.ppm");
    const KvTest::InkBox yellow = KvTest::Find(chat, [](uint32_t pixel) {
        const uint32_t r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF, b = pixel & 0xFF;
        return r > 100 && r == g && b < 40;
    });
    EXPECT_GT(yellow.count, 20);
    EXPECT_GE(yellow.top, bar->GetY());
    EXPECT_LT(yellow.left, 200);
}

}  // namespace
}  // namespace FileHudXvfbTest

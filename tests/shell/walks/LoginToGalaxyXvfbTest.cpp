// From the log-in window to the game server as a player drives it: a client object in
// this process with a real window under a private X server, the sample installation,
// and the local login and game servers on loopback, each on a thread of its own.
// xdotool types the name and password and presses Enter; the login server answers
// with the log-in accepted, the account data and a compressed galaxy list, one byte
// per write; a click on a galaxy and Enter start the game connection. The galaxy asks
// for a new character: a click on Done sends the name, the galaxy refuses it, and
// Cancel goes back to the galaxy list.
//
// The window's messages go through the program's own main loop and input router, as
// in the program; only the composition root's start-up around them is left out.
#include "shell/session/GalaxyConnection.h"
#include "client/frontend/LoginWnd.h"
#include "client/frontend/Server.h"
#include "client/frontend/ServerItem.h"
#include "client/frontend/ServerListWnd.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/Clock.h"
#include "engine/draw/DrawList.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "net/LoginCoding.h"
#include "net/PacketReader.h"
#include "platform/system/System.h"
#include "platform/video/Window.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/input/InputRouter.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/startup/MainLoop.h"
#include "shell/startup/SystemInfo.h"
#include "tests/client/GalaxyListSkins.h"
#include "tests/client/LoginMessages.h"
#include "tests/client/LoginSkins.h"
#include "tests/screens/CharCreateSkins.h"
#include "tests/shell/fixtures/ServerThread.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbScreen.h"
#include "tests/ui/UiTestServices.h"
#include "tools/servers/GameServer.h"
#include "tools/servers/LoginServer.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace FileLoginToGalaxyXvfbTest {
namespace {

using TestServers::ScriptAction;
constexpr int kWidth = 1024, kHeight = 768;

ScriptAction Send(uint16_t type, std::vector<uint8_t> body, bool compressed = false)
{
    ScriptAction action;
    action.kind = compressed ? ScriptAction::Kind::SendCompressed : ScriptAction::Kind::Send;
    action.type = type;
    action.body = std::move(body);
    return action;
}

std::vector<UiTest::SkinSpec> FrontEndSkins()
{
    std::vector<UiTest::SkinSpec> skins = ClientTest::LoginSkins();
    for (const UiTest::SkinSpec& skin : ClientTest::GalaxyListSkins::All())
        skins.push_back(skin);
    for (const UiTest::SkinSpec& skin : ScreensTest::CharCreateSkins())
        skins.push_back(skin);
    return skins;
}

class LoginToGalaxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string missing = KvTest::MissingXvfbTools(true); !missing.empty())
            GTEST_SKIP() << missing;
        ASSERT_TRUE(login_.IsListening() && game_.IsListening());
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
        const uint32_t firstRun = uint32_t(Brisk::GetUnixTime() - 30 * 86400);
        KvTest::WriteFile(ClientStartup::kFirstRunName,
            std::string{char(firstRun), char(firstRun >> 8), char(firstRun >> 16), char(firstRun >> 24)});
        KvTest::WriteFile(ClientStartup::kConfigName,
            "LoginServer=127.0.0.1\nLoginPort=" + std::to_string(login_.Port()) + "\nFullscreen=false\nShowIntro=off\n");

        ASSERT_TRUE(xvfb_.Open(kWidth, kHeight, kWidth, kHeight));
        // The desktop is the private X server's, as the program reads it.
        ReadSystemMetrics(GetSystemInfo());
        Brisk::GetDisplayDevice().SetFullscreen(false);
        ASSERT_TRUE(xvfb_.InitDevice(&Brisk::GetDisplayDevice()));
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        ASSERT_TRUE(client_->Startup().ReadConfig());
        client_->Init();
        ASSERT_NE(client_->RootDrawList(), nullptr);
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
            client_->SetHooks({});
            client_->Input().AttachInputRouter(nullptr);
        }
        loop_.reset();
        router_.reset();
        client_.reset();
        Brisk::GetDisplayDevice().ReleaseSurfaces();
        GetSystemInfo() = savedInfo_;
        Brisk::GlobalScreenLayout() = savedLayout_;
    }

    void Xdo(const std::vector<std::string>& arguments) { ASSERT_TRUE(KvTest::Xdotool(arguments)); }
    // Steps of the main loop (a message, then a frame when one is due) until the
    // condition holds; false after the limit.
    // The limit only ends a wait for what never comes: a loaded machine under the
    // sanitizers can take well over 20 s for a log-in and a screen's answer.
    bool RunUntil(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(120))
    {
        return KvTest::StepUntil(limit, std::chrono::milliseconds(0), [&] { loop_->PumpMessage(); }, condition);
    }
    bool TakeKeyboard()
    {
        return xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                  [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); });
    }
    // The frame as the X server shows it, saved in the test output.
    KvTest::ScreenPixels Screenshot(const std::string& name)
    {
        // Windows closed in the last frame leave the list in the next one.
        const int64_t frames = loop_->FramesRun();
        EXPECT_TRUE(RunUntil([&] { return loop_->FramesRun() >= frames + 2; }));
        client_->RootDrawList()->InvalidateAll();
        client_->Draw();
        bool matched = false;
        KvTest::ScreenPixels shown = xvfb_.Show([] {}, matched);
        if (!matched)
            ADD_FAILURE() << "the X server did not show the frame";
        KvTest::WriteScreenshot(shown, name);
        return shown;
    }

    const SystemInfo savedInfo_ = GetSystemInfo();
    const Brisk::ScreenLayout savedLayout_ = Brisk::GlobalScreenLayout();
    KvTest::TempDir folder_{true};
    ShellTest::ServerThread<TestServers::LoginServer> login_;
    ShellTest::ServerThread<TestServers::GameServer> game_;
    KvTest::XvfbScreen xvfb_;
    UiTest::SkinRegistry skins_{FrontEndSkins()};
    UiTest::RecordingUiSounds sounds_;
    std::unique_ptr<KVClient> client_;
    std::unique_ptr<InputRouter> router_;
    std::unique_ptr<MainLoop> loop_;
};

TEST_F(LoginToGalaxyTest, APlayerLogsInPicksAGalaxyAndTheGameConnectionStarts)
{
    // Two regular galaxies, a blitz one and one of a kind the client skips; the
    // list shows them by falling id, and Cygnus is the game server here.
    const ClientTest::GalaxyEntry cygnus{0, "Cygnus", 12, 43, "127.0.0.1", game_.Port()};
    const std::vector<ClientTest::GalaxyEntry> galaxies
        = {{0, "Andromeda", 3}, {1, "Blitz One", 7}, {2, "Elsewhere", 5, 44}, cygnus};
    TestServers::ServerScript script;
    script.onMessage[TestServers::LoginServer::kLoginRequest]
        = {Send(2, {0}), Send(18, ClientTest::AccountBody(0)), Send(3, ClientTest::GalaxyListBody(galaxies), true)};
    login_.Locked([&](TestServers::LoginServer& server) {
        server.SetScript(script);
        server.SetTrickle(true);
    });
    // The galaxy asks for a character (one tourney point) and refuses the first name.
    TestServers::ServerScript galaxy;
    galaxy.onMessage[0] = {Send(3, {0, 1, 0, 0, 0})};
    galaxy.onMessage[3] = {Send(1, {2})};
    game_.SetScript(galaxy);

    // Loading ends; the log-in window opens, as on any start after the first week.
    client_->Startup().LoadGameData();
    LoginWnd* login = client_->Front().GetLoginWnd();
    ASSERT_NE(login, nullptr);
    ASSERT_TRUE(TakeKeyboard()) << "the window never got the X focus";
    // The intro plays on under the window; what the player types is the window's.
    Xdo({"type", "--delay", "20", "Pilot"});
    ASSERT_TRUE(RunUntil([&] { return login->GetNameEdit()->GetText() == "Pilot"; })) << login->GetNameEdit()->GetText();
    Xdo({"key", "Return"});
    ASSERT_TRUE(RunUntil([&] { return router_->GetFocus() == login->GetPasswordEdit(); }));
    Xdo({"type", "--delay", "20", "secret"});
    ASSERT_TRUE(RunUntil([&] { return login->GetPasswordEdit()->GetText() == "secret"; }));
    Screenshot("login-to-galaxy-1-login.ppm");
    Xdo({"key", "Return"});

    // The login server sees the log-in, decoded with the shared codes.
    ASSERT_TRUE(RunUntil([&] { return !login_.Locked<bool>([](TestServers::LoginServer& s) { return s.Logins().empty(); }); }));
    const auto logins = login_.Locked<std::vector<TestServers::LoginServer::LoginRequest>>(
        [](TestServers::LoginServer& s) { return s.Logins(); });
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_TRUE(logins[0].decoded);
    EXPECT_EQ(logins[0].name, "Pilot");
    EXPECT_EQ(logins[0].password, "secret");
    EXPECT_EQ(logins[0].fields.machineId, Platform::MachineId());
    EXPECT_EQ(logins[0].fields.buildValue, client_->Front().BuildValue());
    // The frame: type, the two texts with their lengths, the three masked words.
    EXPECT_EQ(logins[0].frameLength, 4u + (1 + 5) + (1 + 6) + 12);

    // The galaxy list replaces the log-in window once its last byte is in.
    ASSERT_TRUE(RunUntil([&] {
        const ServerListWnd* list = client_->Front().GetServerListWnd();
        return list && list->VisibleGalaxies().size() + list->HiddenGalaxies().size() == 3;
    }));
    EXPECT_EQ(client_->Front().GetLoginWnd(), nullptr);
    ServerListWnd* list = client_->Front().GetServerListWnd();
    std::vector<std::string> shownNames;
    for (const auto& galaxy : list->VisibleGalaxies())
        shownNames.push_back(galaxy->name);
    EXPECT_EQ(shownNames, (std::vector<std::string>{"Cygnus", "Blitz One", "Andromeda"}));
    Screenshot("login-to-galaxy-2-galaxy-list.ppm");

    // A click on Cygnus and Enter.
    const ListWnd* rows = list->GetList();
    const int rowX = rows->GetX() + 100;
    const int rowY = rows->GetY() + 2 + ServerItem::kHeight / 2;
    Xdo({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(rowX), std::to_string(rowY)});
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return rows->GetSelectedIndex() == 0; }));
    Xdo({"key", "Return"});
    ASSERT_TRUE(RunUntil([&] { return game_.HasReceived(0); })) << "the game server never saw the log-in";
    EXPECT_EQ(client_->Connection().GalaxyHost(), "127.0.0.1");
    EXPECT_EQ(client_->Connection().GetGalaxyPort(), int32_t(game_.Port()));

    // The galaxy has no character of this account: the creation screen opens over the
    // hidden galaxy list with the account's name.
    ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; }));
    CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
    EXPECT_TRUE(list->IsHidden());
    EXPECT_EQ(creation->GetNameEdit()->GetText(), "Pilot");
    ASSERT_NE(creation->GetTourneyText(), nullptr);
    EXPECT_EQ(creation->GetTourneyText()->GetText(), "~{cyan}~Creation will use 1 Tourney Point.");
    Screenshot("login-to-galaxy-3-new-character.ppm");

    // Done: the galaxy gets the name and the choices, and says the name is taken.
    const ButtonWnd* done = creation->GetDoneButton();
    Xdo({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(done->GetX() + 50), std::to_string(done->GetY() + 30)});
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return game_.HasReceived(3); })) << "the game server never saw the create request";
    ASSERT_TRUE(RunUntil([&] { return creation->GetInfoText() == "That character name is already taken."; })) << creation->GetInfoText();
    EXPECT_FALSE(done->IsSelected());
    for (const TestServers::ReceivedMessage& message : game_.Received()) {
        if (message.type != 3)
            continue;
        PacketReader body(message.body.data(), message.body.size());
        std::string name;
        uint32_t charisma = 0, dexterity = 0, wisdom = 0, portrait = 0, layers = 0, machine = 0;
        body.ReadString(name);
        for (uint32_t* field : {&charisma, &dexterity, &wisdom, &portrait, &layers, &machine})
            body.ReadU32(*field);
        EXPECT_FALSE(body.Failed());
        EXPECT_EQ(name, "Pilot");
        EXPECT_EQ(charisma + dexterity + wisdom, 15u);
        EXPECT_EQ(portrait, 18u);
        EXPECT_EQ(machine, client_->Startup().MachineId());
    }
    Screenshot("login-to-galaxy-4-name-taken.ppm");

    // Cancel: back to the galaxy list, without the game connection.
    const ButtonWnd* cancel = creation->GetCancelButton();
    Xdo({"mousemove", "--window", xvfb_.XWindowId(), std::to_string(cancel->GetX() + 70), std::to_string(cancel->GetY() + 25)});
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() == nullptr; }));
    ASSERT_EQ(client_->Front().GetServerListWnd(), list);
    EXPECT_FALSE(list->IsHidden());
    EXPECT_EQ(list->GetInfoBox()->GetText(), "New character cancelled.");
    EXPECT_FALSE(client_->Creation().HasGameConnection());
    Screenshot("login-to-galaxy-5-cancelled.ppm");
}

}  // namespace

}  // namespace FileLoginToGalaxyXvfbTest

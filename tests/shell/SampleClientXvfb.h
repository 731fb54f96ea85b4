#pragma once

#include "client/settings/KeyMap.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ColorTable.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "game/galaxy/ClientGalaxy.h"
#include "hud/chat/ChatLineStore.h"
#include "net/GameRequestType.h"
#include "protocol/requests/CommunityRequests.h"
#include "shell/InputRouter.h"
#include "shell/MainLoop.h"
#include "shell/SystemInfo.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "space/arena/ArenaView.h"
#include "tests/engine/SampleInstall.h"
#include "tests/screens/CharCreateSkins.h"
#include "tests/shell/ServerThread.h"
#include "tests/support/SampleScript.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/support/TempDir.h"
#include "tests/support/XvfbScreen.h"
#include "tests/ui/UiTestServices.h"
#include "tools/servers/GameServer.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "space/session/PlayerFlight.h"

namespace ShellTest {

// The client object in this process with the sample installation, in a real window
// (1024x768 unless the test asks for another size) under a private X server, driven by
// its own main loop and input router, and the local game server on loopback on a
// thread of its own playing the run command's tools/sample-galaxy/galaxy.script.
// Skipped where Xvfb or xdotool is missing.
class SampleClientXvfbTest : public ::testing::Test {
protected:
    explicit SampleClientXvfbTest(int width = 1024, int height = 768) : width_(width), height_(height) {}

    void SetUp() override
    {
        if (const std::string missing = KvTest::MissingXvfbTools(true); !missing.empty())
            GTEST_SKIP() << missing;
        game_.SetScript(KvTest::ReadSampleScript("galaxy.script"));
        ASSERT_TRUE(game_.IsListening());
        ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
        // The colour names of the text markup, read from the installation as the
        // program's library start reads them: without them every coloured run of text
        // would keep its widget's colour.
        Brisk::ColorTable::Load();
        // The screen size is written out: in a window the client would pick a smaller
        // mode than the X screen's.
        KvTest::WriteFile(ClientStartup::kConfigName, "LoginServer=127.0.0.1\nLoginPort=1\nFullscreen=false\nShowIntro=off\nscreenwidth=" +
                                                     std::to_string(width_) + "\nscreenheight=" + std::to_string(height_) + "\n");

        ASSERT_TRUE(xvfb_.Open(width_, height_, width_, height_));
        ReadSystemMetrics(GetSystemInfo());
        Brisk::GetDisplayDevice().SetFullscreen(false);
        ASSERT_TRUE(xvfb_.InitDevice(&Brisk::GetDisplayDevice()));
        client_ = std::make_unique<KVClient>(nullptr, nullptr);
        client_->Startup().UseDesktopSize();
        ASSERT_TRUE(client_->Startup().ReadConfig());
        // As the program does once its display is up: the screen's bounds follow the size.
        Brisk::GlobalScreenLayout().Update();
        client_->Init();
        ASSERT_NE(client_->RootDrawList(), nullptr);
        // The space pictures of the sample installation: star, planets, station, hulls.
        client_->Startup().LoadGameData();
        InputRouter::Hooks hooks;
        hooks.session = [this] { return client_->World().Arena(); };
        // The chat line takes the keys and characters it takes in the program.
        hooks.chat = [this] { return client_->HudChat(); };
        router_ = std::make_unique<InputRouter>(*client_->RootDrawList(), *client_->Options(), std::move(hooks));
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
    // The frame the X server shows after two more frames, saved in test-output/ as `name`.
    KvTest::ScreenPixels Screenshot(const std::string& name)
    {
        const int64_t frames = loop_->FramesRun();
        EXPECT_TRUE(RunUntil([&] { return loop_->FramesRun() >= frames + 2; }));
        return ScreenshotAsItStands(name);
    }
    // The frame drawn again as the client stands now, with no frame run first: for a
    // state that lasts only a moment (a blinking line), which the caller has just seen.
    KvTest::ScreenPixels ScreenshotAsItStands(const std::string& name)
    {
        client_->Draw();
        bool matched = false;
        KvTest::ScreenPixels shown = xvfb_.Show([] {}, matched);
        if (!matched)
            ADD_FAILURE() << "the X server did not show the frame";
        KvTest::WritePngScreenshot(shown, name);
        return shown;
    }
    // Every travel request the ship sends while it still touches the tunnel brings a
    // placement of its own, and a busy machine sends several before the first answer
    // comes. With Enter Mode off no more go; the sample galaxy's answer to a chat line
    // sent after them comes after all of theirs, so once it is shown the arrival stands.
    void SettleArrival()
    {
        if (ArenaView* session = client_->World().Arena())
            session->Flight().SetEnterMode(false);
        const ChatLineStore& lines = client_->ChatLines();
        const uint64_t sent = lines.EndSequence();
        ASSERT_TRUE(CommunityRequests::SendChatLine(0, 0, 0, "arrived"));
        ASSERT_TRUE(RunUntil([&] {
            for (uint64_t sequence = sent; sequence < lines.EndSequence(); ++sequence)
                if (const ChatLineStore::Line* line = lines.Find(sequence); line && line->text.find("Orin Vale: Welcome") != std::string::npos)
                    return true;
            return false;
        })) << "the galaxy's answer to the chat line";
    }
    // The bodies of the requests of that type the game server received, in order.
    std::vector<std::vector<uint8_t>> Requests(GameRequest type)
    {
        std::vector<std::vector<uint8_t>> bodies;
        for (const TestServers::ReceivedMessage& message : game_.Received())
            if (message.type == uint16_t(type))
                bodies.push_back(message.body);
        return bodies;
    }

    const int width_, height_;
    const SystemInfo savedInfo_ = GetSystemInfo();
    const Brisk::ScreenLayout savedLayout_ = Brisk::GlobalScreenLayout();
    KvTest::TempDir folder_{true};
    ShellTest::ServerThread<TestServers::GameServer> game_;
    KvTest::XvfbScreen xvfb_;
    UiTest::SkinRegistry skins_{ScreensTest::CharCreateSkins()};
    UiTest::RecordingUiSounds sounds_;
    KeyMap keyMap_;
    Brisk::ScopedService<KeyMap> keyMapInstalled_{keyMap_};
    std::unique_ptr<KVClient> client_;
    std::unique_ptr<InputRouter> router_;
    std::unique_ptr<MainLoop> loop_;
};

}  // namespace ShellTest

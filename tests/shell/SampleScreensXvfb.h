#pragma once

#include "shell/session/GalaxyConnection.h"
#include "client/frontend/ChosenGalaxy.h"
#include "engine/draw/DrawList.h"
#include "net/GameRequestType.h"
#include "platform/Window.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "tests/screens/CharCreateSkins.h"
#include "tests/shell/SampleClientXvfb.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tools/servers/GameServer.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <bit>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ShellTest {

// The docked and full-size screens' skins over the front end's, one set for every
// walk through them: the frame with its close button, buttons, tabs, the check box,
// list rows, scroll bars, the amount slider and the dock's exit. A skin a walk's
// screens never ask for costs nothing.
inline std::vector<UiTest::SkinSpec> SampleScreenSkins()
{
    std::vector<UiTest::SkinSpec> skins = UiTest::WithFrameSkins(ScreensTest::CharCreateSkins());
    const std::vector<UiTest::SkinSpec> screens {{"BlueButtonLarge", 4, 144, 38, 0, 0, 0xFF6A1010u},
                                                 {"BlueButtonSmall", 4, 64, 28, 0, 0, 0xFF6A1010u},
                                                 {"BlueButtonHuge", 4, 200, 48, 0, 0, 0xFF6A1010u},
                                                 {"BlueSwitchButtonLeft", 2, 121, 40, 0, 0, 0xFF304060u},
                                                 {"BlueSwitchButtonRight", 2, 121, 40, 0, 0, 0xFF304060u},
                                                 {"BlueCheckBoxSmall", 2, 16, 16, 0, 0, 0xFF304060u},
                                                 {"BluePlasma384", 1, 8, 8, 0, 0, 0xFF283818u},
                                                 {"BluePlasmaInset", 2, 8, 8, 0, 0, 0xFF101010u},
                                                 {"BluePlasmaListItem2", 2, 8, 8, 0, 0, 0xFF203070u},
                                                 {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, 0xFF202840u},
                                                 {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, 0xFF202840u},
                                                 {"BlueUpArrowButton32", 2, 32, 32, 0, 0, 0xFF202840u},
                                                 {"BlueDownArrowButton32", 2, 32, 32, 0, 0, 0xFF202840u},
                                                 {"SliderThumb", 2, 20, 32, 0, 0, 0xFF6A1010u},
                                                 {"SliderTrack", 2, 64, 8, 0, 0, 0xFF202840u},
                                                 {"ExitTriangle", 4, 128, 58, 0, 0, 0xFFA03030u},
                                                 // Kestrel Traders' logo: picture, primary and secondary mask.
                                                 {"CorpLogo0007", 3, 250, 300, 0, 0, 0xFF505050u}};
    skins.insert(skins.end(), screens.begin(), screens.end());
    return skins;
}

// The sample client entered into the sample galaxy as a new character, with what a
// walk through its screens needs: a screen opened through the window commands the
// game menu uses, closed and waited out, and real clicks and keys from xdotool.
class SampleScreensXvfbTest : public SampleClientXvfbTest {
protected:
    using SampleClientXvfbTest::SampleClientXvfbTest;
    void TearDown() override
    {
        if (client_)
            client_->AttachWindow(nullptr);
        SampleClientXvfbTest::TearDown();
    }

    // The account's own log-in is not part of the walk: its front-end windows go, the
    // account's name and password are handed over as the log-in window hands them,
    // and the galaxy's character request is answered with a new character.
    void EnterSampleGalaxy(const std::string& account = "Newcomer")
    {
        client_->Front().CloseNewUserWnd();
        client_->Front().CloseLoginWnd();
        client_->Login().SetCredentials(account, "any");
        // As the galaxy list chooses it: a galaxy without an end, so no team battle.
        ChosenGalaxy galaxy;
        galaxy.name = "Sample Reach";
        galaxy.length = -1;
        client_->Login().SetChosenGalaxy(galaxy);
        client_->Connection().SetGalaxyAddress("127.0.0.1", game_.Port());
        ASSERT_TRUE(RunUntil([&] { return client_->Creation().GetCharCreateWnd() != nullptr; })) << "the galaxy asks for a character";
        CharCreateWnd* creation = client_->Creation().GetCharCreateWnd();
        creation->GetNameEdit()->SetEditText("Newcomer");
        creation->GetDoneButton()->SetSelected(true);
        creation->OnCommand(CharCreateWnd::kDoneId);
        ASSERT_TRUE(RunUntil([&] { return client_->World().Arena() && client_->World().Arena()->World().PlayerShip() && client_->Hud(); }));
        ASSERT_TRUE(xvfb_.TakeKeyboard(std::chrono::seconds(10),
                                       [&] { return RunUntil([&] { return xvfb_.Window().IsForeground(); }, std::chrono::seconds(1)); }));
    }
    // Opens the screen of the window command as the game menu does and answers it
    // once it is the current screen (null when it never became so).
    template <typename Screen>
    Screen* Open(int32_t kind, int32_t argument = 0)
    {
        ScreenHistoryEntry entry;
        entry.kind = kind;
        entry.argument = argument;
        EXPECT_TRUE(client_->Screens().HandleWindowCommand(entry, true)) << kind;
        Screen* screen = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            screen = dynamic_cast<Screen*>(router_->GetCurrentScreen());
            return screen != nullptr;
        })) << kind;
        return screen;
    }
    void CloseScreen(Wnd* screen)
    {
        screen->Close();
        // Gone from the list, and deleted: the list deletes within a time budget a
        // frame, so a screen of 20,000 rows takes many frames, and more on a loaded
        // machine; the wait is for the deleting to finish, however long that takes.
        EXPECT_TRUE(RunUntil([&] { return !client_->RootDrawList()->Contains(screen) && client_->RootDrawList()->PendingDeleteCount() == 0; },
                             std::chrono::seconds(180)));
    }
    // A click of the real pointer on the middle of a window. The full-screen window
    // the toggle makes is another X window than the one the test opened, and covers
    // the screen from its corner.
    bool ClickOn(const Wnd* part)
    {
        const std::string x = std::to_string(part->GetX() + part->GetWidth() / 2), y = std::to_string(part->GetY() + part->GetHeight() / 2);
        if (client_->IsFullScreen())
            return static_cast<bool>(KvTest::Xdotool({"mousemove", x, y, "click", "1"}));
        return static_cast<bool>(KvTest::Xdotool({"mousemove", "--window", xvfb_.XWindowId(), x, y, "click", "1"}));
    }
    bool PressKey(const char* name) { return static_cast<bool>(KvTest::Xdotool({"key", name})); }
    // Every request of the type the galaxy's connection received: the server keeps
    // only the last requests' bodies, and the control-state reports soon push an
    // earlier request out of them.
    size_t Count(GameRequest type)
    {
        return game_.Locked<size_t>([type](auto& server) { return server.RequestCount(uint16_t(type)); });
    }
    // A message from the galaxy on the player's connection (the newest one), beyond what
    // its script sends.
    bool SendFromGalaxy(uint16_t type, const std::vector<uint8_t>& body)
    {
        const std::vector<TestServers::ReceivedMessage> received = game_.Received();
        const int connection = received.empty() ? 0 : received.back().connection;
        return game_.Locked<bool>([&](TestServers::GameServer& server) {
            return server.Perform(connection, {TestServers::ScriptAction::Send(type, body)});
        });
    }
    // The galaxy's answer to a store request (result 0), which tells the open store the
    // player's token balance.
    static std::vector<uint8_t> StoreAnswer(float balance)
    {
        std::vector<uint8_t> body {0};
        for (const float value : {balance, 0.0f}) {
            const uint32_t bits = std::bit_cast<uint32_t>(value);
            for (int shift = 0; shift < 32; shift += 8)
                body.push_back(uint8_t(bits >> shift));
        }
        return body;
    }
    // Lets the client run `count` more frames.
    void RunFrames(int64_t count)
    {
        const int64_t frames = loop_->FramesRun();
        EXPECT_TRUE(RunUntil([&] { return loop_->FramesRun() >= frames + count; }));
    }
};

}  // namespace ShellTest

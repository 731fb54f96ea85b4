// The new-account window in a real window on a private X server, typed into with
// xdotool as a player would, against the local login server on loopback that
// delivers its reply one byte per write: the request goes out as the server expects
// it, and the server's name-exists refusal is what the window then shows.
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/WharfholdTCPSocket.h"
#include "engine/draw/DrawList.h"
#include "net/BuildPacket.h"
#include "net/LoginCoding.h"
#include "platform/video/Window.h"
#include "tests/client/NewUserFrontEnd.h"
#include "tests/game/PacketFixture.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/support/XvfbScreen.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "tools/servers/LoginServer.h"
#include "ui/text/TextEditWnd.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace FileNewUserXvfbTest {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr uint32_t kBackdrop = 0x000000;
// The top byte is alpha. Pixels read back from the screen carry none, so the comparison further
// down masks it off and expects 0x183048.
constexpr uint32_t kSkinColor = 0xFF183048u;
// Handed to the socket and expected back in the decoded request, which shows that the value
// travels with the account data.
constexpr uint32_t kBuildValue = 0x0BADF00D;

TEST(NewUserXvfbTest, TypedAccountIsRefusedAsExistingAndTheWindowSaysSo)
{
    // Without the tools the test is skipped rather than failed, and before any screen or server is
    // set up.
    if (const std::string missing = KvTest::MissingXvfbTools(true); !missing.empty())
        GTEST_SKIP() << missing;
    KvTest::XvfbScreen screen;
    ASSERT_TRUE(screen.Open(kWidth, kHeight, kWidth, kHeight));
    ASSERT_TRUE(screen.InitDevice());

    TestServers::ServerScript script;
    TestServers::ScriptAction refusal;
    refusal.type = 7;
    refusal.body = GameTest::Body([](BuildPacket& p) {
        p.AddString("Taken");
        p.AddU32(NewUserWnd::kNameExistsCode);
    });
    script.onMessage[TestServers::LoginServer::kNewAccountRequest] = {refusal};
    TestServers::LoginServer loginServer(script);
    loginServer.SetTrickle(true);
    // Port 0 lets the system pick a free port, so parallel runs do not collide; LocalPort() gives
    // the chosen one to Connect below.
    ASSERT_TRUE(loginServer.Listen(0));
    WharfholdTCPSocket socket(kBuildValue);

    UiTest::RecordingUiSounds sounds;
    UiTest::RecordingUiClient uiClient;
    UiTest::SkinRegistry skins{{{"ArcadeBackgroundNewUser", 1, 16, 16, 0, 0, kSkinColor},
        {"ArcadeButtonDone", 4, 111, 66, 0, 0, 0xFF206020u}, {"ArcadeButtonCancel", 4, 146, 49, 0, 0, 0xFF602020u}}};
    ClientTest::ConnectedFrontEnd client;
    client.socket = &socket;
    UiTest::TestWndManager manager(kWidth, kHeight);
    auto* root = new Wnd(0, 0, kWidth, kHeight, -1.0);
    manager.List().Add(root, false);
    auto* wnd = new NewUserWnd(NewUserWnd::kX, NewUserWnd::kY, NewUserWnd::kWidth, NewUserWnd::kHeight);
    root->AttachChild(wnd, NewUserWnd::kDepth, nullptr, false);
    client.window = wnd;

    uint32_t now = 1000;
    // One pass of the client and server together. The order lets a key delivered at the top send a
    // request that the server polls, and perhaps answers, within the same pass. The server
    // trickles its reply, so Receive may get only part of a frame and has to be called over many
    // passes.
    auto step = [&] {
        Platform::Message message;
        // Drains the whole queue, giving each message a time 10 later than the one before: 1010,
        // 1020 and so on.
        while (screen.Window().TakeMessage(message))
            manager.Deliver(message, now += 10);
        manager.List().Update(0.016);
        loginServer.Poll();
        socket.Receive();
    };
    auto stepUntil = [&](const std::function<bool()>& done) {
        return KvTest::StepUntil(std::chrono::seconds(30), std::chrono::milliseconds(5), step, done);
    };
    // The connection may take several passes, so Connect is called again after each step until it
    // reports success.
    ASSERT_TRUE(stepUntil([&] { return socket.Connect("127.0.0.1", loginServer.LocalPort(), false); }));
    // xdotool's keys go to whichever window has the keyboard, so typing must wait until this one
    // is in the foreground.
    ASSERT_TRUE(screen.TakeKeyboard(std::chrono::seconds(30), [&] { return stepUntil([&] { return screen.Window().IsForeground(); }); }));

    // Name, Tab, password, Enter, password again, Tab, address, Enter.
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "Vexa"}));
    ASSERT_TRUE(KvTest::Xdotool({"key", "Tab"}));
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "hunter22"}));
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "hunter22"}));
    ASSERT_TRUE(KvTest::Xdotool({"key", "Tab"}));
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "vexa@example.org"}));
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));

    // No step runs while xdotool types, so the keystrokes wait in the queue until this loop
    // delivers them. The loop then also carries the request out and the refusal back. It ends on
    // any text other than the intro, so a different message ends the wait too and is caught by the
    // exact comparison that follows.
    ASSERT_TRUE(stepUntil([&] { return wnd->GetMessageText() != NewUserWnd::kIntroText; }))
        << "name '" << wnd->GetEdit(NewUserWnd::kName)->GetText() << "', address '" << wnd->GetEdit(NewUserWnd::kEmail)->GetText() << "'";
    // The expected text is built from the window's own constants, chosen by the code in the reply;
    // the string "Taken" sent with it is not expected on screen.
    EXPECT_EQ(wnd->GetMessageText(), std::string(NewUserWnd::kNameExistsText) + NewUserWnd::kSupportEmail);
    const std::vector<TestServers::LoginServer::NewAccountRequest> requests = loginServer.NewAccounts();
    // Exactly one request: a repeated Enter that sent the account twice would fail here. The check
    // also guards the indexing below.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].frameLength, LoginCoding::kNewAccountFrameSize);
    ASSERT_TRUE(requests[0].decoded);
    EXPECT_EQ(requests[0].name, "Vexa");
    EXPECT_EQ(requests[0].password, "hunter22");
    EXPECT_EQ(requests[0].email, "vexa@example.org");
    EXPECT_EQ(requests[0].fields.buildValue, kBuildValue);
    // The machine id travels as two words, which must combine again into the id the client
    // reported.
    EXPECT_EQ(LoginCoding::MachineIdFromWords(requests[0].fields.wordA, requests[0].fields.wordB), client.machineId);

    // Filling comes before drawing, so a pixel that no window covers still has the backdrop color
    // when it is sampled.
    screen.Fill(0xFF000000u | kBackdrop);
    manager.List().DrawAll();
    bool matched = false;
    const KvTest::ScreenPixels shown = screen.Show([] {}, matched);
    ASSERT_TRUE(matched) << "the X server did not show the frame";
    KvTest::WriteScreenshot(shown, "client-new-account-refused.ppm");
    // The background skin fills the window and nothing outside it.
    EXPECT_EQ(shown.At(NewUserWnd::kX + 2, NewUserWnd::kY + 2), kSkinColor & 0xFFFFFF);
    EXPECT_EQ(shown.At(NewUserWnd::kX - 2, NewUserWnd::kY - 2), kBackdrop);
    // The message's light grey ink lies in its area only.
    const KvTest::InkBox ink = KvTest::Find(shown, [](uint32_t p) { return (p >> 16 & 0xFF) > 0x90 && (p >> 8 & 0xFF) > 0x90 && (p & 0xFF) > 0x90; });
    // A pixel counts as ink only when red, green and blue are each above 0x90. The skin colors
    // stay below that, the highest channel being 0x60, so the panels and buttons add nothing to
    // the count.
    EXPECT_GT(ink.count, 200);
    EXPECT_GE(ink.top, 200);
}

}  // namespace

}  // namespace FileNewUserXvfbTest

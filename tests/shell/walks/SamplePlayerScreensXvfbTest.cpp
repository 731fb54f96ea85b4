// The player's own screens in the running client: the client object in this process
// with the sample installation, a real window under a private X server, real clicks
// and keys from xdotool, and the local game server on loopback playing
// tools/sample-galaxy/galaxy.script. Each screen opens through the window commands the
// game menu uses (screenshots in test-output/); what the screens send is read back at
// the server, and what the options screen writes is read back from its files.
#include "shell/session/GalaxyConnection.h"
#include "shell/host/DisplayMode.h"
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "engine/draw/DrawList.h"
#include "hud/chat/ChatLineStore.h"
#include "net/ClientServerTCPSocket.h"
#include "net/GameRequestType.h"
#include "platform/video/Window.h"
#include "screens/options/OptionsWnd.h"
#include "screens/player/CharCreateWnd.h"
#include "screens/player/CharacterWnd.h"
#include "screens/player/RecreateCharWnd.h"
#include "screens/player/ShipPaintWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "screens/store/AdmiralClub.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "tests/shell/fixtures/SampleScreensXvfb.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/SliderWnd.h"

#include <SDL.h>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileSamplePlayerScreensXvfbTest {
namespace {

constexpr int32_t kOwnCharacter = 1000;
constexpr int32_t kOrinVale = 2001;
constexpr int32_t kRecreateKind = 34;
constexpr int32_t kOptionsKind = 8;
// F5, the key bound in the options screen.
constexpr int32_t kF5 = 116;
constexpr int32_t kBoundAction = 9;

std::vector<uint8_t> U32s(const std::vector<uint32_t>& values)
{
    std::vector<uint8_t> bytes;
    for (uint32_t value : values)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(uint8_t(value >> shift));
    return bytes;
}

class SamplePlayerScreensXvfbTest : public ShellTest::SampleScreensXvfbTest {
protected:
    // Both ends of the game connection as they stand, for a request that never shows
    // up at the server: whether the client still holds it queued, whether the server
    // still has the connection, and what it kept of it (type/connection, oldest first).
    std::string ConnectionsAsSeen()
    {
        std::string text = "client: ";
        if (const ClientServerTCPSocket* connection = client_->Connection().GameConnection())
            text += std::string(connection->IsConnected() ? "connected" : "not connected") + (connection->HasFailed() ? ", failed" : "")
                    + ", " + std::to_string(connection->QueuedBlocks()) + " blocks queued";
        else
            text += "no connection";
        text += "; server: " + std::to_string(game_.Connections()) + " connections, "
                + std::to_string(game_.Locked<size_t>([](auto& server) { return server.RequestCount(); })) + " requests in all, kept:";
        for (const TestServers::ReceivedMessage& message : game_.Received())
            text += " " + std::to_string(message.type) + "/" + std::to_string(message.connection);
        return text;
    }
};

}  // namespace

TEST_F(SamplePlayerScreensXvfbTest, EachPlayerScreenOpensFromTheGameAndSendsItsRequests)
{
    EnterSampleGalaxy();
    if (HasFatalFailure())
        return;

    // Another captain's profile: asked for by id, filled from the galaxy's record.
    CharacterWnd* profile = Open<CharacterWnd>(CharacterWnd::kHistoryKind, kOrinVale);
    ASSERT_NE(profile, nullptr);
    EXPECT_TRUE(RunUntil([&] { return profile->GetNameText()->GetText().find("Orin Vale") != std::string::npos; }));
    EXPECT_EQ(profile->GetShownId(), kOrinVale);
    EXPECT_FALSE(profile->GetCups().empty()) << "the record's awards make cups";
    Screenshot("sample-player-1-profile");
    CloseScreen(profile);

    // The player's ship: its status from the galaxy's answer, then the paint picker.
    ShipStatusWnd* status = Open<ShipStatusWnd>(ShipStatusWnd::kHistoryKind, kOwnCharacter);
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(Requests(GameRequest::ShipStatus).empty());
    EXPECT_TRUE(RunUntil([&] { return status->GetInformation()->GetText().find("Trade-In") != std::string::npos; }))
        << status->GetInformation()->GetText();
    Screenshot("sample-player-2-ship-status");
    ASSERT_NE(status->GetPaintButton(), nullptr);
    // Nothing towards a colour yet: the chat names the price and the token store opens.
    const uint64_t chatBefore = client_->ChatLines().EndSequence();
    ASSERT_TRUE(ClickOn(status->GetPaintButton()));
    ASSERT_TRUE(RunUntil([&] { return dynamic_cast<AdmiralClub*>(router_->GetCurrentScreen()) != nullptr; })) << "the token store";
    bool priceNamed = false;
    for (uint64_t line = chatBefore; line < client_->ChatLines().EndSequence(); ++line)
        if (const ChatLineStore::Line* found = client_->ChatLines().Find(line))
            priceNamed = priceNamed || found->text.find("You need ~{green}~4700~{yellow}~ admiral tokens to buy a custom ship color.") != std::string::npos;
    EXPECT_TRUE(priceNamed);
    // The store hears the balance from the galaxy: enough for a colour.
    auto* store = dynamic_cast<AdmiralClub*>(router_->GetCurrentScreen());
    ASSERT_TRUE(SendFromGalaxy(70, StoreAnswer(5000.0f)));
    ASSERT_TRUE(RunUntil([&] { return store->GetTokens() == 5000.0f; }));
    CloseScreen(store);
    // The store took the status screen's place: the player opens it again.
    status = Open<ShipStatusWnd>(ShipStatusWnd::kHistoryKind, kOwnCharacter);
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(RunUntil([&] { return status->GetInformation()->GetText().find("Trade-In") != std::string::npos; }));
    ASSERT_TRUE(ClickOn(status->GetPaintButton()));
    ASSERT_TRUE(RunUntil([&] { return status->GetPaintPicker() != nullptr; })) << "the paint button opens the picker";
    ShipPaintWnd* picker = status->GetPaintPicker();
    picker->SetRGBA(0x10, 0x20, 0x30, 255);
    picker->UpdateControls(true);
    // Half strength, as the slider reports its thumb let go in the middle.
    picker->OnSliderChanged(ShipPaintWnd::kStrengthSliderId, 0.5f, SliderWnd::kFinal);
    Screenshot("sample-player-3-ship-paint");
    ASSERT_TRUE(ClickOn(picker->GetMainButton()));
    // The colour is no free change here: the purchase is confirmed first.
    ASSERT_TRUE(RunUntil([&] { return picker->GetConfirmation() != nullptr; }));
    ASSERT_TRUE(ClickOn(picker->GetConfirmation()->GetYesButton()));
    ASSERT_TRUE(RunUntil([&] { return Count(GameRequest::ColorChoice) == 1; })) << "the paint job reaches the galaxy";
    const std::vector<std::vector<uint8_t>> paintRequests = Requests(GameRequest::ColorChoice);
    ASSERT_EQ(paintRequests.size(), 1u);
    const std::vector<uint8_t>& paint = paintRequests.front();
    ASSERT_EQ(paint.size(), 28u);
    // Mode 1 (the ship), the three colour bytes, and 0.5 of the strength as 128.
    EXPECT_EQ(std::vector<uint8_t>(paint.begin(), paint.begin() + 20), U32s({1, 0x10, 0x20, 0x30, 128}));
    CloseScreen(status);

    // Options: a switch clicked and a key captured, written as the screen closes.
    OptionsWnd* options = Open<OptionsWnd>(kOptionsKind);
    ASSERT_NE(options, nullptr);
    Screenshot("sample-player-4-options");
    const bool shieldsText = client_->Options()->alwaysShowShieldsText;
    ASSERT_TRUE(ClickOn(options->GetCheckBox(OptionsWnd::kShieldsText)->GetBox()));
    EXPECT_TRUE(RunUntil([&] { return client_->Options()->alwaysShowShieldsText != shieldsText; }));
    options->OnSelectionChanged(OptionsWnd::kActionListId, kBoundAction);
    ASSERT_TRUE(ClickOn(options->GetPrimaryBox()));
    ASSERT_TRUE(RunUntil([&] { return options->GetPrimaryBox()->HasFocus(); }));
    ASSERT_TRUE(PressKey("F5"));
    EXPECT_TRUE(RunUntil([&] { return keyMap_.GetPrimaryKey(kBoundAction) == kF5; }));
    EXPECT_EQ(options->GetPrimaryBox()->GetEditText(), "F5");
    CloseScreen(options);
    ClientOptions written;
    ASSERT_TRUE(written.Load(ClientOptions::kFileName));
    EXPECT_EQ(written.alwaysShowShieldsText, !shieldsText);
    const KeyMap writtenKeys;
    EXPECT_EQ(writtenKeys.GetPrimaryKey(kBoundAction), kF5);

    // The re-creation screen with the player's character (its Create comes last, as
    // the sample galaxy answers a character request with a new log-in).
    RecreateCharWnd* recreation = Open<RecreateCharWnd>(kRecreateKind);
    ASSERT_NE(recreation, nullptr);
    Screenshot("sample-player-5-recreation");
    CloseScreen(recreation);

    // The window-mode button closes the screen, and the client's next update makes the
    // window again full screen and asks the galaxy to put the player back.
    client_->Display().AttachWindow(&xvfb_.Window());
    const Brisk::DrawList* oldRoot = client_->RootDrawList();
    options = Open<OptionsWnd>(kOptionsKind);
    ASSERT_NE(options, nullptr);
    const size_t leaves = Count(GameRequest::LeaveLocation);
    ASSERT_TRUE(ClickOn(options->GetWindowModeButton()));
    // The galaxy's thread reads nothing while the toggle runs, as a busy machine may
    // leave it unscheduled: the request to be put back is looked for once it has
    // arrived, never in the same frame as the window changed.
    ASSERT_TRUE(game_.Locked<bool>([&](auto&) { return RunUntil([&] { return client_->Display().IsFullScreen(); }); })) << "the toggle ran";
    EXPECT_TRUE(SDL_GetWindowFlags(xvfb_.Window().Native()) & SDL_WINDOW_BORDERLESS);
    EXPECT_NE(client_->RootDrawList(), oldRoot);
    ASSERT_TRUE(RunUntil([&] { return Count(GameRequest::LeaveLocation) > leaves; })) << "the request to be put back reaches the galaxy";
    const std::vector<std::vector<uint8_t>> leaveRequests = Requests(GameRequest::LeaveLocation);
    ASSERT_FALSE(leaveRequests.empty());
    const std::vector<uint8_t> returnHere{7, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 1};
    EXPECT_EQ(leaveRequests.back(), returnHere);
    ASSERT_TRUE(RunUntil([&] { return client_->World().Arena() && client_->World().Arena()->World().PlayerShip() && client_->Hud(); }))
        << "the galaxy's placement brings the session back";

    // Re-creation: Create double-clicked before the galaxy answers buys once. The
    // sample galaxy answers the character request with a new log-in, which takes the
    // player out of the world and back in with the galaxy sent anew.
    const size_t creations = Count(GameRequest::CreateCharacter);
    recreation = Open<RecreateCharWnd>(kRecreateKind);
    ASSERT_NE(recreation, nullptr);
    recreation->GetNameEdit()->SetEditText("Vexor");
    const Wnd* create = recreation->GetCreateButton();
    const std::string x = std::to_string(create->GetX() + create->GetWidth() / 2), y = std::to_string(create->GetY() + create->GetHeight() / 2);
    ASSERT_TRUE(KvTest::Xdotool({"mousemove", x, y, "click", "--repeat", "2", "--delay", "60", "1"}));
    ASSERT_TRUE(RunUntil([&] { return Count(GameRequest::CreateCharacter) == creations + 1; }))
        << Count(GameRequest::CreateCharacter) << " character requests, " << Count(GameRequest::Store) << " store requests, "
        << (recreation->GetCreateButton()->IsSelected() ? "Create selected" : "Create not selected") << ", info \""
        << recreation->GetInfoText() << "\"; " << ConnectionsAsSeen();
    // The log-in's enter request follows the character request.
    const auto enteredAgain = [&] {
        bool created = false;
        for (const TestServers::ReceivedMessage& message : game_.Received()) {
            created = created || message.type == uint16_t(GameRequest::CreateCharacter);
            if (created && message.type == uint16_t(GameRequest::EnterGame))
                return true;
        }
        return false;
    };
    ASSERT_TRUE(RunUntil([&] { return enteredAgain() && client_->World().Arena() && client_->World().Arena()->World().PlayerShip(); }))
        << "the new log-in brings the player back into the world";
    RunFrames(10);
    EXPECT_EQ(Count(GameRequest::Store), 1u);
    EXPECT_EQ(Count(GameRequest::CreateCharacter), creations + 1);
    // The purchase comes before the character it pays for.
    size_t storeAt = 0, createAt = 0, at = 0;
    for (const TestServers::ReceivedMessage& message : game_.Received()) {
        if (message.type == uint16_t(GameRequest::Store))
            storeAt = at;
        if (message.type == uint16_t(GameRequest::CreateCharacter))
            createAt = at;
        ++at;
    }
    EXPECT_LT(storeAt, createAt);
    const std::vector<std::vector<uint8_t>> creationRequests = Requests(GameRequest::CreateCharacter);
    ASSERT_FALSE(creationRequests.empty());
    const std::vector<uint8_t>& created = creationRequests.back();
    ASSERT_GE(created.size(), 6u);
    EXPECT_EQ(std::string(created.begin() + 1, created.begin() + 6), "Vexor");
    ClearScreenHistory();
}

}  // namespace FileSamplePlayerScreensXvfbTest

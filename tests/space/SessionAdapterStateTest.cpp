// The session handlers' server value, spectating state and join prompt, through the
// real handlers and the real session.
#include "space/arena/ArenaView.h"
#include "space/session/SessionAdapter.h"

#include "client/dialogs/YouAreSpectatingWnd.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "net/GameMessageType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "protocol/roles/CommunityScreens.h"
#include "tests/game/PacketFixture.h"
#include "tests/space/SpaceFixtures.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace FileSessionAdapterStateTest {
namespace {

// The community screens as the session reaches them: only the spectating state is
// recorded, the rest is not this test's.
class SpectatingRecorder : public CommunityScreens {
public:
    void ShowRankings(const Rankings&) override {}
    void ShowWhoList(const std::vector<WhoEntry>&) override {}
    // Pairs are appended in call order, so the test can check the number and the order of the
    // calls as well as their values.
    void ShowSpectatingState(uint32_t objectId, uint32_t state) override { states.emplace_back(objectId, state); }
    void UpdateSeasonClock(const SeasonClock&) override {}
    void RequestInbox() override {}
    void ShowInbox(const std::vector<Mail>&) override {}
    void ShowMailSendResult(uint8_t) override {}
    void ShowBlitzSummary(bool, const BlitzSummary&) override {}

    std::vector<std::pair<uint32_t, uint32_t>> states;
};

class SessionAdapterStateTest : public ::testing::Test {
protected:
    void SetUp() override { ProtocolHandlers::AttachAll(dispatcher); }

    // The fatal assertion leaves only this helper, not the test that called it, so a failed
    // dispatch is reported and the test runs on. A true result does not mean that the body was
    // complete: the two-byte session value passes here too.
    void Send(GameMessage type, const std::vector<uint8_t>& body)
    {
        PacketReader reader(body.data(), body.size());
        ASSERT_TRUE(dispatcher.Dispatch(uint16_t(type), reader));
    }
    void SendJoinPrompt(uint32_t state)
    {
        Send(GameMessage::JoinGamePrompt, GameTest::Body([&](BuildPacket& p) { p.AddU32(state); }));
    }
    // Finds the prompts by walking the HUD draw list and testing each element's type. Closed
    // prompts are skipped, so one that is still listed does not count as open. The pointers are
    // borrowed and should be fetched again after each new offer.
    std::vector<YouAreSpectatingWnd*> OpenPrompts() const
    {
        std::vector<YouAreSpectatingWnd*> open;
        for (Brisk::DrawListElement* element : view->GetHudDrawList().Elements())
            if (auto* prompt = dynamic_cast<YouAreSpectatingWnd*>(element); prompt != nullptr && !prompt->IsClosed())
                open.push_back(prompt);
        return open;
    }

    MessageDispatcher dispatcher;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{});
};

}  // namespace

TEST_F(SessionAdapterStateTest, TheServerValueIsKeptWhole)
{
    EXPECT_EQ(view->Messages().GetServerValue(), 0u);
    // The value has its top bit set and differs in every byte, so a narrowed or clamped copy would
    // not compare equal.
    Send(GameMessage::SessionValue, GameTest::Body([](BuildPacket& p) { p.AddU32(0xFEDCBA98u); }));
    EXPECT_EQ(view->Messages().GetServerValue(), 0xFEDCBA98u);
    // Two bytes arrive where the message carries four. The earlier value must survive, rather than
    // turn into 5 or 0.
    Send(GameMessage::SessionValue, GameTest::Body([](BuildPacket& p) { p.AddU16(5); }));
    EXPECT_EQ(view->Messages().GetServerValue(), 0xFEDCBA98u) << "a short message changes nothing";
}

// State 0 offers the prompt, one at a time: a new offer replaces an open prompt; the
// other states offer none, and a closed prompt is forgotten.
TEST_F(SessionAdapterStateTest, TheJoinPromptIsOfferedOnceAtATime)
{
    // States 1 and 2 come before any offer, so the empty list shows that they open nothing
    // themselves, not that they close something.
    SendJoinPrompt(1);
    SendJoinPrompt(2);
    EXPECT_TRUE(OpenPrompts().empty());
    EXPECT_FALSE(view->Messages().IsJoinGamePromptShown());

    SendJoinPrompt(0);
    std::vector<YouAreSpectatingWnd*> open = OpenPrompts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_TRUE(view->Messages().IsJoinGamePromptShown());
    EXPECT_EQ(open[0]->GetTitle()->GetText(), "Join Game?");
    EXPECT_EQ(open[0]->GetMessage()->GetText(),
              "You are currently spectating. This means you will sit out the next game. Would you like to join the next "
              "game by turning off spectate mode? (command /spectate also works)");
    // Kept only to compare addresses. The next offer replaces this prompt, so the pointer must not
    // be dereferenced after that.
    YouAreSpectatingWnd* first = open[0];

    SendJoinPrompt(0);
    open = OpenPrompts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_NE(open[0], first) << "the new offer replaced the open one";
    open[0]->Close();
    // Checked straight after Close with no step of the view between, so the session must notice
    // the closing by itself.
    EXPECT_FALSE(view->Messages().IsJoinGamePromptShown()) << "closed, it is forgotten";
    EXPECT_TRUE(OpenPrompts().empty());
}

// The mode message's spectating state goes on to the community screens; without them
// it goes nowhere and nothing fails.
TEST_F(SessionAdapterStateTest, TheSpectatingStateReachesTheCommunityScreens)
{
    const auto sendMode = [&](uint32_t objectId, uint32_t mode) {
        Send(GameMessage::ModeMessage, GameTest::Body([&](BuildPacket& p) {
                 p.AddU32(objectId);
                 p.AddU32(mode);
                 p.AddString("Spectating");
                 p.AddU32(3);
             }));
    };
    // Sent before a recorder is installed. Object 41 must therefore be missing from the recorded
    // states, which also shows that the message is not held back and delivered later.
    sendMode(41, 0);
    SpectatingRecorder screens;
    // Declared after the recorder, so the service is uninstalled before the recorder is destroyed.
    Brisk::ScopedService<CommunityScreens> installed(screens);
    sendMode(42, 0);
    sendMode(42, 1);
    // The first number is the object id and the second is the mode. The text and the trailing 3 in
    // the message are not passed on.
    EXPECT_EQ(screens.states, (std::vector<std::pair<uint32_t, uint32_t>>{{42, 0}, {42, 1}}));
}

}  // namespace FileSessionAdapterStateTest

// The screens that show a record a server message can end, or that a desk keeps while
// the draw list ends them, with the sample galaxy's server over loopback sending the
// message as a hostile server would: the station freed under the star dock's screens,
// the colony freed under its surface, a profile's record arriving after the profile
// closed, and the biodome's parts closing. Each ran on freed memory before; now the
// screen goes on without the record, and the sanitizers stay quiet.
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "net/GameMessageType.h"
#include "net/MessageDispatcher.h"
#include "net/PacketReader.h"
#include "protocol/messages/ProtocolHandlers.h"
#include "screens/colony/BiodomeWnd.h"
#include "screens/colony/ColonyBuildOrderWnd.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/player/CharacterWnd.h"
#include "shell/screens/CharacterScreensDesk.h"
#include "shell/screens/DockedScreens.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "tests/shell/fixtures/SampleGalaxyFixture.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WndRef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace FileScreensOutliveTheirRecordsTest {
namespace {

// Kestrel's bodies as the sample galaxy sends them, but without the station.
const char* const kKestrelWithoutStation = "u32:0 u32:3 "
    "u8:0 u8:2 u8:0 f32:0.027 f32:1400 f32:-600 i32:0 u8:0 i32:0 u8:0 "
    "u32:1 u8:0 u8:4 u8:0 f32:0.002 f32:1580 f32:-720 i32:0 u8:1 i32:0 u8:0 "
    "u8:0 u8:5 u8:1 f32:0.04 f32:-1800 f32:1300 i32:0 u8:0 i32:0 u8:0 u32:0 "
    "u8:0 u8:0 u8:2 f32:0.015 f32:-700 f32:-2300 i32:0 u8:0 i32:0 u8:0 u32:0 "
    "u8:0 u32:0";
// A galaxy header that names no star system.
const char* const kEmptyGalaxy = "u8:0 u32:0 u32:0 u32:0 u32:0 u8:0 u8:0 u16:0";

class ScreensOutliveTheirRecordsTest : public ShellTest::SampleGalaxyFixture {
protected:
    // The newcomer's way in, then the chat line that docks or lands, until the docked
    // screen is up.
    bool EnterAndSay(const std::string& line, const std::function<bool(DockedScreens&)>& placed)
    {
        return EnterSampleGalaxy() && Say(line)
               && RunUntil([&] { return client_->Docked() && placed(*client_->Docked()) && client_->World().Arena()->Place().IsDockedScreenUp(); });
    }

    // A message written as the script writes a body.
    static TestServers::ScriptAction Message(uint16_t type, const std::string& body)
    {
        TestServers::ServerScript script;
        std::string error;
        EXPECT_TRUE(TestServers::ServerScript::Parse("connect: send " + std::to_string(type) + " " + body, script, error)) << error;
        return script.onConnect.empty() ? TestServers::ScriptAction{} : script.onConnect.front();
    }

    // The sample's own message of the type from the galaxy's log-in answers.
    static TestServers::ScriptAction Sample(uint16_t type)
    {
        const TestServers::ServerScript script = KvTest::ReadSampleScript("galaxy.script");
        for (const TestServers::ScriptAction& action : script.onMessage.at(TypeOf(GameMessage::GalaxyData)))
            if (action.kind == TestServers::ScriptAction::Kind::Send && action.type == type)
                return action;
        ADD_FAILURE() << "no message " << type << " in the sample's log-in";
        return {};
    }

    // The sample's answer of the type to the request whose body starts with `start`.
    static std::vector<TestServers::ScriptAction> Answer(GameRequest request, const std::vector<uint8_t>& start, uint16_t type)
    {
        std::vector<TestServers::ScriptAction> answer;
        for (const TestServers::ScriptRule& rule : KvTest::ReadSampleScript("galaxy.script").onMessageStarting)
            if (rule.type == uint16_t(request) && rule.bodyStart == start)
                for (const TestServers::ScriptAction& action : rule.actions)
                    if (action.kind == TestServers::ScriptAction::Kind::Send && action.type == type)
                        answer.push_back(action);
        EXPECT_FALSE(answer.empty()) << "no message " << type << " answers request " << uint16_t(request);
        return answer;
    }

    // The messages sent by the server with a ping behind them; true once the client
    // answered the ping, so it took them all.
    bool Deliver(std::vector<TestServers::ScriptAction> actions)
    {
        actions.push_back(Message(TypeOf(GameMessage::Ping), "u8:1 u32:" + std::to_string(++pings_)));
        const size_t answered = Requests(GameRequest::PingAnswer).size();
        server_.Locked<bool>([&](TestServers::GameServer& server) { return server.Perform(0, actions); });
        return RunUntil([&] { return Requests(GameRequest::PingAnswer).size() > answered; });
    }

    Wnd* Open(int32_t kind)
    {
        ScreenHistoryEntry entry;
        entry.kind = kind;
        return client_->Screens().HandleWindowCommand(entry, true) ? client_->Screens().LastOpened() : nullptr;
    }

    // Frames as the main loop runs them, each drawn.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            client_->Update(0.016);
            client_->Draw();
        }
    }

    uint32_t pings_ = 0;
};

}  // namespace

// Kestrel's bodies sent again without the station free its record while the star dock
// is open: the screens over it that showed the station and its goods (shipyard,
// station information, inn, bar) take the player's next status and draw without it.
TEST_F(ScreensOutliveTheirRecordsTest, TheStarDockScreensGoOnWhenTheStationGoes)
{
    ASSERT_TRUE(EnterSampleGalaxy());
    struct Case {
        const char* what;
        int32_t kind;
    };
    const Case cases[] = {{"shipyard", 12}, {"station information", 13}, {"inn", 26}, {"bar", 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The star dock's answer brings the station's record with its goods.
        const size_t lines = Requests(GameRequest::ChatLine).size();
        ASSERT_TRUE(Say("/dock"));
        ASSERT_TRUE(RunUntil([&] {
            const ClientStarSystem* kestrel = GetClientGalaxy()->GetStarSystem(0);
            return Requests(GameRequest::ChatLine).size() > lines && client_->Docked()->GetStarDock() && kestrel->GetWharfhold()
                   && kestrel->GetWharfhold()->GetCommodities().size() == 3;
        }));
        const WndRef<Wnd> screen = Open(c.kind);
        ASSERT_TRUE(screen);
        Frames(2);

        ASSERT_TRUE(Deliver({Message(TypeOf(GameMessage::StarSystemUpdate), kKestrelWithoutStation)}));
        EXPECT_FALSE(GetClientGalaxy()->GetStarSystem(0)->HasWharfhold());
        // The player's status after a deposit at the bank: the credits the station's
        // screens price their goods against change.
        ASSERT_TRUE(Deliver(Answer(GameRequest::Bank, {0}, TypeOf(GameMessage::CharacterUpdate))));
        Frames(2);
        EXPECT_TRUE(screen) << "the screen stays open without its station";
        screen->Close();
        Frames(1);
    }
}

// A galaxy header with no star systems ends every system, planet and colony while
// the player is landed at New Hope: the surface screen draws its next frames without
// the colony, and a building screen over it opens no more.
TEST_F(ScreensOutliveTheirRecordsTest, TheColonySurfaceGoesOnWhenTheColonyGoes)
{
    ASSERT_TRUE(EnterAndSay("/colony", [](DockedScreens& docked) { return docked.GetColony() && docked.GetColony()->GetColony(); }));
    ColonyWnd& surface = *client_->Docked()->GetColony();
    Frames(2);

    ASSERT_TRUE(Deliver({Message(TypeOf(GameMessage::GalaxyData), kEmptyGalaxy)}));
    Frames(2);
    ASSERT_EQ(client_->Docked()->GetColony(), &surface) << "the surface stays";
    EXPECT_EQ(surface.GetColony(), nullptr) << "without its colony";
    EXPECT_EQ(Open(NumberOf(ScreenKind::Biodome)), nullptr) << "no building of a colony that is gone opens";
}

// A profile that closed is destroyed by the draw list a few parts a frame, within a
// time budget, so its parts can be gone while it is not: the profile record the
// server sends meanwhile goes to no one. The frame's order (the list's destruction,
// then the messages) is kept by handing the record to the game's handlers right
// after the parts went, as the receive in that frame does.
TEST_F(ScreensOutliveTheirRecordsTest, AProfileRecordAfterTheProfileClosedReachesNothing)
{
    ASSERT_TRUE(EnterSampleGalaxy());
    auto* profile = dynamic_cast<CharacterWnd*>(Open(CharacterWnd::kHistoryKind));
    ASSERT_NE(profile, nullptr);
    CharacterScreensDesk* desk = client_->CharacterDesk();
    ASSERT_NE(desk, nullptr);
    ASSERT_EQ(desk->GetProfile(), profile);
    // The profile asks for its record as it opens; the sample answers for the player.
    ASSERT_TRUE(RunUntil([&] { return profile->GetShownId() == 1000 && !Requests(GameRequest::CharacterTextById).empty(); }));
    Frames(2);

    const std::set<Wnd*> parts = profile->GetChildren();
    ASSERT_FALSE(parts.empty());
    profile->Close();
    // What the draw list's budget may leave after a frame: the parts gone, not the profile.
    for (Wnd* part : parts)
        delete part;
    EXPECT_EQ(desk->GetProfile(), nullptr) << "a closed profile is no one's";

    // The player's profile record, as the sample answers the profile's request.
    MessageDispatcher handlers;
    ProtocolHandlers::AttachAll(handlers);
    for (const TestServers::ScriptAction& record : Answer(GameRequest::CharacterTextById, {0xE8, 0x03, 0x00, 0x00}, TypeOf(GameMessage::CharacterList))) {
        PacketReader message(record.body.data(), record.body.size());
        handlers.Dispatch(record.type, message);
    }
    Frames(2);
}

// The biodome's parts that close (the build-order window here) are forgotten by the
// screen; its unnamed labels are no one's to forget. The screen works on after.
TEST_F(ScreensOutliveTheirRecordsTest, TheBiodomeForgetsThePartsThatClose)
{
    ASSERT_TRUE(EnterAndSay("/colony", [](DockedScreens& docked) { return docked.GetColony() && docked.GetColony()->GetColony(); }));
    auto* biodome = dynamic_cast<BiodomeWnd*>(Open(NumberOf(ScreenKind::Biodome)));
    ASSERT_NE(biodome, nullptr);
    Frames(1);
    for (int round = 0; round < 2; ++round) {
        biodome->OpenBuildOrder();
        ASSERT_NE(biodome->GetBuildOrder(), nullptr);
        Frames(1);
        biodome->GetBuildOrder()->Close();
        EXPECT_EQ(biodome->GetBuildOrder(), nullptr);
        Frames(2);
    }
    ASSERT_TRUE(Deliver({Sample(TypeOf(GameMessage::CharacterUpdate))}));
    Frames(1);
}

}  // namespace FileScreensOutliveTheirRecordsTest

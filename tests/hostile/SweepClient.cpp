#include "tests/hostile/SweepClient.h"

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/colony/ClientColony.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/GameMessageType.h"
#include "net/GameRequestType.h"
#include "protocol/requests/TradeRequests.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/port/WharfholdInfo.h"
#include "screens/port/WharfholdMain.h"
#include "shell/screens/DockedScreens.h"
#include "shell/screens/ScreenHost.h"
#include "space/arena/ArenaView.h"
#include "tests/engine/SampleInstall.h"
#include "tests/hostile/HostileCases.h"
#include "tests/shell/fixtures/NewcomerEntry.h"
#include "tests/support/SampleScript.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"

#include <sanitizer/common_interface_defs.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>

namespace HostileTest {

namespace {

using TestServers::ScriptAction;
using Place = SweepState::Place;
using Extra = SweepState::Extra;

// A frame as the main loop runs it, and the frames of no time that wait for a ping's
// answer: the session's fixed steps (0.01 s) cost most of a frame, and a case needs
// one frame with one step, not one per wait.
constexpr double kFrameSeconds = 0.011;
constexpr double kWaitFrameSeconds = 0.0;
// A ping over loopback is answered within a frame or two (the server and the client
// take their turns on this thread, and loopback hands bytes over as they are written);
// one not answered in this many frames never will be (a message changed the
// connection's keys, say). Frames, not time: a loaded machine is slower, not different.
constexpr int kMostWaitFrames = 200;
// Connecting waits on the real clock between attempts, so its frames sleep: this many
// are at least ten seconds, and more on a loaded machine.
constexpr auto kPacedSleep = std::chrono::milliseconds(2);
constexpr int kMostPacedFrames = 5000;
constexpr uint16_t kKestrel = 0;
// The player's status: u32 id, u16, then the credits.
constexpr size_t kCreditsField = 2;
constexpr int kKestrelPlanets = 3;

std::string& CurrentCase()
{
    static std::string text;
    return text;
}

void ReportCase()
{
    std::fprintf(stderr, "\nThe hostile server's message when the process died: %s\n", CurrentCase().c_str());
}

// The script without its timed actions: the other ships stay where they are.
TestServers::ServerScript WithoutTimers(TestServers::ServerScript script)
{
    auto strip = [](std::vector<ScriptAction>& actions) {
        std::erase_if(actions, [](const ScriptAction& action) { return action.kind == ScriptAction::Kind::Every; });
    };
    strip(script.onConnect);
    for (auto& [type, actions] : script.onMessage)
        strip(actions);
    for (TestServers::ScriptRule& rule : script.onMessageStarting)
        strip(rule.actions);
    return script;
}

// The sends among the actions (of one type only, when given).
std::vector<ScriptAction> SendsOf(const std::vector<ScriptAction>& actions, int onlyType = -1)
{
    std::vector<ScriptAction> sends;
    for (const ScriptAction& action : actions)
        if (action.kind == ScriptAction::Kind::Send && (onlyType < 0 || action.type == onlyType))
            sends.push_back(action);
    return sends;
}

const char* PlaceLine(Place place)
{
    switch (place) {
    case Place::Surface:
        return "/surface";
    case Place::TradingPort:
        return "/market";
    case Place::StarDock:
        return "/dock";
    case Place::Colony:
        return "/colony";
    case Place::Space:
        break;
    }
    return "/space";
}

}  // namespace

void SweepClient::NoteCase(const std::string& text)
{
    CurrentCase() = text;
}

void SweepClient::SetUp()
{
    ClientFixture::SetUp();
    ASSERT_TRUE(KvTest::CopySampleInstall(folder_.Path()));
    __sanitizer_set_death_callback(ReportCase);
    script_ = WithoutTimers(KvTest::ReadSampleScript("galaxy.script"));
    galaxy_ = SendsOf(script_.onMessage[TypeOf(GameMessage::GalaxyData)]);
    followUps_ = SendsOf(script_.onMessage[TypeOf(GameMessage::GalaxyData)], TypeOf(GameMessage::CharacterUpdate));
    for (const TestServers::ScriptRule& rule : script_.onMessageStarting)
        if (rule.type == uint16_t(GameRequest::CharacterTextById) && rule.bodyStart == std::vector<uint8_t>{0xE8, 0x03, 0x00, 0x00}) {
            std::vector<ScriptAction> profile = SendsOf(rule.actions, TypeOf(GameMessage::CharacterList));
            followUps_.insert(followUps_.end(), profile.begin(), profile.end());
        }
    ASSERT_EQ(followUps_.size(), 2u) << "the player's status and own profile in the script";
    // Every other case the status carries one credit more: a change of the credits is
    // what has the open trading screens price their goods again.
    ScriptAction& status = followUps_.front();
    ASSERT_GE(status.fields.size(), 3u);
    ASSERT_EQ(status.fields[kCreditsField].kind, TestServers::BodyField::Kind::I32);
    const size_t at = status.fields[0].bytes.size() + status.fields[1].bytes.size();
    otherStatus_ = status;
    ++otherStatus_.body[at];
    server_.SetScript(script_);
    // A message that ends the game world is followed by a new log-in, often.
    server_.SetConnectionLimit(std::numeric_limits<int32_t>::max());
    ASSERT_TRUE(server_.Listen(0));
}

void SweepClient::TearDown()
{
    NoteCase("(the test's end)");
    client_->World().LeaveWorld();
    client_->Input().AttachInputRouter(nullptr);
    router_.reset();
    DestroyClientGalaxy();
    ClearScreenHistory();
}

bool SweepClient::Pump(const std::function<bool()>& condition, bool paced)
{
    const int most = paced ? kMostPacedFrames : kMostWaitFrames;
    for (int frames = 0; !condition(); ++frames) {
        if (frames == most)
            return false;
        server_.Poll();
        client_->Update(paced ? kFrameSeconds : kWaitFrameSeconds);
        if (paced)
            std::this_thread::sleep_for(kPacedSleep);
    }
    return true;
}

bool SweepClient::Connected()
{
    return connection_ >= 0 && !lost_ && client_->World().Arena() && server_.Perform(connection_, {});
}

bool SweepClient::Deliver(std::vector<ScriptAction> actions)
{
    const size_t answered = server_.RequestCount(uint16_t(GameRequest::PingAnswer));
    // Ping kind 1 with a number: the client answers it at once with the number.
    ++pings_;
    actions.push_back(ScriptAction::Send(TypeOf(GameMessage::Ping),
        {1, uint8_t(pings_), uint8_t(pings_ >> 8), uint8_t(pings_ >> 16), uint8_t(pings_ >> 24)}));
    if (!server_.Perform(connection_, actions))
        return false;
    // A connection that no longer answers is as good as gone: the next state is made
    // on a new one.
    if (!Pump([&] { return !Connected() || server_.RequestCount(uint16_t(GameRequest::PingAnswer)) > answered; }))
        lost_ = true;
    return Connected();
}

bool SweepClient::Say(const std::string& line)
{
    ChatLineSender* chat = Brisk::ServiceSlot<ChatLineSender>::Get();
    if (!chat)
        return false;
    chat->SendChatLine(line);
    return true;
}

bool SweepClient::EnterGalaxy()
{
    // A creation window a message opened would take the new log-in's first step.
    client_->World().LeaveWorld();
    client_->Creation().CloseCharCreateWnd();
    screen_ = nullptr;
    lost_ = false;
    if (!ShellTest::EnterSampleGalaxyAsNewcomer(*client_, server_.LocalPort(), [this](const std::function<bool()>& condition) {
            return Pump(condition, true);
        }))
        return false;
    if (server_.Connections().empty())
        return false;
    connection_ = static_cast<const TestServers::ScriptedConnection&>(*server_.Connections().back()).Id();
    return true;
}

bool SweepClient::PlaceHolds(const SweepState& state)
{
    const ArenaView* arena = client_->World().Arena();
    const DockedScreens* docked = client_->Docked();
    if (!arena || !docked || arena->Place().GetStarSystemId() != kKestrel)
        return false;
    switch (state.place) {
    case Place::Space:
        return arena->Place().IsInSpace() && !arena->Place().IsDockedScreenUp();
    case Place::Surface:
        return arena->Place().HasSurfaceLocation() && !arena->Place().IsDockedScreenUp();
    case Place::TradingPort:
        return arena->Place().IsDockedScreenUp() && docked->GetPort();
    case Place::StarDock:
        return arena->Place().IsDockedScreenUp() && docked->GetStarDock();
    case Place::Colony:
        return arena->Place().IsDockedScreenUp() && docked->GetColony() && docked->GetColony()->GetColony()
               && docked->GetColony()->GetColony()->Data().buildings != 0;
    }
    return false;
}

bool SweepClient::ExtraHolds(const SweepState& state)
{
    switch (state.extra) {
    case Extra::MerchantDocks:
        return client_->Screens().OpenScreen<WharfholdInfo>(ScreenKind::PortInfo) != nullptr;
    case Extra::Trade:
        return client_->Docked() && client_->Docked()->GetTrade();
    case Extra::None:
        break;
    }
    return true;
}

bool SweepClient::WorldWhole()
{
    const ClientGalaxy* galaxy = GetClientGalaxy();
    ClientStarSystem* kestrel = galaxy ? galaxy->GetStarSystem(kKestrel) : nullptr;
    return kestrel && kestrel->ArePlanetsLoaded() && kestrel->HasWharfhold() && kestrel->GetPlanetCount() == kKestrelPlanets;
}

bool SweepClient::Holds(const SweepState& state)
{
    return WorldWhole() && Connected() && PlaceHolds(state) && ExtraHolds(state) && (state.window < 0 || screen_);
}

std::string SweepClient::Describe(const SweepState& state)
{
    auto yes = [](bool value) { return value ? "yes" : "no"; };
    return std::string("records whole: ") + yes(WorldWhole()) + ", connected: " + yes(Connected()) + ", placed: " + yes(PlaceHolds(state))
           + ", the port's or the server's screen: " + yes(ExtraHolds(state)) + ", the screen: " + yes(state.window < 0 || screen_);
}

bool SweepClient::Place(const SweepState& state, bool again)
{
    // The place's chat line brings its records too (the colony's, say), as the sample
    // has them.
    if (again || !PlaceHolds(state)) {
        // Once the server has the line it has sent its answer: a ping behind that
        // is answered after the answer was taken.
        const size_t lines = server_.RequestCount(uint16_t(GameRequest::ChatLine));
        if (!Say(PlaceLine(state.place)) || !Pump([&] { return !Connected() || server_.RequestCount(uint16_t(GameRequest::ChatLine)) > lines; })
            || !Deliver({}) || !Pump([&] { return !Connected() || PlaceHolds(state); }) || !PlaceHolds(state))
            return false;
    }
    if (state.window >= 0 && !screen_) {
        ScreenHistoryEntry entry;
        entry.kind = state.window;
        entry.argument = state.argument;
        if (!client_->Screens().HandleWindowCommand(entry, true))
            return false;
        screen_ = client_->Screens().LastOpened();
        if (!screen_)
            return false;
    }
    switch (state.extra) {
    case Extra::MerchantDocks:
        if (!ExtraHolds(state))
            client_->Docked()->GetPort()->OpenMerchantDocks();
        break;
    case Extra::Trade:
        if (!ExtraHolds(state) && !TradeRequests::SendTradeOffer(0, 0, 0, 0, "Orin Vale"))
            return false;
        break;
    case Extra::None:
        break;
    }
    return Pump([&] { return !Connected() || Holds(state); }) && Holds(state);
}

bool SweepClient::EnterState(const SweepState& state)
{
    return EnterGalaxy() && Place(state, false);
}

bool SweepClient::Restore(const SweepState& state)
{
    if (!Connected() && !EnterGalaxy())
        return false;
    // The galaxy's records as the log-in sends them (they end in open space), when a
    // message changed them.
    if (!WorldWhole() && !Deliver(galaxy_))
        return false;
    // Most often only the screen went (another opened over it): it opens again. When
    // it cannot, the place's records changed too.
    return Place(state, false) || Place(state, true);
}

void SweepClient::RunCase(const HostileCase& hostile)
{
    if (!Connected())
        return;
    if (!Deliver({ScriptAction::Send(hostile.type, hostile.body)}))
        return;
    // A whole frame: the draw list destroys what the message closed, the session steps.
    client_->Update(kFrameSeconds);
    // The status alternates between the sample's credits and one more.
    std::vector<ScriptAction> followUps = followUps_;
    if (++cases_ % 2 == 0)
        followUps.front() = otherStatus_;
    if (!Deliver(followUps))
        return;
    client_->Draw();
}

}  // namespace HostileTest

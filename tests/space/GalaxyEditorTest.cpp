// The galaxy editor's and the observer's share of the session: the edit mode switch
// tells the server and the status line, and an editor's or observer's click into the
// world asks for a captain, stops following, or visits the place under it.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/arena/ArenaInput.h"
#include "space/arena/GalaxyEditor.h"
#include "space/ships/AutopilotCourses.h"

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "space/GObj.h"
#include "space/ObserverView.h"
#include "space/ships/AutopilotPair.h"
#include "tests/game/WorldWriters.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/space/SpaceFixtures.h"
#include "engine/draw/DrawList.h"
#include "ui/widgets/AreYouSureWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FileGalaxyEditorTest {
namespace {

using namespace WorldTest;
using Bytes = std::vector<uint8_t>;

// Lines are kept in the order they were sent, so a test that compares the whole vector also
// catches an extra, missing or reordered line.
class RecordingChatLines : public ChatLineSender {
public:
    void SendChatLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// The client is in observer mode in these tests, while the spectator view starts switched off; a
// test sets the flag to get a spectator's click.
class SpectatingView : public ObserverView {
public:
    bool IsObserverMode() const override { return true; }
    bool ShowsSpectatorView() const override { return spectating; }
    bool spectating = false;
};

// The request bodies of one type the session sent.
Bytes Body(uint16_t type, const std::vector<Bytes>& frames)
{
    // Bytes 2 and 3 of a frame hold its type, low byte first, and the body starts at byte 4: type
    // 119 is 0x77 0x00. The first match wins. An empty result means either no such frame or one
    // without a body, and frames under four bytes are skipped.
    for (const Bytes& frame : frames)
        if (frame.size() >= 4 && (frame[2] | (frame[3] << 8)) == type)
            return Bytes(frame.begin() + 4, frame.end());
    return {};
}

// Low byte first: 3 gives 03 00 00 00, and -1 cast to unsigned gives four FF bytes.
Bytes U32(uint32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// System 2 linked to 3, shown; an editor's client.
class GalaxyEditorTest : public ::testing::Test {
protected:
    // The systems are created before their records are read, because ReadSystem dereferences what
    // GetStarSystem returns. The view enters system 2 last, when both ends of the link to 3 have
    // been read.
    void SetUp() override
    {
        client.editorOrObserver = true;
        view->Step().SetGameConnected(true);
        ASSERT_TRUE(galaxy.CreateStarSystems(4));
        ReadSystem({.id = 2, .links = {3}, .name = "Vega"});
        ReadSystem({.x = 300.0f, .id = 3, .links = {2}, .name = "Sirius"});
        view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
    }

    void ReadSystem(const SystemSpec& spec)
    {
        BuildPacket packet(12, PacketForm::Plain);
        WriteSystemRecord(packet, spec);
        const auto bytes = BodyBytes(packet);
        // The bytes sit in a named local so that they outlive the reader, which is given a pointer
        // to them.
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(spec.id)->ReadFromPacket(reader));
    }

    // Members are destroyed in reverse order, so the view goes first, while the timers, services
    // and galaxy it was set up with still exist. Each scoped service follows the object it
    // installs for the same reason; keep that order when adding one.
    ClientGalaxy galaxy;
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    SpectatingView observer;
    Brisk::ScopedService<ObserverView> installedObserver{observer};
    ProtocolTest::RecordingChannel channel;
    ProtocolTest::RecordingRequestClient requestClient;
    RecordingChatLines chat;
    Brisk::ScopedService<ChatLineSender> installedChat{chat};
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers});
};

TEST_F(GalaxyEditorTest, TheEditModeTellsTheServerAndStopsTheAutopilot)
{
    // A course is given first, so that the check for a disengaged autopilot would fail if
    // switching the mode on left it running.
    view->GetAutopilot().Active().GoToPoint(100.0f, 100.0f, AutopilotPointOrder{});
    view->Editor().SetEditMode(true);
    // The same text goes out for on and off, since the line carries no state of its own. The list
    // is not cleared in between, so the second check expects both lines.
    EXPECT_EQ(chat.lines, (std::vector<std::string>{";edit"}));
    EXPECT_FALSE(view->GetAutopilot().Active().IsEngaged()) << "the autopilot stays reset while editing";
    view->Editor().SetEditMode(false);
    EXPECT_EQ(chat.lines, (std::vector<std::string>{";edit", ";edit"}));
}

TEST_F(GalaxyEditorTest, AnObserversClickOnATunnelTravelsThroughIt)
{
    // The tunnel is looked up by the system it leads to, here the 3 from the link in the record of
    // system 2.
    const GObj* tunnel = view->Courses().FindWarpTunnel(3);
    ASSERT_NE(tunnel, nullptr);
    EXPECT_TRUE(view->Input().OnArenaLeftClick(tunnel->GetX(), tunnel->GetY(), 1.0f));
    EXPECT_EQ(Body(6, channel.frames), Join({{0}, U32(3), U32(uint32_t(-1)), {1}}))
        << "leave location: mode 0, the tunnel's destination, -1, flag 1";
}

TEST_F(GalaxyEditorTest, ASpectatorClickingEmptySpaceStopsFollowing)
{
    // With the spectator view on, the click sends the follow request with id -1 instead of a leave
    // request.
    observer.spectating = true;
    EXPECT_TRUE(view->Input().OnArenaLeftClick(-2000.0f, 2500.0f, 1.0f));
    EXPECT_EQ(Body(119, channel.frames), Join({U32(uint32_t(-1)), {1}}));
    EXPECT_TRUE(Body(6, channel.frames).empty());
}

// An editor's click on empty space moves the own ship there and sends nothing.
TEST_F(GalaxyEditorTest, AnEditorsClickOnEmptySpaceMovesTheOwnShip)
{
    auto* ship = new GObj;
    // Starting at the origin makes the new position proof of a move. No step runs between the
    // click and the checks, so the ship is placed there at once, not flown.
    ship->SetPosition(0.0f, 0.0f);
    view->World().SetPlayerShip(ship);
    EXPECT_TRUE(view->Input().OnArenaLeftClick(-2000.0f, 2500.0f, 1.0f));
    EXPECT_EQ(ship->GetX(), -2000.0f);
    EXPECT_EQ(ship->GetY(), 2500.0f);
    EXPECT_TRUE(channel.frames.empty());
}

}  // namespace
// The view's own pop-up command: "Remove Biodome" asks to confirm, and the yes sends
// the object request for the object that was last clicked; a second removal replaces
// an open question.
TEST_F(GalaxyEditorTest, TheBiodomeRemovalIsConfirmedBeforeItsRequestGoes)
{
    // A command the view does not know is reported as not handled and opens no dialog.
    EXPECT_FALSE(view->Input().HandleViewCommand(20000));
    EXPECT_EQ(view->Input().GetRemoveBiodomeDialog(), nullptr);
    const GObj* tunnel = view->Courses().FindWarpTunnel(3);
    ASSERT_NE(tunnel, nullptr);
    // The pick is what sets the last clicked id that the request will carry. A tunnel serves here
    // because the command does not ask for a particular kind of object.
    ASSERT_TRUE(view->Editor().EditorPickObject(tunnel->GetX(), tunnel->GetY(), 1.0f));
    const int32_t dome = view->Input().GetLastClickedId();
    ASSERT_TRUE(view->Input().HandleViewCommand(ArenaInput::kRemoveBiodomeCommand));
    auto* first = dynamic_cast<AreYouSureWnd*>(view->Input().GetRemoveBiodomeDialog());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(view->GetHudDrawList().Contains(first));
    EXPECT_EQ(first->GetX(), 64);
    EXPECT_EQ(first->GetY(), 100);
    EXPECT_TRUE(Body(8, channel.frames).empty()) << "nothing goes before the answer";

    ASSERT_TRUE(view->Input().HandleViewCommand(ArenaInput::kRemoveBiodomeCommand));
    auto* second = dynamic_cast<AreYouSureWnd*>(view->Input().GetRemoveBiodomeDialog());
    ASSERT_NE(second, nullptr);
    // The first dialog is closed but not yet freed at this point, which is why its pointer can
    // still be compared and read.
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsClosed()) << "one question at a time";
    second->OnCommand(AreYouSureWnd::kYesId);
    EXPECT_EQ(Body(8, channel.frames), U32(uint32_t(dome)));
    // The dialogs are in the HUD draw list, so emptying it disposes of them while the view is
    // still alive.
    view->GetHudDrawList().DeleteAll();
}

}  // namespace FileGalaxyEditorTest

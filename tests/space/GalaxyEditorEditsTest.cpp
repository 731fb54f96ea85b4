// The moderator's edits in the in-space view: a picked body or port dragged at once
// and its place sent on release, a dragged belt kept to this view, the right-click
// menus by what lies under the click, the chosen entries' commands and the mass
// sliders.
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/arena/GalaxyEditor.h"

#include "engine/core/ServiceSlot.h"
#include "game/ChatLineSender.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/galaxy/LocationId.h"
#include "net/PacketReader.h"
#include "space/bodies/GAsteroidBelt.h"
#include "tests/game/WorldWriters.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/ui/TestWndManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace FileGalaxyEditorEditsTest {
namespace {

using namespace WorldTest;

class RecordingChatLines : public ChatLineSender {
public:
    void SendChatLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

using RecordingWindows = UiTest::TestWndManager;

std::vector<std::string> Texts(const std::vector<PopupMenuItem>& rows)
{
    std::vector<std::string> texts;
    for (const PopupMenuItem& row : rows)
        texts.push_back(row.text);
    return texts;
}

// System 2 with a star of size 1.5 at its centre, planet 0 at (1000, -500), planet
// 1 at (-4000, 3000), a trading port at (-1000, 800) and a belt of radius 1000 round
// (8000, 8000); the
// session shows it with the edit mode on.
class GalaxyEditorEditsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        client.editorOrObserver = true;
        view->Step().SetGameConnected(true);
        ASSERT_TRUE(galaxy.CreateStarSystems(4));
        ReadSystem({.id = 2, .starSize = 1.5f, .links = {3}, .name = "Vega"});
        ReadSystem({.x = 300.0f, .id = 3, .links = {2}, .name = "Sirius"});
        std::vector<PlanetSpec> planets(2);
        planets[0].body.objectId = 901;
        planets[1].body.x = -4000.0f;
        planets[1].body.y = 3000.0f;
        planets[1].body.objectId = 902;
        PortSpec port;
        port.x = -1000.0f;
        port.y = 800.0f;
        BeltSpec belt;
        belt.cells = {1, 1, 1, 1};
        belt.radius = 1000.0f;
        belt.x = 8000.0f;
        belt.y = 8000.0f;
        BuildPacket packet(13, PacketForm::Plain);
        WritePlanetList(packet, planets, &port, {belt});
        const auto bytes = BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(2)->ReadPlanetsFromPacket(reader));
        view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(2));
        view->Editor().SetEditMode(true);
        chat.lines.clear();
    }

    void TearDown() override
    {
        view.reset();
        DestroyClientGalaxy();
    }

    void ReadSystem(const SystemSpec& spec)
    {
        BuildPacket packet(12, PacketForm::Plain);
        WriteSystemRecord(packet, spec);
        const auto bytes = BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(galaxy.GetStarSystem(spec.id)->ReadFromPacket(reader));
    }

    ClientStarSystem& System() { return *galaxy.GetStarSystem(2); }

    // The program's galaxy, which the editor's commands are formatted against.
    ClientGalaxy& galaxy = ResetClientGalaxy();
    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient{client};
    ProtocolTest::RecordingChannel channel;
    ProtocolTest::RecordingRequestClient requestClient;
    RecordingChatLines chat;
    Brisk::ScopedService<ChatLineSender> installedChat{chat};
    RecordingWindows windows;
    std::unique_ptr<ArenaView> view =
        std::make_unique<ArenaView>(Brisk::Rect{0, 0, 1024, 768}, ArenaView::Collaborators{.timers = &timers, .popups = &windows});
};

// A planet and the port move in the view as they are dragged; the release sends the
// new place of the one picked, the port under its planet slot 10.
TEST_F(GalaxyEditorEditsTest, ADraggedBodyMovesAtOnceAndItsReleaseSendsItsPlace)
{
    ASSERT_TRUE(view->Editor().EditorPickObject(1000.0f, -500.0f, 1.0f));
    EXPECT_EQ(view->Editor().EditorBodyKey(), PackOrbitSlot(0, -1));
    EXPECT_TRUE(view->Editor().EditorMoveSelection(50.0f, -20.0f, 1050.0f, -520.0f));
    EXPECT_FLOAT_EQ(System().GetPlanet(0)->GetX(), 1050.0f);
    EXPECT_FLOAT_EQ(System().GetPlanet(0)->GetY(), -520.0f);
    EXPECT_TRUE(view->Editor().EditorReleaseDrag());
    EXPECT_EQ(chat.lines, (std::vector<std::string>{".setplanetlocation 0,-1 1050.000000,-520.000000"}));

    chat.lines.clear();
    ASSERT_TRUE(view->Editor().EditorPickObject(-1000.0f, 800.0f, 1.0f));
    EXPECT_TRUE(view->Editor().EditorMoveSelection(-10.0f, 5.0f, -1010.0f, 805.0f));
    EXPECT_FLOAT_EQ(System().GetWharfhold()->GetX(), -1010.0f);
    EXPECT_TRUE(view->Editor().EditorReleaseDrag());
    EXPECT_EQ(chat.lines, (std::vector<std::string>{".setplanetlocation 10,-1 -1010.000000,805.000000"}));

    // Empty space picks nothing; its release sends nothing.
    chat.lines.clear();
    EXPECT_FALSE(view->Editor().EditorPickObject(6000.0f, -6000.0f, 1.0f));
    EXPECT_FALSE(view->Editor().EditorMoveSelection(5.0f, 5.0f, 6005.0f, -5995.0f));
    EXPECT_FALSE(view->Editor().EditorReleaseDrag());
    EXPECT_TRUE(chat.lines.empty());
}

// A belt takes the dragged point's distance as its radius; no command exists for it,
// so nothing is sent. Without the edit mode a drag moves nothing.
TEST_F(GalaxyEditorEditsTest, ADraggedBeltChangesOnlyThisViewAndNothingMovesOutsideTheEditMode)
{
    ASSERT_TRUE(view->Editor().EditorPickObject(9000.0f, 8000.0f, 1.0f));
    ASSERT_GE(view->Editor().EditorBeltObject(), 0);
    auto* belt = dynamic_cast<GAsteroidBelt*>(view->World().FindObjectById(view->Editor().EditorBeltObject(), false, false));
    ASSERT_NE(belt, nullptr);
    EXPECT_TRUE(view->Editor().EditorMoveSelection(100.0f, 0.0f, 9400.0f, 8000.0f));
    EXPECT_NEAR(belt->GetRadius() - 150.0f, 1500.0f, 1.0f) << "the ring's middle follows the dragged point";
    EXPECT_FALSE(view->Editor().EditorReleaseDrag());
    EXPECT_TRUE(chat.lines.empty());

    view->Editor().SetEditMode(false);
    chat.lines.clear();
    view->Editor().EditorPickObject(1000.0f, -500.0f, 1.0f);
    EXPECT_FALSE(view->Editor().EditorMoveSelection(50.0f, 0.0f, 1050.0f, -500.0f));
    EXPECT_FLOAT_EQ(System().GetPlanet(0)->GetX(), 1000.0f);
}

// The right click's menu follows what lies under it and opens at the screen point.
TEST_F(GalaxyEditorEditsTest, TheRightClickOpensTheMenuOfWhatLiesUnderIt)
{
    struct Case {
        float x, y;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {6000.0f, -6000.0f, {"Create Planet", "Create Moon", "Create Beacon"}},
        {1000.0f, -500.0f, {"Planet Type", "Mass", "Shatter", "Remove"}},
        {-1000.0f, 800.0f, {"Make base", "Remove"}},
        {0.0f, 0.0f, {"Color", "Mass", "Bang"}},
        {9000.0f, 8000.0f, {"Thickness", "Thin", "Fill", "Remove"}},
    };
    for (const Case& c : cases) {
        windows.popupRows.clear();
        view->Editor().OnEditorRightClick(c.x, c.y, 1.0f, 321, 234);
        EXPECT_EQ(Texts(windows.popupRows), c.texts) << c.x << "," << c.y;
        EXPECT_EQ(windows.popupX, 321);
        EXPECT_EQ(windows.popupY, 234);
    }
}

// A star base's menu offers to make it a trading port and, by the flag its record
// read from the port message, to drive out its pirates or to make it a pirate base; a
// trading port's offers to make it a base.
TEST_F(GalaxyEditorEditsTest, APortsMenuFollowsTheTypeAndPirateFlagOfItsRecord)
{
    struct Case {
        uint8_t type;
        bool pirates;
        std::vector<std::string> texts;
    };
    const std::vector<Case> cases{
        {0x00, true, {"Make port", "Drive out pirates", "Remove"}},
        {0x00, false, {"Make port", "Make pirate", "Remove"}},
        {0x81, true, {"Make base", "Remove"}},
    };
    for (const Case& c : cases) {
        PortSpec spec;
        spec.x = -1000.0f;
        spec.y = 800.0f;
        spec.type = c.type;
        spec.pirates = c.pirates;
        spec.name = "Haven";
        BuildPacket packet(61, PacketForm::Plain);
        WritePortBase(packet, spec);
        packet.AddU32(0);
        packet.AddU32(0);
        packet.AddU32(0);
        const auto bytes = BodyBytes(packet);
        PacketReader reader(bytes.data(), bytes.size());
        ASSERT_TRUE(System().GetWharfhold()->ReadFromPacket(reader));
        windows.popupRows.clear();
        view->Editor().OnEditorRightClick(-1000.0f, 800.0f, 1.0f, 10, 20);
        EXPECT_EQ(Texts(windows.popupRows), c.texts) << int(c.type) << (c.pirates ? " pirates" : "");
    }
}

// The entries send their commands at the right click's point; the colour entry opens
// its sub-menu, and the mass slider applies its squared value at once and sends it
// when released.
TEST_F(GalaxyEditorEditsTest, TheEntriesSendTheirCommandsAndTheMassSliderSendsOnRelease)
{
    view->Editor().OnEditorRightClick(5000.5f, 6000.7f, 1.0f, 10, 20);
    EXPECT_TRUE(view->Editor().EditorMenuCommand(27));
    EXPECT_EQ(chat.lines, (std::vector<std::string>{".createobject 7,2,5000,6000"}));

    chat.lines.clear();
    view->Editor().OnEditorRightClick(0.0f, 0.0f, 1.0f, 10, 20);
    EXPECT_TRUE(view->Editor().EditorMenuCommand(7));
    ASSERT_EQ(windows.popupRows.size(), 9u);
    EXPECT_EQ(windows.popupRows[1].text, "Orange");
    EXPECT_TRUE(view->Editor().EditorMenuCommand(31));
    EXPECT_EQ(chat.lines, (std::vector<std::string>{".setsystem 2,1,-1.000000,-1"}));

    chat.lines.clear();
    view->Editor().OnEditorRightClick(0.0f, 0.0f, 1.0f, 10, 20);
    EXPECT_TRUE(view->Editor().EditorMenuCommand(8));
    ASSERT_EQ(windows.sliders, 1);
    EXPECT_FLOAT_EQ(windows.sliderValue, (1.5f - 0.25f) / 9.75f);
    EXPECT_TRUE(view->Editor().EditorSliderChanged(1.0f, 0));
    EXPECT_FLOAT_EQ(System().GetStarSize(), 10.0f) << "the view follows the slider at once";
    EXPECT_TRUE(chat.lines.empty());
    EXPECT_TRUE(view->Editor().EditorSliderChanged(0.5f, 2));
    EXPECT_EQ(chat.lines, (std::vector<std::string>{".setsystem 2,-1,2.687500,-1"}));

    // A planet's mass slider at 0 is the least mass.
    chat.lines.clear();
    view->Editor().OnEditorRightClick(1000.0f, -500.0f, 1.0f, 10, 20);
    EXPECT_TRUE(view->Editor().EditorMenuCommand(14));
    EXPECT_TRUE(view->Editor().EditorSliderChanged(0.0f, 2));
    ASSERT_EQ(chat.lines.size(), 1u);
    EXPECT_EQ(chat.lines[0].rfind(".setplanet ", 0), 0u);
    EXPECT_EQ(chat.lines[0].substr(chat.lines[0].size() - 4), ",1,0");
}

}  // namespace
}  // namespace FileGalaxyEditorEditsTest

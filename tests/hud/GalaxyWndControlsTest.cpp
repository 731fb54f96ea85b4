// The full galaxy map's controls beside the chart, in a real window under SDL's dummy
// driver over the sample galaxy played by the local game server: a double click flies
// the course with the session's autopilot, the tabs show one panel at a time with the
// port's columns and the note, "Mark" and "Clear All" send their requests through the
// real connection, the flag switches are kept in the options record, "Holdings" opens
// the holdings screen by its window command, and "Edit" is a moderator's only.
#include "hud/GameHud.h"
#include "hud/map/AnnotationWnd.h"
#include "hud/map/FlagListItem.h"
#include "hud/map/GalaxyFlagMenu.h"
#include "hud/map/GalaxyWnd.h"
#include "hud/map/MarkedLocation.h"
#include "hud/map/SystemDataWnd.h"
#include "hud/map/WharfholdDataWnd.h"

#include "client/dialogs/ClearAllMarksWnd.h"
#include "client/settings/ClientOptions.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "game/galaxy/GalaxyMapView.h"
#include "engine/gfx/blitters/BlitTables.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/LocationId.h"
#include "space/arena/ArenaSessionAccess.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/session/SessionModes.h"
#include "space/arena/ArenaInput.h"
#include "space/GObj.h"
#include "space/ShipControls.h"
#include "space/ships/AutopilotPair.h"
#include "tests/hud/GalaxyIconSheet.h"
#include "tests/hud/SampleGalaxyFixture.h"
#include "tests/space/SpaceFixtures.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SpriteWnd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include "space/session/PlayerFlight.h"

namespace FileGalaxyWndControlsTest {
namespace {

// A stand-in for the colour picker the shell makes: it keeps what the map asked for
// and reports a colour to its parent as the picker's main button does.
class PickerStandIn : public Wnd {
public:
    PickerStandIn(int32_t start, std::string hint) : Wnd(0, 0, 100, 100, -1.0), start(start), hint(std::move(hint)) {}
    void Choose(uint32_t argb)
    {
        if (Brisk::DrawListElement* parent = GetParent())
            parent->OnValueChanged(GetID(), static_cast<int32_t>(argb));
        Close();
    }
    int32_t start;
    std::string hint;
};

bool CarriesText(const std::vector<uint8_t>& body, const std::string& text)
{
    return std::string(body.begin(), body.end()).find(text) != std::string::npos;
}

// A real in-space session in Kestrel (system 0) whose calls up a recording client
// answers; given a ship's place, the session is connected before it enters and the
// player's ship stands there.
struct KestrelSession {
    explicit KestrelSession(const ClientGalaxy& galaxy, std::optional<float> shipX = std::nullopt)
    {
        if (shipX)
            view->Step().SetGameConnected(true);
        view->PlaceSession().EnterStarSystem(galaxy.GetStarSystem(0));
        if (shipX) {
            auto* ship = new GObj;
            ship->SetPosition(*shipX, 0.0f);
            view->World().SetPlayerShip(ship);
        }
        // The HUD beside it, whose status line shows what the session says.
        hud = std::make_unique<GameHud>(GameHudSetup{.hudList = &view->GetHudDrawList(), .session = &access.view, .commands = &access.commands});
        hud->Build();
    }
    ~KestrelSession() { hud.reset(); }
    std::string StatusText() const { return hud->GetStatusBar()->GetMessage(); }

    SessionTimers timers;
    KvTest::RecordingArenaClient client;
    Brisk::ScopedService<ArenaClient> installedClient {client};
    std::unique_ptr<ArenaView> view = std::make_unique<ArenaView>(Brisk::Rect {0, 0, 1024, 768}, ArenaView::Collaborators {.timers = &timers});
    // What the map and the HUD are handed, asking for the session at each use.
    ArenaSessionAccess access {[this] { return view.get(); }};
    std::unique_ptr<GameHud> hud;
};

class GalaxyWndControlsTest : public UiTest::WindowFixture {
protected:
    GalaxyWndControlsTest() : WindowFixture(1024, 768) {}

    void SetUp() override
    {
        WindowFixture::SetUp();
        ASSERT_TRUE(galaxy_.Start());
        Brisk::SetBlitBounds(1024, 768);
        // The map's icons in their test shapes rather than flat squares.
        const Brisk::Sprite* icons = skins_.Registry().Find("GalaxyIcons");
        ASSERT_NE(icons, nullptr);
        for (int index = 0; index < 29; ++index)
            HudTest::PaintIcon(*icons->GetFrame(index), index);
    }
    static constexpr uint32_t kMarkerBase = 0xFF30C060u;

    GalaxyWnd* Open(GalaxyWndSetup setup)
    {
        setup.options = &options_;
        setup.saveOptions = [this] { ++saves_; };
        setup.addChatLine = [this](const std::string& text) { chatLines_.push_back(text); };
        auto* wnd = new GalaxyWnd(std::move(setup));
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        // Kestrel and Marrow both in view.
        wnd->CentreOn(1400.0f, 1000.0f);
        return wnd;
    }
    GalaxyWnd* Open() { return Open(GalaxyWndSetup{.zoomLevel = 15}); }
    void ClickSystem(const GalaxyWnd& wnd, int id)
    {
        const ClientStarSystem* system = GetClientGalaxy()->GetStarSystem(id);
        float mx = 0, my = 0;
        wnd.View().GalaxyToMap(system->GetX(), system->GetY(), mx, my);
        Click(GalaxyWnd::kMapX + int(mx), GalaxyWnd::kMapY + int(my));
    }
    // One frame's tick of every window.
    void Step() { manager_.List().Update(0.02); }
    void ClickButton(const GalaxyWnd& wnd, int32_t id)
    {
        const ButtonWnd* button = wnd.Button(id);
        ASSERT_NE(button, nullptr) << id;
        Click(button->GetX() + button->GetWidth() / 2, button->GetY() + button->GetHeight() / 2);
    }

    HudTest::SampleGalaxySession galaxy_;
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    UiTest::SkinRegistry skins_{{{"BackgroundLargeBluePlasma", 1, 840, 576},
                                 {"BorderSmallGrayMetal", 11, 50, 50},
                                 {"BlueXButton36", 4, 36, 36},
                                 {"BlueLeftArrowButton36", 4, 36, 36},
                                 {"BlueRightArrowButton36", 4, 36, 36},
                                 {"BlueButtonSmall", 4, 25, 23},
                                 {"BlueButtonLarge", 4, 160, 36},
                                 {"BluePlasmaInset", 2, 215, 36},
                                 {"BluePlasma384", 1, 64, 64},
                                 {"BluePlasmaListItem2", 2, 66, 20},
                                 {"GalaxyIcons", 29, HudTest::kIconSide, HudTest::kIconSide},
                                 {"InterfaceIcons", 5, 12, 12, 0, 0, kMarkerBase}}};
    ClientOptions options_;
    int saves_ = 0;
    std::vector<std::string> chatLines_;
};

// The player is in Kestrel, linked to Marrow: a double click on Marrow sets the course
// there, which the map itself shows (the status line names no course), and the
// session's autopilot takes the ship towards the tunnel.
TEST_F(GalaxyWndControlsTest, ADoubleClickSetsTheCourseAndTheSessionsAutopilotFliesIt)
{
    KestrelSession kestrel(*GetClientGalaxy(), 0.0f);
    ArenaView* view = kestrel.view.get();
    view->Input().SetGoToMode(true);

    GalaxyWnd* wnd = Open(GalaxyWndSetup{.zoomLevel = 15, .session = &kestrel.access.view, .commands = &kestrel.access.commands});
    EXPECT_EQ(wnd->Map().SelectedSystem(), 0) << "the map opens on the system the player is in";
    ClickSystem(*wnd, 1);
    EXPECT_FALSE(view->GetAutopilot().Active().IsOnSystemCourse()) << "one click only selects";
    clock_.Advance(200);
    ClickSystem(*wnd, 1);
    EXPECT_TRUE(wnd->CourseRequested());
    EXPECT_EQ(kestrel.StatusText(), "");
    EXPECT_TRUE(view->GetAutopilot().Active().IsOnSystemCourse());
    EXPECT_FALSE(view->Input().IsGoToMode()) << "the course ends go-to mode";
    view->Step().FixedStep(1.0 / 60.0);
    EXPECT_TRUE(view->GetAutopilot().Active().IsFlying());
    EXPECT_NE(view->Flight().GetControls().flags & (ShipControls::kThrust | ShipControls::kTurnLeft | ShipControls::kTurnRight), 0);

    // The chart draws the course from the player's system on in the bright green, and
    // drops it once the autopilot gives the flight up.
    const auto courseColour = [&] {
        Step();
        float x = 0, y = 0;
        wnd->View().GalaxyToMap(1400.0f, 1000.0f, x, y);
        return wnd->MapBitmap()->GetPixel(int(x), int(y)) & 0xFFFFFFu;
    };
    EXPECT_EQ(courseColour(), 0x00F500u);
    view->GetAutopilot().Active().Reset();
    EXPECT_NE(courseColour(), 0x00F500u);

    // "Go" with Kestrel selected: already there.
    wnd->Map().SetSelectedSystem(0);
    ClickButton(*wnd, GalaxyWnd::kGoId);
    EXPECT_EQ(kestrel.StatusText(), "Captain, we are already in that system.");
    wnd->Close();
    UpdateUntilDeleted();
}

// The system panel's picture of Kestrel: hovering the port names it in the hover line
// and turns go-to mode on, leaving it turns go-to mode off again, and a click sends the
// autopilot to the port.
TEST_F(GalaxyWndControlsTest, ThePicturesPortIsNamedOnHoverAndAClickFliesThere)
{
    KestrelSession kestrel(*GetClientGalaxy(), -2000.0f);
    ArenaView* view = kestrel.view.get();

    GalaxyWnd* wnd = Open(GalaxyWndSetup{.zoomLevel = 15, .session = &kestrel.access.view, .commands = &kestrel.access.commands});
    Step();
    SystemDataWnd* panel = wnd->SystemPanel();
    ASSERT_NE(panel, nullptr);
    // The port at (900,900) stands 23 pixels right of and below the picture's middle.
    const int portX = panel->GetX() + 123 + 23, portY = panel->GetY() + 125 + 23;
    EXPECT_EQ(panel->Picture()->GetPixel(123 + 23, 125 + 23) & 0xFFFFFFu, 0x00B0B0u) << "the port drawn";
    MoveTo(portX, portY);
    EXPECT_EQ(wnd->HoverLine()->GetText(), "~{cyan}~Port Kestrel");
    EXPECT_TRUE(view->Input().IsGoToMode());
    MoveTo(panel->GetX() + 123, panel->GetY() + 125 - 100);
    EXPECT_FALSE(view->Input().IsGoToMode()) << "the panel turns off what it turned on";

    Click(portX, portY);
    const Autopilot& autopilot = view->GetAutopilot().Active();
    EXPECT_TRUE(autopilot.IsEngaged());
    EXPECT_NEAR(autopilot.GetDestination().x, 900.0f, 1.0f);
    EXPECT_NEAR(autopilot.GetDestination().y, 900.0f, 1.0f);
    wnd->Close();
    UpdateUntilDeleted();
}

// "Go" with the holdings screen's marked colony: in the selected system the autopilot
// flies to that planet, ahead of the port even while the port panel shows; a marked
// body the system does not hold leaves the port; a colony marked in another system
// leaves "Go" to set the course for the selected system as before.
TEST_F(GalaxyWndControlsTest, GoFliesToTheHoldingsMarkedColonyInTheSelectedSystem)
{
    KestrelSession kestrel(*GetClientGalaxy(), -2000.0f);
    ArenaView* view = kestrel.view.get();
    struct Unmark {
        ~Unmark() { MarkedLocation::Set(MarkedLocation::kNone); }
    } unmark;
    const ClientPlanet* planet = GetClientGalaxy()->GetStarSystem(0)->GetPlanet(0);
    ASSERT_NE(planet, nullptr);

    GalaxyWnd* wnd = Open(GalaxyWndSetup{.zoomLevel = 15, .session = &kestrel.access.view, .commands = &kestrel.access.commands});
    wnd->Map().SetSelectedSystem(0);
    struct Case {
        int marked;
        int panel;
        bool flies;
        float x, y;
    };
    const Case cases[] = {
        {MakeLocation(0, 0, -1, -1, false), GalaxyWnd::kSystemPanel, true, planet->GetX(), planet->GetY()},
        {MakeLocation(0, 0, -1, -1, false), GalaxyWnd::kPortPanel, true, planet->GetX(), planet->GetY()},
        {MakeLocation(0, 40, -1, -1, false), GalaxyWnd::kPortPanel, true, 900.0f, 900.0f},
        {MakeLocation(1, 0, -1, -1, false), GalaxyWnd::kSystemPanel, false, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        Autopilot& autopilot = view->GetAutopilot().Active();
        autopilot.Reset();
        kestrel.hud->GetStatusBar()->ShowMessage("", 0.0f, false, false, false);
        MarkedLocation::Set(c.marked);
        wnd->ShowPanel(c.panel);
        ClickButton(*wnd, GalaxyWnd::kGoId);
        if (c.flies) {
            EXPECT_TRUE(autopilot.IsEngaged());
            EXPECT_NEAR(autopilot.GetDestination().x, c.x, 1.0f);
            EXPECT_NEAR(autopilot.GetDestination().y, c.y, 1.0f);
        } else {
            EXPECT_EQ(kestrel.StatusText(), "Captain, we are already in that system.");
        }
    }
    wnd->Close();
    UpdateUntilDeleted();
}

// Closing the map puts out the quick-buttons bar's light its opener lit, once, however
// often the close comes.
TEST_F(GalaxyWndControlsTest, ClosingReleasesTheQuickButtonOnce)
{
    int released = 0;
    GalaxyWnd* wnd = Open(GalaxyWndSetup{.zoomLevel = 15, .releaseMapButton = [&released] { ++released; }});
    Step();
    EXPECT_EQ(released, 0);
    wnd->Close();
    EXPECT_EQ(released, 1);
    wnd->Close();
    EXPECT_EQ(released, 1);
    UpdateUntilDeleted();
    EXPECT_EQ(released, 1);
}

TEST_F(GalaxyWndControlsTest, TheTabsShowOnePanelAtATime)
{
    GalaxyWnd* wnd = Open();
    ClickSystem(*wnd, 1);
    Step();
    EXPECT_EQ(wnd->CurrentPanel(), GalaxyWnd::kSystemPanel);
    EXPECT_TRUE(wnd->Button(GalaxyWnd::kSystemTabId)->IsSelected());
    EXPECT_TRUE(wnd->PortPanel()->IsHidden());
    EXPECT_TRUE(wnd->NotesPanel()->IsHidden());

    ClickButton(*wnd, GalaxyWnd::kPortTabId);
    EXPECT_EQ(wnd->CurrentPanel(), GalaxyWnd::kPortPanel);
    EXPECT_TRUE(wnd->SystemPanel()->IsHidden());
    EXPECT_FALSE(wnd->PortPanel()->IsHidden());
    EXPECT_EQ(wnd->PortPanel()->Buying()->GetText(), "~{white}~No Wharf Hold present in this sytem.");
    EXPECT_FALSE(wnd->Button(GalaxyWnd::kSystemTabId)->IsSelected());

    // The notes cover the system panel's top; the note of Marrow arrives, is edited and
    // saved when another tab is shown.
    ClickButton(*wnd, GalaxyWnd::kNotesTabId);
    EXPECT_FALSE(wnd->SystemPanel()->IsHidden());
    EXPECT_FALSE(wnd->NotesPanel()->IsHidden());
    EXPECT_TRUE(wnd->PortPanel()->IsHidden());
    RichTextEdit* edit = wnd->NotesPanel()->Edit();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(galaxy_.WaitFor([&] {
        Step();
        return wnd->Map().Note().IsLoaded();
    })) << "the sample galaxy answers the note request";
    EXPECT_EQ(wnd->NotesPanel()->Title()->GetText(), "Marrow");
    edit->SetEditText("Pirates near the tunnel", false, false, false);
    Step();
    ClickButton(*wnd, GalaxyWnd::kSystemTabId);
    const std::vector<std::vector<uint8_t>> notes = galaxy_.WaitForRequests(GameRequest::SystemNote, 2);
    ASSERT_EQ(notes.size(), 2u);
    const std::string saved = "Pirates near the tunnel";
    std::vector<uint8_t> expected{1, 1, 0, uint8_t(saved.size())};
    expected.insert(expected.end(), saved.begin(), saved.end());
    EXPECT_EQ(notes[1], expected) << "the save: sub-kind 1, Marrow, the text";
}

// Before the shown system's note has arrived the panel takes no typing.
TEST_F(GalaxyWndControlsTest, TypingBeforeTheNoteArrivesIsPutBack)
{
    GalaxyWnd* wnd = Open();
    wnd->Map().Note().Show(1);
    ClickButton(*wnd, GalaxyWnd::kNotesTabId);
    RichTextEdit* edit = wnd->NotesPanel()->Edit();
    edit->SetEditText("typed too early", false, false, false);
    Step();
    EXPECT_EQ(edit->GetEditText(), "Accessing databank...");
    EXPECT_FALSE(wnd->Map().Note().IsModified());
}

TEST_F(GalaxyWndControlsTest, MarkAndClearAllSendTheirRequests)
{
    GalaxyWnd* wnd = Open();
    ClickSystem(*wnd, 1);
    wnd->SelectFlagColor(2);
    ClickButton(*wnd, GalaxyWnd::kMarkId);
    EXPECT_EQ(GetClientGalaxy()->GetStarSystem(1)->GetMapMark(), 2);
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemFlag, 1), (std::vector<std::vector<uint8_t>>{{1, 0, 0, 0, 2}}));

    wnd->ChooseFlagMenuEntry(0);
    ClearAllMarksWnd* dialog = wnd->ClearFlagsDialog();
    ASSERT_NE(dialog, nullptr);
    wnd->ChooseFlagMenuEntry(0);
    EXPECT_EQ(wnd->ClearFlagsDialog(), dialog) << "a second Clear All while one is open does nothing";
    dialog->OnYes();
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::ClearAllMarks, 1), (std::vector<std::vector<uint8_t>>{{2, 0, 0, 0}}));

    // Refusals go to the chat bar; nothing is sent.
    wnd->ChooseFlagMenuEntry(4);
    EXPECT_EQ(chatLines_, (std::vector<std::string>{"This color can't be removed."}));
}

TEST_F(GalaxyWndControlsTest, TheFlagSwitchesAreKeptInTheOptions)
{
    options_.galaxyMapShowsFlags = false;
    options_.galaxyMapShowsOwnColonies = true;
    options_.galaxyMapShowsCorpColonies = true;
    GalaxyWnd* wnd = Open();
    EXPECT_FALSE(wnd->Map().ShowFlags());
    EXPECT_FALSE(wnd->Button(GalaxyWnd::kFlagsId)->IsSelected());
    EXPECT_TRUE(wnd->Button(GalaxyWnd::kColoniesId)->IsSelected());
    EXPECT_TRUE(wnd->Button(GalaxyWnd::kCorpColsId)->IsSelected());

    ClickButton(*wnd, GalaxyWnd::kFlagsId);
    EXPECT_TRUE(wnd->Map().ShowFlags());
    EXPECT_TRUE(options_.galaxyMapShowsFlags);
    EXPECT_EQ(saves_, 1);
    ClickButton(*wnd, GalaxyWnd::kCorpColsId);
    EXPECT_FALSE(options_.galaxyMapShowsCorpColonies);
    EXPECT_EQ(saves_, 1) << "the corporate switch is not part of the file";
    // Marking switches the flags on again after they were hidden.
    ClickButton(*wnd, GalaxyWnd::kFlagsId);
    EXPECT_FALSE(options_.galaxyMapShowsFlags);
    ClickSystem(*wnd, 1);
    ClickButton(*wnd, GalaxyWnd::kMarkId);
    EXPECT_TRUE(options_.galaxyMapShowsFlags);
    EXPECT_TRUE(wnd->Button(GalaxyWnd::kFlagsId)->IsSelected());
    EXPECT_EQ(saves_, 3);
}

TEST_F(GalaxyWndControlsTest, HoldingsOpensTheHoldingsScreenForTheSelectedSystem)
{
    UiTest::RecordingWindowCommands commands;
    GalaxyWnd* wnd = Open();
    ClickSystem(*wnd, 1);
    wnd->Map().UpdateSystemData(1, 1, 0);
    Step();
    ASSERT_FALSE(wnd->Button(GalaxyWnd::kHoldingsId)->IsHidden());
    ClickButton(*wnd, GalaxyWnd::kHoldingsId);
    ASSERT_EQ(commands.opened.size(), 1u);
    EXPECT_EQ(commands.opened[0].kind, GalaxyWnd::kHoldingsKind);
    // The argument is the holdings list's position; the system goes to the screen
    // itself once it is open (tests/screens/holdings).
    EXPECT_EQ(commands.opened[0].argument, 0);
    wnd->Map().UpdateSystemData(1, 0, 0);
    Step();
    EXPECT_TRUE(wnd->Button(GalaxyWnd::kHoldingsId)->IsHidden()) << "no colonies there";
}

TEST_F(GalaxyWndControlsTest, EditIsAModeratorsSwitchOfTheClient)
{
    GalaxyWnd* player = Open(GalaxyWndSetup{.zoomLevel = 15, .mayEditGalaxy = [] { return false; }});
    EXPECT_TRUE(player->Button(GalaxyWnd::kEditId)->IsHidden());
    player->Close();

    bool editing = false;
    std::vector<bool> switched;
    GalaxyWnd* wnd = Open(GalaxyWndSetup{.zoomLevel = 15,
                                         .mayEditGalaxy = [] { return true; },
                                         .isEditingGalaxy = [&editing] { return editing; },
                                         .setEditingGalaxy = [&](bool on) {
                                             switched.push_back(on);
                                             editing = on;
                                         }});
    EXPECT_FALSE(wnd->Button(GalaxyWnd::kEditId)->IsHidden());
    EXPECT_FALSE(wnd->IsEditing());
    ClickSystem(*wnd, 1);
    Step();
    RichTextEdit* name = wnd->SystemPanel()->NameEdit();
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->IsHidden()) << "a plain name line outside edit mode";
    ClickButton(*wnd, GalaxyWnd::kEditId);
    EXPECT_EQ(switched, (std::vector<bool>{true}));
    EXPECT_TRUE(wnd->IsEditing());
    EXPECT_FALSE(name->IsHidden());
    EXPECT_EQ(name->GetEditText(), "Marrow");

    // Enter in the name renames the system with the typed text cleaned, as a chat line
    // through the real connection.
    name->SetEditText("Marrow\x01~{red}~ Prime", false, false, false);
    wnd->SystemPanel()->OnEnterKey(name->GetID());
    const std::string command = ".namesystem 1 Marrow{red} Prime";
    std::vector<uint8_t> expected{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, uint8_t(command.size())};
    expected.insert(expected.end(), command.begin(), command.end());
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::ChatLine, 1), (std::vector<std::vector<uint8_t>>{expected}));

    ClickButton(*wnd, GalaxyWnd::kEditId);
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
    EXPECT_FALSE(wnd->IsEditing());
    EXPECT_TRUE(name->IsHidden());
}

// Opening the map asks for the shown system's information and note, as selecting it
// would; the note answer is then the shown system's.
TEST_F(GalaxyWndControlsTest, OpeningAsksForTheSelectedSystemsInformationAndNote)
{
    KestrelSession kestrel(*GetClientGalaxy());

    GalaxyWnd* wnd = Open(GalaxyWndSetup{.zoomLevel = 15, .session = &kestrel.access.view, .commands = &kestrel.access.commands});
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemInfo, 1), (std::vector<std::vector<uint8_t>>{{0, 0}}));
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemNote, 1), (std::vector<std::vector<uint8_t>>{{0, 0, 0}}));
    EXPECT_EQ(wnd->Map().Note().System(), 0);
    wnd->Map().SetAnnotation(0, "Home.");
    EXPECT_TRUE(wnd->Map().Note().IsLoaded());
    wnd->Close();
    UpdateUntilDeleted();
}

// "Add a Color" and "Change This Color" open the owner's picker as the map's child;
// the colour it reports goes out as the slash command, and a new colour's index
// becomes the marking colour.
TEST_F(GalaxyWndControlsTest, ThePickersColourBecomesTheAddOrChangeCommand)
{
    std::vector<std::pair<int32_t, int32_t>> corners;
    GalaxyWnd* wnd = Open(GalaxyWndSetup{
        .zoomLevel = 15,
        .makeColorPicker = [&corners](int32_t x, int32_t y, int32_t start, const std::string& hint) -> std::unique_ptr<Wnd> {
            corners.emplace_back(x, y);
            return std::make_unique<PickerStandIn>(start, hint);
        }});
    wnd->Map().SetCustomColors({0x123456, 0x654321});
    wnd->ChooseFlagMenuEntry(GalaxyFlagMenu::AddColor);
    auto* picker = dynamic_cast<PickerStandIn*>(wnd->ColorPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetParent(), wnd);
    EXPECT_EQ(picker->start, -1);
    EXPECT_NE(picker->hint.find(" You have 2 custom colors currently."), std::string::npos) << picker->hint;
    EXPECT_EQ(corners, (std::vector<std::pair<int32_t, int32_t>>{{wnd->GetX(), wnd->GetY()}}));
    picker->Choose(0xFF102030);
    UpdateUntilDeleted();
    EXPECT_EQ(wnd->ColorPicker(), nullptr) << "the map forgets the picker that closed";
    EXPECT_EQ(wnd->Map().SelectedFlagColor(), 10);
    auto lines = galaxy_.WaitForRequests(GameRequest::ChatLine, 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(CarriesText(lines[0], "/addflagcolor 16 32 48"));

    wnd->SelectFlagColor(9);
    wnd->ChooseFlagMenuEntry(GalaxyFlagMenu::ChangeColor);
    picker = dynamic_cast<PickerStandIn*>(wnd->ColorPicker());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->start, 0x654321);
    picker->Choose(0xFF0000FF);
    lines = galaxy_.WaitForRequests(GameRequest::ChatLine, 2);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(CarriesText(lines[1], "/changeflagcolor 1 0 0 255"));
    wnd->Close();
    UpdateUntilDeleted();
}


// The flag-colour button opens the list of colours standing on it, a row per colour
// with the "GalaxyIcons" flag tinted in that colour over its shadow, keyed around it;
// the all-colours row shows the seven fixed colours as small flags. Choosing a row
// makes its colour the marking colour and puts its swatch on the button.
TEST_F(GalaxyWndControlsTest, TheFlagListShowsEachColoursFlagAndTheButtonTakesTheChosenSwatch)
{
    GalaxyWnd* wnd = Open();
    wnd->Map().SetCustomColors({0x10A0F0});
    Step();
    ClickButton(*wnd, GalaxyWnd::kFlagColorId);
    ListWnd* list = wnd->FlagList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetRowCount(), 9) << "the all-colours row, the seven fixed colours and the custom one";
    EXPECT_EQ(list->GetHeight(), 9 * FlagListItem::kHeight);
    EXPECT_EQ(list->GetY() + list->GetHeight(), wnd->Button(GalaxyWnd::kFlagColorId)->GetY()) << "standing on the button";
    EXPECT_EQ(list->GetSelectedIndex(), 0) << "the marking colour's row is lit";

    const auto rowSwatch = [&](int row) {
        const auto* item = dynamic_cast<const FlagListItem*>(list->GetItem(row));
        return item ? item->GetSwatch() : nullptr;
    };
    // The test flag's cloth spans x 5-12, y 2-7 and its pole x 4, y 2-14, drawn at
    // (28,0) in the colour and at (29,1) in the shadow.
    struct Case {
        int row;
        uint32_t cloth;
    };
    const Case cases[] = {{1, 0x0000EB}, {2, 0xEB0000}, {5, 0x00EBEB}, {8, 0x10A0F0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const Brisk::Bitmap* swatch = rowSwatch(c.row);
        ASSERT_NE(swatch, nullptr);
        EXPECT_EQ(swatch->Width(), 66);
        EXPECT_EQ(swatch->Height(), 20);
        const uint32_t cloth = swatch->GetPixel(28 + 7, 3) & 0xFFFFFF;
        for (int shift : {16, 8, 0}) {
            const int want = int(c.cloth >> shift & 0xFF), got = int(cloth >> shift & 0xFF);
            EXPECT_NEAR(got, want, 24) << "channel " << shift << " of " << std::hex << cloth;
        }
        const uint32_t shadow = swatch->GetPixel(28 + 5, 12) & 0xFFFFFF;
        EXPECT_LE(shadow >> 16 & 0xFF, 40u) << std::hex << shadow;
        EXPECT_LE(shadow & 0xFF, 40u) << std::hex << shadow;
        for (const auto& [x, y] : {std::pair{0, 0}, std::pair{27, 10}, std::pair{65, 19}, std::pair{28 + 14, 12}})
            EXPECT_EQ(swatch->GetPixel(x, y) & 0xFFFFFF, 0xFF00FFu) << "keyed at " << x << "," << y;
    }
    // The all-colours row: blue, red, green, white on top, cyan, yellow, magenta below,
    // each flag's cloth in its 8 x 8 cell.
    const Brisk::Bitmap* all = rowSwatch(0);
    ASSERT_NE(all, nullptr);
    const int lefts[7] = {16, 25, 34, 43, 20, 29, 38}, tops[7] = {0, 0, 0, 0, 9, 9, 9};
    const uint32_t colours[7] = {0x0000EB, 0xEB0000, 0x00EB00, 0xEBEBEB, 0x00EBEB, 0xEBEB00, 0xEB00EB};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        bool found = false;
        for (int y = tops[i]; y < tops[i] + 8 && !found; ++y)
            for (int x = lefts[i]; x < lefts[i] + 8 && !found; ++x) {
                const uint32_t pixel = all->GetPixel(x, y) & 0xFFFFFF;
                bool near = true;
                for (int shift : {16, 8, 0})
                    near = near && std::abs(int(pixel >> shift & 0xFF) - int(colours[i] >> shift & 0xFF)) <= 24;
                found = near;
            }
        EXPECT_TRUE(found) << "a flag of colour " << std::hex << colours[i] << " in its cell";
        EXPECT_EQ(all->GetPixel(lefts[i] + 7, tops[i] + 7) & 0xFFFFFF, 0xFF00FFu) << "the cell's corner stays keyed";
    }
    EXPECT_EQ(all->GetPixel(5, 10) & 0xFFFFFF, 0xFF00FFu);

    // A click on the red row: the list goes, red marks, the button shows red's swatch.
    const Wnd* red = list->GetItem(2);
    Click(red->GetX() + 30, red->GetY() + 10);
    EXPECT_EQ(wnd->FlagList(), nullptr);
    EXPECT_EQ(wnd->Map().SelectedFlagColor(), 2);
    const SpriteWnd* onButton = wnd->FlagSwatch();
    ASSERT_NE(onButton, nullptr);
    EXPECT_EQ(onButton->GetX(), 100);
    EXPECT_EQ(onButton->GetY(), 548);
    const Brisk::Bitmap* shown = onButton->GetSprite()->GetFrame(0);
    ClickButton(*wnd, GalaxyWnd::kFlagColorId);
    ASSERT_NE(wnd->FlagList(), nullptr);
    const Brisk::Bitmap* redSwatch = rowSwatch(2);
    ASSERT_NE(redSwatch, nullptr);
    int differing = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 66; ++x)
            differing += (shown->GetPixel(x, y) & 0xFFFFFF) != (redSwatch->GetPixel(x, y) & 0xFFFFFF);
    EXPECT_EQ(differing, 0) << "the button shows the red row's swatch";
    EXPECT_EQ(wnd->FlagList()->GetSelectedIndex(), 2);
    wnd->Close();
    UpdateUntilDeleted();
}

// The holdings screen's marked colony is marked on the system picture with the
// "InterfaceIcons" marker: on the planet or moon, or on the port for the station slot;
// a colony in another system, or a body the system does not hold, leaves the picture
// unmarked.
TEST_F(GalaxyWndControlsTest, TheSystemPictureMarksTheHoldingsColony)
{
    struct Unmark {
        ~Unmark() { MarkedLocation::Set(MarkedLocation::kNone); }
    } unmark;
    GalaxyWnd* wnd = Open();
    wnd->Map().SetSelectedSystem(0);
    Step();
    SystemDataWnd* panel = wnd->SystemPanel();
    ASSERT_NE(panel, nullptr);
    const ClientStarSystem* kestrel = GetClientGalaxy()->GetStarSystem(0);
    const ClientPlanet* planet = kestrel->GetPlanet(0);
    ASSERT_NE(planet, nullptr);
    const uint32_t marker = UiTest::FrameColor(SystemDataWnd::kMarkerFrame, kMarkerBase) & 0xFFFFFF;
    const auto pictureAt = [&](float x, float y, int dx) {
        const int px = int(std::lround(x * 0.026f)) + 123 + dx, py = int(std::lround(y * 0.026f)) + 125;
        return panel->Picture()->GetPixel(px, py) & 0xFFFFFF;
    };
    struct Case {
        int32_t marked;
        float x, y;
        bool drawn;
    };
    const Case cases[] = {
        {MakeLocation(0, 0, -1, -1, false), planet->GetX(), planet->GetY(), true},
        {MakeLocation(0, 10, -1, -1, false), 900.0f, 900.0f, true},
        {MakeLocation(1, 0, -1, -1, false), planet->GetX(), planet->GetY(), false},
        {MakeLocation(0, 9, -1, -1, false), planet->GetX(), planet->GetY(), false},
        {MarkedLocation::kNone, planet->GetX(), planet->GetY(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marked);
        MarkedLocation::Set(c.marked);
        panel->Refresh();
        // The marker is 12 pixels wide, centred on the place: 5 pixels aside is still in it.
        EXPECT_EQ(pictureAt(c.x, c.y, 0) == marker, c.drawn);
        EXPECT_EQ(pictureAt(c.x, c.y, 5) == marker, c.drawn);
        EXPECT_NE(pictureAt(c.x, c.y, 7), marker);
    }
    wnd->Close();
    UpdateUntilDeleted();
}

// A selection made elsewhere (a travel command, the player flying on) is shown like a
// click's: the note of the system shown before is saved when it was edited, and the
// new system's note is asked for and shown in the notes panel.
TEST_F(GalaxyWndControlsTest, TheNoteFollowsASelectionMadeElsewhere)
{
    GalaxyWnd* wnd = Open();
    ClickSystem(*wnd, 1);
    ClickButton(*wnd, GalaxyWnd::kNotesTabId);
    ASSERT_TRUE(galaxy_.WaitFor([&] {
        Step();
        return wnd->Map().Note().IsLoaded();
    })) << "Marrow's note arrives";
    wnd->NotesPanel()->Edit()->SetEditText("Ore here", false, false, false);
    Step();
    ASSERT_TRUE(wnd->Map().Note().IsModified());

    GalaxyMapView* view = Brisk::ServiceSlot<GalaxyMapView>::Get();
    ASSERT_EQ(view, &wnd->Map());
    view->SetSelectedSystem(0);
    EXPECT_EQ(wnd->Map().Note().System(), 0);
    const std::vector<std::vector<uint8_t>> notes = galaxy_.WaitForRequests(GameRequest::SystemNote, 3);
    ASSERT_EQ(notes.size(), 3u);
    const std::string saved = "Ore here";
    std::vector<uint8_t> save{1, 1, 0, uint8_t(saved.size())};
    save.insert(save.end(), saved.begin(), saved.end());
    EXPECT_EQ(notes[1], save) << "Marrow's edited note saved";
    EXPECT_EQ(notes[2], (std::vector<uint8_t>{0, 0, 0})) << "Kestrel's note asked for";
    EXPECT_EQ(galaxy_.WaitForRequests(GameRequest::SystemInfo, 2).back(), (std::vector<uint8_t>{0, 0}));
    ASSERT_TRUE(galaxy_.WaitFor([&] {
        Step();
        return wnd->Map().Note().IsLoaded();
    })) << "Kestrel's note arrives";
    EXPECT_EQ(wnd->NotesPanel()->Title()->GetText(), "Kestrel");
    wnd->Close();
    UpdateUntilDeleted();
}

// The map outlives the session it was opened in (the client leaves the world with the
// map open): it asks the view at each use, so without a session its course, "Go" and
// zoom do nothing, and the next session keeps its zoom and flies the course it sets.
TEST_F(GalaxyWndControlsTest, TheMapOutlivesItsSessionAndFliesTheNextOnesCourse)
{
    KestrelSession kestrel(*GetClientGalaxy(), 0.0f);
    GalaxyWnd* wnd = Open(GalaxyWndSetup{.zoomLevel = 15, .session = &kestrel.access.view, .commands = &kestrel.access.commands});
    kestrel.hud.reset();
    kestrel.view.reset();
    ASSERT_FALSE(kestrel.access.view.HasSession());

    wnd->Map().SetSelectedSystem(1);
    ClickSystem(*wnd, 1);
    clock_.Advance(200);
    ClickSystem(*wnd, 1);
    ClickButton(*wnd, GalaxyWnd::kGoId);
    EXPECT_TRUE(wnd->SetZoomLevel(14));
    Step();
    EXPECT_FALSE(wnd->IsClosed()) << "the map stays open without a session";

    kestrel.view = std::make_unique<ArenaView>(Brisk::Rect {0, 0, 1024, 768}, ArenaView::Collaborators {.timers = &kestrel.timers});
    kestrel.view->Step().SetGameConnected(true);
    kestrel.view->PlaceSession().EnterStarSystem(GetClientGalaxy()->GetStarSystem(0));
    auto* ship = new GObj;
    kestrel.view->World().SetPlayerShip(ship);
    EXPECT_TRUE(wnd->SetZoomLevel(13));
    EXPECT_EQ(kestrel.view->Modes().GetGalaxyMapZoom(false), 13) << "the next map of the new session opens there";
    ClickButton(*wnd, GalaxyWnd::kGoId);
    EXPECT_TRUE(kestrel.view->GetAutopilot().Active().IsOnSystemCourse()) << "the new session flies the map's course";
    wnd->Close();
    UpdateUntilDeleted();
}

}  // namespace
}  // namespace FileGalaxyWndControlsTest

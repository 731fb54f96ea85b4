/*
 * Builds the HUD's standing panels and wires them to the rest of the client. Each Build function
 * hands a new window to the HUD, keeps the returned raw pointer for further set-up, and registers
 * it with the HUD so that other code can find it. Side bars are also entered in the HUD's bar
 * states as small sets of callbacks for opening, measuring and hiding them. Clicks come back
 * through callbacks that toggle a screen, call the session's commands or log the request as not
 * handled.
 */
#include "hud/panels/HudPanelParts.h"

#include "client/settings/ClientOptions.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/settings/GalaxySettings.h"
#include "hud/GameHud.h"
#include "hud/panels/CargoInfoBar.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/InfoBar.h"
#include "hud/panels/MenuWnd.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/RadarToggleInfoBar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/TextInfoBar.h"
#include "hud/panels/UseWnd.h"
#include "space/ships/Autopilot.h"
#include "space/ships/AutopilotPair.h"
#include "space/PlayerShipRecord.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "space/TutorialEvents.h"
#include "ui/ScreenKind.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The galaxy's setting of the points a character costs here ("SubscriberPoints").
constexpr int kSubscriberPointsSetting = 15;

// The server told of a positive subscriber-points count: the galaxy's setting of them.
bool HasSubscriberPoints()
{
    // The settings are looked up on each call, so the answer follows a later change. Without a
    // settings object the answer is false.
    const GalaxySettings* settings = Brisk::ServiceSlot<GalaxySettings>::Get();
    return settings && settings->GetIntValue(kSubscriberPointsSetting) > 0;
}

// A side bar's state for the HUD's bar states, asked only while the list holds it.
HudBarStates::Bar BarState(GameHud& hud, InfoBar* bar)
{
    // The callbacks hold raw pointers and may be called after the bar has left the list. Each asks
    // the list first and touches the bar only if it is still there; the list itself, which belongs
    // to the HUD, has to outlive them.
    Brisk::DrawList* list = &hud.HudList();
    return HudBarStates::Bar{
        .isOpen = [list, bar] { return list->Contains(bar) && bar->IsOpen(); },
        .setOpen =
            [list, bar](bool open) {
                // A bar already in the wanted state is left alone, so asking twice for the same
                // state causes no second toggle.
                if (!list->Contains(bar) || bar->IsOpen() == open)
                    return;
                // Forced the way the bars are: the opposite flag, then a toggle.
                bar->SetOpen(!open);
                bar->Toggle();
            },
    };
}

// Where a side bar stands and its hiding, for the HUD's bar states, while the list holds it.
HudBarStates::Placement BarPlacement(GameHud& hud, InfoBar* bar)
{
    Brisk::DrawList* list = &hud.HudList();
    return HudBarStates::Placement{
        .extent =
            [list, bar] {
                if (!list->Contains(bar))
                    return Brisk::Rect{};
                // An open bar reaches left by its own width plus the tab, a closed one by the tab
                // alone. With a right edge of 1024 and an open width of 200, the open bar starts
                // at 824 less the tab size.
                const int32_t left = bar->IsOpen() ? bar->GetRightX() - bar->GetOpenWidth() - InfoBar::kTabSize
                                                   : bar->GetRightX() - InfoBar::kTabSize;
                // The tab may be taller than the bar, so the taller of the two sets the height.
                const int32_t height = std::max(bar->GetHeight(), InfoBar::kTabSize);
                return Brisk::Rect{left, bar->GetY(), bar->GetRightX(), bar->GetY() + height};
            },
        .setHidden =
            [list, bar](bool hidden) {
                if (!list->Contains(bar))
                    return;
                bar->SetHidden(hidden, true);
                if (hidden)
                    return;
                // Showing the children again shows a closed bar's text too: the bar's
                // own state is put back the forced way.
                const bool open = bar->IsOpen();
                bar->SetOpen(!open);
                bar->Toggle();
            },
    };
}

// The quick buttons' commands that steer the ship; false for one the session does
// not take (the nearby who list) or without a session.
bool RunShipCommand(SessionCommands* session, QuickCommand command)
{
    if (!session)
        return false;
    // True means the command was passed to the session, not that it had an effect. The caller logs
    // a command that gets false.
    switch (command) {
    case QuickCommand::DisarmGoTo: session->SetGoToMode(false); return true;
    case QuickCommand::ArmGoTo: session->SetGoToMode(true); return true;
    case QuickCommand::ResumeAutopilot: session->ResumeAutopilot(); return true;
    case QuickCommand::ResetAutopilot: session->ResetAutopilot(); return true;
    case QuickCommand::ToggleAnchor: session->ToggleAnchor(); return true;
    case QuickCommand::EnterModeOn: session->SetEnterMode(true); return true;
    case QuickCommand::EnterModeOff: session->SetEnterMode(false); return true;
    case QuickCommand::ClearCommAlert: session->SetCommAlert(false); return true;
    default: return false;
    }
}

// The request is a toggle, so a second one for the same kind is passed on in the same way. The
// text in what is used only for the log, when the HUD has no screen callback.
void OpenScreen(GameHud& hud, ScreenKind kind, const char* what)
{
    if (hud.Setup().toggleScreen)
        hud.Setup().toggleScreen(kind);
    else
        Brisk::LogNotHandled("GameHud", what);
}

}  // namespace

namespace HudPanelParts {

void BuildRadar(GameHud& hud)
{
    const GameHudSetup& setup = hud.Setup();
    const int32_t width = setup.screenWidth, height = setup.screenHeight;
    // The offsets place the radar at the lower right: on a 1024 by 768 screen it stands at x 760,
    // y 464, and its tab is built with y 462. The panel callback copies the commands pointer, so
    // it does not depend on the local setup reference.
    auto* radar = hud.AddWindow(std::make_unique<Radar>(RadarSetup{.x = width - 250 - 14,
                                                                   .y = height - 300 - 4,
                                                                   .session = setup.session,
                                                                   .commands = setup.commands,
                                                                   .options = setup.options,
                                                                   .captains = setup.captains,
                                                                   .keyName = setup.keyName,
                                                                   .panelChanged =
                                                                       [commands = setup.commands](int32_t panel) {
                                                                           if (commands)
                                                                               commands->SetRadarPanel(panel);
                                                                       }}),
                                0);
    hud.SetRadar(radar);
    auto* tab = hud.AddWindow(std::make_unique<RadarToggleInfoBar>(height - 306, width), RadarToggleInfoBar::kLayer);
    tab->GetTab()->SetTooltip("Open Radar", 0);
    // The radar is linked before the stored hiding is applied below, so that the tab already has
    // its panel when its state is set.
    tab->LinkPanel(radar);
    hud.SetRadarToggle(tab);
    // A radar the player hid stays hidden, as the options keep it.
    if (setup.options && setup.options->radarHidden)
        tab->SetOpenState(false);
}

void BuildTextBars(GameHud& hud)
{
    const GameHudSetup& setup = hud.Setup();
    const SessionView* session = setup.session;
    const ClientCharacter* character = World::PlayerCharacter();
    // Ties a bar's slot to its look and its tab hint, so the loop below can treat the four bars
    // alike and pick out by slot those the HUD also keeps by name.
    struct Bar {
        HudBarStates::Slot slot;
        TextInfoBarParams params;
        const char* tip;
    };
    // These are starting texts. The location falls back to a placeholder without a session or with
    // an empty location, and the name falls back to the setup's name when there is no character
    // record. The bars stand 32 pixels apart, from 16 to 112, and the cargo bar continues the
    // column at 144.
    const Bar bars[] = {
        {HudBarStates::kLocation,
         {.text = session && !session->LocationText().empty() ? session->LocationText() : "Current Star System",
          .y = 16, .textDrop = 2},
         "Open location display"},
        {HudBarStates::kName, {.text = character ? character->GetTitledName() : setup.characterName, .y = 48, .textDrop = 2},
         "Open name display"},
        {HudBarStates::kExpRep, {.text = "Experience / Reputation", .y = 80, .fontSize = 18, .textDrop = 1},
         "Open experience / reputation display"},
        {HudBarStates::kCredits, {.text = "Credits", .y = 112, .color = 0x00FF00, .fontSize = 20, .bold = true, .textDrop = 1},
         "Open credits display"},
    };
    for (const Bar& spec : bars) {
        // The table is constant and leaves out the right edge, so a copy takes it from the screen
        // width.
        TextInfoBarParams params = spec.params;
        params.rightX = setup.screenWidth;
        auto* bar = hud.AddWindow(std::make_unique<TextInfoBar>(params), InfoBar::kLayer);
        bar->GetTab()->SetTooltip(spec.tip, 0);
        hud.Bars().SetBar(spec.slot, BarState(hud, bar));
        hud.Bars().SetPlacement(spec.slot, BarPlacement(hud, bar));
        if (spec.slot == HudBarStates::kLocation)
            hud.SetLocationBar(bar);
        // The set is read, changed in one member and written back, so the bars already stored
        // survive. BuildEnergyBar does the same, which lets the two functions run in either order.
        GameHud::CharacterBars kept = hud.GetCharacterBars();
        if (spec.slot == HudBarStates::kName)
            kept.name = bar;
        else if (spec.slot == HudBarStates::kExpRep)
            kept.expRep = bar;
        else if (spec.slot == HudBarStates::kCredits)
            kept.credits = bar;
        hud.SetCharacterBars(kept);
    }
}

void BuildCargoBar(GameHud& hud)
{
    const GameHudSetup& setup = hud.Setup();
    // The print callback holds the HUD by reference, so the bar must not outlive the HUD it is
    // handed to. The ship pointer may be null here, which the cargo bar accepts.
    auto* bar = hud.AddWindow(std::make_unique<CargoInfoBar>(CargoInfoBarSetup{
                                  .y = 144,
                                  .rightX = setup.screenWidth,
                                  .ship = PlayerShipRecord::GetPlayerShipRecord(),
                                  .newAccount = setup.newAccount,
                                  .printLine = [&hud](const std::string& line) { hud.AddChatLine(line); }}),
                              InfoBar::kLayer);
    bar->GetTab()->SetTooltip("Open cargo display", 0);
    hud.Bars().SetBar(HudBarStates::kCargo, BarState(hud, bar));
    // From here on the ship record keeps the cargo bar and the hardware-use bar in
    // step; a record that came before the session makes its bar now.
    hud.SetShipPanels(std::make_unique<ShipPanels>(hud, bar));
    // This has to come after the ship panels are set, because the hardware-use bar is reached
    // through them. A record that has not been received is left alone here.
    ClientShip* ship = PlayerShipRecord::GetPlayerShipRecord();
    if (ship && ship->WasReceived())
        ship->RefreshUseWindow();
    hud.Bars().SetPlacement(HudBarStates::kCargo, BarPlacement(hud, bar));
    // The hardware-use bar is made and made again by the ship record: the states ask
    // for the one there is now.
    auto useBar = [&hud]() -> UseWnd* { return hud.GetShipPanels() ? hud.GetShipPanels()->GetUseBar() : nullptr; };
    // Both callbacks copy the small lookup function, as the local one is gone once this function
    // returns. With no hardware-use bar the count is 0 and a request to show bays does nothing.
    hud.Bars().SetHardware(HudBarStates::Hardware{
        .visibleCount = [useBar] { return useBar() ? useBar()->GetShownBays() : 0; },
        .showCount =
            [useBar](int32_t count) {
                if (UseWnd* bar = useBar())
                    bar->SetVisibleCount(count);
            },
    });
}

void BuildQuickButtons(GameHud& hud)
{
    const GameHudSetup& setup = hud.Setup();
    // Screens and the tutorial event are dealt with here, and everything else falls to the
    // session's commands. The HUD's setup is read again at each click instead of being captured.
    auto command = [&hud](QuickCommand command) {
        switch (command) {
        // Opening and closing the map send the same toggle; the two commands are not told apart
        // here.
        case QuickCommand::OpenGalaxyMap:
        case QuickCommand::CloseGalaxyMap:
            OpenScreen(hud, ScreenKind::GalaxyMap, "QuickButtons galaxy map");
            break;
        case QuickCommand::OpenOwnCharacter:
            OpenScreen(hud, ScreenKind::Character, "QuickButtons personal");
            break;
        case QuickCommand::MoveButtonPressed:
            Tutorial::MoveButtonPressed();
            break;
        case QuickCommand::OpenWhoListAll:
            OpenScreen(hud, ScreenKind::WhoList, "QuickButtons who list");
            break;
        case QuickCommand::OpenWhoListNearby:
            // The nearby list is the same screen kind as the full one, told apart by the extra
            // argument 1, and so it needs the callback that takes an argument.
            if (hud.Setup().toggleScreenWith)
                hud.Setup().toggleScreenWith(ScreenKind::WhoList, 1);
            else
                Brisk::LogNotHandled("GameHud", "QuickButtons nearby who list");
            break;
        default:
            // This fails without a commands object or for a command the session does not take, and
            // the log then names the command.
            if (!RunShipCommand(hud.Setup().commands, command))
                Brisk::LogNotHandled("QuickButtonsInfoBar", QuickCommandName(command));
            break;
        }
    };
    const SessionView* session = setup.session;
    // The go-to option is a plain value taken now, and is false without options. The button state
    // is a function, so it can be asked afresh whenever the bar needs it.
    auto* bar = hud.AddWindow(std::make_unique<QuickButtonsInfoBar>(QuickButtonsSetup{
                                  .y = 201,
                                  .rightX = setup.screenWidth,
                                  .goToAlwaysOn = setup.options && setup.options->gotoModeAlwaysOn,
                                  .state =
                                      [session] {
                                          // Without a session the session fields keep their
                                          // defaults, but the galaxy flag below is still filled
                                          // in.
                                          QuickButtonsState state;
                                          if (session && session->HasSession()) {
                                              state.dockedScreenUp = session->IsDockedScreenUp();
                                              state.editorOrObserver = session->IsEditorOrObserver();
                                              state.goToMode = session->IsGoToMode();
                                              state.enterModeOn = session->IsEnterModeOn();
                                              state.commAlert = session->IsCommAlertOn();
                                              // The session holds a pair of autopilots, and both
                                              // readings below come from whichever is active at
                                              // the time of asking.
                                              const Autopilot& pilot = session->Autopilot()->Active();
                                              state.holdingPosition = pilot.IsAnchored();
                                              // All three conditions must hold, and the distance
                                              // limit is strict: a target at exactly 60 does not
                                              // count as far, one at 60.5 does.
                                              state.pointTargetFar = pilot.IsEngaged() && pilot.IsFlying() && pilot.DistanceToAim() > 60.0f;
                                          }
                                          state.blitzkriegGalaxy = World::IsBlitzkriegGalaxy();
                                          return state;
                                      },
                                  .command = command,
                                  .keyName = setup.keyName}),
                              InfoBar::kLayer);
    bar->GetTab()->SetTooltip("Open quick buttons", 0);
    hud.Bars().SetBar(HudBarStates::kQuickButtons, BarState(hud, bar));
    hud.SetQuickButtons(bar);
    hud.Bars().SetPlacement(HudBarStates::kQuickButtons, BarPlacement(hud, bar));
}

// Several actions open a screen of another name, such as Lorevault with the encyclopedia and
// AdmiralsClub with the premium store, so the mapping is spelled out case by case. Leaving out a
// default lets a compiler warn when an enumerator has no case.
std::optional<ScreenKind> MenuScreenKind(MenuAction action)
{
    switch (action) {
    case MenuAction::Options: return ScreenKind::Options;
    case MenuAction::WhoIsOnline: return ScreenKind::WhoList;
    case MenuAction::Rankings: return ScreenKind::Rankings;
    case MenuAction::Corporations: return ScreenKind::CorporationRegister;
    case MenuAction::BlitzSummary: return ScreenKind::BlitzSummary;
    case MenuAction::GalaxyInfo: return ScreenKind::GalaxyInfo;
    case MenuAction::LogOut: return ScreenKind::LogOut;
    case MenuAction::Lorevault: return ScreenKind::Encyclopedia;
    case MenuAction::GalaxyMap: return ScreenKind::GalaxyMap;
    case MenuAction::Holdings: return ScreenKind::Holdings;
    case MenuAction::Personal: return ScreenKind::Character;
    case MenuAction::ShipStatus: return ScreenKind::ShipStatus;
    case MenuAction::Mail: return ScreenKind::Mail;
    case MenuAction::News: return ScreenKind::News;
    case MenuAction::Jettison: return ScreenKind::Jettison;
    case MenuAction::AdmiralsClub: return ScreenKind::PremiumStore;
    }
    // Reached for a value that matches no case; BuildMenu then logs the action instead of opening
    // a screen.
    return std::nullopt;
}

void BuildMenu(GameHud& hud)
{
    auto action = [&hud](MenuAction action) {
        if (const std::optional<ScreenKind> kind = MenuScreenKind(action))
            OpenScreen(hud, *kind, MenuActionName(action));
        else
            Brisk::LogNotHandled("MenuWnd", MenuActionName(action));
    };
    // The account's newness is fixed when the menu is built, while the state function looks up the
    // galaxy kind and the subscriber points each time it is called. It reports the galaxy login as
    // accepted in every case.
    auto* menu = hud.AddWindow(std::make_unique<MenuWnd>(MenuWndSetup{.newAccount = hud.Setup().newAccount,
                                                         .state =
                                                             [] {
                                                                 return MenuState{.blitzkriegGalaxy = World::IsBlitzkriegGalaxy(),
                                                                                  .subscriberPoints = HasSubscriberPoints(),
                                                                                  .galaxyLoginAccepted = true};
                                                             },
                                                         .action = action}),
                  MenuWnd::kLayer);
    hud.SetMenu(menu);
}

void BuildEnergyBar(GameHud& hud)
{
    const GameHudSetup& setup = hud.Setup();
    auto* bar = hud.AddWindow(std::make_unique<EnergyBar>(setup.screenWidth / 2, 0, setup.session), 0);
    if (setup.session && setup.session->HasSession()) {
        // The maximum goes first because SetEnergy clamps to it: with the initial maximum of 1000,
        // an energy of 1500 out of 2000 would be cut to 1000. Shields are not set here; the bar
        // takes them from the session in its Tick.
        bar->SetMaxEnergy(setup.session->EnergyBar().maximum);
        bar->SetEnergy(setup.session->EnergyBar().value);
    }
    const ClientCharacter* character = World::PlayerCharacter();
    // Warp fuel comes from the character record, not the session, and the bar's Tick does not
    // refresh it. Until a record has been received the bar keeps its initial 500.
    if (character && character->WasReceived())
        bar->SetWarpFuel(Brisk::SaturatingInt(character->GetWarpFuel()));
    GameHud::CharacterBars kept = hud.GetCharacterBars();
    // Stored with the name, experience and credits bars, so that code holding the HUD can reach
    // this one too and feed it new values.
    kept.energy = bar;
    hud.SetCharacterBars(kept);
}

}  // namespace HudPanelParts

/*
 * Builds a column of icon buttons, turns their clicks into commands for the owner and keeps their
 * lights in step with the session. The constructor creates the buttons and OnAttached hands them
 * to the bar. From then on Tick pulls a fresh state from setup_.state and corrects the lights,
 * while OnCommand reads the same state to choose what to pass to Send. The galaxy map's light is
 * the exception: SetGalaxyMapLit sets it from outside. Button slots can empty when a child closes,
 * so they are tested before use.
 */
#include "hud/panels/QuickButtonsInfoBar.h"

#include "engine/core/ServiceSlot.h"
#include "protocol/requests/TradeRequests.h"

#include <cstdio>

namespace {

// The buttons' command ids, after the tab's.
constexpr int32_t kQuickButtonsInfoBarFirstButtonId = 0x1AC0;

struct ButtonSpec {
    const char* icon;
    bool toggle;
    int32_t clickSound;
};
// Rows stand in the order of the Button enum, because the constructor indexes both with the same
// i. The null icon in the last row selects the comm button's separate look.
constexpr ButtonSpec kSpecs[QuickButtonsInfoBar::kButtonCount] = {
    {"QuickButtonLabelGoTo", true, 39},     {"QuickButtonLabelAnchor", true, 40},   {"QuickButtonLabelEnter", true, -1},
    {"QuickButtonLabelGalMap", true, 42},   {"QuickButtonLabelPersonal", false, 42}, {nullptr, false, 42},
};

// The format must hold exactly one %s. An empty key name leaves "[] Anchor your ship...", and text
// beyond 255 characters is cut off.
std::string WithKey(const char* format, const std::string& key)
{
    char text[256];
    std::snprintf(text, sizeof text, format, key.c_str());
    return text;
}

}  // namespace

// The switch has no default, so a compiler can warn when a new command lacks a name; a value
// outside the enum yields "?".
const char* QuickCommandName(QuickCommand command)
{
    switch (command) {
    case QuickCommand::DisarmGoTo: return "DisarmGoTo";
    case QuickCommand::ArmGoTo: return "ArmGoTo";
    case QuickCommand::ResumeAutopilot: return "ResumeAutopilot";
    case QuickCommand::ResetAutopilot: return "ResetAutopilot";
    case QuickCommand::MoveButtonPressed: return "MoveButtonPressed";
    case QuickCommand::ToggleAnchor: return "ToggleAnchor";
    case QuickCommand::EnterModeOn: return "EnterModeOn";
    case QuickCommand::EnterModeOff: return "EnterModeOff";
    case QuickCommand::OpenGalaxyMap: return "OpenGalaxyMap";
    case QuickCommand::CloseGalaxyMap: return "CloseGalaxyMap";
    case QuickCommand::ClearCommAlert: return "ClearCommAlert";
    case QuickCommand::OpenWhoListNearby: return "OpenWhoListNearby";
    case QuickCommand::OpenWhoListAll: return "OpenWhoListAll";
    case QuickCommand::OpenOwnCharacter: return "OpenOwnCharacter";
    }
    return "?";
}

QuickButtonsInfoBar::QuickButtonsInfoBar(const QuickButtonsSetup& setup)
    : InfoBar(setup.y, setup.rightX, false, kOpenWidth), setup_(setup)
{
    for (int32_t i = 0; i < kButtonCount; ++i) {
        ButtonLook look;
        look.skinKind = ButtonLook::kSkinSprite;
        look.fontName = "Courier";
        look.fontSize = 20;
        if (kSpecs[i].icon) {
            look.skinName = "QuickButton";
            look.label = kSpecs[i].icon;
            look.labelKind = ButtonLook::kLabelIcon;
        } else {
            // The comm button's skin is its whole picture, so it gets no icon label; Tick changes
            // the skin's frame to show an alert.
            look.skinName = "QuickButtonLabelComm";
            look.labelKind = -1;
            look.labelInsetX = 5;
            look.labelInsetY = 4;
        }
        // Buttons stack downward from setup.y: with the default 201 and a size of 36, the sixth
        // one starts at 201 + 36 * 5 = 381.
        auto button = std::make_unique<ButtonWnd>(setup.rightX - kButtonSize, setup.y + kButtonSize * i, kButtonSize, kButtonSize, look);
        button->SetID(kQuickButtonsInfoBarFirstButtonId + i);
        button->SetClickSound(kSpecs[i].clickSound, ButtonWnd::kClickLevel);
        buttons_[i].Reset(std::move(button));
    }
    // This text is set once, as goToAlwaysOn is a copy taken at construction; UpdateTooltips
    // leaves it alone.
    buttons_[kGoTo]->SetTooltip(setup.goToAlwaysOn ? "Resume last Autopilot destination (Alt-D)"
                                                   : "Go to a location in the system or galaxy (Alt-D)",
                                0);
    UpdateTooltips();
    SetHeight(kButtonSize * kButtonCount);
}

QuickButtonsInfoBar::~QuickButtonsInfoBar() = default;

void QuickButtonsInfoBar::UpdateTooltips()
{
    auto key = [this](int32_t action) { return setup_.keyName ? setup_.keyName(action) : std::string(); };
    if (buttons_[kAnchor])
        buttons_[kAnchor]->SetTooltip(WithKey("[%s] Anchor your ship so that it doesn't move", key(kAnchorAction)).c_str(), 0);
    if (buttons_[kEnter])
        buttons_[kEnter]->SetTooltip(
            WithKey("[%s] Enter a warp tunnel, planet, port, or colony. Turn this on, then dock your ship.", key(kEnterModeAction)).c_str(), 0);
    if (buttons_[kGalaxyMap])
        buttons_[kGalaxyMap]->SetTooltip("[ALT-G] Open the galaxy map", 0);
    if (buttons_[kPersonal])
        buttons_[kPersonal]->SetTooltip("[ALT-P] Open personal information display", 0);
    if (buttons_[kComm])
        buttons_[kComm]->SetTooltip("[ALT-W] Hail another ship for trade", 0);
}

void QuickButtonsInfoBar::NotifyTopLevel()
{
    // Key names are asked for again here, so a binding changed since the last call reaches the
    // tooltips.
    UpdateTooltips();
    InfoBar::NotifyTopLevel();
}

void QuickButtonsInfoBar::OnAttached()
{
    for (int32_t i = 0; i < kButtonCount; ++i) {
        // Indexes 0 to 3, go-to through galaxy map, become switches; personal and comm stay plain
        // buttons. Reordering the enum would change which ones toggle.
        if (i <= kGalaxyMap && buttons_[i])
            buttons_[i]->SetToggle(true);
        buttons_[i].Attach(*this);
    }
    InfoBar::OnAttached();
}

void QuickButtonsInfoBar::OnChildClosed(Wnd* child)
{
    InfoBar::OnChildClosed(child);
    for (ChildPart<ButtonWnd>& button : buttons_)
        button.Forget(child);
}

void QuickButtonsInfoBar::ShowButtons()
{
    // A bar set aside under a full-size screen keeps its buttons hidden with it.
    for (ChildPart<ButtonWnd>& button : buttons_)
        if (button)
            button->SetHidden(!IsOpen() || IsHidden(), true);
}

void QuickButtonsInfoBar::Toggle()
{
    // The base must switch first, because ShowButtons reads the new IsOpen value.
    InfoBar::Toggle();
    ShowButtons();
}

void QuickButtonsInfoBar::SetGalaxyMapLit(bool lit)
{
    if (buttons_[kGalaxyMap] && buttons_[kGalaxyMap]->IsSelected() != lit)
        buttons_[kGalaxyMap]->SetSelected(lit);
}

void QuickButtonsInfoBar::Tick(double seconds)
{
    InfoBar::Tick(seconds);
    if (!setup_.state)
        return;
    const QuickButtonsState state = setup_.state();
    auto light = [this](Button which, bool lit) {
        if (buttons_[which] && buttons_[which]->IsSelected() != lit)
            buttons_[which]->SetSelected(lit);
    };
    light(kAnchor, state.holdingPosition);
    // With go-to always on, the mode alone does not light the button; a far autopilot target still
    // does.
    light(kGoTo, state.pointTargetFar || (state.goToMode && !setup_.goToAlwaysOn));
    light(kEnter, state.enterModeOn);
    // A trade offer waits: the Comm button blinks twice a second until it is answered.
    if (ButtonWnd* comm = buttons_[kComm].get(); comm && comm->IsBlinking() != state.commAlert) {
        // Reached only when the blinking and the alert disagree, so the blink is started or
        // stopped once per change and not restarted every tick.
        comm->SetBlinkInterval(kCommBlinkMs);
        comm->SetBlinking(state.commAlert);
        comm->SetFrame(state.commAlert ? 0 : 1);
        comm->Invalidate();
    }
}

void QuickButtonsInfoBar::Send(QuickCommand command)
{
    if (setup_.command)
        setup_.command(command);
    else
        Brisk::LogNotHandled("QuickButtonsInfoBar", QuickCommandName(command));
}

bool QuickButtonsInfoBar::OnCommand(int32_t id)
{
    // Go-to mode is disarmed before the id is examined and before the state is read, so the state
    // below already reflects whatever the owner did in answer.
    Send(QuickCommand::DisarmGoTo);
    const bool result = InfoBar::OnCommand(id);
    const QuickButtonsState state = setup_.state ? setup_.state() : QuickButtonsState{};
    const int32_t which = id - kQuickButtonsInfoBarFirstButtonId;
    // Reads the button's own light, not the session's state: for go-to and galaxy map, the light
    // after the click is taken as what the player wants.
    auto lit = [this](Button button) { return buttons_[button] && buttons_[button]->IsSelected(); };
    switch (which) {
    case kAnchor:
        Send(QuickCommand::ToggleAnchor);
        break;
    case kGoTo:
        Send(QuickCommand::MoveButtonPressed);
        // Editors and observers get the move-button event but no autopilot command.
        if (state.editorOrObserver)
            return true;
        // Always-on resumes the last destination whatever the light says. Otherwise a lit button
        // arms the mode, an unlit one releases the autopilot, and a lit one under a docked screen
        // sends nothing.
        if (setup_.goToAlwaysOn)
            Send(QuickCommand::ResumeAutopilot);
        else if (lit(kGoTo) && !state.dockedScreenUp)
            Send(QuickCommand::ArmGoTo);
        else if (!lit(kGoTo))
            Send(QuickCommand::ResetAutopilot);
        break;
    case kEnter:
        // Chosen from the session's mode, not the light, so the command reverses the mode actually
        // in force.
        Send(state.enterModeOn ? QuickCommand::EnterModeOff : QuickCommand::EnterModeOn);
        break;
    case kGalaxyMap:
        Send(lit(kGalaxyMap) ? QuickCommand::OpenGalaxyMap : QuickCommand::CloseGalaxyMap);
        break;
    case kComm:
        // A waiting offer is answered and its alert cleared; without one, the click opens a list
        // of players to hail.
        if (state.commAlert) {
            TradeRequests::SendTradeOffer(1, 0, 0, 0, "");
            Send(QuickCommand::ClearCommAlert);
        } else {
            Send(state.blitzkriegGalaxy ? QuickCommand::OpenWhoListAll : QuickCommand::OpenWhoListNearby);
        }
        break;
    case kPersonal:
        Send(QuickCommand::OpenOwnCharacter);
        break;
    default:
        break;
    }
    ShowButtons();
    // An id below the first button gives a negative index, which falls to the default case and
    // counts as handled only if the base said so.
    return result || (which >= 0 && which < kButtonCount);
}

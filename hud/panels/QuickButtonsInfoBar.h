#pragma once

#include "hud/panels/InfoBar.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

// What a quick button asks its owner to do; the owner steers the session, its
// autopilot and the screens.
enum class QuickCommand {
    DisarmGoTo,         // go-to mode off (before every button's own action)
    ArmGoTo,            // go-to mode on: the next click in the view flies there
    ResumeAutopilot,    // fly to the last destination again
    ResetAutopilot,     // the active autopilot lets the ship go
    MoveButtonPressed,  // the tutorial's move-button event
    ToggleAnchor,
    EnterModeOn,
    EnterModeOff,
    OpenGalaxyMap,
    CloseGalaxyMap,
    ClearCommAlert,
    OpenWhoListNearby,
    OpenWhoListAll,
    OpenOwnCharacter,
};
const char* QuickCommandName(QuickCommand command);

// The session's state the buttons' lights and choices follow, asked each frame.
struct QuickButtonsState {
    bool holdingPosition = false;
    // The autopilot flies to a point more than 60 units away.
    bool pointTargetFar = false;
    bool goToMode = false;
    bool enterModeOn = false;
    bool editorOrObserver = false;
    bool dockedScreenUp = false;
    // Another captain asked to trade.
    bool commAlert = false;
    bool blitzkriegGalaxy = false;
};

struct QuickButtonsSetup {
    int32_t y = 201;
    int32_t rightX = 1024;
    // The option "Go-to Mode Always On", as it was when the bar was built.
    bool goToAlwaysOn = false;
    // Without it every light stays as the player left it.
    std::function<QuickButtonsState()> state;
    // Without it each command is logged as not handled.
    std::function<void(QuickCommand)> command;
    // The display name of a key action's primary key; without it the name is empty.
    std::function<std::string(int32_t action)> keyName;
};

// The sixth side bar: a column of six square buttons for the most used ship commands
// (fly to a point, anchor, enter mode, galaxy map, personal information, hailing for
// trade). Four are switches whose light follows the session every frame (the galaxy
// map's follows the map, through SetGalaxyMapLit). The comm button answers another
// captain's trade request itself (request 45, command byte 1).
class QuickButtonsInfoBar : public InfoBar {
public:
    enum Button { kGoTo, kAnchor, kEnter, kGalaxyMap, kPersonal, kComm, kButtonCount };
    static constexpr int32_t kButtonSize = 36;
    static constexpr int32_t kCommBlinkMs = 500;
    static constexpr int32_t kOpenWidth = 37;
    static constexpr int32_t kAnchorAction = 9;
    static constexpr int32_t kEnterModeAction = 8;

    explicit QuickButtonsInfoBar(const QuickButtonsSetup& setup);
    ~QuickButtonsInfoBar() override;

    void Tick(double seconds) override;
    // Every tick: it follows the session's modes.
    double NextTickDueIn() const override { return 0.0; }
    bool OnCommand(int32_t id) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void NotifyTopLevel() override;
    void Toggle() override;

    void UpdateTooltips();
    void SetGalaxyMapLit(bool lit);
    ButtonWnd* GetButton(Button button) const { return buttons_[button].get(); }

private:
    void Send(QuickCommand command);
    void ShowButtons();

    QuickButtonsSetup setup_;
    std::array<ChildPart<ButtonWnd>, kButtonCount> buttons_;
};

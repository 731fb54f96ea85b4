#pragma once

#include "hud/map/GalaxySettingsAccess.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <memory>

class ButtonWnd;
class ListWnd;
class RichTextSprite;
class ScrollBarWnd;

// The galaxy information screen: the galaxy's title and description and one row per
// setting the player may see (GalaxyInfoRows), editable where the player's access
// level allows. While it exists the galaxy's settings are reachable as the world
// model's roles (GalaxySettingsAccess). Without a settings table or a galaxy the
// rows stay empty; changes go out only through the game connection. "Credits" closes
// it and opens the about screen through the window commands (logged as not handled
// while none are installed).
class GalaxyInfoWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Galaxy Info";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\default.def";
    static constexpr int32_t kCreditsId = 3801;
    // The about screen's window command.
    static constexpr int32_t kAboutKind = NumberOf(ScreenKind::About);

    GalaxyInfoWnd();
    ~GalaxyInfoWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;
    bool OnCommand(int32_t sender) override;

    ScrollBarWnd* GetListScrollBar() const;
    ListWnd* List() const { return list_.get(); }
    RichTextSprite* TitleLine() const { return titleLine_.get(); }
    ButtonWnd* CreditsButton() const { return credits_.get(); }

private:
    GalaxySettingsAccess::Hold settingsHeld_;
    ChildPart<ListWnd> list_;
    ChildPart<RichTextSprite> titleLine_;
    ChildPart<RichTextSprite> description_;
    ChildPart<ButtonWnd> credits_;
};

#pragma once

#include "hud/map/GalaxySettingsAccess.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenKind.h"

#include <memory>

class ButtonWnd;
class ChatLine;
class GalaxySettings;
class ListWnd;
class RichTextSprite;
class ScrollBarWnd;
class WindowCommands;

// What the galaxy information screen works with: the galaxy's settings table (null:
// none, and the rows stay empty), the chat line a changed setting goes out on and the
// window commands "Credits" opens the about screen through.
struct GalaxyInfoWndSetup {
    const GalaxySettings* settings = nullptr;
    ChatLine& chat;
    WindowCommands& commands;
};

// The galaxy information screen: the galaxy's title and description and one row per
// setting the player may see (GalaxyInfoRows), editable where the player's access
// level allows. While it exists the galaxy's settings are reachable as the world
// model's roles (GalaxySettingsAccess). Without a settings table or a galaxy the
// rows stay empty; changes go out only through the game connection. "Credits" closes
// it and opens the about screen through the window commands.
class GalaxyInfoWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Galaxy Info";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\default.def";
    static constexpr int32_t kCreditsId = 3801;
    // The about screen's window command.
    static constexpr int32_t kAboutKind = NumberOf(ScreenKind::About);

    explicit GalaxyInfoWnd(const GalaxyInfoWndSetup& setup);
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
    GalaxyInfoWndSetup setup_;
    GalaxySettingsAccess::Hold settingsHeld_;
    ChildPart<ListWnd> list_;
    ChildPart<RichTextSprite> titleLine_;
    ChildPart<RichTextSprite> description_;
    ChildPart<ButtonWnd> credits_;
};

#pragma once

#include "engine/core/Geometry.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class Sprite;
}
class RichTextSprite;

// A menu entry that opens a screen; the owner's openers act on it.
enum class MenuAction {
    Options,
    WhoIsOnline,
    Rankings,
    Corporations,
    BlitzSummary,
    GalaxyInfo,
    LogOut,
    Lorevault,
    GalaxyMap,
    Holdings,
    Personal,
    ShipStatus,
    Mail,
    News,
    Jettison,
    AdmiralsClub,
};
const char* MenuActionName(MenuAction action);

// What the menu asks of the client each time it draws or acts.
struct MenuState {
    bool blitzkriegGalaxy = false;
    bool subscriberPoints = false;
    // The game server accepted the log-in; before that "Galaxy Map" does nothing.
    bool galaxyLoginAccepted = false;
};

struct MenuWndSetup {
    // An account younger than 21 days when the menu is built: "Missions" is listed.
    bool newAccount = false;
    std::function<MenuState()> state;
    // Without it each entry is logged as not handled.
    std::function<void(MenuAction)> action;
};

// The pull-down menu bar along the top-left edge of the game view: a 2-pixel strip
// that shows the Game, Computer and Orders titles when the pointer touches it or Esc
// is pressed (then it collapses by itself after 6 s unless the pointer came). A press
// on a title opens its menu; releasing over an entry acts on it. The entries open
// screens through the owner; "Missions" and "Scan" send their requests themselves.
class MenuWnd : public Wnd {
public:
    enum Menu { kNoMenu = -1, kGame = 0, kComputer = 1, kOrders = 2 };
    static constexpr int32_t kWidth = 672;
    static constexpr int32_t kColumnWidth = 224;
    static constexpr int32_t kItemHeight = 24;
    static constexpr int32_t kCollapsedHeight = 2;
    static constexpr int32_t kLayer = 2001000;
    static constexpr double kLatchSeconds = 6.0;

    explicit MenuWnd(const MenuWndSetup& setup);
    ~MenuWnd() override;

    void Tick(double seconds) override;
    // Every tick: it collapses after its latch time.
    double NextTickDueIn() const override { return 0.0; }
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnMouseEnter(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    void OnAttached() override {}
    virtual bool OnPointerLeave(int32_t x, int32_t y, bool force);

    // Esc: expands and latches the strip, or, when it shows, opens the log-out screen.
    bool OnEscape();
    void SetCollapsed(bool collapse);
    void OpenMenu(int32_t index);
    // Closes the open menu and collapses the strip: a screen that opens over the view
    // (by a hot key, a quick button or the server) must not keep a menu drawn over it.
    void Dismiss();
    // The item of the open menu under the point, -1 for none.
    int32_t ItemAt(int32_t x, int32_t y) const;
    // The title under the point (Game, then Orders, then Computer), or kNoMenu.
    int32_t TitleAt(int32_t x, int32_t y) const;

    bool IsShown() const { return shown_; }
    bool IsLatched() const { return latched_; }
    int32_t GetOpenMenu() const { return openMenu_; }
    int32_t GetHoverItem() const { return hoverItem_; }
    const std::vector<std::string>& Items(int32_t menu) const;
    // The text an item shows now (the Blitzkrieg and subscriber variants).
    std::string ShownText(int32_t menu, int32_t index) const;

private:
    void BuildMenus();
    void InvalidateMenuArea();
    void Act(int32_t menu, int32_t item);
    void Send(MenuAction action);
    void DrawItem(int32_t columnX, int32_t index, const std::string& text);
    MenuState State() const { return setup_.state ? setup_.state() : MenuState{}; }

    MenuWndSetup setup_;
    bool shown_ = false;
    bool latched_ = false;
    int32_t openMenu_ = kNoMenu;
    int32_t hoverItem_ = -1;
    std::vector<std::string> items_[3];
    std::unique_ptr<Brisk::Sprite> titles_[3];
    std::unique_ptr<Brisk::Sprite> itemBack_;
    std::unique_ptr<RichTextSprite> itemText_;
    Brisk::Rect clipRect_;
    double hideTimer_ = 0.0;
};

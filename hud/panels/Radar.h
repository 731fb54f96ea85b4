#pragma once

#include "engine/core/Geometry.h"
#include "hud/panels/RadarZoom.h"
#include "hud/panels/SystemRadar.h"
#include "ui/ChildPart.h"
#include "ui/Wnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Brisk {
class Bitmap;
class PictureKey;
class Sprite;
}  // namespace Brisk
namespace Platform {
class Surface;
}
class CaptainList;
class ClientOptions;
class Portrait;
class RadarGalaxyMap;
class SessionCommands;
class SessionView;

// What the radar panel is built with.
struct RadarSetup {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 250;
    int32_t height = 300;
    // The session it shows and steers; without it the panel draws nothing and takes
    // no input.
    const SessionView* session = nullptr;
    SessionCommands* commands = nullptr;
    // Where the zooms and the hidden state are kept for the next radar; may be null.
    ClientOptions* options = nullptr;
    const CaptainList* captains = nullptr;
    // The display name of a key action's primary key, for the mode buttons' hints.
    std::function<std::string(int32_t action)> keyName;
    // The session's radar panel changed (0 radar, 1 galaxy view, 2 portrait, 3 captains).
    std::function<void(int32_t panel)> panelChanged;
    // Whether a click on the radar flies there (the click-to-go option or go-to mode).
    std::function<bool()> isGoToMode;
    // What the scene of the star-system radar holds besides the session.
    std::function<SystemRadarScene()> scene;
};

// The 250 x 300 radar panel in the lower right of the game view with its four modes,
// chosen with the four toggle buttons above its top right corner: the star-system
// radar (painted by the session each frame through DrawSystemRadar), the galaxy view
// (`RadarGalaxyMap`, painted the same way, which takes the panel's mouse input while
// it is shown), a character portrait and the captains in the system. The wheel zooms; in
// go-to mode a click flies the ship to the point (or the centre of the planet, port,
// tunnel or biodome within 6 radar pixels).
//
// Without a session, while hidden or collapsed by its side bar, or while a docked
// screen is up it takes no input and draws nothing; while a full-size screen is open
// over the view (SetCovered) the panel, its mode buttons and its captains list neither
// draw nor take input, so a click on the screen reaches the screen. A mode outside 0..3 changes nothing; zooms
// outside 0..9 are clamped; a click outside the flying area does nothing.
class Radar : public Wnd {
public:
    enum Mode { kSystemRadar = 0, kGalaxyView = 1, kPortrait = 2, kCaptains = 3 };
    static constexpr int32_t kButtonSize = 24;
    static constexpr int32_t kFirstModeAction = 21;
    static constexpr float kPickPixels = 6.0f;

    explicit Radar(const RadarSetup& setup);
    ~Radar() override;

    // --- window
    bool IsHidden() const override { return collapsed_ || Wnd::IsHidden(); }
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnMouseWheel(int32_t delta) override;
    // A right click on the galaxy view in the moderator's edit mode opens the editor's
    // menu there; a chosen entry goes back to the galaxy view.
    bool OnRButtonUp(int32_t x, int32_t y) override;
    bool OnSelectionChanged(int32_t sender, int32_t value) override;
    bool OnCommand(int32_t id) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Show() override;
    void Hide() override;
    void NotifyTopLevel() override;

    // --- modes
    void SetMode(int32_t mode);
    int32_t GetMode() const { return mode_; }
    void ShowSystemRadar() { SetMode(kSystemRadar); }
    int32_t GetModeButtonId(int32_t mode) const;
    void UpdateModeTooltips();
    bool IsCollapsed() const { return collapsed_; }
    void SetListHidden(bool hidden);
    // A full-size screen stands over the view: the panel steps aside whole (drawing and
    // input) until the screen goes.
    void SetCovered(bool covered);
    bool IsCovered() const { return covered_; }

    // --- zoom
    void ZoomBy(int32_t steps, bool force);
    void SetZoom(int32_t index, bool force);
    void SetSurfaceZoom(int32_t index, bool force);
    const RadarZoom& Zoom() const { return zoom_; }
    float GetScale() const { return zoom_.Scale(); }

    // --- what the panel shows
    bool IsActive() const;
    bool IsOnSurface() const;
    const Brisk::Rect& Panel() const { return panel_; }
    // A panel pixel as a world point: around the player ship, or the origin when
    // `uncentred` or without a ship.
    Brisk::Vector2 ScreenToWorld(int32_t sx, int32_t sy, bool uncentred = false) const;
    // The go-to click; true when it sent the ship.
    bool ClickAt(int32_t x, int32_t y);
    void FillCaptainList(bool clear);
    void RefreshCaptainName(uint32_t characterId);
    ListWnd* GetCaptainRows() const { return captainRows_.get(); }
    void ShowPortrait(int32_t index, int32_t layerMask);
    bool IsPortraitShown() const { return portraitShown_; }
    const Brisk::Bitmap* GetPortraitCanvas() const { return canvas_.get(); }
    // The galaxy view's chart (the radar's form of the galaxy map) and its editor menu
    // while open.
    RadarGalaxyMap* GetGalaxyMap() const { return galaxyMap_.get(); }
    ListWnd* GetEditorMenu() const { return editorMenu_.get(); }
    static constexpr int32_t kEditorMenuId = 40;

    // The panel's content for this frame: the star-system radar, the galaxy view, the
    // portrait or nothing (the captains list draws as a window). Nothing while
    // collapsed, docked or while a full-size screen is open. PostDraw paints it into
    // the back buffer after the borders, once a frame (the panel draws whole).
    void DrawContent(Platform::Surface& target);
    // Adds what Draw and PostDraw would paint this frame to `key` (the content painted
    // only into the key), for a frame that is left out when nothing changed: the
    // radar shows objects beyond the view and marks no area when they move. False
    // for the galaxy view, which cannot tell.
    bool AddContentKey(Brisk::PictureKey& key);
    void DrawSystemRadar(Platform::Surface& target);
    void DrawPortraitLayers(Platform::Surface& target);

private:
    ButtonWnd* ModeButton(int32_t mode) const { return buttons_[mode].get(); }
    SystemRadarScene Scene() const;

    RadarSetup setup_;
    Brisk::Rect panel_;
    RadarZoom zoom_;
    std::array<ChildPart<ButtonWnd>, 4> buttons_;
    std::array<std::unique_ptr<Brisk::Sprite>, 4> borders_;
    std::unique_ptr<Brisk::Sprite> marker_;
    std::unique_ptr<Portrait> portrait_;
    std::unique_ptr<Brisk::Bitmap> canvas_;
    std::unique_ptr<RadarGalaxyMap> galaxyMap_;
    ChildPart<ListWnd> captainRows_;
    ChildPart<ListWnd> editorMenu_;
    void CloseEditorMenu();
    int32_t mode_ = kSystemRadar;
    bool portraitShown_ = false;
    bool collapsed_ = false;
    bool covered_ = false;
    bool pressedHere_ = false;
};

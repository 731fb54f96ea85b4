#pragma once

#include "ui/ChildPart.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Brisk {
class Bitmap;
}
namespace Platform {
class Surface;
}
class SessionCommands;
class SessionView;
class ClientStarSystem;
class RichTextEdit;
class RichTextSprite;
class SpriteWnd;

// The galaxy map's system panel for the selected star system: its name, star kind,
// U.N. status, port presence, hops from the player's system and the player's colonies
// there (SystemPanelText), and the route from the player's system that the chart
// draws. The route is searched again only when the system changes. It keeps the
// system's id, never a pointer, so a system record deleted meanwhile shows nothing.
//
// Its picture (`SystemPicture`) shows the system's star, port, warp exits, planets and
// moons once its bodies are known: hovering one names it in the map's hover line and
// turns the session's go-to mode on (off again when the pointer leaves it, if the
// panel turned it on); a click sends the session's autopilot there. Without a session
// the picture only shows. The holdings screen's marked colony (`MarkedLocation`) is
// marked on the picture with the "InterfaceIcons" marker when it lies in the system;
// without that sprite, or with a body the system does not hold, no marker is drawn.
class SystemDataWnd : public Wnd {
public:
    static constexpr int32_t kX = 93;
    static constexpr int32_t kY = 101;
    static constexpr int32_t kWidth = 246;
    static constexpr int32_t kHeight = 476;

    SystemDataWnd();
    ~SystemDataWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;
    bool OnEnterKey(int32_t sender) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;

    // The session asked at each use (it may have gone), its commands, and where the
    // picture's hover text goes.
    void SetPictureHooks(const SessionView* session, SessionCommands* commands, std::function<void(const std::string&)> hover);
    const Brisk::Bitmap* Picture() const { return pictureBitmap_; }
    // Whether a screen point lies on the picture.
    bool PictureContains(int32_t x, int32_t y) const;

    // The name becomes editable (edit mode) or a plain line again.
    void SetNameEditable(bool on);
    RichTextEdit* NameEdit() const { return nameEdit_.get(); }

    // The shown system (-1 none) and where the player is (-1 none).
    void ShowSystem(int system, int playerSystem);
    void SetColonyCounts(int system, int personal, int corporate);
    const std::vector<int>& Route() const { return route_; }

    // The five text lines: name, star, U.N., port, hops; then the colony text.
    RichTextSprite* Line(int index) const;
    RichTextSprite* ColonyText() const { return colonies_.get(); }

    // The marker of the holdings screen's marked colony: this frame of this sprite.
    static constexpr const char* kMarkerSprite = "InterfaceIcons";
    static constexpr int kMarkerFrame = 4;

private:
    void DrawPicture();
    void DrawLocationMarker(const ClientStarSystem& system, Platform::Surface& surface);

    int system_ = -1;
    int playerSystem_ = -1;
    int personal_ = 0;
    int corporate_ = 0;
    int hops_ = -1;
    bool routeDirty_ = true;
    std::vector<int> route_;
    ChildPart<RichTextSprite> lines_[5];
    ChildPart<RichTextSprite> colonies_;
    ChildPart<RichTextEdit> nameEdit_;
    bool nameEditable_ = false;
    ChildPart<SpriteWnd> picture_;
    Brisk::Bitmap* pictureBitmap_ = nullptr;
    const SessionView* session_ = nullptr;
    SessionCommands* commands_ = nullptr;
    std::function<void(const std::string&)> hover_;
    bool goToSet_ = false;
    int nameShownFor_ = -2;
};

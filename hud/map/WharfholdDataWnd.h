#pragma once

#include "ui/ChildPart.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <functional>

namespace Brisk {
class Bitmap;
}
class SessionView;
class ClientStarSystem;
class RichTextSprite;
class SpriteWnd;

// The galaxy map's port panel for the shown star system: what its trading port buys
// and sells in two columns with the port's name above, a star base's name, or why
// nothing is known (SystemPanelText::Columns). It keeps the system's id, never a
// pointer, so a system record deleted meanwhile shows nothing.
//
// Above the columns a 246 x 250 picture: the port's image lit through its normal map
// by the light it stands in (`PortLight`), black while the system is unexplored and a
// near-black green (0,1,0) for an explored system without a port. Without a session or
// its sprite sets the port's picture stays black.
class WharfholdDataWnd : public Wnd {
public:
    static constexpr int32_t kX = 93;
    static constexpr int32_t kY = 101;
    static constexpr int32_t kWidth = 246;
    static constexpr int32_t kHeight = 476;

    WharfholdDataWnd();
    ~WharfholdDataWnd() override;

    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;

    void ShowSystem(int system);
    // The session asked at each refresh for the port's sunlight and picture.
    void SetSession(const SessionView* session) { session_ = session; }

    // The light the port's picture is drawn in: by default a pale blue-white light from
    // the upper left; in a session the star's light at the port's place; an ambient
    // level fixed per system (0.1 plus a draw of a generator seeded with the system's
    // id); a pirate port's fixed red.
    struct PortLight {
        uint32_t colour = 0xFFC0C0E0u;
        float directionX = -50.0f;
        float directionY = -25.0f;
        float ambient = 0.47f;
        float intensity = 0.5f;
        bool operator==(const PortLight&) const = default;
    };
    static PortLight LightFor(const ClientStarSystem* system, const SessionView* session);
    const Brisk::Bitmap* Picture() const { return pictureBitmap_; }
    int System() const { return system_; }
    RichTextSprite* Buying() const { return buying_.get(); }
    RichTextSprite* Selling() const { return selling_.get(); }
    RichTextSprite* Name() const { return name_.get(); }

private:
    void DrawPicture(const ClientStarSystem* system);

    int system_ = -1;
    const SessionView* session_ = nullptr;
    ChildPart<SpriteWnd> picture_;
    Brisk::Bitmap* pictureBitmap_ = nullptr;
    ChildPart<RichTextSprite> buying_;
    ChildPart<RichTextSprite> selling_;
    ChildPart<RichTextSprite> name_;
};

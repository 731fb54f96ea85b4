#pragma once

#include "screens/trading/BuySellSetup.h"

class GalaxySettings;

#include "engine/core/Geometry.h"
#include "engine/core/LiveRef.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <memory>

namespace Brisk {
class Sprite;
}
class ButtonWnd;
class ClientPlanet;
class ColonistWnd;
class RichTextSprite;

// Earth seen from its surface: a full-window picture on which a click opens the
// recruiting panel (ColonistWnd), where the player picks colonists up into the ship's
// free holds; "Done" or the close button go back to the picture, and the exit triangle
// leaves Earth. The panel offers nothing without free holds, in a galaxy without U.N.
// protection, or while Earth is closed (the galaxy's closed-Earth flag as it stood at
// landing, which also picks the panel's message). A missing picture
// leaves the window black; without the planet's star system the leave request is not
// sent.
class EarthWnd : public Wnd {
public:
    static constexpr int32_t kExitId = 1;
    static constexpr int32_t kCloseId = 2;
    static constexpr int32_t kDoneId = 3;
    static constexpr int32_t kRefusedCode = 29;

    // `settings` are the galaxy's: colonists board only under a finite U.N. protection
    // (null: the protection counts as given).
    EarthWnd(const BuySellSetup& trading, ClientPlanet* planet, int32_t x, int32_t y, int32_t width, int32_t height, bool earthClosed,
             const GalaxySettings* settings = nullptr);
    ~EarthWnd() override;

    // --- window
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    void ClickPicture(int32_t x, int32_t y);
    // Sets the panel's maximum from the free holds; the session calls it again after
    // the ship record changed.
    void PreparePickUp();
    void LeaveEarth();
    // True when the notice code was Earth's refusal, which the panel words.
    bool HandleRecruitResult(int32_t code);

    bool IsPictureView() const { return pictureView_; }
    const Brisk::Rect& GetPictureArea() const { return pictureArea_; }
    ColonistWnd* GetPanel() const { return panel_; }
    ButtonWnd* GetDoneButton() const { return done_; }

private:
    void ShowPanel(bool shown);

    ShipClient& ships_;
    Brisk::LiveRef<ClientPlanet> planet_;
    bool earthClosed_;
    const GalaxySettings* settings_;
    std::unique_ptr<Brisk::Sprite> picture_;
    Brisk::Rect pictureArea_;
    Brisk::Rect exitArea_;
    std::unique_ptr<ButtonWnd> ownExit_, ownClose_, ownDone_;
    std::unique_ptr<ColonistWnd> ownPanel_;
    std::unique_ptr<RichTextSprite> ownTitle_;
    ButtonWnd* exit_ = nullptr;
    ButtonWnd* close_ = nullptr;
    ButtonWnd* done_ = nullptr;
    ColonistWnd* panel_ = nullptr;
    RichTextSprite* title_ = nullptr;
    bool pictureView_ = true;
};

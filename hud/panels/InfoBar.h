#pragma once

#include "ui/ChildPart.h"
#include "ui/Wnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Brisk {
class Sprite;
}

// One side bar of the HUD's stack down the right screen edge: a panel right-aligned
// to `rightX` that slides shut to its small purple tab and opens out to the left when
// the tab is clicked. A closed bar is 0 pixels wide, so only its tab takes the
// pointer. There is no animation: a toggle shows at the next frame.
//
// While a full screen covers the game view (the owner's `isScreenUp` answers true)
// the bar also marks itself dirty in the main draw list, so it redraws over the
// screen. Without a main list or that question it redraws only in its own list.
class InfoBar : public Wnd {
public:
    static constexpr int32_t kTabSize = 32;
    static constexpr int32_t kLayer = 800000;
    static constexpr int32_t kBackgroundWidth = 300;

    InfoBar(int32_t y, int32_t rightX, bool withBackground, int32_t openWidth);
    ~InfoBar() override;

    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void Invalidate() override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnCommand(int32_t id) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    // Open when closed, closed when open; lays the tab out.
    virtual void Toggle();
    // Stores the flag only (no layout); a change redraws the bar.
    void SetOpen(bool open);
    bool IsOpen() const { return open_; }
    void SetScreenCheck(std::function<bool()> isScreenUp) { isScreenUp_ = std::move(isScreenUp); }

    ButtonWnd* GetTab() const { return tab_.get(); }
    int32_t GetOpenWidth() const { return openWidth_; }
    int32_t GetRightX() const { return rightX_; }

protected:
    // The tab beside the open bar, or at the screen edge while closed.
    void LayOutTab();
    void SetOpenWidth(int32_t width) { openWidth_ = width; }

private:
    std::unique_ptr<Brisk::Sprite> background_;
    ChildPart<ButtonWnd> tab_;
    bool open_ = false;
    bool hasBackground_;
    int32_t openWidth_;
    int32_t rightX_;
    std::function<bool()> isScreenUp_;
};

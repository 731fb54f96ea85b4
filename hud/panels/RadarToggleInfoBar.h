#pragma once

#include "hud/panels/InfoBar.h"
#include "ui/WndRef.h"

#include <cstdint>

// The tab that shows and hides the radar panel. It has no background, does not take
// clicks or claim the pointer beyond its tab, and shows or hides the panel it is
// linked to (none linked: only the tab moves).
class RadarToggleInfoBar : public InfoBar {
public:
    static constexpr int32_t kOpenWidth = 257;
    static constexpr int32_t kLayer = 10000000;

    RadarToggleInfoBar(int32_t y, int32_t rightX);

    bool ConsumesMouse() const override { return false; }
    void Toggle() override;
    virtual void SetOpenState(bool open);
    // The panel the tab shows and hides; a panel closed or destroyed (the HUD's list
    // destroys its parts in any order) is no longer reached.
    void LinkPanel(Wnd* panel) { panel_ = panel; }

private:
    WndRef<Wnd> panel_;
};

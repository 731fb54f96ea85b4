#pragma once

#include "ui/Wnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// Three columns of repeated icons (trophies, medals) stacked upwards inside one
// window: the middle column centred, the outer two halfway to the window's edges. A
// column of n icons spaces them evenly over the window's height, never more than an
// icon's height apart; when they would come closer than 5 pixels the column shows only
// as many as fit 5 apart. Unknown icon names leave a column empty.
class IconStack3Sprite : public Wnd {
public:
    static constexpr int32_t kColumns = 3;
    static constexpr int32_t kTightestSpacing = 5;

    IconStack3Sprite(int32_t x, int32_t y, int32_t width, int32_t height, const std::array<std::string, kColumns>& spriteNames,
                     const std::array<int32_t, kColumns>& counts);
    ~IconStack3Sprite() override;

    // --- window
    using Wnd::MoveTo;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren) override;
    void OnAttached() override;

    // A column outside 0..2 is ignored.
    void SetCount(int32_t column, int32_t count);
    // The icons shown in a column (after the cut to what fits).
    int32_t GetCount(int32_t column) const { return counts_[size_t(column)]; }
    int32_t GetColumnX(int32_t column) const { return columnX_[size_t(column)]; }
    int32_t GetSpacing(int32_t column) const { return spacing_[size_t(column)]; }
    void SetDrawFlag(bool on) { draw_ = on; }

private:
    void Layout();

    std::array<std::unique_ptr<Brisk::Sprite>, kColumns> sprites_;
    std::array<int32_t, kColumns> counts_;
    std::array<int32_t, kColumns> columnX_{};
    std::array<int32_t, kColumns> spacing_{};
    bool draw_ = true;
    Brisk::Rect clip_;  // of the draw pass under way
};

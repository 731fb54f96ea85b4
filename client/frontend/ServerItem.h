#pragma once

#include "ui/Wnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class RichTextSprite;

// One row of the galaxy list: the galaxy's name, its status and the players online,
// in three text cells it owns and draws itself. Galaxies that cost Tourney Points are
// drawn green, the others grey; the row under the pointer and the selected row are
// drawn in the lighter pair of colours. A missing font leaves the cells blank.
class ServerItem : public Wnd {
public:
    static constexpr int32_t kWidth = 477;
    static constexpr int32_t kHeight = 20;
    static constexpr uint32_t kPaidColor = 0x20C020;
    static constexpr uint32_t kFreeColor = 0x909090;
    static constexpr uint32_t kPaidLitColor = 0x64E982;
    static constexpr uint32_t kFreeLitColor = 0xC7C7C7;

    ServerItem(const std::string& name, const std::string& status, int32_t playersOnline, bool paid);
    ~ServerItem() override;

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // Its own and its cells', which it ticks.
    double NextTickDueIn() const override;
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void SetX(int32_t x) override;
    void SetY(int32_t y) override;
    void SetDrawList(Brisk::DrawList* list) override;
    void SetClipRect(const Brisk::Rect& clip) override;
    bool OnMouseEnter(int32_t x, int32_t y) override;
    bool OnMouseLeave(int32_t x, int32_t y) override;
    void SetHighlighted(bool on) override;
    void RestoreSurfaces() override;

    // The colour of the cells' text now.
    uint32_t GetTextColor() const;
    const RichTextSprite& Cell(size_t index) const { return *cells_[index]; }

    static uint32_t ColorFor(bool paid, bool lit);

private:
    static constexpr size_t kCells = 3;
    std::array<std::unique_ptr<RichTextSprite>, kCells> cells_;
    bool paid_ = false;
};

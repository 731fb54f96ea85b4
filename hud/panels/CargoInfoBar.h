#pragma once

#include "hud/panels/InfoBar.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class Bitmap;
class Sprite;
}  // namespace Brisk
class ClientShip;
class RichTextSprite;
class Tooltip;

// What the cargo side bar reads and where its manifest goes.
struct CargoInfoBarSetup {
    int32_t y = 144;
    int32_t rightX = 1024;
    // The player's ship record, read only; null or not yet received: nothing is built.
    const ClientShip* ship = nullptr;
    // An account younger than 21 days gets the jettison hint after the manifest.
    bool newAccount = false;
    // Each manifest message, as a chat line; without it the manifest goes nowhere.
    std::function<void(const std::string&)> printLine;
};

// The fifth side bar: one small picture and count per kind of cargo the ship carries
// and, at its right end, the number of empty holds, each cell with its name as a
// hint. A click on the open bar prints the cargo manifest into the chat. The picture
// is rebuilt whole at the next tick after the ship record changed (MarkDirty).
//
// Without a received ship record the bar stays empty; a missing skin leaves its part
// of the picture blank.
class CargoInfoBar : public InfoBar {
public:
    static constexpr int32_t kKinds = 9;
    static constexpr int32_t kCellWidth = 31;
    static constexpr int32_t kHeight = 49;
    static constexpr uint32_t kKeyColor = 0xFF00FF;
    static constexpr int32_t kManifestFlags = 0x1000000;

    explicit CargoInfoBar(const CargoInfoBarSetup& setup);
    ~CargoInfoBar() override;

    void Tick(double seconds) override;
    // Every tick: it runs its cells' hints and rebuilds.
    double NextTickDueIn() const override { return 0.0; }
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    bool OnMouseMove(int32_t x, int32_t y) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnLButtonUp(int32_t x, int32_t y) override;

    void MarkDirty() { dirty_ = true; }
    bool IsDirty() const { return dirty_; }
    void Rebuild();
    void PrintManifest();

    int32_t GetKindCount() const { return kindCount_; }
    int32_t GetPictureWidth() const { return pictureWidth_; }
    // Cell 0 is the empty holds, cells 1.. the kinds carried, kind 0 nearest.
    const RichTextSprite* GetLabel(int32_t cell) const;
    const Tooltip* GetTip(int32_t cell) const;
    const Brisk::Bitmap* GetPicture() const { return picture_.get(); }

    // The manifest's messages for a ship (holds and counts as the record has them).
    static std::vector<std::string> ManifestMessages(const ClientShip& ship, bool newAccount);
    // The picture width for a number of kinds carried.
    static int32_t PictureWidth(int32_t kindCount) { return kCellWidth * kindCount + 40; }

private:
    bool IsInsideForClick(int32_t x, int32_t y) const;
    void PlaceLabel(int32_t cell, const std::string& text, const std::string& tip, int32_t x);

    CargoInfoBarSetup setup_;
    std::unique_ptr<Brisk::Bitmap> picture_;
    std::unique_ptr<Brisk::Sprite> pictureSprite_;
    int32_t barY_;
    int32_t pictureWidth_ = 0;
    int32_t kindCount_ = 0;
    std::array<std::unique_ptr<RichTextSprite>, kKinds + 1> labels_;
    std::array<std::unique_ptr<Tooltip>, kKinds + 1> tips_;
    bool dirty_ = true;
};

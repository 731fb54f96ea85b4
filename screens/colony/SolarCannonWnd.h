#pragma once

#include "screens/colony/GenericBuildingWnd.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Brisk {
class Bitmap;
}
class ButtonWnd;
class ListWnd;
class RichTextCheckBox;
class RichTextSprite;
class SpriteWnd;

// The solar cannon's screen: the player picks how many shots each burst fires (a
// drop-down list from 0 to the galaxy's maximum, 10 without settings) and how widely
// they spread (eight burst styles); each change goes into the colony record and is
// sent at once in a colony request. It shows the military strength, the bursts per
// minute, the ore the cannon burns against the refinery's stock, and a preview of
// the fire (BurstPreview). A style or shot count from the server outside the screen's
// range ticks no box and is never used as an index; without a record nothing changes.
class SolarCannonWnd : public GenericBuildingWnd {
public:
    static constexpr int32_t kShotsButtonId = 3101;
    static constexpr int32_t kShotsListId = 3102;
    static constexpr int32_t kFirstStyleId = 3110;
    static constexpr int kStyleCount = 8;
    static constexpr int kDefaultMostShots = 10;
    static constexpr int kMostShotsSetting = 50;
    static constexpr int kPreviewSize = 180;

    SolarCannonWnd(const ColonyScreenSetup& setup, ClientColony* colony);
    ~SolarCannonWnd() override;

    bool OnCommand(int32_t sender) override;
    bool OnSelectionChanged(int32_t sender, int32_t value) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;

    void ClearBurstChecks();
    void DrawBurstPreview();

    int GetMostShots() const { return mostShots_; }
    ButtonWnd* GetShotsButton() const { return shotsButton_; }
    ListWnd* GetShotsList() const { return shotsList_; }
    RichTextCheckBox* GetStyleBox(int i) const { return i >= 0 && i < kStyleCount ? styles_[size_t(i)] : nullptr; }
    RichTextSprite* GetStrengthText() const { return strength_; }
    RichTextSprite* GetOreText() const { return ore_; }
    RichTextSprite* GetDefenceText() const { return defence_; }
    const Brisk::Bitmap* GetPreview() const { return previewBitmap_; }

private:
    void SendSettings();

    int mostShots_ = kDefaultMostShots;
    std::vector<std::unique_ptr<Wnd>> parts_;
    std::unique_ptr<Brisk::Bitmap> portrait_;
    Brisk::Bitmap* previewBitmap_ = nullptr;
    ButtonWnd* shotsButton_ = nullptr;
    ListWnd* shotsList_ = nullptr;
    std::array<RichTextCheckBox*, kStyleCount> styles_ {};
    RichTextSprite* strength_ = nullptr;
    RichTextSprite* ore_ = nullptr;
    RichTextSprite* defence_ = nullptr;
    SpriteWnd* preview_ = nullptr;
};

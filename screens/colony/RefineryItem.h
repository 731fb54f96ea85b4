#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class RichTextSprite;
class SliderWnd;
class StretchWnd;

// One resource row of the refinery: the resource's name, its hourly rate, the
// refinery's share of work on it (a slider and its percentage) and the colony's stock.
// The row is drawn in grey, or, while the rate is negative, in dark red at no stock
// and yellow while some is left. Each setter rewrites its text only when the value
// changed. Slider moves go to the screen through the callback given at construction
// (the row's resource and the slider's flags); without one they only move the thumb.
class RefineryItem : public Wnd {
public:
    static constexpr uint32_t kNormalColor = 0xC7C7C7;
    static constexpr uint32_t kEmptyColor = 0x0000B0;
    static constexpr uint32_t kDrainingColor = 0x00B0B0;
    static constexpr int32_t kSliderId = 1;

    using SliderMoved = std::function<void(int32_t resource, int32_t flags)>;

    RefineryItem(const std::string& name, int32_t rate, int32_t stock, int32_t work, int32_t resource, SliderMoved moved);
    ~RefineryItem() override;

    bool OnSliderChanged(int32_t sender, float value, int32_t flags) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void SetHighlighted(bool on) override;

    void Update(int32_t rate, int32_t stock, int32_t work);
    void SetRate(int32_t rate);
    void SetStock(int32_t stock);
    void SetWork(int32_t work);
    // Moves the slider to the middle of the work percentage's band when it shows
    // another percentage (or always, when forced).
    void SyncSlider(bool force);
    // The percentage the slider stands at: its position times 101, truncated.
    int32_t SliderPercent() const;

    static uint32_t RowColor(int32_t rate, int32_t stock);

    int32_t GetResource() const { return resource_; }
    int32_t GetWork() const { return work_; }
    int32_t GetRate() const { return rate_; }
    int32_t GetStock() const { return stock_; }
    uint32_t GetColor() const { return color_; }
    SliderWnd* GetSlider() const { return slider_; }
    RichTextSprite* GetWorkText() const { return workText_; }
    RichTextSprite* GetRateText() const { return rateText_; }
    RichTextSprite* GetStockText() const { return stockText_; }

private:
    void UpdateColor();

    int32_t resource_;
    int32_t work_;
    int32_t rate_;
    int32_t stock_;
    uint32_t color_;
    SliderMoved moved_;

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<StretchWnd> ownBackground_;
    std::unique_ptr<RichTextSprite> ownName_, ownRate_, ownStock_, ownWork_;
    std::unique_ptr<SliderWnd> ownSlider_;
    StretchWnd* background_ = nullptr;
    RichTextSprite* nameText_ = nullptr;
    RichTextSprite* rateText_ = nullptr;
    RichTextSprite* stockText_ = nullptr;
    RichTextSprite* workText_ = nullptr;
    SliderWnd* slider_ = nullptr;
};

#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class RichTextSprite;
class StretchWnd;

// One row of a trade screen's offer lists: what is offered (its kind's name, a
// planet's label, a contractor's corporation or an augment) and, for an amount, how
// much. A new row blinks for five seconds; a withdrawn one darkens for five seconds
// and then leaves its list. The label and the tool tip come from the server or the
// other player and are escaped before they go into markup.
class OfferItem : public Wnd {
public:
    static constexpr int32_t kWidth = 445;
    static constexpr int32_t kHeight = 30;
    static constexpr double kAnimationSeconds = 5.0;
    static constexpr double kBlinkSeconds = 0.125;

    // text: the planet's label (kind 4) or the corporation (kind 2).
    OfferItem(int32_t kind, int32_t value, const std::string& text);
    ~OfferItem() override;

    void Tick(double seconds) override;
    // Every tick: it blinks and fades.
    double NextTickDueIn() const override { return 0.0; }
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    // The name a trade kind goes by ("Trade Item Error" for planets, augments and
    // unknown kinds, whose rows name themselves).
    static std::string TradeKindName(int32_t kind);
    static uint32_t KindColor(int32_t kind);
    // Contractor status, planets and augments are offered once and carry no amount.
    static bool IsUniqueKind(int32_t kind) { return kind == 2 || kind == 4 || kind == 5; }

    void StartBlink();
    void StartFadeOut();
    bool IsFading() const { return fading_ && timer_ > 0.01; }
    int32_t GetKind() const { return kind_; }
    int32_t GetValue() const { return value_; }
    std::string GetLabel() const;
    RichTextSprite* GetNameText() const { return name_; }

private:
    void ShowParts(bool shown);

    int32_t kind_;
    int32_t value_;
    std::unique_ptr<RichTextSprite> ownName_, ownAmount_;
    std::unique_ptr<StretchWnd> ownBackground_;
    RichTextSprite* name_ = nullptr;
    RichTextSprite* amount_ = nullptr;
    StretchWnd* background_ = nullptr;
    bool fading_ = false;
    bool partsHidden_ = false;
    double timer_ = 0.0;
    double blinkTimer_ = 0.0;
};

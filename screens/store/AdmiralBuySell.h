#pragma once

#include "screens/trading/BuySellWnd.h"

#include <functional>

class RichTextSprite;
class TextEditWnd;

// The premium store's quantity panel: shopkeeper picture, price box and message, no
// icon, haggle, "MAX" or close button. Its action ("Purchase" on the spend tab,
// "Charge" on the buying tab) and Enter in its amount box (the panel applies the typed
// amount first) hand the order to the store
// (`order`); with no store hook nothing is sent. The bonus field shows the tokens a
// promotion adds to the amount typed, read only.
class AdmiralBuySell : public BuySellWnd {
public:
    AdmiralBuySell(const BuySellSetup& setup, std::function<void()> order, std::function<int32_t()> promoDollarsUsed);
    ~AdmiralBuySell() override;

    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void SetAmount(int32_t amount, bool clamp) override;

    void UpdateBonus(int32_t promoDollarsUsed);
    void SetBonusHidden(bool hidden);
    // The bonus the field shows.
    int32_t GetBonusAmount() const { return bonus_; }
    TextEditWnd* GetBonusField() const { return bonusField_; }

private:
    std::function<void()> order_;
    std::function<int32_t()> promoDollarsUsed_;
    std::unique_ptr<RichTextSprite> ownBonusCaption_;
    std::unique_ptr<TextEditWnd> ownBonusField_;
    RichTextSprite* bonusCaption_ = nullptr;
    TextEditWnd* bonusField_ = nullptr;
    int32_t bonus_ = 0;
};

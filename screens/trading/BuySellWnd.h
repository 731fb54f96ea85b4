#pragma once

#include "engine/gfx/ColorMath.h"
#include "protocol/requests/TradeRequests.h"
#include "screens/trading/BuySellSetup.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace Brisk {
class Bitmap;
}  // namespace Brisk

class ButtonWnd;
class ClientShip;
class RichTextEdit;
class RichTextSprite;
class SliderWnd;
class StretchWnd;

// Which parts a shopkeeper panel has, and where it sits.
struct BuySellLayout {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool withIcon = false;
    bool withPicture = false;
    bool withHaggle = false;
    bool withPrice = false;
    bool withMessage = false;
    bool compact = false;
    bool decimalPrice = false;
    int32_t messageFontSize = 16;
    bool withMax = false;
    bool withClose = false;
};

// One item the panel is set up for (BuySellWnd::SetItem).
struct BuySellItem {
    bool sellMode = true;
    // None keeps the shown title.
    std::optional<std::string> title;
    int32_t itemCode = 1;
    int32_t maximum = 0;
    float unitPrice = 0.0f;
    // Set: reconfigure even when nothing changed.
    bool force = false;
    int32_t minimum = 1;
    bool resetAmount = false;
    // A screen's second value for the item (a grade), passed to the icon.
    int32_t extra = 0;
};

// The shopkeeper panel every trading screen embeds: how many units of one item to
// buy, sell, deposit, recruit or offer. It shows a shopkeeper picture and a message
// line, the item's title and icon, an amount box with a slider and a "MAX" button, an
// optional price box and haggle buttons, and one action button. It keeps the amount
// inside its limits, shows the total price, sends the trading port's trade and haggle
// requests and words the server's result codes. Screens derive from it and replace
// OnCommand to send their own request. A buy sent from the panel is noted as the
// player's last purchase here, where the trade is made, not by the request.
//
// Typing shows the number as typed (not clamped) so the price follows it; the amount
// is clamped when the box loses the focus, on Enter, and before every send
// (`AmountToSend`), so a typed amount beyond the limits never leaves the client and 0
// or less is never sent. A long digit string saturates instead of overflowing. A
// price step of 0 counts as 1. Unknown icon sprites leave the icon box empty.
class BuySellWnd : public Wnd {
public:
    // The ids the panel's own children report with.
    static constexpr int32_t kActionId = 26001;
    static constexpr int32_t kHaggleFirstId = 26002;  // 2%, 5%, 10%, 15%
    static constexpr int32_t kMaxId = 26006;
    static constexpr int32_t kCloseId = 26007;
    static constexpr int32_t kSliderId = 26008;
    static constexpr int32_t kAmountBoxId = 26009;
    static constexpr int32_t kPriceBoxId = 26010;
    static constexpr int32_t kCashItem = 250;
    static constexpr uint32_t kTextColor = 0xC7C7C7;
    static constexpr uint32_t kTitleColor = Brisk::RgbColor(176, 180, 192);
    static constexpr const char* kWelcome = "Welcome to the Wharf Hold!";
    static constexpr const char* kNoHaggle = "You can't haggle the price of this item.";

    BuySellWnd(const BuySellLayout& layout, const BuySellSetup& setup);
    ~BuySellWnd() override;

    // --- window
    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnSliderChanged(int32_t sender, float value, int32_t flags) override;
    bool OnEnterKey(int32_t sender) override;
    bool OnCommand(int32_t sender) override;
    bool OnTextChanged(int32_t sender) override;
    bool OnChildFocusChanged(Brisk::DrawListElement* focus) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    // --- panel
    virtual void SetItemIcon(int32_t itemCode, int32_t extra);
    // -1 keeps the current amount.
    virtual void SetAmount(int32_t amount, bool clamp);
    virtual void ShowResult(int32_t code, int32_t value);

    void SetItem(const BuySellItem& item);
    void SetAmountToMaximum();
    void ReduceMaximum(int32_t n);
    // The amount as it will be sent: the box applied and clamped first; 0 when it is
    // 0 or less, which callers never send.
    int32_t AmountToSend();
    void SetMessage(const std::string& text);
    // Shows a copy of `picture` (scaled into the picture box) in place of the
    // shopkeeper; null puts the shopkeeper back. Nothing without a picture box.
    void SetPicture(Brisk::Bitmap* picture);
    void HideControls(bool keepMessage);
    void FocusAmount(bool focus);
    void SetPanelHidden(bool hidden) { SetHidden(hidden, true); }
    void SetDecimalPrice(bool on) { decimalPrice_ = on; }
    void SetCaptions(const std::string& sellCaption, const std::string& buyCaption);
    void SetPriceStep(int32_t step) { priceStep_ = step; }
    void SetAmountStep(int32_t step) { amountStep_ = step; }
    void SetDollarPrice(bool on) { dollarPrice_ = on; }
    void SetGroupedAmount(bool on) { groupedAmount_ = on; }
    void SetCargoIndexKind(bool on) { cargoIndexKind_ = on; }
    void SetHaggleTemper(int32_t temper) { temper_ = temper; }
    void SetAmountLimit(int32_t characters);

    bool IsSellMode() const { return sellMode_; }
    int32_t GetItemCode() const { return itemCode_; }
    int32_t GetExtra() const { return extra_; }
    int32_t GetAmount() const { return amount_; }
    int32_t GetMaximum() const { return maximum_; }
    int32_t GetMinimum() const { return minimum_; }
    float GetUnitPrice() const { return unitPrice_; }
    int32_t GetHaggleTemper() const { return temper_; }
    std::string GetMessage() const;
    std::string GetTitleText() const;
    std::string GetPriceText() const;
    std::string GetAmountText() const;
    std::string GetMinimumText() const;
    std::string GetMaximumText() const;
    std::string GetActionCaption() const;
    RichTextEdit* GetAmountBox() const { return amountBox_; }
    RichTextEdit* GetPriceBox() const { return priceBox_; }
    SliderWnd* GetSlider() const { return slider_; }
    ButtonWnd* GetActionButton() const { return action_; }
    ButtonWnd* GetMaxButton() const { return max_; }
    ButtonWnd* GetCloseButton() const { return close_; }
    ButtonWnd* GetHaggleButton(int32_t index) const;
    StretchWnd* GetIconBox() const { return iconBox_; }
    StretchWnd* GetPictureBox() const { return pictureBox_; }
    RichTextSprite* GetMessageText() const { return message_; }
    RichTextSprite* GetTitle() const { return title_; }

protected:
    // Sends the port's trade request for the item and notes it as the player's last
    // purchase; false when it was not sent.
    bool SendTrade(TradeRequests::TradeKind kind, int32_t itemCode, int32_t amount, uint8_t value);
    // The player's ship record; null while the client holds none.
    const ClientShip* PlayerShip() const;
    const BuySellSetup& Setup() const { return setup_; }

    // Shows text in the amount box without the panel hearing of it as typing.
    void WriteAmountBox(const std::string& text);
    void MoveSlider(float fraction);
    void SetMaximumLabel(const std::string& text);

private:
    // The total price shown again for the amount and unit price.
    void UpdatePrice();
    // Caps the maximum by the player's credits and free cargo space (buy mode only).
    void LimitToAffordable(float unitPrice);
    // Reads the amount box and applies it, clamped.
    void ApplyTypedAmount();
    void OnAmountEdited();
    std::string FormatAmount(int32_t value) const;
    int32_t ReadBox() const;

    BuySellSetup setup_;
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<StretchWnd> ownBackground_, ownIconBox_, ownPictureBox_;
    std::unique_ptr<RichTextSprite> ownTitle_, ownMessage_, ownPriceLabel_, ownAmountLabel_, ownMinLabel_, ownMaxLabel_;
    std::unique_ptr<RichTextEdit> ownPriceBox_, ownAmountBox_;
    std::unique_ptr<SliderWnd> ownSlider_;
    std::unique_ptr<ButtonWnd> ownAction_, ownHaggle_[4], ownMax_, ownClose_;
    StretchWnd* background_ = nullptr;
    StretchWnd* iconBox_ = nullptr;
    // A resource's icon: the cargo picture in the resource's colour, shown by the box.
    std::unique_ptr<Brisk::Bitmap> tintedIcon_;
    std::unique_ptr<Brisk::Bitmap> previousTintedIcon_;
    static bool IsTintedResource(int32_t itemCode);
    Brisk::Bitmap* TintedResourceIcon(Brisk::Bitmap& frame, int32_t itemCode);
    StretchWnd* pictureBox_ = nullptr;
    RichTextSprite* title_ = nullptr;
    RichTextSprite* message_ = nullptr;
    RichTextSprite* priceLabel_ = nullptr;
    RichTextSprite* amountLabel_ = nullptr;
    RichTextSprite* minLabel_ = nullptr;
    RichTextSprite* maxLabel_ = nullptr;
    RichTextEdit* priceBox_ = nullptr;
    RichTextEdit* amountBox_ = nullptr;
    SliderWnd* slider_ = nullptr;
    ButtonWnd* action_ = nullptr;
    ButtonWnd* haggle_[4] = {};
    ButtonWnd* max_ = nullptr;
    ButtonWnd* close_ = nullptr;

    bool sellMode_ = true;
    int32_t itemCode_ = 1;
    int32_t extra_ = 0;
    int32_t amount_ = 1;
    int32_t maximum_ = 1;
    int32_t minimum_ = 1;
    float unitPrice_ = 0.0f;
    int32_t temper_ = 0;
    bool decimalPrice_ = false;
    bool dollarPrice_ = false;
    int32_t priceStep_ = 1;
    int32_t amountStep_ = 1;
    bool groupedAmount_ = true;
    bool cargoIndexKind_ = false;
    std::string sellCaption_ = "Purchase";
    std::string buyCaption_ = "Sell Now";
    bool controlsHidden_ = false;
    // Set while the panel writes its own boxes, so the writes are not taken as typing.
    bool writingBoxes_ = false;
    bool configured_ = false;
    // The shopkeeper's picture (the skin's, kept by the sprite registry) and the copy of
    // a picture shown in its place, owned here so the box never shows a freed one.
    Brisk::Bitmap* shopkeeper_ = nullptr;
    std::unique_ptr<Brisk::Bitmap> shownPicture_;
};

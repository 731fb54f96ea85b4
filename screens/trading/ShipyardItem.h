#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <string>

class RichTextSprite;
class StretchWnd;

// What an item row is made of: its box, the item and its figures, the font and the
// two text colours, and how far the texts sit inside the row.
struct ShipyardItemParams {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    std::string name;
    int32_t itemCode = 0;
    uint8_t grade = 0;
    int32_t unitPrice = 0;
    int32_t stock = 0;
    // Negative: the row shows the price; otherwise the stock as a share of it.
    int32_t percentBase = -1;
    std::string fontName = "Courier";
    int32_t fontSize = 18;
    uint32_t nameColor = 0xC7C7C7;
    uint32_t priceColor = 0xC7C7C7;
    int32_t insetX = 10;
    int32_t insetY = 4;
    // Set: the right column shows this text instead of a price or a stock share (the
    // trading port's resource rows show their supply or shortage so).
    std::string fixedPriceText;
};

// One row of the shipyard's item lists and of the goods the trading port sells: the
// item's name on the left, its price (or its stock as a percentage of a base) on the
// right, over a background that lights up while the row is highlighted. A base of 0
// shows 0%, never a division; an unknown background skin leaves the row without one,
// and such a row ignores highlighting.
class ShipyardItem : public Wnd {
public:
    static constexpr const char* kBackgroundSkin = "BluePlasmaListItem2";

    explicit ShipyardItem(const ShipyardItemParams& params);
    ~ShipyardItem() override;

    // --- window
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void SetHighlighted(bool on) override;

    // New price and colours (the price text is rewritten only when one of them
    // changed) and the stock; the row is redrawn.
    void Update(int32_t unitPrice, uint32_t priceColor, int32_t stock, uint32_t nameColor);

    std::string GetName() const { return name_; }
    int32_t GetItemCode() const { return itemCode_; }
    uint8_t GetGrade() const { return grade_; }
    int32_t GetUnitPrice() const { return unitPrice_; }
    int32_t GetStock() const { return stock_; }
    RichTextSprite* GetNameText() const { return nameText_; }
    RichTextSprite* GetPriceText() const { return priceText_; }
    StretchWnd* GetBackground() const { return background_; }

private:
    std::string PriceText() const;

    std::string name_;
    int32_t itemCode_;
    uint8_t grade_;
    int32_t unitPrice_;
    int32_t stock_;
    int32_t percentBase_;
    std::string fixedPriceText_;
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<StretchWnd> ownBackground_;
    std::unique_ptr<RichTextSprite> ownName_, ownPrice_;
    StretchWnd* background_ = nullptr;
    RichTextSprite* nameText_ = nullptr;
    RichTextSprite* priceText_ = nullptr;
};

/*
 * Reorders a text list by copying out each row's text and key, exchanging two entries and filling
 * the list again, so that a key always travels with its text.
 */
#include "screens/colony/ReorderListWnd.h"

#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWndItem.h"

#include <utility>

ReorderListWnd::ReorderListWnd(int32_t x, int32_t y, int32_t width, int32_t height, const Look& look, const RowText& rowLook)
    : ListWnd(x, y, width, height, look)
    , rowLook_(rowLook)
{
}

void ReorderListWnd::AddKeyedRow(const std::string& text, int32_t key)
{
    AddTextRow(text, rowLook_, key);
}

bool ReorderListWnd::SwapRows(int32_t i, int32_t j)
{
    // Moving up from row 0 asks for j = -1 and ends here, before the list is touched.
    if (!IsValidIndex(i) || !IsValidIndex(j))
        return false;
    // The rows are made again in the new order, so the list lays them out afresh.
    std::vector<std::pair<std::string, int32_t>> rows;
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        std::string text;
        if (const auto* item = dynamic_cast<const ListWndItem*>(GetItem(row)))
            text = item->GetText();
        else if (const auto* cell = dynamic_cast<const RichTextSprite*>(GetItem(row)))
            text = cell->GetText();
        rows.emplace_back(text, GetItemData(row));
    }
    std::swap(rows[size_t(i)], rows[size_t(j)]);
    RemoveAllItems();
    for (const auto& [text, key] : rows)
        AddKeyedRow(text, key);
    Refresh();
    // Row j now holds what was at i, so repeated moves carry the same entry along.
    SelectItem(j, false, true);
    return true;
}

std::vector<uint8_t> ReorderListWnd::RowKeys() const
{
    std::vector<uint8_t> keys;
    // Keys are narrowed to one byte: 255 survives, 256 would come out as 0.
    for (int32_t row = 0; row < GetRowCount(); ++row)
        keys.push_back(static_cast<uint8_t>(GetItemData(row)));
    return keys;
}

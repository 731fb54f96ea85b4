#pragma once

#include "ui/widgets/ListWnd.h"

#include <cstdint>
#include <string>
#include <vector>

// A list whose rows the player reorders: each row is a text with a key (a building
// kind), and two rows swap places. A swap names row indexes; one that is not a row
// changes nothing and answers false.
class ReorderListWnd : public ListWnd {
public:
    ReorderListWnd(int32_t x, int32_t y, int32_t width, int32_t height, const Look& look, const RowText& rowLook);

    void AddKeyedRow(const std::string& text, int32_t key);
    // Swaps rows i and j and selects j, the moved row.
    virtual bool SwapRows(int32_t i, int32_t j);
    virtual bool MoveSelectedUp() { return SwapRows(GetSelectedIndex(), GetSelectedIndex() - 1); }
    virtual bool MoveSelectedDown() { return SwapRows(GetSelectedIndex(), GetSelectedIndex() + 1); }
    // The row keys in row order.
    std::vector<uint8_t> RowKeys() const;

private:
    RowText rowLook_;
};

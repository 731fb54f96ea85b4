#pragma once

#include "ui/Wnd.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace UiTest {

// A plain row of a given height carrying one value of each column kind a record
// screen sorts by: a text, a whole number and an amount of money. The shared sort
// state says which column orders the rows and whether the order is reversed; equal
// values fall back to the row keys (smaller first), as the record screens do.
struct ColumnSort {
    enum Column{kText, kNumber, kMoney} column = kText;
    bool reversed = false;
};

class ColumnRow : public Wnd {
public:
    ColumnRow(const ColumnSort& sort, std::string text, int32_t number, int64_t money, int32_t height = 10)
        : Wnd(0, 0, 100, height, -1.0), sort(sort), text(std::move(text)), number(number), money(money)
    {
    }

    bool SortsBefore(const Wnd* other) const override
    {
        const auto* row = static_cast<const ColumnRow*>(other);
        int order = 0;
        switch (sort.column) {
        case ColumnSort::kText:
            order = text.compare(row->text);
            break;
        case ColumnSort::kNumber:
            order = number < row->number ? -1 : number > row->number;
            break;
        case ColumnSort::kMoney:
            order = money < row->money ? -1 : money > row->money;
            break;
        }
        if (order == 0)
            return GetKey() < row->GetKey();
        return sort.reversed ? order > 0 : order < 0;
    }
    // A row's own refresh, taking `refreshMs` as a costly one would.
    bool Refresh() override
    {
        ++refreshes;
        std::this_thread::sleep_for(std::chrono::milliseconds(refreshMs));
        return true;
    }

    const ColumnSort& sort;
    std::string text;
    int32_t number;
    int64_t money;
    int refreshes = 0;
    int refreshMs = 0;
};

}  // namespace UiTest

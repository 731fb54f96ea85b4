/*
 * Builds the list widget and the text rows that the mission lists share, so both keep one look.
 */
#include "screens/guide/MissionRows.h"

#include "ui/text/RichTextMarkup.h"

namespace MissionRows {

std::unique_ptr<ListWnd> MakeList(int32_t cellInset, int32_t extraInsetX)
{
    // The list ends at x = 100 + 435 = 535, 10 short of the detail panel at 545.
    return std::make_unique<ListWnd>(100, 127, 435, 340,
        ListWnd::Look { .border = cellInset, .scrollBarWidth = 24, .textInsetX = 3 + extraInsetX, .marginX = 10, .marginY = 10 });
}

void AddRow(ListWnd& list, const std::string& name, int32_t data)
{
    list.AddTextRow(RichTextMarkup::Escape(name), ListWnd::RowText { .fontName = "vt100", .color = 0xC7C7C7, .fontSize = 20 }, data);
}

}  // namespace MissionRows

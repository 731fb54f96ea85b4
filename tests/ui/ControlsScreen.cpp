#include "tests/ui/ControlsScreen.h"

#include "ui/ListWnd.h"
#include "ui/ScrollBarWnd.h"

#include <string>

namespace UiTest {

std::vector<SkinSpec> ControlSkins()
{
    using S = ControlsScreen;
    return{{"BluePlasma384", 1, 8, 8, 0, 0, S::kFrameColor}, {"BluePlasmaListItem2", 2, 8, 8, 0, 0, S::kRowColor},
        {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, S::kTrackColor}, {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, S::kThumbColor},
        {"BlueUpArrowButton32", 2, 8, 8, 0, 0, S::kArrowColor}, {"BlueDownArrowButton32", 2, 8, 8, 0, 0, S::kArrowColor}};
}

ControlsScreen BuildControlsScreen(TestWndManager& manager)
{
    using S = ControlsScreen;
    ControlsScreen screen;
    screen.owner = new RecordingParentWnd(0, 0, S::kWidth, S::kHeight);
    screen.owner->SetSwallowsClicks(false, false);
    manager.List().Add(screen.owner, false);

    ListWnd::Look look;
    look.scrollBarWidth = S::kListBarWidth;
    look.marginX = look.marginY = S::kListMargin;
    screen.list = new ListWnd(S::kListX, S::kListY, S::kListWidth, S::kListHeight, look);
    screen.list->SetID(1);
    screen.owner->AttachChild(screen.list, Wnd::kNextChildSlot, nullptr, false);
    ListWnd::RowText text;
    text.fontName = "Courier New";
    text.fontSize = 16;
    text.rowHeight = S::kRowHeight;
    for (int i = 0; i < S::kRows; ++i)
        screen.list->AddTextRow("Row " + std::to_string(i), text, 100 + i);
    screen.list->Refresh();

    screen.bar = new ScrollBarWnd(S::kBarX, S::kBarY, S::kBarWidth, S::kBarHeight, ScrollBarWnd::BlueVertical(), S::kBarWidth, 0, false);
    screen.bar->SetID(2);
    screen.owner->AttachChild(screen.bar, Wnd::kNextChildSlot, nullptr, false);
    screen.bar->SetRange(100, 10, 20, false);
    screen.bar->SetHitRect(S::kListX + S::kListWidth + 10, S::kBarY, S::kBarX, S::kBarY + S::kBarHeight);
    return screen;
}

}  // namespace UiTest

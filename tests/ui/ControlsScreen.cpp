/*
 * Sets up one screen filled with the toolkit's controls, for tests to draw and operate.
 * ControlSkins supplies the skins, which have to be registered before BuildControlsScreen runs,
 * because the launch button takes its size from its skin. The builder puts an owner window into
 * the manager's list, then attaches the backdrop, the list, the scroll bar and finally the
 * right-hand column. Positions, sizes and colours come from constants in ControlsScreen, so a test
 * can work out where to click and which colour to expect.
 */
#include "tests/ui/ControlsScreen.h"

#include "ui/text/TextEditWnd.h"
#include "ui/text/TextWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/RadioButtonGroupWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/TabWnd.h"

#include <string>

namespace UiTest {

// Each entry starts with the skin's name, frame count and frame size and ends with its colour. The
// names must match the strings given to the controls below. Only LaunchButton takes its size from
// the screen's constants, as its frame decides how large the button is. Related parts share a
// colour, such as the two arrows or the two tab halves.
std::vector<SkinSpec> ControlSkins()
{
    using S = ControlsScreen;
    return{{"BluePlasma384", 1, 8, 8, 0, 0, S::kFrameColor}, {"BluePlasmaListItem2", 2, 8, 8, 0, 0, S::kRowColor},
        {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, S::kTrackColor}, {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, S::kThumbColor},
        {"BlueUpArrowButton32", 2, 8, 8, 0, 0, S::kArrowColor}, {"BlueDownArrowButton32", 2, 8, 8, 0, 0, S::kArrowColor},
        {"LaunchButton", 4, S::kButtonWidth, S::kButtonHeight, 0, 0, S::kButtonColor}, {"Panel", 1, 8, 8, 0, 0, S::kPanelColor},
        {"BlueButtonLarge", 4, 8, 8, 0, 0, S::kRadioColor}, {"TabLeft", 4, 16, 16, 0, 0, S::kTabColor},
        {"TabRight", 4, 16, 16, 0, 0, S::kTabColor}, {"SliderTrack", 2, 8, 8, 0, 0, S::kSliderTrackColor},
        {"SliderThumb", 2, 8, 8, 0, 0, S::kSliderThumbColor}, {"BlueButtonSmall", 4, 8, 8, 0, 0, S::kDropColor},
        {"BluePlasmaInset", 2, 8, 8, 0, 0, S::kFrameColor}, {"Backdrop", 1, 8, 8, 0, 0, S::kBackdropColor}};
}

namespace {

// Needs screen.owner to be set already. It returns the control under its own type, so creating,
// attaching and storing it fit in one statement.
template <typename Control> Control* Attach(ControlsScreen& screen, Control* control, int id)
{
    control->SetID(id);
    screen.owner->AttachChild(control, Wnd::kNextChildSlot, nullptr, false);
    return control;
}

// The controls of the right-hand column, top to bottom.
void AddColumn(ControlsScreen& screen)
{
    using S = ControlsScreen;
    // Width and height are 0 because a sprite button takes the size of its skin frame.
    screen.button = Attach(screen, new ButtonWnd(S::kColumnX, S::kButtonY, 0, 0, "LaunchButton", ButtonLook::kSkinSprite, false), S::kButtonId);
    screen.button->SetTooltip(S::kButtonHint, 0);
    // The panel and the text below both get id 0, so they can be told apart only by their
    // pointers.
    screen.panel = Attach(screen, new StretchWnd(S::kPanelX, S::kPanelY, S::kPanelWidth, S::kPanelHeight, "Panel", nullptr), 0);

    TextWndStyle style;
    style.fontName = "Courier New";
    style.textColor = 0xE0E0E0;
    screen.text = Attach(screen, new TextWnd(S::kColumnX, S::kTextY, S::kTextWidth, S::kTextHeight, "Controls", style), 0);

    screen.radio = Attach(screen,
        new RadioButtonGroupWnd({ .x = S::kColumnX,
            .y = S::kRadioY,
            .width = S::kColumnWidth,
            .height = S::kRadioHeight,
            .labels = {"Low", "Mid", "High"},
            .gapX = 10,
            .gapY = 5,
            .horizontal = true }),
        S::kRadioId);
    // Gives the group a choice from the start, so a test begins from a known state.
    screen.radio->SelectButton(0);
    screen.tabs = Attach(
        screen, new TabWnd({ .x = S::kColumnX, .y = S::kTabsY, .width = S::kColumnWidth, .height = S::kTabsHeight, .leftSkin = "TabLeft", .rightSkin = "TabRight", .leftText = "Inbox", .rightText = "Sent", .labelInsetY = 6 }),
        S::kTabsId);
    screen.slider = Attach(
        screen, new SliderWnd({ .x = S::kColumnX,
                    .y = S::kSliderY,
                    .width = S::kColumnWidth,
                    .height = S::kSliderHeight,
                    .thumbSkin = "SliderThumb",
                    .trackSkin = "SliderTrack",
                    .scaledThumb = true,
                    .activatable = true }),
        S::kSliderId);
    screen.edit = Attach(
        screen, new TextEditWnd({ .x = S::kColumnX,
                    .y = S::kEditY,
                    .width = S::kEditWidth,
                    .height = S::kEditHeight,
                    .fontName = "Courier New",
                    .fontSize = 16,
                    .textXOffset = 4,
                    .textYOffset = 4,
                    .characterLimit = 20,
                    .withFrame = true }),
        S::kEditId);

    DropDownListWnd::Fonts fonts;
    fonts.listName = fonts.buttonName = fonts.captionName = "Courier New";
    // Stored first and attached last, unlike the other controls, so that it already has its items
    // and its selection when it joins the owner.
    screen.drop = new DropDownListWnd({ .x = S::kColumnX,
        .y = S::kDropY,
        .width = S::kDropWidth,
        .height = S::kDropHeight,
        .buttonPrefix = "Sort: ",
        .skinName = "BlueButtonSmall",
        .fonts = fonts });
    for (int i = 0; i < S::kDropChoices; ++i)
        screen.drop->AddItem("choice " + std::to_string(i));
    // Comes after the loop, since there is nothing to select until the items exist.
    screen.drop->SetSelectedIndex(0);
    Attach(screen, screen.drop, S::kDropId);
}

}  // namespace

// The returned struct holds plain pointers to windows that live under the manager's list, so they
// are good only as long as those windows are.
ControlsScreen BuildControlsScreen(TestWndManager& manager)
{
    using S = ControlsScreen;
    ControlsScreen screen;
    screen.owner = new RecordingParentWnd(0, 0, S::kWidth, S::kHeight);
    // The owner covers the whole screen, so it must not keep the clicks that miss the controls.
    screen.owner->SetSwallowsClicks(false, false);
    manager.List().Add(screen.owner, false);
    // What a control leaves behind when it moves or closes is painted over.
    screen.backdrop = new StretchWnd(0, 0, S::kWidth, S::kHeight, "Backdrop", nullptr);
    // Goes in as the first child, ahead of the controls that are to show in front of it.
    screen.owner->AttachChild(screen.backdrop, Wnd::kNextChildSlot, nullptr, false);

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
    // Each row carries a value 100 above its index, so "Row 3" goes with 103 and a test cannot
    // mistake one number for the other.
    for (int i = 0; i < S::kRows; ++i)
        screen.list->AddTextRow("Row " + std::to_string(i), text, 100 + i);
    // Called once after the last row rather than for each one.
    screen.list->Refresh();

    screen.bar = new ScrollBarWnd({ .x = S::kBarX,
        .y = S::kBarY,
        .width = S::kBarWidth,
        .height = S::kBarHeight,
        .skins = ScrollBarWnd::BlueVertical(),
        .arrowSize = S::kBarWidth });
    // The list and the bar use the literal ids 1 and 2, so the column's ids must avoid both for
    // commands to stay distinct.
    screen.bar->SetID(2);
    screen.owner->AttachChild(screen.bar, Wnd::kNextChildSlot, nullptr, false);
    screen.bar->SetRange(100, 10, 20, false);
    // The area lies beside the bar, not on it: from 10 past the list's right edge to the bar's
    // left edge, at the bar's full height. With a list ending at 300 and a bar starting at 400 it
    // would run from 310 to 400.
    screen.bar->SetHitRect(S::kListX + S::kListWidth + 10, S::kBarY, S::kBarX, S::kBarY + S::kBarHeight);
    AddColumn(screen);
    return screen;
}

}  // namespace UiTest

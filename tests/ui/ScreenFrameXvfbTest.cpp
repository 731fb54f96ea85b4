#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TiledBackdrop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileScreenFrameXvfbTest {
namespace {

constexpr int kWidth = 960, kHeight = 660;
constexpr uint32_t kPlasma = 0xFF182848u, kBorder = 0xFF707070u, kButton = 0xFF6A1010u, kDialog = 0xFF283818u, kAnswer = 0xFF1A1A5Au;
constexpr uint32_t kRow = 0xFF203070u, kFrame = 0xFF202840u;
// Inside the screen (at 50, 46): the list of ships and the name field.
constexpr int kListX = 100, kListY = 150, kListWidth = 300, kListHeight = 200, kRowHeight = 22;
constexpr int kEditX = 500, kEditY = 160, kEditWidth = 300, kEditHeight = 30;

using KvTest::Rgb;

// A full-size screen with its border map, title, buttons, a list and an edit field,
// then a confirmation dialog over it, in a real window under a private X server and
// driven by xdotool: what is checked is the state the input left and the pixels the
// server shows (screenshots in test-output/).
class ScreenFrameUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    ScreenFrameUnderXvfb() : XvfbWndFixture(1024, 768, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/defs/bank.def");
        ClearScreenHistory();
        BuildScreen();
        manager_->List().InvalidateAll();
        Shown();
    }
    void TearDown() override
    {
        XvfbWndFixture::TearDown();
        ClearScreenHistory();
    }

    void BuildScreen()
    {
        screen_ = new InterfaceScreen("Galactic Bank", "data\\INTERFACE\\Defs\\Bank.def", true, false);
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        ListWnd::Look look;
        look.scrollBarWidth = 20;
        list_ = new ListWnd(kListX, kListY, kListWidth, kListHeight, look);
        list_->SetID(1);
        screen_->AttachChild(list_, Wnd::kNextChildSlot, nullptr, false);
        ListWnd::RowText text;
        text.fontName = "Courier New";
        text.fontSize = 16;
        text.rowHeight = kRowHeight;
        for (const char* ship : {"Corsair", "Hauler", "Lancer", "Nomad", "Wraith"})
            list_->AddTextRow(ship, text, 0);
        list_->Refresh();
        edit_ = new TextEditWnd({ .x = kEditX,
            .y = kEditY,
            .width = kEditWidth,
            .height = kEditHeight,
            .fontName = "Courier New",
            .fontSize = 18,
            .textXOffset = 5,
            .textYOffset = 5,
            .characterLimit = 20,
            .withFrame = true });
        edit_->SetID(2);
        screen_->AttachChild(edit_, Wnd::kNextChildSlot, nullptr, false);
    }

    // Pixels of light ink (text) inside a box.
    static int InkIn(const KvTest::ScreenPixels& shown, int left, int top, int width, int height)
    {
        int ink = 0;
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                ink += (shown.At(x, y) & 0xFF) > 0x90 && ((shown.At(x, y) >> 8) & 0xFF) > 0x90;
        return ink;
    }

    KvTest::TempDir folder_{true};
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kDialog},
                                 {"BlueButtonLarge", 4, 8, 8, 0, 0, kAnswer},
                                 {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kRow},
                                 {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                 {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                 {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                 {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                 {"BluePlasmaInset", 2, 8, 8, 0, 0, kFrame}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    InterfaceScreen* screen_ = nullptr;
    ListWnd* list_ = nullptr;
    TextEditWnd* edit_ = nullptr;
};

TEST_F(ScreenFrameUnderXvfb, AScreenWithADialogTakesThePlayersInput)
{
    KvTest::ScreenPixels first = Shown();
    KvTest::WriteScreenshot(first, "ui-screen-frame.ppm");
    // The border map over the plasma: the top row lifted 16 pixels, the right column cut at 840.
    EXPECT_EQ(first.At(50 + 25, 46 + 5), Rgb(UiTest::FrameColor(0, kBorder)));
    EXPECT_EQ(first.At(50 + 400, 46 + 30), Rgb(UiTest::FrameColor(1, kBorder)));
    EXPECT_EQ(first.At(50 + 835, 46 + 200), Rgb(UiTest::FrameColor(3, kBorder)));
    EXPECT_EQ(first.At(50 + 400, 46 + 540), Rgb(UiTest::FrameColor(1, kBorder)));
    EXPECT_EQ(first.At(50 + 450, 46 + 450), Rgb(kPlasma));
    EXPECT_EQ(first.At(10, 10), 0u);  // outside the screen
    // The title is drawn in its band, and the three buttons at their places (the
    // frame's parts are placed on the layout, not inside the frame).
    EXPECT_GT(InkIn(first, 346, 78, 240, 50), 30);
    const uint32_t buttonFace = Rgb(UiTest::FrameColor(2, kButton));
    for (int x : {717, 757, 797})
        EXPECT_EQ(first.At(x + 18, 84 + 18), buttonFace) << x;

    // A row of the list is picked with the mouse.
    ClickAt(kListX + 60, kListY + 10 + 2 * kRowHeight + 8);
    ASSERT_TRUE(PumpUntil([&] { return list_->GetSelectedIndex() == 2; }));

    // The name field takes what the player types.
    ClickAt(kEditX + 20, kEditY + kEditHeight / 2);
    ASSERT_TRUE(PumpUntil([&] { return manager_->GetFocus() == edit_; }));
    ASSERT_TRUE(TakeKeyboard()) << "the window never got the X focus";
    Xdo({"type", "--delay", "20", "Lancer 42"});
    ASSERT_TRUE(PumpUntil([&] { return edit_->GetText() == "Lancer 42"; })) << edit_->GetText();

    // A dialog over the screen takes the keys; N answers it.
    std::vector<std::string> answers;
    auto* dialog = new AreYouSureWnd(
        { .x = 300, .y = 250, .title = "Sell this ship?", .message = "Sell the Lancer for 42 credits?", .yesText = "Yes", .noText = "No" });
    dialog->SetYesCallback([&] { answers.push_back("yes"); });
    dialog->SetNoCallback([&] { answers.push_back("no"); });
    manager_->List().Add(dialog, false);
    dialog->OnAttached();
    EXPECT_EQ(manager_->GetFocus(), dialog);
    MoveTo(20, 20);
    KvTest::ScreenPixels asked = Shown();
    KvTest::WriteScreenshot(asked, "ui-screen-frame-dialog.ppm");
    EXPECT_EQ(asked.At(300 + 5, 250 + 190), Rgb(kDialog));
    EXPECT_EQ(asked.At(300 + 20 + 2, 250 + 140 + 2), Rgb(UiTest::FrameColor(2, kAnswer)));
    EXPECT_GT(InkIn(asked, 320, 256, 360, 40), 30);   // the title
    EXPECT_GT(InkIn(asked, 320, 296, 360, 40), 30);   // the message
    Xdo({"type", "--delay", "20", "n"});
    ASSERT_TRUE(PumpUntil([&] { return !answers.empty(); }));
    EXPECT_EQ(answers, (std::vector<std::string>{"no"}));
    EXPECT_EQ(edit_->GetText(), "Lancer 42");

    // The dialog gone, the screen shows again where it was, with the typed name.
    KvTest::ScreenPixels after = Shown();
    KvTest::WriteScreenshot(after, "ui-screen-frame-answered.ppm");
    EXPECT_EQ(after.At(300 + 5, 250 + 190), Rgb(kPlasma));
    EXPECT_GT(InkIn(after, kEditX, kEditY, kEditWidth, kEditHeight), 20);
    EXPECT_EQ(list_->GetSelectedIndex(), 2);
}

}  // namespace

}  // namespace FileScreenFrameXvfbTest

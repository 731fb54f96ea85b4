#include "engine/draw/DrawList.h"
#include "engine/draw/TextSprite.h"
#include "platform/input/Clipboard.h"
#include "platform/video/Window.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/StepUntil.h"
#include "tests/support/XClipboard.h"
#include "tests/support/XvfbScreen.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/RichTextFixture.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileUiXvfbTest {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 160;

using KvTest::Find;
using KvTest::InkBox;

// A text sprite and a rich-text pane in a draw list, drawn into a real window under a
// private X server: what the server shows is the frame, with the texts where they
// were placed and in their colours; text selected in the pane reaches the X clipboard.
TEST(UiXvfbTest, TextSpriteAndRichTextAreShownAndCopied)
{
    if (const std::string missing = KvTest::MissingXvfbTools(false); !missing.empty())
        GTEST_SKIP() << missing;
    KvTest::XvfbScreen screen;
    ASSERT_TRUE(screen.Open(640, 480, kWidth, kHeight));
    ASSERT_TRUE(screen.InitDevice());

    UiTest::TestWndManager manager(kWidth, kHeight);
    // Yellow (COLORREF 0x00FFFF) label at (10, 10), not antialiased.
    auto* label = new Brisk::TextSprite({ .x = 10,
        .y = 10,
        .width = 200,
        .height = 24,
        .text = "Cargo hold",
        .fontName = "Arial",
        .fontHeight = 18,
        .weight = 1,
        .textColor = 0x00FFFF,
        .systemMemory = true,
        .dropFont = true });
    manager.List().Add(label, false);
    auto* pane = UiTest::MakePane(10, 60, 36, 4).release();
    manager.List().Add(pane, false);
    pane->AddText("~{green}~Docking~{normal}~ at (12, 7)", 0, true, false, 65535, true, false);
    pane->AddText("second line", 0, true, false, 65535, true, false);
    pane->RenderText();

    screen.Fill(0xFF102030u);
    manager.List().DrawAll();

    bool matched = false;
    const KvTest::ScreenPixels shown = screen.Show([&] { screen.DropMessages(); }, matched);
    ASSERT_TRUE(matched) << "the X server did not show the frame";
    KvTest::WriteScreenshot(shown, "ui-text.ppm");

    // The label: yellow pixels inside its area only, starting at its left edge.
    InkBox yellow = Find(shown, [](uint32_t p) { return p == 0xFFFF00; });
    EXPECT_GT(yellow.count, 50);
    EXPECT_GE(yellow.left, 10);
    EXPECT_LE(yellow.left, 13);
    EXPECT_GE(yellow.top, 10);
    EXPECT_LT(yellow.bottom, 34);
    EXPECT_EQ(label->GetMeasuredHeight(), 18);
    EXPECT_NEAR(yellow.right - yellow.left + 1, label->GetMeasuredWidth(), 3);

    // The pane: "Docking" in green over its first seven cells, the coordinates as a
    // link in the link colour after "Docking at ", the second line below in the default colour.
    auto greenish = [](uint32_t p) { return (p >> 8 & 0xFF) > 0x80 && (p >> 16 & 0xFF) < 0x40 && (p & 0xFF) < 0x60; };
    InkBox green = Find(shown, greenish);
    EXPECT_GT(green.count, 30);
    EXPECT_GE(green.left, 10);
    EXPECT_LT(green.right, 10 + 7 * UiTest::kCellWidth);
    EXPECT_GE(green.top, 60);
    EXPECT_LT(green.bottom, 60 + UiTest::kCellHeight);
    auto cyan = [](uint32_t p) { return (p >> 16 & 0xFF) < 0x60 && (p >> 8 & 0xFF) > 0x90 && (p & 0xFF) > 0x90; };
    InkBox link = Find(shown, cyan);
    EXPECT_GE(link.left, 10 + 11 * UiTest::kCellWidth);
    EXPECT_LT(link.right, 10 + 18 * UiTest::kCellWidth);
    auto grey = [](uint32_t p) { return p == 0xC7C7C7; };
    InkBox second = Find(shown, grey);
    EXPECT_LT(second.bottom, 60 + 2 * UiTest::kCellHeight);
    EXPECT_GE(second.bottom, 60 + UiTest::kCellHeight);

    // A drag over "Docking" puts it on the X clipboard without its markup; the menu's
    // second command puts the whole text with it.
    const int y = 60 + 4;
    pane->OnLButtonDown(10 + 1, y);
    pane->OnMouseMove(10 + 6 * UiTest::kCellWidth + 1, y);
    pane->OnLButtonUp(10 + 6 * UiTest::kCellWidth + 1, y);
    std::string copied;
    ASSERT_TRUE(KvTest::ReadXClipboard(copied));
    EXPECT_EQ(copied, "Docking");
    ASSERT_TRUE(RichTextSprite::CopyToClipboard(pane->GetText(), true));
    ASSERT_TRUE(KvTest::ReadXClipboard(copied));
    EXPECT_EQ(copied, "~{green}~Docking~{normal}~ at (12, 7)\nsecond line");
    ASSERT_TRUE(RichTextSprite::CopyToClipboard("caf\xE9 ~{red}~\x80", false));
    ASSERT_TRUE(KvTest::ReadXClipboard(copied));
    EXPECT_EQ(copied, "caf\xC3\xA9 \xE2\x82\xAC");
}

// A rich-text edit and a one-line edit field in a real window under a private X
// server, typed into by xdotool as a player would: the keys reach the fields through
// the window's messages and the window manager's focus, Enter hands the rich edit's
// line to the parent, a click focuses the other field, and the server shows both
// texts in their rows.
TEST(UiXvfbTest, AnEditFieldTakesWhatIsTypedOnTheKeyboard)
{
    if (const std::string missing = KvTest::MissingXvfbTools(true); !missing.empty())
        GTEST_SKIP() << missing;
    KvTest::XvfbScreen screen;
    ASSERT_TRUE(screen.Open(640, 480, kWidth, kHeight));
    ASSERT_TRUE(screen.InitDevice());

    UiTest::TestWndManager manager(kWidth, kHeight);
    UiTest::RecordingUiClient client;
    auto* parent = new UiTest::RecordingParentWnd();
    manager.List().Add(parent, false);
    std::vector<std::string> committed;
    auto* edit = new RichTextEdit({ .x = 10,
        .y = 40,
        .width = 36 * UiTest::kCellWidth,
        .height = UiTest::kCellHeight,
        .fontName = "Courier New",
        .fontSize = 16,
        .color = 0xC7C7C7,
        .systemMemory = true });
    edit->SetSingleLine(true);
    edit->SetID(4);
    parent->AttachChild(edit, Wnd::kNextChildSlot, nullptr, false);
    parent->onEnter = [&](int32_t) { committed.push_back(edit->GetEditText()); };
    auto* field = new TextEditWnd({ .x = 10, .y = 90, .width = 200, .height = 24, .fontName = "Courier New", .fontSize = 16, .characterLimit = 10 });
    parent->AttachChild(field, Wnd::kNextChildSlot, nullptr, false);
    edit->SetFocus();

    auto pumpUntil = [&](auto done) {
        uint32_t now = 1000;
        return KvTest::StepUntil(
            std::chrono::seconds(30), std::chrono::milliseconds(20),
            [&] {
                Platform::Message message;
                while (screen.Window().TakeMessage(message))
                    manager.Deliver(message, now += 10);
            },
            done);
    };
    // The window must hold the X focus before the keys go out.
    ASSERT_TRUE(screen.TakeKeyboard(std::chrono::seconds(30), [&] { return pumpUntil([&] { return screen.Window().IsForeground(); }); }));
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "Dock at 12"}));
    pumpUntil([&] { return edit->GetEditText() == "Dock at 12"; });
    EXPECT_EQ(edit->GetEditText(), "Dock at 12");
    ASSERT_TRUE(KvTest::Xdotool({"key", "BackSpace", "BackSpace", "Left", "x"}));
    pumpUntil([&] { return edit->GetEditText() == "Dock atx "; });
    EXPECT_EQ(edit->GetEditText(), "Dock atx ");
    ASSERT_TRUE(KvTest::Xdotool({"key", "Return"}));
    pumpUntil([&] { return !committed.empty(); });
    EXPECT_EQ(committed, (std::vector<std::string>{"Dock atx "}));
    EXPECT_EQ(manager.GetFocus(), nullptr);

    ASSERT_TRUE(KvTest::Xdotool({"mousemove", "--window", screen.XWindowId(), "20", "100", "click", "1"}));
    pumpUntil([&] { return manager.GetFocus() == field; });
    ASSERT_EQ(manager.GetFocus(), field);
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "Pilot 7 and more"}));
    pumpUntil([&] { return field->GetText() == "Pilot 7 an"; });
    EXPECT_EQ(field->GetText(), "Pilot 7 an");  // the field holds 10

    screen.Fill(0xFF102030u);
    manager.List().DrawAll();
    bool editMatched = false;
    const KvTest::ScreenPixels shown = screen.Show([] {}, editMatched);
    ASSERT_TRUE(editMatched) << "the X server did not show the frame";
    KvTest::WriteScreenshot(shown, "ui-edit.ppm");
    // The texts' ink (bright grey, antialiased over the dark fill) lies in the fields'
    // rows, over their first cells (the caret is off until the first blink).
    InkBox grey = Find(shown, [](uint32_t p) { return (p >> 16 & 0xFF) > 0x70 && (p >> 8 & 0xFF) > 0x70 && (p & 0xFF) > 0x70; });
    EXPECT_GT(grey.count, 40);
    EXPECT_GE(grey.left, 10);
    EXPECT_LT(grey.right, 10 + 12 * UiTest::kCellWidth);
    EXPECT_GE(grey.top, 40);
    EXPECT_LT(grey.bottom, 90 + 24);
    // Each field's row holds ink.
    auto inkInRows = [&](int top, int bottom) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = shown.At(x, y);
                count += (p >> 16 & 0xFF) > 0x70 && (p >> 8 & 0xFF) > 0x70 && (p & 0xFF) > 0x70;
            }
        return count;
    };
    EXPECT_GT(inkInRows(40, 40 + UiTest::kCellHeight), 40);
    EXPECT_GT(inkInRows(90, 90 + 24), 40);
}

}  // namespace

}  // namespace FileUiXvfbTest

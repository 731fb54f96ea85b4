/*
 * Drives a rich-text edit field and a check box with fed input events and direct calls, then
 * checks the text, caret, focus and notices that result. The fixture puts a recording parent in a
 * window; a test adds a field, usually gives it the focus, and feeds text or keys, each helper
 * pumping the events before it returns. Results are read from the widget, the window manager, the
 * parent's records and the client's alerts. Time and held modifiers are set by the test, so
 * blinking, alert repeats and shortcuts do not depend on the machine.
 */
#include "ui/text/RichTextEdit.h"

#include "engine/gfx/ColorTable.h"
#include "platform/input/Clipboard.h"
#include "platform/input/VirtualKeys.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

namespace {

using UiTest::RecordingParentWnd;
namespace VK = Platform::VirtualKey;

// Edits in Liberation Mono ("Courier New") at 16 pixels (cells of 8 x 16) under a
// parent in the manager's list of a real window; typing goes in as SDL text input.
class RichTextEditTest : public UiTest::WindowFixture {
protected:
    RichTextEditTest() : WindowFixture(640, 480) {}
    void SetUp() override
    {
        WindowFixture::SetUp();
        // An empty file leaves only the built-in colours, so no game data is needed.
        Brisk::ColorTable::Load("/dev/null");
        parent_ = new RecordingParentWnd();
        manager_.List().Add(parent_, false);
    }
    // columns x rows cells at (20, 20).
    RichTextEdit* AddEdit(int columns, int rows, bool singleLine, int limit = RichTextEdit::kDefaultLimit)
    {
        // Cells become pixels here: 30 columns by 1 row give a field of 240 x 16.
        auto* edit = new RichTextEdit({ .x = 20,
            .y = 20,
            .width = columns * 8,
            .height = rows * 16,
            .fontName = "Courier New",
            .fontSize = 16,
            .color = 0xC7C7C7,
            .systemMemory = true });
        // The parent logs this number as the sender, hence "enter 12" in the tests below.
        edit->SetID(12);
        edit->SetSingleLine(singleLine);
        edit->SetCharacterLimit(limit);
        parent_->AttachChild(edit, Wnd::kNextChildSlot, nullptr, false);
        return edit;
    }
    // Sends text input without key presses; editing keys go through Key and Tap instead.
    void Type(const char* text)
    {
        feed_->Text(text);
        Pump();
    }
    void Key(SDL_Scancode code, bool down = true, bool repeat = false)
    {
        feed_->Key(down, code, 0, repeat);
        Pump();
    }
    void Tap(SDL_Scancode code)
    {
        Key(code, true);
        Key(code, false);
    }

    // Members are built before SetUp runs, so these exist before the first widget does.
    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    UiTest::HeldUiKeys keys_;
    RecordingParentWnd* parent_ = nullptr;
};

// The clock is not advanced while the field fills, so the ninth and tenth characters fall within
// the quiet time of the alert raised by the eighth.
TEST_F(RichTextEditTest, ATenCharacterFieldRefusesTheEleventhAndAlertsAtEight)
{
    RichTextEdit* edit = AddEdit(30, 1, true, 10);
    edit->SetFocus();
    Type("abcdefg");
    EXPECT_TRUE(client_.alerts.empty());
    Type("h");
    EXPECT_EQ(client_.alerts, (std::vector<int32_t>{UiClient::kAlertNearlyFull}));
    Type("ij");
    EXPECT_EQ(edit->GetEditText(), "abcdefghij");
    EXPECT_TRUE(edit->OnChar('k'));  // refused, but taken
    EXPECT_EQ(edit->GetEditText(), "abcdefghij");
    EXPECT_EQ(client_.alerts, (std::vector<int32_t>{UiClient::kAlertNearlyFull, UiClient::kAlertFieldFull}));
    // Within three seconds the same alert stays quiet; after them it sounds again.
    edit->OnChar('k');
    EXPECT_EQ(client_.alerts.size(), 2u);
    // Exactly the repeat time is enough; the alert does not need a millisecond more.
    clock_.Advance(RichTextEdit::kAlertRepeatMs);
    edit->OnChar('k');
    EXPECT_EQ(client_.alerts.back(), UiClient::kAlertFieldFull);
    EXPECT_EQ(client_.alerts.size(), 3u);
    // A lower bound: ten characters were accepted, and whether a refused one also reports is left
    // open.
    EXPECT_GE(parent_->textChanges, 10);
    EXPECT_EQ(parent_->lastTextSender, 12);
}

TEST_F(RichTextEditTest, CaretKeysBackspaceAndDeleteEditAtTheCaret)
{
    RichTextEdit* edit = AddEdit(30, 1, true);
    edit->SetFocus();
    Tap(SDL_SCANCODE_BACKSPACE);  // empty: nothing
    Type("hello");
    Tap(SDL_SCANCODE_DELETE);  // at the end: nothing
    EXPECT_EQ(edit->GetEditText(), "hello");
    Tap(SDL_SCANCODE_HOME);
    EXPECT_EQ(edit->GetCaretPos(), 0);
    // At position 0 Backspace has nothing before it and Left has nowhere to go, so text and caret
    // both stay.
    Tap(SDL_SCANCODE_BACKSPACE);
    Tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(edit->GetEditText(), "hello");
    EXPECT_EQ(edit->GetCaretPos(), 0);
    Tap(SDL_SCANCODE_DELETE);
    EXPECT_EQ(edit->GetEditText(), "ello");
    // The caret goes from 0 to 1, so X lands after the e and leaves it at 2. Backspace takes the X
    // out again, and End moves from 1 to 4 for the exclamation mark.
    Tap(SDL_SCANCODE_RIGHT);
    Type("X");
    EXPECT_EQ(edit->GetEditText(), "eXllo");
    Tap(SDL_SCANCODE_BACKSPACE);
    Tap(SDL_SCANCODE_END);
    Type("!");
    EXPECT_EQ(edit->GetEditText(), "ello!");
    // The caret sprite sits under the caret's cell.
    EXPECT_EQ(edit->GetCaretSprite()->GetX(), 20 + 5 * 8);
    // Typing keys are swallowed so the game's shortcuts stay quiet; others are not.
    EXPECT_TRUE(edit->OnKeyDown('A'));
    EXPECT_FALSE(edit->OnKeyDown(VK::F1 + 1));
    // Control characters other than the editing ones are refused.
    edit->OnChar(1);
    // 127 is the ASCII DEL character. Arriving as text it removes nothing; deleting belongs to the
    // Delete key.
    edit->OnChar(127);
    EXPECT_EQ(edit->GetEditText(), "ello!");
}

// The parent answers true by default, so this is an accepted commit. The field keeps its text
// afterwards: emptying it is left to the parent.
TEST_F(RichTextEditTest, EnterCommitsToTheParentAndReleasesTheFocus)
{
    RichTextEdit* edit = AddEdit(30, 1, true);
    edit->SetFocus();
    Type("go");
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(manager_.GetFocus(), nullptr);
    EXPECT_EQ(parent_->log.back(), "enter 12");
    // Without the focus nothing is typed.
    EXPECT_FALSE(edit->OnChar('x'));
    EXPECT_EQ(edit->GetEditText(), "go");
}

TEST_F(RichTextEditTest, ALongSingleLineScrollsSidewaysToKeepTheCaretShown)
{
    struct Case {
        int cells;
        int typed;
        // The smallest multiple of the step that brings the caret within the width. With 20 cells
        // the step is 10: 45 typed needs at least 25 hidden, so 30. With 80 cells, 200 typed needs
        // at least 120, so 150. A caret just past the last cell (20 typed in 20) still counts as
        // shown.
        int firstShown;  // after the typing
    };
    // Steps of 50 columns; a field narrower than that steps by half its width.
    for (const Case& c : {Case{20, 20, 0}, Case{20, 21, 10}, Case{20, 45, 30}, Case{80, 80, 0}, Case{80, 81, 50}, Case{80, 200, 150}}) {
        RichTextEdit* edit = AddEdit(c.cells, 1, true, 300);
        edit->SetFocus();
        for (int i = 0; i < c.typed; ++i)
            edit->OnChar('a' + i % 26);
        EXPECT_EQ(edit->GetCaretSprite()->GetX(), 20 + (c.typed - c.firstShown) * 8) << c.cells << " " << c.typed;
        // Home must scroll back to column 0 as well as move the caret, or the sprite would not
        // return to the field's left edge.
        Tap(SDL_SCANCODE_HOME);
        EXPECT_EQ(edit->GetCaretSprite()->GetX(), 20);
        edit->Close();
    }
}

TEST_F(RichTextEditTest, EnterBreaksTheLineOnlyWhereTheFieldAsksForIt)
{
    struct Case {
        bool singleLine;
        bool breaksUntilLastLine;
        bool commits;
        std::string text;
    };
    // The last case is the odd one: asking for line breaks stops the commit even in a single-line
    // field, so Enter does neither.
    const Case cases[] = {
        {true, false, true, "ab"},
        {false, false, true, "ab"},
        {false, true, false, "ab\n"},
        {true, true, false, "ab"},  // a single line never takes a line break
    };
    for (const Case& c : cases) {
        RichTextEdit* edit = AddEdit(20, 3, c.singleLine);
        // The text fills one line of three when Enter comes, so these cases cover Enter before the
        // last line, not on it.
        edit->maxLines = 3;
        edit->enterInsertsLineBreaksUntilLastLine = c.breaksUntilLastLine;
        // The parent is shared by the cases, and an "enter 12" left from the one before would pass
        // for a commit.
        parent_->log.clear();
        edit->SetFocus();
        Type("ab");
        Tap(SDL_SCANCODE_RETURN);
        EXPECT_EQ(!parent_->log.empty() && parent_->log.back() == "enter 12", c.commits) << c.singleLine << c.breaksUntilLastLine;
        EXPECT_EQ(edit->GetEditText(), c.text);
        edit->Close();
    }
}

TEST_F(RichTextEditTest, TheThreePastesOfASingleLineField)
{
    struct Case {
        int command;
        std::string typedBefore;
        std::string clipboard;
        std::vector<std::string> committed;
        std::string left;
    };
    // The first two pastes drop the line break and commit nothing. The prefix paste commits at the
    // break: "go" + "one" goes to the parent, which empties the field, then "go" is put back
    // before "two" and "gotwo" stays uncommitted.
    const Case cases[] = {
        {RichTextEdit::kPasteCommand, "", "a\nb", {}, "ab"},
        {RichTextEdit::kMultiLinePasteCommand, "", "a\nb", {}, "ab"},
        {RichTextEdit::kPrefixPasteCommand, "go", "one\ntwo", {"goone"}, "gotwo"},
        // The clipboard comes in the game's code page.
        {RichTextEdit::kPasteCommand, "", "caf\xE9", {}, "caf\xE9"},
    };
    for (const Case& c : cases) {
        RichTextEdit* edit = AddEdit(30, 1, true);
        std::vector<std::string> committed;
        // Reads the text at the moment of Enter, then empties the field, as a parent that has
        // taken the line would.
        parent_->onEnter = [&](int32_t) {
            committed.push_back(edit->GetEditText());
            edit->ClearText();
        };
        edit->SetFocus();
        Type(c.typedBefore.c_str());
        ASSERT_TRUE(Platform::SetClipboardText(c.clipboard));
        EXPECT_TRUE(edit->RunPasteCommand(c.command));
        EXPECT_EQ(committed, c.committed) << c.command;
        EXPECT_EQ(edit->GetEditText(), c.left) << c.command;
        // The callback refers to this pass's edit and committed, so it is dropped before they go
        // out of scope.
        parent_->onEnter = nullptr;
        edit->Close();
    }
}

TEST_F(RichTextEditTest, ARightClickPastesAOneLineClipboardAndOffersTheMenuForMoreLines)
{
    RichTextEdit* edit = AddEdit(30, 1, true);
    ASSERT_TRUE(Platform::SetClipboardText("one"));
    // The field covers x 20 to 260 and y 20 to 36, so the click lands inside it. It has not been
    // given the focus yet.
    feed_->Button(true, 30, 25, SDL_BUTTON_RIGHT);
    feed_->Button(false, 30, 25, SDL_BUTTON_RIGHT);
    Pump();
    EXPECT_EQ(edit->GetEditText(), "one");
    EXPECT_EQ(manager_.GetFocus(), edit);  // pasting takes the focus
    ASSERT_TRUE(Platform::SetClipboardText("two\nthree"));
    EXPECT_TRUE(edit->OnRButtonUp(30, 25));
    // Stops the test on a wrong count, since the rows are indexed below.
    ASSERT_EQ(manager_.popupRows.size(), 3u);
    EXPECT_EQ(manager_.popupRows[0].text, "Paste");
    EXPECT_EQ(manager_.popupRows[1].command, RichTextEdit::kMultiLinePasteCommand);
    EXPECT_EQ(manager_.popupRows[2].text, "Prefix paste");
    // Opening the menu pastes nothing by itself; the text changes only once a command is run.
    EXPECT_EQ(edit->GetEditText(), "one");
}

TEST_F(RichTextEditTest, AHeldControlVPastesOnce)
{
    RichTextEdit* edit = AddEdit(40, 1, true);
    edit->SetFocus();
    ASSERT_TRUE(Platform::SetClipboardText("ab"));
    // The modifier is set in the held keys, not fed as an event; Key sends V with no modifier of
    // its own.
    keys_.held.insert(VK::Control);
    Key(SDL_SCANCODE_V, true);
    Key(SDL_SCANCODE_V, true, true);  // the system's repeats
    Key(SDL_SCANCODE_V, true, true);
    EXPECT_EQ(edit->GetEditText(), "ab");
    Key(SDL_SCANCODE_V, false);
    Key(SDL_SCANCODE_V, true);  // a new press pastes again
    Key(SDL_SCANCODE_V, false);
    EXPECT_EQ(edit->GetEditText(), "abab");
    // Assigning replaces the whole set, so Control is released and Insert is pressed with Shift
    // alone.
    keys_.held = {VK::Shift};
    Tap(SDL_SCANCODE_INSERT);
    EXPECT_EQ(edit->GetEditText(), "ababab");
}

// Two different bounds are at work. In the first case the field's limit cuts 500 characters to
// 100; in the second the limit has room for all 70,000, so the cut comes from the most a paste
// reads.
TEST_F(RichTextEditTest, APasteNeverOverrunsTheField)
{
    struct Case {
        bool singleLine;
        int limit;
        size_t clipboard;
        size_t kept;
    };
    // The clipboard is read up to 64,999 characters; the field keeps what fits.
    for (const Case& c : {Case{true, 100, 500, 100}, Case{false, 70000, 70000, RichTextEdit::kMostPaste}}) {
        RichTextEdit* edit = AddEdit(40, 4, c.singleLine, c.limit);
        edit->SetFocus();
        ASSERT_TRUE(Platform::SetClipboardText(std::string(c.clipboard, 'q')));
        edit->RunPasteCommand(RichTextEdit::kPasteCommand);
        EXPECT_EQ(edit->GetEditText().size(), c.kept) << c.limit;
        edit->Close();
    }
}

TEST_F(RichTextEditTest, UpAndDownKeepTheColumnAcrossLines)
{
    RichTextEdit* edit = AddEdit(10, 4, false);
    edit->SetFocus();
    ASSERT_TRUE(Platform::SetClipboardText("abcdef\nxy\nlonger"));
    edit->RunPasteCommand(RichTextEdit::kMultiLinePasteCommand);
    ASSERT_EQ(edit->GetEditText(), "abcdef\nxy\nlonger");
    // The lines start at offsets 0, 7 and 10. Down from column 4 is cut to column 2 of "xy",
    // offset 7 + 2 = 9. The cut column is the one carried on, not the original 4: the next Down
    // gives 10 + 2 = 12, and two Ups end at 2.
    edit->SetCaretPos(4);  // "abcd|ef"
    Tap(SDL_SCANCODE_DOWN);  // "xy" is shorter: the end of its line
    EXPECT_EQ(edit->GetCaretPos(), 9);
    Tap(SDL_SCANCODE_DOWN);  // column 2 on the last line
    EXPECT_EQ(edit->GetCaretPos(), 12);
    Tap(SDL_SCANCODE_UP);
    Tap(SDL_SCANCODE_UP);
    EXPECT_EQ(edit->GetCaretPos(), 2);
    EXPECT_EQ(edit->GetCaretSprite()->GetY(), 20);
}

TEST_F(RichTextEditTest, MarkupShowsRawWhileFocusedAndTheCaretBlinks)
{
    RichTextEdit* edit = AddEdit(30, 1, true);
    edit->SetEditText("~{green}~hi", false, false, true);
    EXPECT_TRUE(edit->markupEnabled);
    Click(30, 25);
    EXPECT_EQ(manager_.GetFocus(), edit);
    EXPECT_FALSE(edit->markupEnabled);
    EXPECT_EQ(parent_->log.back(), "focus");
    // Each step of 501 ms followed by a Tick flips the caret; the 0.01 passed to Tick is far too
    // short to do it, so the blink follows the clock.
    clock_.Advance(501);
    edit->Tick(0.01);
    EXPECT_TRUE(edit->IsCaretShown());
    EXPECT_FALSE(edit->GetCaretSprite()->IsHidden());
    clock_.Advance(501);
    edit->Tick(0.01);
    EXPECT_FALSE(edit->IsCaretShown());
    // The caret is off now and the next flip would show it, so staying off here proves the
    // foreground check.
    client_.foreground = false;  // in the background the caret stays off
    clock_.Advance(501);
    edit->Tick(0.01);
    EXPECT_FALSE(edit->IsCaretShown());
    // Escape leaves without committing: the last notice is the focus change, not an Enter, and the
    // markup is shown formatted again.
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(manager_.GetFocus(), nullptr);
    EXPECT_TRUE(edit->markupEnabled);
    EXPECT_EQ(parent_->log.back(), "child focus");
}

TEST_F(RichTextEditTest, ACheckBoxClickTogglesItAndTellsTheParent)
{
    UiTest::SkinRegistry skins({{"BlueCheckBoxSmall", 2, 8, 8}});
    auto* box = new RichTextCheckBox({ .x = 50, .y = 100, .width = 200, .height = 24, .label = "Option", .fontSize = 14, .boxSize = 16 });
    box->SetID(33);
    parent_->AttachChild(box, Wnd::kNextChildSlot, nullptr, false);
    EXPECT_FALSE(box->IsChecked());
    // Four pixels in from the corner of the box, so the clicks hit the box and not the label.
    const int boxX = box->GetBox()->GetX() + 4, boxY = box->GetBox()->GetY() + 4;
    Click(boxX, boxY);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(parent_->log.back(), "command 33");
    Click(boxX, boxY);
    EXPECT_FALSE(box->IsChecked());
    // Setting the state from code starts from unchecked, so the check below cannot pass on the old
    // value.
    box->SetChecked(true);
    EXPECT_TRUE(box->IsChecked());
    // The label begins 4 pixels after the 16-pixel box, at 70.
    EXPECT_EQ(box->GetLabel()->GetX(), 50 + 16 + 4);
}

}  // namespace

/*
 * Drives a one-line edit field and checks its text, caret, scroll offset, focus and the notices
 * its parent gets. Input arrives in two ways: Type and Key queue events on the feed and pump them
 * through the window, so a field must have the focus first, while direct calls to OnChar and
 * OnKeyDown let a test read whether the field handled the input. The recording parent logs focus,
 * Enter and text changes under the field's ID. Scroll and caret checks compare against widths
 * measured by the field's own text sprite, so they hold no fixed glyph sizes.
 */
#include "ui/text/TextEditWnd.h"

#include "engine/draw/StretchSprite.h"
#include "engine/draw/TextSprite.h"
#include "engine/gfx/Bitmap.h"
#include "platform/input/Clipboard.h"
#include "platform/video/Surface.h"
#include "platform/input/VirtualKeys.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using UiTest::RecordingParentWnd;
namespace VK = Platform::VirtualKey;

// One-line fields under a parent in the manager's list of a real window; typing goes
// in as SDL text input and keys as SDL key events.
class TextEditWndTest : public UiTest::WindowFixture {
protected:
    TextEditWndTest() : WindowFixture(640, 480) {}
    void SetUp() override
    {
        // The parent goes into the manager's list only after the base fixture has set itself up.
        WindowFixture::SetUp();
        parent_ = new RecordingParentWnd();
        manager_.List().Add(parent_, false);
    }
    // Each call adds another field in the same box, x 20 to 320 and y 20 to 50, so tests that loop
    // close one field before adding the next. The ID 21 is the number that later shows up in
    // lastTextSender and in the "enter 21" log entry.
    TextEditWnd* AddField(int limit = TextEditWnd::kDefaultLimit, bool password = false, bool frame = false)
    {
        auto* field = new TextEditWnd({ .x = 20,
            .y = 20,
            .width = 300,
            .height = 30,
            .fontName = "Courier New",
            .fontSize = 16,
            .textXOffset = 4,
            .textYOffset = 5,
            .characterLimit = limit,
            .password = password,
            .withFrame = frame });
        field->SetID(21);
        parent_->AttachChild(field, Wnd::kNextChildSlot, nullptr, false);
        return field;
    }
    void Type(const char* text)
    {
        feed_->Text(text);
        Pump();
    }
    // Only the key event itself is sent. A modifier such as Control has to be put into keys_.held
    // by the test.
    void Key(SDL_Scancode code, bool down = true, bool repeat = false)
    {
        feed_->Key(down, code, 0, repeat);
        Pump();
    }

    UiTest::ManualUiClock clock_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    UiTest::HeldUiKeys keys_;
    UiTest::SkinRegistry skins_{{{"BluePlasmaInset", 2, 8, 8}}};
    RecordingParentWnd* parent_ = nullptr;
};

TEST_F(TextEditWndTest, AFullFieldTakesFurtherCharactersSilently)
{
    TextEditWnd* field = AddField(10);
    field->SetFocus();
    Type("abcdefghij");
    EXPECT_EQ(field->GetText(), "abcdefghij");
    // The count is taken after the ten accepted characters, so the comparison below measures the
    // eleventh alone. OnChar still answers true for it: a full field counts the character as
    // handled, unlike one refused by a rule.
    const int changes = parent_->textChanges;
    EXPECT_TRUE(field->OnChar('k'));
    EXPECT_EQ(field->GetText(), "abcdefghij");
    EXPECT_EQ(parent_->textChanges, changes);  // no notice
    EXPECT_TRUE(client_.alerts.empty());       // and no sound
    EXPECT_EQ(parent_->lastTextSender, 21);
}

TEST_F(TextEditWndTest, TheFieldsRulesRefuseCharacters)
{
    struct Case {
        bool digitsOnly;
        bool noSpaces;
        int character;
        bool handled;
        std::string text;
    };
    // Each row gives digitsOnly, noSpaces, the character, the expected answer of OnChar and the
    // resulting text. The control characters 1 and line feed are refused even with no rule set,
    // while 0xE9 goes in as a single byte.
    const Case cases[] = {
        {true, false, 'a', false, ""}, {true, false, '7', true, "7"},     {false, true, ' ', false, ""},
        {false, true, '\t', false, ""},  // Tab types five blanks, which the field refuses
        {false, false, '\t', true, "     "}, {false, false, 1, false, ""}, {false, false, '\n', false, ""},
        {false, false, 0xE9, true, "\xE9"},
    };
    for (const Case& c : cases) {
        // A new field per case keeps the text of an accepted character out of the next case.
        TextEditWnd* field = AddField();
        field->digitsOnly = c.digitsOnly;
        field->noSpaces = c.noSpaces;
        field->SetFocus();
        EXPECT_EQ(field->OnChar(c.character), c.handled) << c.character;
        EXPECT_EQ(field->GetText(), c.text) << c.character;
        field->Close();
    }
}

TEST_F(TextEditWndTest, PastingALineBreakActsAsEnter)
{
    for (bool parentTakesEnter : {true, false}) {
        TextEditWnd* field = AddField();
        parent_->takesEnter = parentTakesEnter;
        parent_->log.clear();
        field->SetFocus();
        ASSERT_TRUE(Platform::SetClipboardText("ab\ncd"));  // "ab\r\ncd" on the game's side
        // The answer counts the characters read from the clipboard, not those inserted: a, b,
        // carriage return, line feed, c and d make 6, though only four end up in the text.
        EXPECT_EQ(field->PasteFromClipboard(), 6);
        EXPECT_EQ(field->GetText(), "abcd");  // the line feed is refused
        EXPECT_EQ(std::count(parent_->log.begin(), parent_->log.end(), "enter 21"), 1);
        // An Enter the parent takes leaves the focus on the field; one it declines makes the field
        // give the focus up. The rest of the paste, "cd", still arrives in both cases.
        EXPECT_EQ(manager_.GetFocus() == field, parentTakesEnter);
        field->Close();
    }
}

TEST_F(TextEditWndTest, APasteStopsAtAThousandCharactersAndAtTheLimit)
{
    TextEditWnd* wide = AddField(2000);
    ASSERT_TRUE(Platform::SetClipboardText(std::string(1500, 'w')));
    EXPECT_EQ(wide->PasteFromClipboard(), 1000);
    EXPECT_EQ(wide->GetText().size(), 1000u);
    TextEditWnd* narrow = AddField(6);
    // The thousand-character cap and the field's limit act separately: all 1,000 characters are
    // offered and counted, but only the first six fit.
    EXPECT_EQ(narrow->PasteFromClipboard(), 1000);
    EXPECT_EQ(narrow->GetText(), "wwwwww");
    // A clipboard the field cannot read pastes nothing.
    ASSERT_TRUE(Platform::SetClipboardText(""));
    EXPECT_EQ(narrow->PasteFromClipboard(), 0);
}

TEST_F(TextEditWndTest, AHeldControlVPastesOnce)
{
    TextEditWnd* field = AddField();
    field->SetFocus();
    ASSERT_TRUE(Platform::SetClipboardText("ab"));
    keys_.held.insert(VK::Control);
    // One press and two repeats must paste once. Only the release further down lets the next press
    // paste again, which gives "abab".
    Key(SDL_SCANCODE_V, true);
    Key(SDL_SCANCODE_V, true, true);
    Key(SDL_SCANCODE_V, true, true);
    EXPECT_EQ(field->GetText(), "ab");
    Key(SDL_SCANCODE_V, false);
    Key(SDL_SCANCODE_V, true);
    EXPECT_EQ(field->GetText(), "abab");
}

// The ink rows of the field's own text surface: the first and last row holding any
// pixel but the transparent key.
std::pair<int, int> InkRows(const TextEditWnd& field)
{
    // The mask drops the top byte, so the key colour is recognised whatever alpha it carries. A
    // surface without ink answers {-1, -1}.
    const Platform::Surface& s = *field.GetTextSprite().GetBitmap()->GetSurface();
    int first = -1;
    int last = -1;
    for (int y = 0; y < s.Height(); ++y)
        for (int x = 0; x < s.Width(); ++x)
            if ((s.Pixel(x, y) & 0xFFFFFF) != 0xFF00FF) {
                first = first < 0 ? y : first;
                last = y;
            }
    return {first, last};
}

TEST_F(TextEditWndTest, ALongTextStaysOnOneLineAndTheCaretStaysInTheBox)
{
    // A 200-pixel field 40 high: room for two lines, so word wrapping would show.
    auto* field = new TextEditWnd({ .x = 20, .y = 20, .width = 200, .height = 40, .fontName = "Arial", .fontSize = 16, .textXOffset = 4, .textYOffset = 5 });
    parent_->AttachChild(field, Wnd::kNextChildSlot, nullptr, false);
    field->SetFocus();
    const std::string name = "Pilot 7 with a name long enough";
    Type(name.c_str());
    ASSERT_EQ(field->GetText(), name);
    Brisk::TextSprite& sprite = field->GetTextSprite();
    // A precondition for the rest of the test: if the name fitted, nothing would scroll and the
    // checks on the offset would mean nothing.
    ASSERT_GT(sprite.MeasureLineWidth(name), 200);  // too wide for the box
    EXPECT_TRUE(field->IsSingleLine());
    // The shown part starts where the end of the text and the caret fit.
    const int32_t offset = field->GetTextOffset();
    EXPECT_GT(offset, 0);
    const int32_t caretCell = field->GetCaretWindow()->GetTextWidth();
    // What is left for text in the 200-pixel box after the 4-pixel text offset and the caret's own
    // width.
    const int32_t room = 200 - 4 - caretCell;
    // Together the two checks pin the offset exactly: the text from offset on fits, and starting
    // one character earlier would not. A field that scrolled too far would fail the second.
    EXPECT_LE(sprite.MeasureLineWidth(name.substr(static_cast<size_t>(offset))), room);
    EXPECT_GT(sprite.MeasureLineWidth(name.substr(static_cast<size_t>(offset - 1))), room);
    // Drawn on one line: nothing below the first line of the font.
    const auto [first, last] = InkRows(*field);
    // Needed beside the check on last, which a blank surface would pass with -1.
    EXPECT_GE(first, 0);
    EXPECT_LT(last, field->GetCaretWindow()->GetTextHeight() + 2) << "text drawn below the first line";
    // The caret sits right after the last character, inside the box.
    const int32_t caretX = field->GetCaretWindow()->GetX();
    EXPECT_EQ(caretX, field->GetX() + sprite.MeasureLineWidth(name.substr(static_cast<size_t>(offset))));
    EXPECT_LE(caretX + caretCell, 20 + 200);

    // Home shows the start again; walking right keeps the caret in the box all the way.
    EXPECT_FALSE(field->OnKeyDown(VK::Home));
    EXPECT_EQ(field->GetTextOffset(), 0);
    EXPECT_EQ(field->GetCaretWindow()->GetX(), field->GetX());
    // One press per character, 31 in all, takes the caret from the start to the end, where the
    // offset must equal the one typing produced.
    for (size_t i = 0; i < name.size(); ++i) {
        ASSERT_TRUE(field->OnKeyDown(VK::Right));
        const int32_t x = field->GetCaretWindow()->GetX();
        ASSERT_GE(x, field->GetX()) << i;
        ASSERT_LE(x + caretCell, 20 + 200) << i;
    }
    EXPECT_EQ(field->GetTextOffset(), offset);
    // Deleting from the end brings the hidden start back once it fits again.
    for (int i = 0; i < 12; ++i)
        field->OnChar(8);
    // Character 8 is backspace; twelve of them leave the 19 characters "Pilot 7 with a name".
    EXPECT_EQ(field->GetText(), name.substr(0, name.size() - 12));
    // Whether the shorter text fits depends on the font's widths, so a zero offset is required
    // only when it does. The smaller offset below is required either way.
    if (sprite.MeasureLineWidth(field->GetText()) <= room)
        EXPECT_EQ(field->GetTextOffset(), 0);
    EXPECT_LT(field->GetTextOffset(), offset);
}

TEST_F(TextEditWndTest, AnOwnersLongTextShowsItsEnd)
{
    TextEditWnd* field = AddField();
    const std::string text(200, 'x');
    field->SetEditText(text);
    // Setting the text puts the caret at its end, which is why the end is the part shown. The
    // field has no focus here, and the width check leaves no room for a caret.
    EXPECT_EQ(field->GetCaretPos(), 200);
    EXPECT_GT(field->GetTextOffset(), 0);
    EXPECT_LE(field->GetTextSprite().MeasureLineWidth(text.substr(static_cast<size_t>(field->GetTextOffset()))), 300 - 4);
    field->SetEditText("short");
    EXPECT_EQ(field->GetTextOffset(), 0);
}

TEST_F(TextEditWndTest, HomeAndEndMoveTheCaretButLeaveTheKeyUnhandled)
{
    TextEditWnd* field = AddField();
    field->SetFocus();
    Type("hello");
    EXPECT_FALSE(field->OnKeyDown(VK::Home));
    EXPECT_EQ(field->GetCaretPos(), 0);
    EXPECT_TRUE(field->OnKeyDown(VK::Left));  // at 0: nothing, but handled
    EXPECT_EQ(field->GetCaretPos(), 0);
    EXPECT_TRUE(field->OnKeyDown(VK::Delete));
    EXPECT_EQ(field->GetText(), "ello");
    EXPECT_FALSE(field->OnKeyDown(VK::End));
    EXPECT_EQ(field->GetCaretPos(), 4);
    // The answer depends on the focus: the same key is unhandled at the end of the test, once the
    // focus is cleared.
    EXPECT_TRUE(field->OnKeyDown('Q'));  // a typing key, swallowed
    EXPECT_TRUE(field->OnKeyDown(VK::Return));
    field->SetCaretPos(9);  // beyond the text: nothing is inserted
    field->OnChar('!');
    EXPECT_EQ(field->GetText(), "ello");
    manager_.ClearFocus();
    EXPECT_FALSE(field->OnKeyDown('Q'));
}

TEST_F(TextEditWndTest, APasswordFieldDrawsStarsAndTheCaretBlinksWhileFocused)
{
    TextEditWnd* field = AddField(TextEditWnd::kDefaultLimit, true, true);
    EXPECT_TRUE(field->IsPassword());
    // The click lands inside the field's box, so the focus comes through the pointer and not
    // through SetFocus.
    Click(30, 30);
    EXPECT_EQ(manager_.GetFocus(), field);
    EXPECT_EQ(parent_->log.back(), "focus");
    Type("secret");
    EXPECT_EQ(field->GetText(), "secret");  // the owner reads it
    // Drawn, it is as wide as six stars.
    Brisk::TextSprite stars({.width = 300,
                             .height = 30,
                             .text = "******",
                             .fontName = "Courier New",
                             .fontHeight = 16,
                             .weight = 400,
                             .textColor = 0xE0E0E0,
                             .shadowDepth = 2,
                             .systemMemory = true,
                             .dropFont = true});
    // The stars are rendered before their measured width is read for comparison.
    stars.Render(nullptr, nullptr);
    EXPECT_EQ(field->GetTextWidth(), stars.GetMeasuredWidth());
    // The test steps the clock itself, so the caret's blink does not depend on real time.
    clock_.Advance(501);
    field->Tick(0.01);
    EXPECT_TRUE(field->IsCaretShown());
    EXPECT_FALSE(field->GetCaretWindow()->IsHidden());
    EXPECT_EQ(field->GetFrame()->GetStretchSprite().GetCurrentFrame(), 1);  // lit while focused
    EXPECT_GT(field->GetCaretWindow()->GetX(), field->GetX());
    // This point is inside the 640 by 480 window but outside the field. The next Tick then hides
    // the caret and puts the frame sprite back to frame 0.
    Click(600, 400);  // elsewhere: the focus goes
    EXPECT_EQ(manager_.GetFocus(), nullptr);
    EXPECT_EQ(parent_->log.back(), "child focus");
    field->Tick(0.01);
    EXPECT_FALSE(field->IsCaretShown());
    EXPECT_EQ(field->GetFrame()->GetStretchSprite().GetCurrentFrame(), 0);
}

}  // namespace

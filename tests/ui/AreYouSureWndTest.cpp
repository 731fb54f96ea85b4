/*
 * Opens yes/no dialogs, feeds them keys, clicks and elapsed time, and checks the result, the
 * callbacks, the command to the parent, the focus and the placement. Open hangs a dialog under the
 * recording parent, while Char and Click push messages through the test manager. The handlers set
 * in Open append to one shared list, so the order of its entries is part of what is checked.
 * Commands land separately in the parent's log. A closed dialog is read before the next list
 * Update, because that call removes it.
 */
#include "ui/widgets/AreYouSureWnd.h"

#include "engine/draw/DrawList.h"
#include "engine/gfx/ScreenLayout.h"
#include "platform/video/Window.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using UiTest::RecordingParentWnd;

// Appears in the parent's log as "command 77" when an answer is sent.
constexpr int32_t kDialogId = 77;

// A dialog that counts what its close box did (the base does nothing there).
class CountingDialog : public AreYouSureWnd {
public:
    // withClose also decides what Escape does: without the close button it answers no, with it the
    // dialog closes through OnCloseBox and gives no answer.
    CountingDialog(bool withClose, double lifetime = kDefaultLifetime)
        : AreYouSureWnd({ .title = "Clear Flags",
            .message = "Remove every flag?",
            .yesText = "Yes",
            .noText = "No",
            .lifetime = lifetime,
            .withCloseButton = withClose })
    {
    }
    void OnCloseBox() override { ++closeBoxes; }
    int closeBoxes = 0;
};

// Dialogs under a parent in the test manager's list; keys and clicks go in through the
// toolkit's real input routing.
class AreYouSureWndTest : public ::testing::Test {
protected:
    // The tests never delete the returned dialog; it goes away through the parent once closed. The
    // id and the handlers are in place before it is attached.
    CountingDialog* Open(bool withClose, double lifetime = AreYouSureWnd::kDefaultLifetime)
    {
        auto* dialog = new CountingDialog(withClose, lifetime);
        dialog->SetID(kDialogId);
        dialog->SetYesCallback([this] { answers.push_back("yes callback"); });
        dialog->SetNoCallback([this] { answers.push_back("no callback"); });
        // Captures the newest dialog, so each Open replaces the handler of the one before. Reading
        // the result here proves it is already set when the command arrives, and a yes must give
        // "result 1" first and "yes callback" second.
        parent_->onCommand = [this, dialog](int32_t) { answers.push_back("result " + std::to_string(dialog->GetResult())); };
        parent_->AttachChild(dialog, Wnd::kNextChildSlot, nullptr, false);
        return dialog;
    }
    void Char(int32_t character)
    {
        Platform::Message message;
        message.kind = Platform::MessageKind::Char;
        message.key = character;
        manager_.Deliver(message, clock_.now);
    }
    // Aims at the middle of the target: one at x 100 with width 40 is clicked at 120.
    void Click(const Wnd& target)
    {
        Platform::Message message;
        message.x = target.GetX() + target.GetWidth() / 2;
        message.y = target.GetY() + target.GetHeight() / 2;
        // The pointer arrives before the press, as with a real mouse, and each step gets its own
        // time, 10 ms after the last.
        for (Platform::MessageKind kind : {Platform::MessageKind::MouseMove, Platform::MessageKind::ButtonDown, Platform::MessageKind::ButtonUp}) {
            message.kind = kind;
            clock_.Advance(10);
            manager_.Deliver(message, clock_.now);
        }
    }

    UiTest::ManualUiClock clock_;
    UiTest::TestWndManager manager_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::SkinRegistry skins_{{{"BluePlasma384", 1, 8, 8}, {"BlueButtonLarge", 4, 8, 8}, {"BlueXButton36", 4, 8, 8}}};
    // Members are initialised in the order they are declared, so manager_ must stay above this
    // one: the lambda already adds the parent to its list.
    RecordingParentWnd* parent_ = [this] {
        auto* parent = new RecordingParentWnd();
        manager_.List().Add(parent, false);
        return parent;
    }();
    std::vector<std::string> answers;
};

TEST_F(AreYouSureWndTest, EachKeyGivesItsAnswer)
{
    const std::string command = "command " + std::to_string(kDialogId);
    struct Case {
        int32_t key;
        bool withClose;
        bool closes;
        std::vector<std::string> answers;  // the parent's reading of the result, then the callbacks
        int closeBoxes;
    };
    const std::vector<Case> cases = {
        {'Y', false, true, {"result 1", "yes callback"}, 0},
        {'y', true, true, {"result 1", "yes callback"}, 0},
        {'N', false, true, {"result 0", "no callback"}, 0},
        {'n', true, true, {"result 0", "no callback"}, 0},
        {13, false, true, {"result 1", "yes callback"}, 0},
        {13, true, true, {"result 1", "yes callback"}, 0},
        // Escape is no, except on a dialog with a close button, where it only closes.
        {27, false, true, {"result 0", "no callback"}, 0},
        {27, true, true, {}, 1},
        // Anything else leaves the dialog open and gives up its keys.
        {'x', false, false, {}, 0},
        {' ', true, false, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + (c.withClose ? " with close" : ""));
        answers.clear();
        parent_->log.clear();
        CountingDialog* dialog = Open(c.withClose);
        EXPECT_EQ(dialog->EscapeMeansNo(), !c.withClose);
        // Without the focus the key below would not reach this dialog and the other checks would
        // mean nothing.
        ASSERT_EQ(manager_.GetFocus(), dialog);
        Char(c.key);
        EXPECT_EQ(dialog->IsClosed(), c.closes);
        EXPECT_EQ(answers, c.answers);
        // One command for an answer, none otherwise. Escape on a dialog with a close button
        // expects an empty log although the dialog does close.
        EXPECT_EQ(parent_->log, c.answers.empty() ? std::vector<std::string>{} : std::vector<std::string>{command});
        EXPECT_EQ(dialog->closeBoxes, c.closeBoxes);
        // A key the dialog has no use for makes it drop the focus but stay open, so it is closed
        // by hand before the next case.
        if (!c.closes) {
            EXPECT_EQ(manager_.GetFocus(), nullptr);
            dialog->Close();
        }
        // Removes the closed dialog; the pointer must not be used after this.
        manager_.List().Update(0.0);
    }
}

// All three cases open the dialog with its close button, since the last one clicks it.
TEST_F(AreYouSureWndTest, TheButtonsAnswerAsTheKeysDo)
{
    struct Case {
        const char* button;
        std::vector<std::string> answers;
        int closeBoxes;
    };
    for (const Case& c : std::vector<Case>{{"yes", {"result 1", "yes callback"}, 0}, {"no", {"result 0", "no callback"}, 0}, {"close", {}, 1}}) {
        SCOPED_TRACE(c.button);
        answers.clear();
        CountingDialog* dialog = Open(true);
        const std::string which = c.button;
        Click(which == "yes" ? *dialog->GetYesButton() : which == "no" ? *dialog->GetNoButton() : *dialog->GetCloseButton());
        EXPECT_TRUE(dialog->IsClosed());
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(dialog->closeBoxes, c.closeBoxes);
        // Clears the old dialog away, as the next one opens in the same place and its buttons must
        // get the clicks.
        manager_.List().Update(0.0);
    }
}

// While the chat entry line holds the keys and the option that keeps it active is off,
// a new dialog leaves the keys to it; with the option on it takes them.
TEST_F(AreYouSureWndTest, TheChatLineKeepsTheKeysUnlessPinned)
{
    UiTest::RecordingScreenSession session;
    session.chatFocused = true;
    RecordingParentWnd* chatLine = new RecordingParentWnd();
    manager_.List().Add(chatLine, false);
    // A known holder of the focus lets the test tell "left alone" from "given up", which would
    // read as null.
    manager_.SetFocus(chatLine);

    CountingDialog* dialog = Open(false);
    EXPECT_FALSE(dialog->AcceptsKeys());
    EXPECT_EQ(manager_.GetFocus(), chatLine);
    dialog->Close();

    // Changed between the two dialogs, so only the second one opens under the pinned setting.
    manager_.chatEntryPinned = true;
    dialog = Open(false);
    EXPECT_TRUE(dialog->AcceptsKeys());
    EXPECT_EQ(manager_.GetFocus(), dialog);
    Char('y');
    EXPECT_TRUE(dialog->IsClosed());
}

TEST_F(AreYouSureWndTest, WithoutParentOrCallbacksAnAnswerOnlySetsTheResult)
{
    auto* dialog = new AreYouSureWnd({ .title = "Join Game?", .message = "Join?", .yesText = "Yes", .noText = "No" });
    manager_.List().Add(dialog, false);
    // No parent attaches this dialog, so the test makes the call itself before sending the key.
    dialog->OnAttached();
    Char('Y');
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_EQ(dialog->GetResult(), 1);
    // The fixture's parent is in the same list but is not this dialog's parent, so it must hear
    // nothing.
    EXPECT_TRUE(parent_->log.empty());
}

TEST_F(AreYouSureWndTest, ItIsPlacedOverTheOpenScreenElseCentred)
{
    {
        // The block ends this dialog before the session below exists, so it is placed with no open
        // screen and falls back to the centre, at the default size of 400 by 200.
        AreYouSureWnd dialog({ .title = "T", .message = "M", .yesText = "Yes", .noText = "No" });
        int32_t x = 0;
        int32_t y = 0;
        Brisk::GlobalScreenLayout().CenterBox(400, 200, x, y);
        EXPECT_EQ(dialog.GetWidth(), 400);
        EXPECT_EQ(dialog.GetHeight(), 200);
        EXPECT_EQ(dialog.GetX(), x);
        EXPECT_EQ(dialog.GetY(), y);
        EXPECT_EQ(dialog.GetZ(), AreYouSureWnd::kLayer);
        EXPECT_EQ(dialog.GetYesButton()->GetX(), x + 20);
        EXPECT_EQ(dialog.GetNoButton()->GetX(), x + 400 - 164);
        EXPECT_EQ(dialog.GetMessage()->GetY(), y + 46);
    }
    UiTest::RecordingScreenSession session;
    session.screenOpen = true;
    session.screenX = 50, session.screenY = 46;
    AreYouSureWnd over({ .y = 300, .width = 500, .title = "T", .message = "M", .yesText = "Yes", .noText = "No", .withCloseButton = true });
    // The left edge lies 64 to the right of the screen's 50, while the given y of 300 is kept
    // whatever screenY says.
    EXPECT_EQ(over.GetX(), 114);
    EXPECT_EQ(over.GetY(), 300);
    EXPECT_EQ(over.GetWidth(), 500);
    EXPECT_EQ(over.GetCloseButton()->GetX(), 114 + 500 - 35);
}

TEST_F(AreYouSureWndTest, ItClosesUnansweredWhenItsLifetimeRunsOut)
{
    CountingDialog* dialog = Open(false, 45.0);
    int closings = 0;
    dialog->SetClosedCallback([&closings] { ++closings; });
    manager_.List().Update(44.0);
    EXPECT_FALSE(dialog->IsClosed());
    // 44 and 2 add up to 46, past the lifetime of 45. This same call also removes the dialog from
    // its parent, so from here on only the parent, the counter and the lists may be read.
    manager_.List().Update(2.0);
    EXPECT_TRUE(parent_->GetChildren().empty());
    // The closed callback reports a timeout too, unlike the yes and no callbacks and the command,
    // which need an answer.
    EXPECT_EQ(closings, 1);
    EXPECT_TRUE(parent_->log.empty());
    EXPECT_TRUE(answers.empty());
}

}  // namespace

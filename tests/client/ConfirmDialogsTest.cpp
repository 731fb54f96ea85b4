/*
 * Drives the confirmation dialogs as a player would, by typed characters, and checks what each one
 * sends and whether it closes. The fixture opens a dialog under a recording parent, delivers
 * characters through the window manager and counts closings, while a recording channel collects
 * the frames sent. Expected frames are built byte by byte with small helpers and compared whole.
 * Dialogs that talk to a service instead of the channel are tested with recorders for logging out
 * and for chat lines, and some tests leave a service or a colony out to show that nothing is sent
 * then.
 */
#include "client/SessionExit.h"
#include "client/dialogs/ApplyReferralCodeWnd.h"
#include "client/dialogs/CancelUNWnd.h"
#include "client/dialogs/CleanPollutionWnd.h"
#include "client/dialogs/ClearAllMarksWnd.h"
#include "client/dialogs/ConnectionLostWnd.h"
#include "client/dialogs/ResignCorpWnd.h"
#include "client/dialogs/SellBldgWnd.h"
#include "client/dialogs/YouAreSpectatingWnd.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "game/ChatLineSender.h"
#include "game/colony/ClientColonyManager.h"
#include "platform/video/Window.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/ui/RecordingParentWnd.h"
#include "tests/ui/RecordingScreenSession.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A frame as the game connection sends it: length, type, then the fields.
Bytes Frame(uint16_t type, const Bytes& body)
{
    // The length counts its own two bytes and the two of the type. A body of four bytes with type
    // 85 gives 8, 0, 85, 0 and then the body.
    const size_t length = body.size() + 4;
    Bytes frame{uint8_t(length & 0xFF), uint8_t(length >> 8), uint8_t(type & 0xFF), uint8_t(type >> 8)};
    frame.insert(frame.end(), body.begin(), body.end());
    return frame;
}

Bytes U32(uint32_t v)
{
    // Low byte first, whatever the byte order of the machine: 250 becomes 250, 0, 0, 0.
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Installs itself as the log-out service for as long as it lives. installed_ is declared after
// requests, so it is destroyed first and the service is gone before the list is.
class RecordingExit : public SessionExit {
public:
    void RequestLogOut(bool reconnect) override { requests.push_back(reconnect); }
    std::vector<bool> requests;

private:
    Brisk::ScopedService<SessionExit> installed_{*this};
};

// Does not install itself, unlike RecordingExit, because the spectator test first needs a stretch
// without any chat service.
class RecordingChat : public ChatLineSender {
public:
    void SendChatLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// The dialogs that carry their own action, in the test manager's list with the game
// connection's channel recording what they send.
class ConfirmDialogsTest : public ::testing::Test {
protected:
    // The two pollution choices are static and outlive a dialog, so they are reset both before and
    // after each test; otherwise a ticked box would leak into the next one.
    ConfirmDialogsTest() { CleanPollutionWnd::ResetChoices(); }
    ~ConfirmDialogsTest() override { CleanPollutionWnd::ResetChoices(); }

    // Hands back the pointer with its own type, so tests can call a dialog's particular methods.
    // Each closing adds one to closings, whether it came from an answer, from Escape or from time
    // running out.
    template <typename Dialog> Dialog* Open(Dialog* dialog)
    {
        dialog->SetID(5);
        parent_->AttachChild(dialog, Wnd::kNextChildSlot, nullptr, false);
        dialog->SetClosedCallback([this] { ++closings; });
        return dialog;
    }
    // Goes through the manager rather than straight to the dialog, so focus and routing are tested
    // too. Control keys come the same way: 13 is Enter, 27 is Escape.
    void Char(int32_t character)
    {
        Platform::Message message;
        message.kind = Platform::MessageKind::Char;
        message.key = character;
        manager_.Deliver(message, clock_.now);
    }

    UiTest::ManualUiClock clock_;
    UiTest::TestWndManager manager_;
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    ProtocolTest::RecordingChannel channel_;
    // The initializer uses manager_, so this member must stay declared after it: members are
    // initialized in the order of their declaration.
    UiTest::RecordingParentWnd* parent_ = [this] {
        auto* parent = new UiTest::RecordingParentWnd();
        manager_.List().Add(parent, false);
        return parent;
    }();
    int closings = 0;
};

TEST_F(ConfirmDialogsTest, YesSendsEachDialogsRequestAndNoSendsNothing)
{
    ClientColonyManager colonies;
    // The sale names colony 17, which has to be listed for its request to go out.
    colonies.FindOrCreate(17, true);
    Brisk::ScopedService<ClientColonyManager> installedColonies(colonies);
    struct Case {
        const char* name;
        // A factory rather than a dialog, because each case needs two: one answered with no, one
        // with yes.
        std::function<AreYouSureWnd*()> make;
        // Two cases share type 60. They differ in the first byte of the body, 8 for cancelling the
        // protection and 9 for cleaning pollution, which the full frame comparisons check.
        uint16_t type;
    };
    const std::vector<Case> cases = {
        {"cancel protection", [] { return new CancelUNWnd({ .title = "Cancel UN Protection", .message = "Cancel?", .yesText = "Yes", .noText = "No" }); }, 60},
        {"clear marks", [] { return new ClearAllMarksWnd({ .title = "Clear Flags", .message = "Clear?", .yesText = "Yes", .noText = "No" }, 3); }, 85},
        {"resign", [] { return new ResignCorpWnd({ .title = "Resign from corporation", .message = "Resign?", .yesText = "Yes", .noText = "No" }, 4, 6); }, 23},
        {"sell", [] { return new SellBldgWnd({ .title = "Sell this building?", .message = "Sell?", .yesText = "Yes", .noText = "No" }, 17, 250); }, 15},
        {"clean", [] { return new CleanPollutionWnd({ .title = "Clean Pollution", .message = "Clean?", .yesText = "Yes", .noText = "No" }); }, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Frames, log and closings add up across cases, so they start from nothing each time.
        channel_.frames.clear();
        parent_->log.clear();
        closings = 0;
        Open(c.make());
        Char('n');
        EXPECT_TRUE(channel_.frames.empty());
        AreYouSureWnd* dialog = Open(c.make());
        Char('y');
        EXPECT_TRUE(dialog->IsClosed());
        ASSERT_EQ(channel_.frames.size(), 1u);
        // Byte 2 is the low byte of the type, after the two length bytes. It is enough here, as
        // the types in the table are all below 256.
        EXPECT_EQ(channel_.frames[0][2], c.type);
        EXPECT_TRUE(parent_->log.empty());  // the answers stay with the dialogs
        EXPECT_EQ(closings, 2);
        manager_.List().Update(0.0);
    }
    // The requests' fields.
    channel_.frames.clear();
    Open(new CancelUNWnd({ .title = "Cancel UN Protection", .message = "", .yesText = "Yes", .noText = "No" }));
    Char('Y');
    Open(new ClearAllMarksWnd({ .title = "Clear Flags", .message = "", .yesText = "Yes", .noText = "No" }, 3));
    Char('Y');
    ASSERT_EQ(channel_.frames.size(), 2u);
    // The body has 1 + 4 + 4 + 1 + 4 = 14 bytes, so the frame's length field is 18.
    EXPECT_EQ(channel_.frames[0], Frame(60, Join({{8}, U32(0), U32(0), {0}, U32(0)})));
    EXPECT_EQ(channel_.frames[1], Frame(85, U32(3)));
}

// A colony gone by the time of the answer sends nothing.
TEST_F(ConfirmDialogsTest, ASaleOfAColonyNoLongerListedSendsNothing)
{
    // The manager is installed but empty, so the lookup of colony 17 is what fails, not the lookup
    // of the service.
    ClientColonyManager colonies;
    Brisk::ScopedService<ClientColonyManager> installedColonies(colonies);
    SellBldgWnd* dialog = Open(new SellBldgWnd({ .title = "Sell this building?", .message = "Sell?", .yesText = "Yes", .noText = "No" }, 17, 250));
    Char('y');
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_TRUE(channel_.frames.empty());
}

TEST_F(ConfirmDialogsTest, DisablingTheSaleLeavesACentredOk)
{
    SellBldgWnd* dialog = Open(new SellBldgWnd({ .x = 100, .y = 100, .title = "Sell this building?", .message = "Sell?", .yesText = "Yes", .noText = "No" }, 17, 250));
    dialog->DisableSellButton();
    EXPECT_TRUE(dialog->GetYesButton()->IsHidden());
    EXPECT_TRUE(dialog->GetYesButton()->IsDisabled());
    // The remaining button moves to the middle: (400 - 144) / 2 = 128 from the dialog's left edge,
    // so x is 228.
    EXPECT_EQ(dialog->GetNoButton()->GetX(), 100 + (400 - 144) / 2);
    EXPECT_EQ(dialog->GetNoButton()->GetText(), "OK");
}

// "Pay from galactic bank first." starts unticked (paid without the bank); ticking it
// makes the request carry false, unticking it true again. The choices outlive the dialog.
TEST_F(ConfirmDialogsTest, ThePollutionChoicesGoIntoTheRequest)
{
    CleanPollutionWnd* dialog = Open(new CleanPollutionWnd({ .x = 100, .y = 100, .title = "Clean Pollution", .message = "Clean?", .yesText = "Yes", .noText = "No" }));
    EXPECT_FALSE(dialog->GetDontShowBox()->IsChecked());
    EXPECT_FALSE(dialog->GetBankFirstBox()->IsChecked());
    EXPECT_EQ(dialog->GetBankFirstBox()->GetX(), 356);
    EXPECT_EQ(dialog->GetBankFirstBox()->GetZ(), dialog->GetZ() + 110);
    // The box is ticked before its command is delivered, so the dialog finds the new state when it
    // handles the id.
    dialog->GetBankFirstBox()->SetChecked(true);
    dialog->OnCommand(CleanPollutionWnd::kBankFirstId);
    dialog->GetDontShowBox()->SetChecked(true);
    dialog->OnCommand(CleanPollutionWnd::kDontShowId);
    EXPECT_FALSE(dialog->IsClosed());
    // The stored choice is the reverse of the box: ticked means false, and that goes into the
    // request as 0.
    EXPECT_FALSE(CleanPollutionWnd::IsNotFromBank());
    EXPECT_TRUE(CleanPollutionWnd::IsPromptSkipped());
    Char('y');
    manager_.List().Update(0.0);

    // A new dialog takes its ticks from the static choices the first one left behind.
    CleanPollutionWnd* again = Open(new CleanPollutionWnd({ .x = 100, .y = 100, .title = "Clean Pollution", .message = "Clean?", .yesText = "Yes", .noText = "No" }));
    EXPECT_TRUE(again->GetDontShowBox()->IsChecked());
    EXPECT_TRUE(again->GetBankFirstBox()->IsChecked());
    again->GetBankFirstBox()->SetChecked(false);
    again->OnCommand(CleanPollutionWnd::kBankFirstId);
    Char('y');
    ASSERT_EQ(channel_.frames.size(), 2u);
    // The two frames differ only in the byte after the 10: 0 while the box was ticked, 1 once it
    // was cleared.
    EXPECT_EQ(channel_.frames[0], Frame(60, Join({{9}, U32(0), U32(10), {0}, U32(0)})));
    EXPECT_EQ(channel_.frames[1], Frame(60, Join({{9}, U32(0), U32(10), {1}, U32(0)})));
}

TEST_F(ConfirmDialogsTest, TheLostConnectionAsksToLogOut)
{
    RecordingExit exit;
    UiTest::RecordingScreenSession session;
    ConnectionLostWnd* dialog = Open(new ConnectionLostWnd({ .title = "Connection Lost", .message = "Reconnect?", .yesText = "Yes", .noText = "No" }));
    EXPECT_LT(dialog->GetLifetime(), 0.0);
    ASSERT_NE(dialog->GetCloseButton(), nullptr);
    Char(27);  // only closes
    EXPECT_TRUE(dialog->IsClosed());
    EXPECT_TRUE(exit.requests.empty());
    EXPECT_EQ(session.log, (std::vector<std::string>{"redraw hud"}));
    // Here no is an action as well: both answers ask to log out, and the flag tells whether to
    // reconnect.
    for (int32_t key : {'y', 'n'}) {
        Open(new ConnectionLostWnd({ .title = "Connection Lost", .message = "Reconnect?", .yesText = "Yes", .noText = "No" }));
        Char(key);
    }
    EXPECT_EQ(exit.requests, (std::vector<bool>{true, false}));
    // One closing by Escape and two by answers.
    EXPECT_EQ(closings, 3);
}

TEST_F(ConfirmDialogsTest, TheSpectatorJoinsOrTheQuestionExpires)
{
    YouAreSpectatingWnd* dialog = Open(new YouAreSpectatingWnd({ .title = "Join Game?", .message = "Join?", .yesText = "Yes", .noText = "No" }));
    Char('y');  // no game connection: nothing to send it over
    EXPECT_TRUE(dialog->IsClosed());

    RecordingChat chat;
    // Installed only from here on; the yes above had to close its dialog without a chat service.
    Brisk::ScopedService<ChatLineSender> installedChat(chat);
    Open(new YouAreSpectatingWnd({ .title = "Join Game?", .message = "Join?", .yesText = "Yes", .noText = "No" }));
    Char('Y');
    EXPECT_EQ(chat.lines, (std::vector<std::string>{"/spectate 0"}));

    Open(new YouAreSpectatingWnd({ .title = "Join Game?", .message = "Join?", .yesText = "Yes", .noText = "No" }));
    // Update takes the time passed since the last call. After 44 the question is still open, so
    // the two closings are those of the answered dialogs; 1.5 more makes 45.5 and it expires.
    manager_.List().Update(44.0);
    EXPECT_EQ(closings, 2);
    manager_.List().Update(1.5);
    EXPECT_EQ(closings, 3);
    // Expiring is not an answer: the only line is still the one sent by the yes.
    EXPECT_EQ(chat.lines.size(), 1u);
}

// Enter in the code field sends the code and keeps the dialog open for the verdict; once
// accepted, yes only closes.
TEST_F(ConfirmDialogsTest, APromoCodeWaitsForTheVerdict)
{
    auto* dialog = Open(new ApplyReferralCodeWnd({ .x = 100, .y = 100, .width = 420, .height = 260, .title = "Apply Promo Code", .message = "Enter your code", .yesText = "Apply", .noText = "Cancel" }));
    TextEditWnd* field = dialog->GetCodeField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(manager_.GetFocus(), field);
    ASSERT_NE(field->GetFrame(), nullptr);
    // The frame starts 40 left of the dialog's middle: 100 + 420 / 2 - 40 = 270.
    EXPECT_EQ(field->GetFrame()->GetX(), 100 + 210 - 40);
    EXPECT_EQ(dialog->GetYesButton()->GetY(), 308);
    EXPECT_EQ(dialog->GetNoButton()->GetX(), 100 + 420 - 105);
    for (char c : std::string("ab12cdEF"))
        Char(c);
    EXPECT_EQ(field->GetText(), "ab12cd");  // six characters at most
    Char(13);
    EXPECT_FALSE(dialog->IsClosed());
    ASSERT_EQ(channel_.frames.size(), 1u);
    // The body is a count byte and then the code in capitals, though the field still shows it as
    // typed. Seven bytes make a frame length of 11.
    EXPECT_EQ(channel_.frames[0], Frame(91, Bytes{6, 'A', 'B', '1', '2', 'C', 'D'}));

    // The argument picks the reason shown: true for too many tries, false for a wrong code. The
    // field keeps the focus, so another code can be typed at once.
    dialog->ShowCodeRejected(true);
    EXPECT_EQ(dialog->GetMessage()->GetText(), ApplyReferralCodeWnd::kRateLimited);
    dialog->ShowCodeRejected(false);
    EXPECT_EQ(dialog->GetMessage()->GetText(), ApplyReferralCodeWnd::kInvalid);
    EXPECT_EQ(manager_.GetFocus(), field);

    dialog->ShowCodeAccepted();
    EXPECT_EQ(dialog->GetMessage()->GetText(), ApplyReferralCodeWnd::kAccepted);
    EXPECT_EQ(dialog->GetYesButton()->GetText(), "Done");
    Char(13);
    EXPECT_TRUE(dialog->IsClosed());
    // Still the one frame from before: Enter after acceptance closes the dialog without sending
    // the code again.
    EXPECT_EQ(channel_.frames.size(), 1u);
}

}  // namespace

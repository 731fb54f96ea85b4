/*
 * Takes the mail screen through reading, deleting, replying, corporate memos and closing,
 * comparing each request with the exact bytes expected. Receive sends server messages through the
 * real handler to the screen that Open tracked, and channel_ records what the screen sends back.
 * Typed text and the chosen tab live in the process-wide MailDrafts, not in the window, so the
 * fixture resets them on both sides of each test. Two tests at the end check the draft history and
 * the text formatting without a window.
 */
#include "screens/community/MailWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "net/PacketReader.h"
#include "protocol/messages/CommunityMessages.h"
#include "screens/community/MailDrafts.h"
#include "screens/community/MailTexts.h"
#include "tests/engine/ScopedTimeZone.h"
#include "tests/screens/ScreenAnswers.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileMailWndTest {
namespace {

using namespace PortTest;

// 15:07 on 13 December in the eastern zone.
constexpr uint32_t kDec13Afternoon = 1765656420;

// The long-text body: a u16 piece count and the pieces.
Bytes LongText(const std::vector<std::string>& pieces)
{
    Bytes bytes = U16(static_cast<uint32_t>(pieces.size()));
    for (const std::string& piece : pieces) {
        const Bytes s = Str(piece);
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    return bytes;
}

Bytes MailEntry(const std::string& sender, const std::string& subject, const std::string& body)
{
    return Join({Str(sender), U32(kDec13Afternoon), Str(subject), LongText({body})});
}

// Stands in for the player's state with neutral answers, leaving the team as the one value a test
// can change. With team 0 the memo button is hidden; with team 2 it is shown.
class TeamStanding : public PlayerStanding {
public:
    int CharacterId() const override { return 7; }
    int CorporationId() const override { return 0; }
    bool IsAlliedCorporation(int) const override { return false; }
    float Reputation() const override { return 0.0f; }
    double Credits() const override { return 0.0; }
    double BankBalance() const override { return 0.0; }
    bool IsBlitzkriegGalaxy() const override { return false; }
    bool HasTimedProtection() const override { return false; }
    int ShipTeam() const override { return team; }

    int team = 0;

private:
    // Declared last, so the object's other members are ready before it is installed as the
    // service, and it is uninstalled before they go.
    Brisk::ScopedService<PlayerStanding> installed_ {*this};
};

// The mail screen in a real window under SDL's dummy driver with the sample
// installation's border map; the server's mail messages come through the real handler
// and the requests are recorded as the connection frames them.
class MailWndTest : public ScreenTest::WorldScreenFixture<> {
protected:
    MailWndTest()
        : WorldScreenFixture(ScreenTest::FrameSkins({{"BluePlasma384", 1, 32, 32},
                                                     {"BluePlasmaInset", 1, 16, 16},
                                                     {"BluePlasmaListItem2", 1, 16, 16},
                                                     {"BlueButtonLarge", 4, 8, 8},
                                                     {"BlueSwitchButtonLeft", 2, 120, 38},
                                                     {"BlueSwitchButtonRight", 2, 120, 38}}))
    {
        CopySampleFile("data/interface/Defs/mail.def");
        MailDrafts::Program().Reset();
    }
    ~MailWndTest() override { MailDrafts::Program().Reset(); }

    MailWnd* Open() { return answers_.Track(ScreenKind::Mail, Attach(new MailWnd(MailWndSetup {.requests = channel_, .chat = chat_, .standing = &standing_}))); }
    void Receive(const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        CommunityMessages::HandleMail(reader);
    }
    // Close only marks the window; the updates that follow delete it. The pointer must not be used
    // after this call.
    void CloseScreen(MailWnd* wnd)
    {
        wnd->Close();
        UpdateUntilDeleted();
    }

    TeamStanding standing_;
    // Message dates are shown in local time, so the zone is fixed to make the expected texts the
    // same on any machine.
    KvTest::ScopedTimeZone zone_ {KvTest::kEastern};
    ScreenTest::ScreenAnswers answers_ {chat_};
};

}  // namespace

TEST_F(MailWndTest, TheInboxIsAskedForShownCutAt100AndReadWithoutLinks)
{
    MailWnd* mail = Open();
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_TRUE(mail->IsReadMode());
    ASSERT_EQ(channel_.frames.size(), 1u);
    // Mail requests share frame 69 and differ in the first byte: 1 asks for the inbox, 2 sends a
    // mail, 3 deletes and 5 sends a corporate memo.
    EXPECT_EQ(channel_.frames[0], Frame(69, {B({1})}));

    // 101 entries are one more than the screen keeps, so exactly one has to be cut.
    Bytes inbox = Join({B({1}), U32(101)});
    for (int i = 0; i < 101; ++i) {
        const Bytes entry = MailEntry("Vela", "Cargo " + std::to_string(i), "Meet at ~{link}scr:the bank~.");
        inbox.insert(inbox.end(), entry.begin(), entry.end());
    }
    Receive(inbox);
    ASSERT_EQ(mail->GetInbox().size(), 100u);
    EXPECT_EQ(mail->GetList()->GetRowCount(), 100);
    // Row 0 is chosen at once, and the sender's link is only its text.
    EXPECT_EQ(mail->GetReadView()->GetText(),
              "~{green}~Subject:~{normal}~ Cargo 0\n~{green}~Date:~{normal}~ 03:07PM Dec. 13\n\nMeet at the bank.");

    // Delete names the selected row; the server's next inbox replaces the list.
    mail->GetList()->SelectItem(4, false, false);
    // The request names the mail by its zero-based row, 4, not by an id. The screen removes
    // nothing itself, so the count stays at 100 until the server sends a new inbox.
    mail->OnCommand(MailWnd::kDeleteId);
    EXPECT_EQ(channel_.frames.back(), Frame(69, {B({3}), U32(4)}));
    EXPECT_EQ(mail->GetInbox().size(), 100u);

    // A new-mail notice asks again on the next tick, once.
    Receive(B({0}));
    // Counted after the notice and before the ticks, so a request sent straight from the handler
    // would fail the test, as would a second one from the second tick.
    const size_t before = channel_.frames.size();
    mail->Tick(0.01);
    mail->Tick(0.01);
    ASSERT_EQ(channel_.frames.size(), before + 1);
    EXPECT_EQ(channel_.frames.back(), Frame(69, {B({1})}));

    // An empty inbox empties the read view.
    Receive(Join({B({1}), U32(0)}));
    EXPECT_TRUE(mail->GetInbox().empty());
    EXPECT_EQ(mail->GetReadView()->GetText(), "");
}

TEST_F(MailWndTest, ReplyAndCorporateMemoSendTheBytesOfTheirForms)
{
    standing_.team = 2;
    MailWnd* mail = Open();
    Receive(Join({B({1}), U32(1), MailEntry("Vela", "Ore", "Have you any?")}));
    mail->OnCommand(MailWnd::kReplyId);
    EXPECT_FALSE(mail->IsReadMode());
    EXPECT_EQ(mail->GetRecipient()->GetText(), "Vela");
    EXPECT_EQ(mail->GetSubject()->GetText(), "Re: Ore");
    mail->GetBody()->SetEditText("Plenty.", false, false, true);
    mail->OnCommand(MailWnd::kSendId);
    EXPECT_EQ(channel_.frames.back(), Frame(69, {B({2}), Str("Vela"), Str("Re: Ore"), LongText({"Plenty."})}));

    EXPECT_FALSE(mail->GetButton(MailWnd::kMemoId)->IsHidden());
    // Switching to a memo replaces the recipient but leaves subject and body. The cyan Corp->
    // prefix is added only to the bytes sent: the subject field still reads Re: Ore afterwards.
    mail->OnCommand(MailWnd::kMemoId);
    EXPECT_TRUE(mail->IsCorporateMemo());
    EXPECT_EQ(mail->GetRecipient()->GetText(), "My Corporation");
    mail->OnCommand(MailWnd::kSendId);
    EXPECT_EQ(channel_.frames.back(),
              Frame(69, {B({5}), Str("My Corporation"), Str("~{cyan}~Corp->Re: Ore"), LongText({"Plenty."})}));

    // Refused: the fields stay. Sent: they are cleared and the body is kept in the history.
    Receive(B({4, 5}));
    EXPECT_EQ(mail->GetSubject()->GetText(), "Re: Ore");
    Receive(B({4, 9}));
    EXPECT_EQ(mail->GetSubject()->GetText(), "Re: Ore");
    Receive(B({4, 3}));
    EXPECT_EQ(mail->GetSubject()->GetText(), "");
    EXPECT_EQ(mail->GetBody()->GetEditText(), "");
    // The body was sent twice, as a reply and as a memo, yet the history holds it once.
    EXPECT_EQ(MailDrafts::Program().History(), (std::deque<std::string> {"Plenty."}));
}

TEST_F(MailWndTest, TheTabAndTheTypedTextsOutliveTheScreen)
{
    MailWnd* first = Open();
    EXPECT_TRUE(first->GetButton(MailWnd::kMemoId)->IsHidden());
    first->OnCommand(MailWnd::kReplyId);
    first->GetSubject()->SetEditText("Half written");
    // The edit is reported by hand and before the close, because the second screen can get the
    // text only from the shared drafts.
    first->OnTextChanged(MailWnd::kSubjectId);
    CloseScreen(first);

    MailWnd* second = Open();
    EXPECT_FALSE(second->IsReadMode());
    EXPECT_EQ(second->GetSubject()->GetText(), "Half written");
}

TEST(MailDraftsTest, TheHistoryKeepsAHundredTextsWithoutRepeatsAndCyclesOldestFirst)
{
    // A local object keeps this test apart from the shared drafts, so no reset is needed.
    MailDrafts drafts;
    std::string taken;
    EXPECT_FALSE(drafts.TakeOldest(taken));
    drafts.AddToHistory("");
    EXPECT_TRUE(drafts.History().empty());
    drafts.AddToHistory("a");
    drafts.AddToHistory("a");
    EXPECT_EQ(drafts.History().size(), 1u);
    for (int i = 0; i < 100; ++i)
        drafts.AddToHistory("text " + std::to_string(i));
    // The one a and the 100 new texts make 101, so the oldest, a, falls out and text 0 moves to
    // the front.
    ASSERT_EQ(drafts.History().size(), 100u);
    EXPECT_EQ(drafts.History().front(), "text 0");
    EXPECT_EQ(drafts.History().back(), "text 99");
    ASSERT_TRUE(drafts.TakeOldest(taken));
    EXPECT_EQ(taken, "text 0");
}

TEST(MailTextsTest, TimesReadInTheLocalZone)
{
    KvTest::ScopedTimeZone zone(KvTest::kEastern);
    EXPECT_EQ(MailTexts::TimeText(kDec13Afternoon), "03:07PM Dec. 13");
    Mail mail;
    mail.sender = "A~b";
    mail.subject = "Hi";
    mail.date = kDec13Afternoon;
    // A tilde opens markup such as ~{green}~ in these texts, so the one in the sender's name is
    // doubled to be shown as a plain character.
    EXPECT_EQ(MailTexts::RowText(mail), "03:07PM Dec. 13 A~~b: Hi");
}

}  // namespace FileMailWndTest

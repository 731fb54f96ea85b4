/*
 * Plays both the server and the player to a corporation screen, then checks what it shows and what
 * it sends. Messages built from a shared record go through the protocol handlers by Receive, and
 * the screen's requests are read back from channel_.frames. Player actions are direct calls of
 * OnCommand and OnSelectionChanged. Frames pile up in the channel, so a test clears them before a
 * step whose requests it wants to see alone.
 */
#include "screens/corporation/MyCorpWnd.h"

#include "protocol/messages/CharacterMessages.h"
#include "tests/screens/corporation/CorpScreenFixture.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FileMyCorpWndTest {
namespace {

using namespace CorpTest;

// The tests rely on these ids: corporation 5, member Orrin 12 and contractor Tamsin 14. The order
// of the members matters too, since rows are chosen by index. The quote carries link markup so
// that the own and the foreign corporation can be told apart by how they show it.
const Info kKestrel {.id = 5,
                     .name = "Kestrel",
                     .members = {{"Me", 100, 7, true}, {"Orrin", 50, 12}},
                     .experience = 0.05f,
                     .worth = 12.34f,
                     .contractors = {{"Tamsin", 9, 14}},
                     .logo = 3,
                     .primary = 4,
                     .secondary = 5,
                     .followers = 2.5f,
                     .motto = "",
                     .quote = "Fly ~{link}9:far~"};

using MyCorpWndTest = CorpScreenFixture;

}  // namespace

TEST_F(MyCorpWndTest, TheInformationFillsTheListsFiguresAndCeoControls)
{
    MyCorpWnd* corp = Open(new MyCorpWnd(5, OwnCorpSetup()));
    // The streamed front() is evaluated only when the check fails, so an empty error list is not
    // read.
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    // Opening the screen is enough to ask for corporation 5; no reply has arrived yet.
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {Frame(112, {U32(5)})}));
    Receive(CharacterMessages::HandlePlayerStats, InfoMessage(kKestrel));
    EXPECT_TRUE(corp->IsCeo());
    EXPECT_FALSE(corp->IsForeign());
    EXPECT_EQ(corp->GetMembers().size(), 2u);
    EXPECT_EQ(corp->GetContractors().size(), 1u);
    EXPECT_EQ(corp->GetMembersList()->GetRowCount(), 2);
    EXPECT_EQ(corp->GetContractorsList()->GetRowCount(), 1);
    // Experience and worth arrive in millions, followers in thousands: 0.05 becomes 50.0 thousand,
    // 12.34 keeps one decimal as 12.3 million, and 2.5 reads 2.5 thousand.
    EXPECT_EQ(corp->GetExperienceValue()->GetText(), "50.0 thousand");
    EXPECT_EQ(corp->GetWorthValue()->GetText(), "12.3 million");
    EXPECT_EQ(corp->GetFollowersValue()->GetText(), "2.5 thousand");
    EXPECT_EQ(corp->GetCorpName(), "Kestrel");
    // The own corporation's quote is the player's own text, kept as written.
    EXPECT_EQ(corp->GetQuote()->GetEditText(), "Fly ~{link}9:far~");
    EXPECT_FALSE(answers_->corporations.IsPlayerCeo()) << "only the status update's flag says so";

    // A later message replaces the rows.
    Receive(CharacterMessages::HandlePlayerStats, InfoMessage(kKestrel));
    // Appending instead of replacing would give four rows here.
    EXPECT_EQ(corp->GetMembersList()->GetRowCount(), 2);
    corp->Close();
}

TEST_F(MyCorpWndTest, PasswordChangeIsCheckedThenSentAndWiped)
{
    MyCorpWnd* corp = Open(new MyCorpWnd(5, OwnCorpSetup()));
    Receive(CharacterMessages::HandlePlayerStats, InfoMessage(kKestrel));
    ASSERT_TRUE(corp->GetNewPasswordField()->IsPassword());
    // Twenty characters is the shortest length refused as too long. The third pair has a good
    // length but differs in its last letter.
    const struct {
        std::string password;
        std::string again;
        const char* details;
    } refused[] {
        {std::string(20, 'p'), std::string(20, 'p'), "Your password must be less than 20 characters long."},
        {"", "", "Your password must be at least 1 character long."},
        {"abc", "abd", "Password NOT changed! Please type the same new password into the Confirm text line also."},
    };
    // Drops the request sent on opening, so that the empty check after the loop speaks for the
    // refused passwords alone.
    channel_.frames.clear();
    for (const auto& c : refused) {
        corp->GetNewPasswordField()->SetEditText(c.password);
        corp->GetConfirmationField()->SetEditText(c.again);
        corp->OnCommand(MyCorpWnd::kChangePasswordId);
        EXPECT_EQ(corp->GetDetailsText()->GetText(), c.details) << c.password;
    }
    EXPECT_TRUE(channel_.frames.empty());

    const std::string nineteen(19, 'p');
    corp->GetNewPasswordField()->SetEditText(nineteen);
    corp->GetConfirmationField()->SetEditText(nineteen);
    corp->OnCommand(MyCorpWnd::kChangePasswordId);
    // Nineteen is the longest length accepted. The channel was not cleared after the refusals, so
    // this also shows that exactly one request went out.
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {NamesRequest(4, nineteen, nineteen)}));
    EXPECT_EQ(corp->GetNewPasswordField()->GetText(), "");
    EXPECT_EQ(corp->GetConfirmationField()->GetText(), "");
    corp->Close();
}

TEST_F(MyCorpWndTest, AContractorIsRemovedAtOnceAndAMemberAfterAYes)
{
    MyCorpWnd* corp = Open(new MyCorpWnd(5, OwnCorpSetup()));
    Receive(CharacterMessages::HandlePlayerStats, InfoMessage(kKestrel));
    channel_.frames.clear();

    corp->OnSelectionChanged(MyCorpWnd::kContractorsListId, 0);
    EXPECT_EQ(corp->GetRemoveButton()->GetText(), "Remove Contr.");
    corp->OnCommand(MyCorpWnd::kRemoveId);
    // Tamsin's id 14 goes out with corporation id 5 straight from the command, with no dialog
    // between.
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {TextRequest(7, 14, 5, "")}));

    channel_.frames.clear();
    corp->OnSelectionChanged(MyCorpWnd::kMembersListId, 1);
    EXPECT_EQ(corp->GetRemoveButton()->GetText(), "Remove Member");
    corp->OnCommand(MyCorpWnd::kRemoveId);
    // For a member the command only opens the dialog; the request for Orrin, id 12 in row 1, waits
    // for OnYes.
    EXPECT_TRUE(channel_.frames.empty());
    AreYouSureWnd* dialog = corp->GetOpenDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->OnYes();
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {TextRequest(2, 12, 5, "")}));

    // A row index past the list names nobody: nothing is asked or sent.
    channel_.frames.clear();
    corp->OnSelectionChanged(MyCorpWnd::kMembersListId, 9);
    corp->OnCommand(MyCorpWnd::kMakeCeoId);
    EXPECT_TRUE(channel_.frames.empty());
    corp->Close();
}

TEST_F(MyCorpWndTest, TheServerOpensTheScreenAndFillsItFromTheSameMessage)
{
    Info foreign = kKestrel;
    foreign.open = 1;
    foreign.id = 9;
    foreign.name = "~{link}3:Raiders~";
    // With no answers installed the handler reaches no screen.
    answers_.reset();
    Receive(CharacterMessages::HandlePlayerStats, InfoMessage(foreign));
    EXPECT_EQ(Brisk::ServiceSlot<CorporationScreens>::Get(), nullptr);

    answers_.emplace(chat_);
    // The opener is built from the screens of the answers just emplaced, so it has to come after
    // them.
    ScreenOpener opener(answers_->screens, manager_.List());
    opener.make = [this](const ScreenHistoryEntry& entry) -> Wnd* {
        return entry.kind == NumberOf(ScreenKind::MyCorporation) ? new MyCorpWnd(entry.argument, OwnCorpSetup()) : nullptr;
    };
    Receive(CharacterMessages::HandlePlayerStats, InfoMessage(foreign));
    ASSERT_EQ(opener.entries.size(), 1u);
    MyCorpWnd* corp = answers_->screens.OpenScreen<MyCorpWnd>(ScreenKind::MyCorporation);
    ASSERT_NE(corp, nullptr);
    // Filled by the message that opened it, so nothing more is asked for.
    EXPECT_TRUE(channel_.frames.empty());
    EXPECT_EQ(corp->GetShownCorpId(), 9);
    EXPECT_TRUE(corp->IsForeign());
    // Link markup in a foreign corporation's name is reduced to its label, here Raiders. The quote
    // loses its link in the same way, while the own corporation's quote keeps it.
    EXPECT_EQ(corp->GetCorpName(), "Raiders");
    EXPECT_EQ(corp->GetQuote()->GetEditText(), "Fly far");
    corp->Close();
}

TEST_F(MyCorpWndTest, DisbandingClearsTheCorporationAndGivesWayToTheRegister)
{
    ScreenOpener opener(answers_->screens, manager_.List());
    MyCorpWnd* corp = Open(new MyCorpWnd(5, OwnCorpSetup()));
    // No information message came first, so disbanding works on a screen that was never filled.
    Receive(CharacterMessages::HandleCorpResult, Join({B({10}), U32(0)}));
    EXPECT_EQ(character_.GetCorporationId(), 0);
    EXPECT_EQ(chat_.lines, (std::vector<std::string> {"Corporation disbanded."}));
    ASSERT_EQ(opener.entries.size(), 1u);
    EXPECT_EQ(opener.entries[0].kind, NumberOf(ScreenKind::CorporationRegister));
    // The result closes the screen itself, so this test makes no Close call of its own.
    EXPECT_TRUE(corp->IsClosed());
}

}  // namespace FileMyCorpWndTest

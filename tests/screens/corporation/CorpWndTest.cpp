/*
 * Drives the corporation register screen through its public handlers and compares the exact
 * requests it sends and the texts it shows. Server messages are built as bytes and go through the
 * real message handlers, which reach the screen because Open() tracks it with the fixture's
 * answers. The tests cover listing and selecting, the sort box, joining, forming, and a sender
 * with no connection. The sort choice is shared between screens, so the fixture resets it after
 * each test.
 */
#include "screens/corporation/CorpWnd.h"

#include "protocol/messages/CharacterMessages.h"
#include "shell/services/RequestSender.h"
#include "tests/screens/corporation/CorpScreenFixture.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include "protocol/requests/RequestChannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FileCorpWndTest {
namespace {

using namespace CorpTest;

// Builds the register message: a 16-bit count, then id, value in millions and name for each
// corporation. Ids run from 1 in the order given, so they differ from the rows once the screen has
// sorted them.
Bytes Register(const std::vector<std::pair<std::string, float>>& corps)
{
    Bytes body = U16(static_cast<uint32_t>(corps.size()));
    uint32_t id = 1;
    for (const auto& [name, millions] : corps) {
        const Bytes one = Join({U32(id++), F32(millions), Str(name)});
        body.insert(body.end(), one.begin(), one.end());
    }
    return body;
}

// A corporation's information with no members, for the register's details.
Bytes Details(uint32_t id, const std::string& name, const std::string& motto)
{
    // The id decides whether the screen takes the details, since it compares it with the selected
    // corporation. Fields not set here stay zero or empty.
    Info info;
    info.id = id;
    info.name = name;
    info.logo = 3;
    info.primary = 4;
    info.secondary = 5;
    info.motto = motto;
    return InfoMessage(info);
}

// Joins name and written value, so one comparison covers both the order and the figures, as in
// "Beta 750,000".
std::vector<std::string> Names(const CorpWnd& wnd)
{
    std::vector<std::string> names;
    for (const CorpRegister::Record& record : wnd.GetRegister().Records())
        names.push_back(record.name + " " + CorpRankValue::Text(record.value));
    return names;
}

class CorpWndTest : public CorpScreenFixture {
protected:
    // Runs even when an assertion ends the test early. Without it a test that sorts by name would
    // change the order and the button text the next one starts with.
    ~CorpWndTest() override { CorpRegister::SortChoice() = CorpRegister::kByRank; }
};

}  // namespace

TEST_F(CorpWndTest, TheRegisterArrivesSortedAndASelectionAsksForItsDetails)
{
    CorpWnd* corps = Open(new CorpWnd(RegisterSetup()));
    // The streamed part is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(corps->GetStatusText()->GetText(), "Accessing Databank...");
    // Opening sends exactly these two empty requests in this order; comparing the whole list also
    // catches an extra one.
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {Frame(115, {}), Frame(111, {})}));

    Receive(CharacterMessages::HandleEmployers, Register({{"Beta", 0.75f}, {"alpha", 5000.0f}, {"Corp", 0.75f}}));
    // 5000 million puts alpha first although it came second. Beta and Corp tie at 0.75 million and
    // keep the order of the message.
    EXPECT_EQ(Names(*corps), (std::vector<std::string> {"alpha 5,000,000,000", "Beta 750,000", "Corp 750,000"}));
    EXPECT_EQ(corps->GetRegisterList()->GetRowCount(), 3);
    EXPECT_EQ(corps->GetStatusText()->GetText(), "Here is the galactic register of all corporations, captain.\n\nSelect a corp for details.");

    // By name, case aside; the choice outlives the screen.
    corps->OnSelectionChanged(CorpWnd::kSortId, CorpRegister::kByName);
    EXPECT_EQ(Names(*corps).front(), "alpha 5,000,000,000");
    EXPECT_EQ(Names(*corps).back(), "Corp 750,000");

    // Drops the two opening requests, so the next comparison sees only what the selection sends.
    channel_.frames.clear();
    // The 1 is a row, not an id. Row 1 is Beta, which came first in the message and so has id 1,
    // the number the request must carry.
    corps->OnSelectionChanged(CorpWnd::kRegisterListId, 1);
    EXPECT_EQ(corps->GetSelectedCorpId(), 1);
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {Frame(112, {U32(1)})}));

    // The details of another corporation than the selected one are ignored; the
    // selected one's motto is shown without its links.
    Receive(CharacterMessages::HandlePlayerStats, Details(3, "Corp", "other"));
    EXPECT_EQ(corps->GetMotto()->GetEditText(), "");
    Receive(CharacterMessages::HandlePlayerStats,
            Details(1, "Beta", "Fly ~{link}9:with us~ now"));
    EXPECT_EQ(corps->GetMotto()->GetEditText(), "Fly with us now");
    EXPECT_EQ(corps->GetDetailsTitle()->GetText(), "Beta");
    EXPECT_EQ(corps->GetActionButton()->GetText(), "Join");
    corps->Close();
}

// The sort box says what it sorts by on its own button, inside the frame: no caption
// stands left of it, where the frame's edge is; a choice from its list shows there.
TEST_F(CorpWndTest, TheSortBoxNamesItsChoiceOnItsButton)
{
    CorpWnd* corps = Open(new CorpWnd(RegisterSetup()));
    DropDownListWnd* sort = corps->GetSortBox();
    ASSERT_NE(sort, nullptr);
    EXPECT_EQ(sort->GetCaption(), nullptr);
    // Holds only while the shared choice is by rank when the screen opens.
    EXPECT_EQ(sort->GetButton()->GetText(), "Sort by: Rank");
    EXPECT_EQ(sort->GetButton()->GetX(), corps->GetX() + 44);
    sort->OpenList();
    ASSERT_NE(sort->GetOpenList(), nullptr);
    // The choice is reported under the open list's own id, so the list has to be open first. The
    // box then changes its button and passes the choice on to the register.
    sort->OnSelectionChanged(sort->GetOpenList()->GetID(), CorpRegister::kByName);
    EXPECT_EQ(sort->GetButton()->GetText(), "Sort by: Name");
    EXPECT_EQ(CorpRegister::SortChoice(), CorpRegister::kByName);
    corps->Close();
}

TEST_F(CorpWndTest, JoiningSendsTheNameAndPasswordAndWipesTheField)
{
    CorpWnd* corps = Open(new CorpWnd(RegisterSetup()));
    Receive(CharacterMessages::HandleEmployers, Register({{"Beta", 0.75f}}));
    corps->OnSelectionChanged(CorpWnd::kRegisterListId, 0);
    Receive(CharacterMessages::HandlePlayerStats, Details(1, "Beta", ""));
    // The first press sends no join; it turns the page to password entry and the button to Submit.
    // The second press, below, sends.
    corps->OnCommand(CorpWnd::kActionId);
    EXPECT_TRUE(corps->IsPasswordEntry());
    EXPECT_EQ(corps->GetActionButton()->GetText(), "Submit");
    ASSERT_TRUE(corps->GetPasswordField()->IsPassword());
    corps->GetPasswordField()->SetEditText("hunter2");
    channel_.frames.clear();
    corps->OnCommand(CorpWnd::kActionId);
    // Joining is sub-request 0 with name and password; its three trailing numbers stay zero.
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {NamesRequest(0, "Beta", "hunter2")}));
    EXPECT_EQ(corps->GetPasswordField()->GetText(), "");
    EXPECT_EQ(corps->GetStatusText()->GetText(), "Request to join corporation sent...");

    // The server's answer becomes the status text; code 15 has no text and leaves it.
    Receive(CharacterMessages::HandleCorpResult, Join({B({4}), U32(0)}));
    EXPECT_EQ(corps->GetStatusText()->GetText(), "You cannot join that corporation because the password you supplied was incorrect.");
    // Sent while the text for code 4 is showing, so a screen that blanked the line on an unknown
    // code would fail here.
    Receive(CharacterMessages::HandleCorpResult, Join({B({15}), U32(0)}));
    EXPECT_EQ(corps->GetStatusText()->GetText(), "You cannot join that corporation because the password you supplied was incorrect.");
    Receive(CharacterMessages::HandleCorpResult, Join({B({35}), U32(0)}));
    EXPECT_EQ(corps->GetStatusText()->GetText(), "Could not perform action at this time. Please try again.");
    corps->Close();
}

TEST_F(CorpWndTest, FormingSendsTheLogoAndColoursAndTheResultReturnsToTheJoinPage)
{
    // The fixture puts the player in corporation 5, so this has to come before the screen opens.
    character_.SetCorporation(0);
    CorpWnd* corps = Open(new CorpWnd(RegisterSetup()));
    // Selecting the tab does not by itself tell the screen; the command that follows makes it
    // switch pages.
    corps->GetTabs()->SelectSecondTab();
    corps->OnCommand(CorpWnd::kTabsId);
    ASSERT_FALSE(corps->IsJoinPage());
    EXPECT_EQ(corps->GetStatusText()->GetText(),
              "To form a new corporation, enter the desired name and password, choose a logo and team colors, and click Form.");
    // The logo wraps at both ends.
    for (int i = 0; i < 6; ++i)
        corps->OnCommand(CorpWnd::kLogoRightId);
    // One step left from 0 gives 19, so there are twenty logos. Six steps right ending at 0 mean
    // the page started at 14, since 14 + 6 = 20 wraps to 0.
    EXPECT_EQ(corps->GetLogoIndex(), 0);
    corps->OnCommand(CorpWnd::kLogoLeftId);
    EXPECT_EQ(corps->GetLogoIndex(), 19);
    corps->OnSelectionChanged(CorpWnd::kPrimaryListId, 7);
    corps->OnSelectionChanged(CorpWnd::kSecondaryListId, 15);
    corps->GetNameField()->SetEditText("Kestrel");
    corps->GetPasswordField()->SetEditText("pw");
    channel_.frames.clear();
    corps->OnCommand(CorpWnd::kActionId);
    // Forming is sub-request 1, and its numbers go in the order logo, primary, secondary.
    EXPECT_EQ(channel_.frames, (std::vector<Bytes> {NamesRequest(1, "Kestrel", "pw", 19, 7, 15)}));
    EXPECT_EQ(corps->GetPasswordField()->GetText(), "");

    Receive(CharacterMessages::HandleCorpResult, Join({B({0}), U32(0)}));
    EXPECT_TRUE(corps->IsJoinPage());
    EXPECT_EQ(corps->GetStatusText()->GetText(), "Corporation formed.");
    corps->Close();

    // With no corporation screen open the result is a chat line.
    Receive(CharacterMessages::HandleCorpResult, Join({B({3}), U32(0)}));
    EXPECT_EQ(chat_.lines, (std::vector<std::string> {"You join the corporation."}));
    // The fixture records two chat outlets. The result must use the one given to the answers, not
    // the community client's.
    EXPECT_EQ(community_.lines, (std::vector<std::string> {}));
    // Without the answers installed the result reaches nobody.
    answers_.reset();
    Receive(CharacterMessages::HandleCorpResult, Join({B({3}), U32(0)}));
    EXPECT_EQ(chat_.lines, (std::vector<std::string> {"You join the corporation."}));
}

TEST_F(CorpWndTest, NoConnectionSendsNothing)
{
    // The client's sender with no game connection behind it.
    RequestSender unconnected;
    // The screen gets this sender in place of the recording channel; the sender is declared first
    // so that it outlives the screen's use of it.
    CorpWnd* corps = Open(new CorpWnd(RegisterSetup(&unconnected)));
    // Fills the register directly, as no server message arrives here; the refresh then gives the
    // list the row selected next.
    corps->AddCorporation(1, "Beta", CorpRankValue::FromUnits(5));
    corps->RefreshRegister(true);
    corps->OnSelectionChanged(CorpWnd::kRegisterListId, 0);
    corps->OnCommand(CorpWnd::kActionId);
    corps->GetPasswordField()->SetEditText("pw");
    corps->OnCommand(CorpWnd::kActionId);
    EXPECT_TRUE(channel_.frames.empty());
    // A join that is sent wipes the field; here nothing went out, so the typed password stays.
    EXPECT_EQ(corps->GetPasswordField()->GetText(), "pw");
    corps->Close();
}

}  // namespace FileCorpWndTest

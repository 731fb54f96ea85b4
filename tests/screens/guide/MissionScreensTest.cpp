/*
 * Feeds mission messages to the protocol handler and follows them through the desk into four
 * screens: available, active, offer and completion. The first value of a message picks the screen:
 * 0 available, 1 active, 2 offer, 3 completion. The tests then act as the player and compare the
 * requests caught on the channel with the expected frames. The last test goes the other way and
 * reopens screens by kind, with no message to fill them.
 */
#include "screens/guide/MissionDesk.h"

#include "engine/core/ServiceSlot.h"
#include "net/PacketReader.h"
#include "protocol/messages/CommunityMessages.h"
#include "screens/guide/MissionCompleteWnd.h"
#include "screens/guide/MissionOfferWnd.h"
#include "screens/guide/MissionProgressWnd.h"
#include "screens/guide/MissionsAvailableWnd.h"
#include "screens/guide/TutorialManager.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileMissionScreensTest {
namespace {

using namespace PortTest;

// The kind selects the word after the amount: 0 Credits, 1 Experience, 2 Reputation. A kind
// without a word, such as 9, shows the bare number.
struct Reward {
    int kind;
    float amount;
};

// A mission record as the server writes it: id, name, the brief and offer texts as
// one-chunk lists, the completion text behind its flag, no goals, the rewards, no pairs.
Bytes MissionBytes(int id, const std::string& name, const std::string& completion, const std::vector<Reward>& rewards)
{
    // The brief and offer texts are derived from the name, so a test can tell which record a
    // screen shows: Escort gives "Brief of Escort".
    Bytes bytes = Join({B({id}), Str(name), U16(1), Str("Brief of " + name), U16(1), Str("Offer of " + name)});
    if (completion.empty()) {
        // Without a completion text only the zero flag is written; a chunk count here would be
        // read as the next field.
        bytes.push_back(0);
    } else {
        const Bytes text = Join({B({1}), U16(1), Str(completion)});
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    bytes.push_back(0);
    // The count is a single byte, so a list may hold at most 255 rewards; 256 would wrap to 0.
    bytes.push_back(static_cast<uint8_t>(rewards.size()));
    for (const Reward& reward : rewards) {
        const Bytes one = Join({B({reward.kind}), F32(reward.amount)});
        bytes.insert(bytes.end(), one.begin(), one.end());
    }
    bytes.push_back(0);
    return bytes;
}

// The mission screens in a real window under SDL's dummy driver, opened by the
// mission message through the desk, their requests caught on the real channel.
class MissionScreensTest : public ScreenTest::ScreenFixture<> {
protected:
    MissionScreensTest()
        : ScreenFixture(ScreenTest::FrameSkins({{"BluePlasma384", 1, 32, 32},
                                                {"BluePlasmaInset", 1, 16, 16},
                                                {"BluePlasmaListItem2", 2, 32, 30},
                                                {"BlueButtonLarge", 4, 8, 8},
                                                {"BlueButtonSmall", 4, 8, 8}}))
    {
        CopySampleFile("data/interface/Defs/Mission.def");
        // The history outlives a single fixture, so it is cleared here and again in the destructor
        // to keep one test's screens out of the next.
        ClearScreenHistory();
    }
    ~MissionScreensTest() override { ClearScreenHistory(); }

    // Takes the body alone, without a frame header. The handler is not told about the desk; it
    // reaches it through the service installed below.
    void Message(const Bytes& body)
    {
        PacketReader reader(body.data(), body.size());
        CommunityMessages::HandleMissionData(reader);
    }
    std::string Detail(MissionScreen& screen) const { return screen.GetDetailText()->GetText(); }

    // The order of these three matters: the desk points at the tutorial manager, and the installed
    // service refers to the desk. Destruction runs backwards, so the service is withdrawn first.
    TutorialManager tutorial_ {""};
    MissionDesk desk_ {&manager_.List(), &tutorial_, channel_};
    // The mission message reaches the desk as the shell's guide answers hand it on.
    Brisk::ScopedService<MissionScreens> deskInstalled_ {desk_};
};

}  // namespace

TEST_F(MissionScreensTest, AvailableMissionsListEachRecordAndInquireSendsTheChosenRow)
{
    Message(Join({B({0}), MissionBytes(7, "Cargo Run", "", {})}));
    MissionsAvailableWnd* screen = desk_.GetAvailable();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(host_.errors.empty()) << host_.errors.front();
    EXPECT_EQ(Detail(*screen), MissionsAvailableWnd::kHint);
    EXPECT_FALSE(screen->GetInquireButton()->IsHidden());

    // Inquire before any row is chosen asks for row -1.
    screen->OnCommand(MissionsAvailableWnd::kInquireId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(76, {B({5}), U32(0xFFFFFFFF)}));

    Message(Join({B({0}), MissionBytes(9, "Escort", "", {})}));
    Message(Join({B({0}), MissionBytes(9, "Escort", "", {})}));
    ASSERT_EQ(desk_.GetAvailable(), screen);
    // Mission 7 and mission 9 make two rows; the repeated record for 9 adds none.
    EXPECT_EQ(screen->GetList()->GetRowCount(), 2);

    // With two rows, index 5 is refused and the hint stays in place.
    EXPECT_FALSE(screen->OnSelectionChanged(MissionsAvailableWnd::kListId, 5));
    EXPECT_EQ(Detail(*screen), MissionsAvailableWnd::kHint);
    screen->OnSelectionChanged(MissionsAvailableWnd::kListId, 1);
    EXPECT_EQ(Detail(*screen), "~{green}~Brief description:~{white}~\nBrief of Escort");
    screen->OnCommand(MissionsAvailableWnd::kInquireId);
    // Inquire sends the row index, 1, and not the mission's id, 9.
    EXPECT_EQ(channel_.frames.back(), Frame(76, {B({5}), U32(1)}));
    EXPECT_TRUE(screen->OnKeyDown(MissionScreen::kEnterKey));
    // Enter is reported as handled but sends no request, so the count stays at two.
    EXPECT_EQ(channel_.frames.size(), 2u);
}

TEST_F(MissionScreensTest, TheOfferShowsItsRewardsAndAnswersWithTheMissionId)
{
    struct Case {
        const char* name;
        int32_t button;
        uint8_t subCode;
    };
    for (const Case& c : {Case {"accept", MissionOfferWnd::kAcceptId, 1}, Case {"decline", MissionOfferWnd::kDeclineId, 2}}) {
        // Both passes share one channel, so it is emptied to let the count of one below hold for
        // the second answer too.
        channel_.frames.clear();
        Message(Join({B({2}), MissionBytes(12, "Ore Haul", "", {{0, 1500.0f}, {2, 3.0f}, {9, 1.25f}})}));
        MissionOfferWnd* offer = desk_.GetOffer();
        ASSERT_NE(offer, nullptr) << c.name;
        // Amounts show one decimal. 1.25 lies exactly half way and comes out as 1.2, and its kind
        // 9 has no word after it.
        EXPECT_EQ(Detail(*offer), "~{green}~Mission: ~{white}~Ore Haul\nOffer of Ore Haul\n~{yellow}~Rewards:~{white}~\n"
                                  "1500.0 Credits\n3.0 Reputation\n1.2\n")
            << c.name;
        offer->OnCommand(c.button);
        ASSERT_EQ(channel_.frames.size(), 1u) << c.name;
        // Unlike Inquire, the answer carries the mission's id, 12; only the sub-code tells accept
        // from decline.
        EXPECT_EQ(channel_.frames[0], Frame(76, {B({c.subCode}), U32(12)})) << c.name;
        EXPECT_TRUE(offer->IsClosed()) << c.name;
        EXPECT_EQ(desk_.GetOffer(), nullptr) << c.name;
    }
}

TEST_F(MissionScreensTest, TheCompletionNoticeIsAcknowledgedWithItsIdHoweverItCloses)
{
    // A long delay keeps a tutorial sequence running, so the null check below shows that the
    // completion notice stopped it.
    tutorial_.LoadScriptText("<sequence 1><Delay 100000><endsequence>");
    tutorial_.StartSequence(1);
    Message(Join({B({3}), MissionBytes(21, "Patrol", "", {{1, 40.0f}})}));
    MissionCompleteWnd* first = desk_.GetComplete();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tutorial_.GetCurrentSequence(), nullptr);
    // No completion text: the notice still shows the name and the rewards.
    EXPECT_EQ(Detail(*first), "~{yellow}~Mission Complete!~{white}~\n\nMission: Patrol\n\n~{green}~You receive:~{white}~\n40.0 Experience\n");
    // Showing the notice sends nothing; the acknowledgement waits until it closes.
    EXPECT_TRUE(channel_.frames.empty());

    // A newer notice replaces it: the first is acknowledged as it goes.
    Message(Join({B({3}), MissionBytes(22, "Escort", "Well done.", {})}));
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(76, {B({6}), U32(21)}));
    MissionCompleteWnd* second = desk_.GetComplete();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(Detail(*second), "~{yellow}~Mission Complete!~{white}~\n\nMission: Escort\nWell done.\n");

    second->OnCommand(MissionCompleteWnd::kOkId);
    // The channel was not cleared, so two frames mean one acknowledgement for each notice: 21 when
    // replaced, 22 on OK.
    ASSERT_EQ(channel_.frames.size(), 2u);
    EXPECT_EQ(channel_.frames[1], Frame(76, {B({6}), U32(22)}));
    EXPECT_EQ(desk_.GetComplete(), nullptr);
}

TEST_F(MissionScreensTest, ActiveMissionsRefuseASecondNameAndResumeOrAcceptTheChosenOne)
{
    // The second value, 0, announces that an entry follows. The resume flag later decides whether
    // the button reads Resume or Accept.
    auto entry = [](int id, const std::string& name, bool resume) {
        return Join({B({1, 0}), U32(1), U32(2), B({resume ? 1 : 0, 0}), MissionBytes(id, name, "", {})});
    };
    Message(entry(3, "Courier", true));
    // The name differs from Courier only in case and is refused although its id is new. Row 0 is
    // then Courier, id 3, and row 1 is Salvage, id 5.
    Message(entry(4, "COURIER", false));
    Message(entry(5, "Salvage", false));
    Message(Join({B({1, 1})}));  // flag 1: no entry
    MissionProgressWnd* screen = desk_.GetActive();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetList()->GetRowCount(), 2);
    EXPECT_EQ(Detail(*screen), MissionProgressWnd::kHint);
    EXPECT_TRUE(screen->GetAcceptButton()->IsHidden());

    screen->OnSelectionChanged(MissionProgressWnd::kListId, 0);
    EXPECT_FALSE(screen->GetAcceptButton()->IsHidden());
    EXPECT_EQ(screen->GetAcceptButton()->GetText(), "Resume");
    screen->OnSelectionChanged(MissionProgressWnd::kListId, 1);
    EXPECT_EQ(screen->GetAcceptButton()->GetText(), "Accept");
    // Index 7 is past the two rows, so the button is hidden again.
    screen->OnSelectionChanged(MissionProgressWnd::kListId, 7);
    EXPECT_TRUE(screen->GetAcceptButton()->IsHidden());

    screen->OnCommand(MissionProgressWnd::kAcceptId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    // The index past the end did not replace the earlier choice of row 1, so the command still
    // sends Salvage's id, 5.
    EXPECT_EQ(channel_.frames[0], Frame(76, {B({1}), U32(5)}));
    EXPECT_TRUE(screen->IsClosed());
}

TEST_F(MissionScreensTest, ReopeningFromTheHistoryAsksForTheRecordAgain)
{
    struct Case {
        int32_t kind;
        Bytes request;
    };
    // The available and active lists are asked for with a bare sub-code, 0 or 4. The offer and the
    // completion have no row or id to name after a reopening, so they send -1, written as
    // 0xFFFFFFFF.
    const Case cases[] = {
        {MissionDesk::kAvailableKind, B({5, 0, 76, 0, 0})},
        {MissionDesk::kActiveKind, B({5, 0, 76, 0, 4})},
        {MissionDesk::kOfferKind, Frame(76, {B({5}), U32(0xFFFFFFFF)})},
        {MissionDesk::kCompleteKind, Frame(76, {B({6}), U32(0xFFFFFFFF)})},
    };
    for (const Case& c : cases) {
        channel_.frames.clear();
        EXPECT_NE(desk_.Reopen(c.kind, false), nullptr) << c.kind;
        ASSERT_EQ(channel_.frames.size(), 1u) << c.kind;
        EXPECT_EQ(channel_.frames[0], c.request) << c.kind;
    }
    // Kind 29 is none of the desk's four, so nothing opens and null comes back.
    EXPECT_EQ(desk_.Reopen(29, false), nullptr);
}

}  // namespace FileMissionScreensTest

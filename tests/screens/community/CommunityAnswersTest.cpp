/*
 * Checks how server answers find their screens: the tests call the CommunityScreens interface
 * directly, without packets, and look at which window changed. The fixture registers openers for
 * the who list and the mail screen, so Open on the screen host builds and attaches real windows,
 * and OpenWhoList and OpenMail look up the one open now. Between them the tests cover no screen
 * open, one open, one replaced by a newer one, and one already closed.
 */
#include "shell/screens/CommunityAnswers.h"

#include "engine/core/ServiceSlot.h"
#include "screens/community/MailDrafts.h"
#include "screens/community/MailWnd.h"
#include "screens/community/WhoList.h"
#include "tests/screens/ScreenAnswers.h"
#include "tests/screens/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FileCommunityAnswersTest {
namespace {

// The client's answers over a real screen host whose who-list and mail openers open
// the real screens into a real window under SDL's dummy driver, as the client's openers
// do: a server answer reaches the screen of its kind open now, and changes nothing with
// none open.
class CommunityAnswersTest : public ScreenTest::WorldScreenFixture<> {
protected:
    CommunityAnswersTest()
        : WorldScreenFixture(ScreenTest::FrameSkins({{"BluePlasma384", 1, 32, 32},
                                                     {"BluePlasmaInset", 1, 16, 16},
                                                     {"BluePlasmaListItem2", 1, 16, 16},
                                                     {"BlueButtonLarge", 4, 8, 8},
                                                     {"BlueSwitchButtonLeft", 2, 120, 38},
                                                     {"BlueSwitchButtonRight", 2, 120, 38}}))
    {
        CopySampleFile("data/interface/Defs/WhoList.def");
        CopySampleFile("data/interface/Defs/mail.def");
        // The drafts are one object for the whole process, so text or a tab left by an earlier
        // test would show up in a new mail screen. They are reset before the test and again in the
        // destructor, for the tests that follow.
        MailDrafts::Program().Reset();
        // An opener has two steps: the first function builds the screen from the history entry,
        // the second attaches it. The entry's argument chooses the kind of list, so
        // Open(ScreenKind::WhoList, 1) gives one limited to nearby players.
        answers_.AddOpener<WhoList>(
            ScreenKind::WhoList, [this](const ScreenHistoryEntry& entry) {
                return new WhoList(WhoListSetup {.requests = channel_, .world = world_, .nearbyOnly = entry.argument != 0});
            },
            [this](Wnd* wnd) { Attach(wnd); });
        answers_.AddOpener<MailWnd>(
            ScreenKind::Mail, [this](const ScreenHistoryEntry&) { return new MailWnd(MailWndSetup {.requests = channel_, .chat = chat_}); }, [this](Wnd* wnd) { Attach(wnd); });
    }
    ~CommunityAnswersTest() override { MailDrafts::Program().Reset(); }

    WhoList* OpenWhoList() const { return answers_.screens.OpenScreen<WhoList>(ScreenKind::WhoList); }
    MailWnd* OpenMail() const { return answers_.screens.OpenScreen<MailWnd>(ScreenKind::Mail); }
    size_t Windows() { return manager_.List().Elements().size(); }

    static std::vector<WhoEntry> Captains(const std::vector<std::string>& names)
    {
        std::vector<WhoEntry> entries;
        uint32_t id = 20;
        for (const std::string& name : names)
            entries.push_back(WhoEntry {.characterId = id++, .name = name, .rankingPosition = 3, .nearby = true});
        return entries;
    }

    ScreenTest::ScreenAnswers answers_ {chat_};
};

}  // namespace

TEST_F(CommunityAnswersTest, TheClientsAnswersAreInstalledAsTheCommunityScreens)
{
    EXPECT_EQ(Brisk::ServiceSlot<CommunityScreens>::Get(), &answers_.community);
}

TEST_F(CommunityAnswersTest, WithNoScreenOpenTheAnswersChangeNothing)
{
    const size_t before = Windows();
    CommunityScreens& answers = answers_.community;
    answers.ShowWhoList(Captains({"Vela", "Orrin"}));
    answers.ShowSpectatingState(5, 0);
    answers.ShowInbox({Mail {.sender = "Vela", .date = 1, .subject = "Ore", .body = "Any?"}});
    answers.ShowMailSendResult(3);
    // Without a mail screen even this request must stay unsent, which the empty channel_.frames
    // below confirms.
    answers.RequestInbox();
    answers.ShowRankings(Rankings {});
    answers.UpdateSeasonClock(SeasonClock {});
    answers.ShowBlitzSummary(false, BlitzSummary {});
    EXPECT_EQ(Windows(), before);
    EXPECT_TRUE(answers_.entries.empty()) << "nothing opened";
    EXPECT_TRUE(channel_.frames.empty());
}

TEST_F(CommunityAnswersTest, AnAnswerReachesTheOpenListAndANewerListTakesTheOlderOnesPlace)
{
    ASSERT_TRUE(answers_.screens.Open(ScreenKind::WhoList));
    WhoList* first = OpenWhoList();
    ASSERT_NE(first, nullptr);
    answers_.community.ShowWhoList(Captains({"Vela", "Orrin"}));
    EXPECT_EQ(first->GetListingCount(), 2u);

    ASSERT_TRUE(answers_.screens.Open(ScreenKind::WhoList, 1));
    WhoList* second = OpenWhoList();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // Opening the second list closes the first at once, but the object still exists until a later
    // update deletes it, so the old pointer can be asked here.
    EXPECT_TRUE(first->IsClosed()) << "the older list gives way";
    EXPECT_TRUE(second->IsNearbyOnly());
    answers_.community.ShowWhoList(Captains({"Tamsin"}));
    EXPECT_EQ(second->GetListingCount(), 1u);

    second->Close();
    EXPECT_EQ(OpenWhoList(), nullptr) << "a closed screen drops out";
}

TEST_F(CommunityAnswersTest, TheMailAnswersReachTheOpenMailScreen)
{
    ASSERT_TRUE(answers_.screens.Open(ScreenKind::Mail));
    MailWnd* mail = OpenMail();
    ASSERT_NE(mail, nullptr);
    answers_.community.ShowInbox({Mail {.sender = "Vela", .date = 1, .subject = "Ore", .body = "Any?"}});
    ASSERT_EQ(mail->GetInbox().size(), 1u);
    EXPECT_EQ(mail->GetInbox()[0].sender, "Vela");
    mail->Close();
    answers_.community.ShowInbox({});
    // No update has run since Close, so the window can still be read. The empty inbox would have
    // brought the count to 0 had it arrived; the 1 shows that it didn't.
    EXPECT_EQ(mail->GetInbox().size(), 1u) << "a closed screen takes no answer";
}

}  // namespace FileCommunityAnswersTest

// The community screens in the running client: the client object in this process with
// the sample installation, a real window under a private X server, real clicks from
// xdotool, and the local game server on loopback playing
// tools/sample-galaxy/galaxy.script. Each screen opens through the window commands the
// game menu uses (screenshots in test-output/), and what it sends is read back at the
// server byte for byte.
#include "client/dialogs/CleanPollutionWnd.h"
#include "engine/gfx/Bitmap.h"
#include "game/records/ClientCharacter.h"
#include "game/text/ChatMessage.h"
#include "hud/chat/ChatLineStore.h"
#include "net/GameRequestType.h"
#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/MailDrafts.h"
#include "screens/community/MailWnd.h"
#include "screens/community/PlayerRankings.h"
#include "screens/community/WhoList.h"
#include "screens/guide/NewsWnd.h"
#include "screens/community/CorpDetailsLogoWnd.h"
#include "screens/corporation/CorpWnd.h"
#include "ui/ScreenKind.h"
#include "screens/corporation/MyCorpWnd.h"
#include "shell/services/ClientGameServices.h"
#include "shell/kvclient/KVClient.h"
#include "tests/shell/fixtures/SampleScreensXvfb.h"
#include "tests/support/SampleScript.h"
#include "tests/support/ScreenPixels.h"
#include "ui/ScreenHistory.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace FileSampleCommunityScreensXvfbTest {
namespace {

constexpr int32_t kWhoListKind = 15;
constexpr int32_t kMailKind = 22;

using Bytes = std::vector<uint8_t>;

Bytes Str(const std::string& text)
{
    Bytes bytes{uint8_t(text.size())};
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

Bytes U32(uint32_t value)
{
    return {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16), uint8_t(value >> 24)};
}

Bytes Join(const std::vector<Bytes>& parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The walk's screens with their skins, Kestrel Traders' logo among them.
class SampleCommunityScreensXvfbTest : public ShellTest::SampleScreensXvfbTest {
protected:
    UiTest::SkinRegistry screenSkins_ {ShellTest::SampleScreenSkins()};
};

}  // namespace

// What one account leaves behind is not the next one's: after a log-out and a log-in
// under another name the mail screen holds none of the first account's drafts,
// "Restore Text" brings back none of its texts, and the pollution question is asked
// again however the first account answered it.
TEST_F(SampleCommunityScreensXvfbTest, ASecondAccountFindsNothingTheFirstLeft)
{
    // The program-wide choices and drafts go back to a run's start after the test.
    struct RunStart {
        ~RunStart()
        {
            CleanPollutionWnd::ResetChoices();
            MailDrafts::Program().Reset();
        }
    } runStart;
    EnterSampleGalaxy("Newcomer");
    if (HasFatalFailure())
        return;
    MailWnd* mail = Open<MailWnd>(kMailKind);
    ASSERT_NE(mail, nullptr);
    ASSERT_TRUE(ClickOn(mail->GetTabs()->GetRightTab()));
    ASSERT_TRUE(RunUntil([&] { return !mail->IsReadMode(); })) << "the Compose tab";
    ASSERT_TRUE(ClickOn(mail->GetRecipient()));
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "Orin Vale"}));
    ASSERT_TRUE(RunUntil([&] { return mail->GetRecipient()->GetText() == "Orin Vale"; }));
    ASSERT_TRUE(ClickOn(mail->GetBody()));
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "my private plans"}));
    ASSERT_TRUE(RunUntil([&] { return mail->GetBody()->GetEditText() == "my private plans"; })) << mail->GetBody()->GetEditText();
    // "Clear Text" keeps the body for "Restore Text"; the next draft stays typed.
    ASSERT_TRUE(ClickOn(mail->GetButton(MailWnd::kClearId)));
    ASSERT_TRUE(RunUntil([&] { return mail->GetBody()->GetEditText().empty(); }));
    ASSERT_TRUE(ClickOn(mail->GetBody()));
    ASSERT_TRUE(KvTest::Xdotool({"type", "--delay", "20", "second draft"}));
    ASSERT_TRUE(RunUntil([&] { return mail->GetBody()->GetEditText() == "second draft"; }));
    CloseScreen(mail);
    // The first account answers the pollution question with "Don't show this again".
    {
        CleanPollutionWnd question(AreYouSureWndParams {.x = 250, .y = 250, .width = 512, .height = 200, .title = "Clean Pollution"});
        question.GetDontShowBox()->SetChecked(true);
        question.OnCommand(CleanPollutionWnd::kDontShowId);
        ASSERT_TRUE(CleanPollutionWnd::IsPromptSkipped());
    }
    // The same account finds its draft again.
    mail = Open<MailWnd>(kMailKind);
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->GetRecipient()->GetText(), "Orin Vale");
    EXPECT_EQ(mail->GetBody()->GetEditText(), "second draft");
    CloseScreen(mail);

    client_->Login().RequestLogOut(false);
    ASSERT_TRUE(RunUntil([&] { return client_->World().Arena() == nullptr; })) << "out of the galaxy";
    EnterSampleGalaxy("Second");
    if (HasFatalFailure())
        return;
    mail = Open<MailWnd>(kMailKind);
    ASSERT_NE(mail, nullptr);
    EXPECT_TRUE(mail->IsReadMode()) << "the first mail screen of an account opens on Read";
    ASSERT_TRUE(ClickOn(mail->GetTabs()->GetRightTab()));
    ASSERT_TRUE(RunUntil([&] { return !mail->IsReadMode(); }));
    EXPECT_EQ(mail->GetRecipient()->GetText(), "");
    EXPECT_EQ(mail->GetBody()->GetEditText(), "");
    ASSERT_TRUE(ClickOn(mail->GetButton(MailWnd::kRestoreId)));
    RunFrames(5);
    EXPECT_EQ(mail->GetBody()->GetEditText(), "") << "nothing of the first account's comes back";
    Screenshot("sample-community-9-second-account-mail");
    CloseScreen(mail);
    EXPECT_FALSE(CleanPollutionWnd::IsPromptSkipped()) << "the pollution question is asked again";
    EXPECT_TRUE(CleanPollutionWnd::IsNotFromBank());
    ClearScreenHistory();
}

// A ship lost while the player was away (the galaxy's first ship record after the
// log-in is an escape pod) is pointed out once, as the visit's first news screen
// closes: the catalogue's line 151 in the chat.
TEST_F(SampleCommunityScreensXvfbTest, AShipLostWhileAwayIsPointedOutAsTheFirstNewsCloses)
{
    game_.SetScript(KvTest::ReadSampleScript("galaxy.script", {{"on 12: send 31 u8:1 ", "on 12: send 31 u8:0 "}}));
    EnterSampleGalaxy();
    if (HasFatalFailure())
        return;
    // The installation's own line 151, whatever its catalogue says.
    ChatMessage notice;
    notice.FromCatalog(151);
    ASSERT_FALSE(notice.Text().empty());
    const auto noticesSince = [&](uint64_t since) {
        int notices = 0;
        for (uint64_t line = since; line < client_->ChatLines().EndSequence(); ++line)
            if (const ChatLineStore::Line* found = client_->ChatLines().Find(line))
                notices += found->text.find(notice.Text()) != std::string::npos ? 1 : 0;
        return notices;
    };
    const uint64_t start = client_->ChatLines().EndSequence();
    NewsWnd* news = Open<NewsWnd>(NewsWnd::kHistoryKind);
    ASSERT_NE(news, nullptr);
    ASSERT_TRUE(RunUntil([&] { return news->GetText()->GetText().find("GALACTIC NEWS") != std::string::npos; })) << "the galaxy's page";
    EXPECT_EQ(noticesSince(start), 0) << "not before the close";
    ASSERT_TRUE(ClickOn(news->GetCloseButton()));
    ASSERT_TRUE(RunUntil([&] { return noticesSince(start) == 1; })) << "the notice as the first news closes";
    // The first close stepped on to the rankings; the next news closes plainly.
    if (Wnd* shown = router_->GetCurrentScreen())
        CloseScreen(shown);
    news = Open<NewsWnd>(NewsWnd::kHistoryKind);
    ASSERT_NE(news, nullptr);
    const uint64_t later = client_->ChatLines().EndSequence();
    ASSERT_TRUE(ClickOn(news->GetCloseButton()));
    ASSERT_TRUE(RunUntil([&] { return router_->GetCurrentScreen() != news; }));
    RunFrames(5);
    EXPECT_EQ(noticesSince(later), 0) << "once only";
    ClearScreenHistory();
}

TEST_F(SampleCommunityScreensXvfbTest, EachCommunityScreenOpensFromTheGameAndSendsItsRequests)
{
    EnterSampleGalaxy();
    if (HasFatalFailure())
        return;

    // Who's online: asked for with an empty request every 2 seconds, the galaxy's three
    // captains by ranking.
    WhoList* who = Open<WhoList>(kWhoListKind);
    ASSERT_NE(who, nullptr);
    ASSERT_TRUE(RunUntil([&] { return who->GetShownListings().size() == 3; })) << "the galaxy's list arrives";
    ASSERT_FALSE(Requests(GameRequest::WhoList).empty());
    EXPECT_EQ(Requests(GameRequest::WhoList)[0], Bytes{});
    EXPECT_EQ(who->GetShownListings()[0].entry.name, "Orin Vale");
    Screenshot("sample-community-1-who-list");
    CloseScreen(who);

    // Mail: the inbox is asked for (sub-code 1) and its first message read at once; a
    // reply is sent (sub-code 2: recipient, subject, the body as text pieces) and the
    // galaxy's "sent" clears the form.
    MailWnd* mail = Open<MailWnd>(kMailKind);
    ASSERT_NE(mail, nullptr);
    ASSERT_TRUE(RunUntil([&] { return mail->GetInbox().size() == 2; })) << "the inbox arrives";
    EXPECT_EQ(Requests(GameRequest::Mail)[0], Bytes{1});
    EXPECT_NE(mail->GetReadView()->GetText().find("Ore prices"), std::string::npos) << mail->GetReadView()->GetText();
    Screenshot("sample-community-2-mail-read");
    ASSERT_TRUE(ClickOn(mail->GetButton(MailWnd::kReplyId)));
    ASSERT_TRUE(RunUntil([&] { return !mail->IsReadMode(); }));
    EXPECT_EQ(mail->GetRecipient()->GetText(), "Orin Vale");
    mail->GetBody()->SetEditText("Selling twenty tons.", false, false, true);
    Screenshot("sample-community-3-mail-reply");
    ASSERT_TRUE(ClickOn(mail->GetButton(MailWnd::kSendId)));
    ASSERT_TRUE(RunUntil([&] { return Requests(GameRequest::Mail).size() >= 2 && mail->GetSubject()->GetText().empty(); }))
        << "the reply is sent and the galaxy's answer clears the form";
    // Sub-code 2, the recipient, the subject, one text piece.
    const Bytes reply = Join({Bytes{2}, Str("Orin Vale"), Str("Re: Ore prices"), Bytes{1, 0}, Str("Selling twenty tons.")});
    EXPECT_EQ(Requests(GameRequest::Mail)[1], reply);
    CloseScreen(mail);

    // The rankings, asked for with their empty request.
    PlayerRankings* rankings = Open<PlayerRankings>(PlayerRankings::kKind);
    ASSERT_NE(rankings, nullptr);
    ASSERT_TRUE(RunUntil([&] { return rankings->GetEntries().size() == 3; })) << "the galaxy's rankings arrive";
    EXPECT_EQ(Requests(GameRequest::Rankings)[0], Bytes{});
    Screenshot("sample-community-4-rankings");
    CloseScreen(rankings);

    // The corporation register: its opening asks for the register, whose two entries
    // show their rank values; the Form page registers a corporation with the logo and
    // team colours chosen.
    CorpWnd* corps = Open<CorpWnd>(NumberOf(ScreenKind::CorporationRegister));
    ASSERT_NE(corps, nullptr);
    ASSERT_TRUE(RunUntil([&] { return corps->GetRegisterList()->GetRowCount() == 2; })) << "the register arrives";
    EXPECT_EQ(Requests(GameRequest::CorpScreenOpened)[0], Bytes{});
    EXPECT_TRUE(corps->GetMyCorpButton()->IsHidden()) << "no corporation of the player's yet";
    // A corporation picked in the register shows its details: its name, motto and logo.
    ASSERT_TRUE(ClickOn(corps->GetRegisterList()->GetItem(0)));
    ASSERT_TRUE(RunUntil([&] { return corps->GetMotto()->GetEditText() == "Ore first."; })) << "the corporation's information";
    ASSERT_FALSE(corps->GetDetailsLogo()->IsHidden());
    const Brisk::Bitmap& logo = corps->GetDetailsLogo()->GetPicture();
    int drawn = 0;
    for (int y = 0; y < logo.Height(); y += 4)
        for (int x = 0; x < logo.Width(); x += 4)
            drawn += (logo.GetPixel(x, y) & 0xFFFFFFu) != 0xFF00FFu ? 1 : 0;
    EXPECT_GT(drawn, 0) << "the logo is drawn";
    const KvTest::ScreenPixels shown = Screenshot("sample-community-5-corporations");
    const Wnd& logoWnd = *corps->GetDetailsLogo();
    EXPECT_NE(KvTest::Rgb(shown.At(logoWnd.GetX() + logoWnd.GetWidth() / 2, logoWnd.GetY() + logoWnd.GetHeight() / 2)),
              KvTest::Rgb(shown.At(logoWnd.GetX() - 3, logoWnd.GetY() + logoWnd.GetHeight() / 2)))
        << "the logo stands out of the panel behind it";
    corps->GetTabs()->SelectSecondTab();
    corps->OnCommand(CorpWnd::kTabsId);
    ASSERT_FALSE(corps->IsJoinPage());
    // Two steps right from the logo shown, and the colours 7 and 13 from their lists.
    const int32_t logoIndex = (corps->GetLogoIndex() + 2) % 20;
    ASSERT_TRUE(ClickOn(corps->GetLogoRightButton()));
    ASSERT_TRUE(ClickOn(corps->GetLogoRightButton()));
    ASSERT_TRUE(RunUntil([&] { return corps->GetLogoIndex() == logoIndex; }));
    corps->OnSelectionChanged(CorpWnd::kPrimaryListId, 7);
    corps->OnSelectionChanged(CorpWnd::kSecondaryListId, 13);
    corps->GetNameField()->SetEditText("Reach Haulers");
    corps->GetPasswordField()->SetEditText("ore-and-ice");
    Screenshot("sample-community-6-corporation-form");
    ASSERT_TRUE(ClickOn(corps->GetActionButton()));
    ASSERT_TRUE(RunUntil([&] { return corps->GetStatusText()->GetText() == "Corporation formed."; }))
        << corps->GetStatusText()->GetText();
    const Bytes form = Join({Bytes{1}, Str("Reach Haulers"), Str("ore-and-ice"), U32(uint32_t(logoIndex)), U32(7), U32(13)});
    ASSERT_FALSE(Requests(GameRequest::Corporation).empty());
    EXPECT_EQ(Requests(GameRequest::Corporation).back(), form);
    EXPECT_EQ(corps->GetPasswordField()->GetText(), "") << "the password is not kept after sending";
    // The galaxy's status update that follows makes the player the CEO: the open
    // screen offers the own corporation's members and a Form tab that re-forms.
    EXPECT_TRUE(corps->IsJoinPage());
    ASSERT_TRUE(RunUntil([&] { return !corps->GetMyCorpButton()->IsHidden(); })) << "My Corp after the status update";
    EXPECT_EQ(corps->GetTabs()->GetRightTab()->GetText(), CorpWnd::kReformCaption);
    Screenshot("sample-community-6a-corporation-formed");
    CloseScreen(corps);

    // The galaxy's status update makes the player the new corporation's CEO: the Form
    // page then re-creates it, starting from the logo and colours its information gives,
    // and the CEO's own member screen shows the CEO controls.
    ASSERT_TRUE(RunUntil([&] {
        const ClientCharacter* player = client_->GameServices().GetPlayerCharacter();
        return player->GetCorporationId() == 3 && client_->GameServices().Corporations().IsPlayerCeo();
    })) << "the status update after forming";
    corps = Open<CorpWnd>(NumberOf(ScreenKind::CorporationRegister));
    ASSERT_NE(corps, nullptr);
    ASSERT_TRUE(RunUntil([&] { return corps->GetRegisterList()->GetRowCount() == 2; }));
    corps->GetTabs()->SelectSecondTab();
    corps->OnCommand(CorpWnd::kTabsId);
    EXPECT_EQ(corps->GetActionButton()->GetText(), "Re-create");
    EXPECT_EQ(corps->GetNameField()->GetText(), "Reach Haulers");
    ASSERT_TRUE(RunUntil([&] { return corps->GetLogoIndex() == 5; })) << "the information's logo";
    EXPECT_EQ(Requests(GameRequest::CorpInfo).back(), U32(3));
    EXPECT_EQ(corps->GetPrimaryColor(), 2);
    EXPECT_EQ(corps->GetSecondaryColor(), 9);
    ASSERT_TRUE(ClickOn(corps->GetLogoRightButton()));
    ASSERT_TRUE(RunUntil([&] { return corps->GetLogoIndex() == 6; }));
    corps->OnSelectionChanged(CorpWnd::kSecondaryListId, 4);
    corps->GetPasswordField()->SetEditText("ore-and-ice");
    Screenshot("sample-community-6b-corporation-recreate");
    const size_t sent = Count(GameRequest::Corporation);
    ASSERT_TRUE(ClickOn(corps->GetActionButton()));
    ASSERT_TRUE(RunUntil([&] { return Count(GameRequest::Corporation) == sent + 1; }));
    EXPECT_EQ(Requests(GameRequest::Corporation).back(),
              Join({Bytes{1}, Str("Reach Haulers"), Str("ore-and-ice"), U32(6), U32(2), U32(4)}));
    CloseScreen(corps);
    MyCorpWnd* own = Open<MyCorpWnd>(NumberOf(ScreenKind::MyCorporation), 3);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(RunUntil([&] { return own->GetMembers().size() == 1 && own->IsCeo(); }));
    EXPECT_FALSE(own->GetMakeCeoButton()->IsHidden());
    Screenshot("sample-community-6c-own-corporation");
    CloseScreen(own);

    // A corporation's member screen, asked for by its id.
    MyCorpWnd* members = Open<MyCorpWnd>(NumberOf(ScreenKind::MyCorporation), 1);
    ASSERT_NE(members, nullptr);
    ASSERT_TRUE(RunUntil([&] { return members->GetMembers().size() == 1; })) << "the corporation's information arrives";
    EXPECT_EQ(Requests(GameRequest::CorpInfo).back(), U32(1));
    Screenshot("sample-community-7-corporation-members");
    CloseScreen(members);

    // The team-battle summary.
    BlitzSummaryWnd* summary = Open<BlitzSummaryWnd>(BlitzSummaryWnd::kKind);
    ASSERT_NE(summary, nullptr);
    Screenshot("sample-community-8-team-battle-summary");
    CloseScreen(summary);
    ClearScreenHistory();
}

}  // namespace FileSampleCommunityScreensXvfbTest

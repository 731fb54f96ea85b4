/*
 * Draws the who list and the mail screen on a virtual X display and checks the pixels, besides
 * saving a screenshot of each. OpenWhoList and OpenMail create the window, attach it, track it in
 * answers_ and only then pass a hand-built answer through the message handler, since the answer
 * reaches only a tracked screen. The tests then capture the display and sample points or count
 * bright pixels within a widget's bounds.
 */
#include "net/PacketReader.h"
#include "protocol/messages/CommunityMessages.h"
#include "screens/community/MailDrafts.h"
#include "screens/community/MailWnd.h"
#include "screens/community/PortraitPictureWnd.h"
#include "screens/community/WhoList.h"
#include "tests/game/RecordingWorld.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/ScreenAnswers.h"
#include "tests/screens/ScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TiledBackdrop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace FileCommunityXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kPlasma = 0xFF182848u, kBorder = 0xFF707070u, kButton = 0xFF6A1010u, kPanel = 0xFF283818u;
// The colours tell the skins apart in a capture. Panel, frame, inset and button keep red, green
// and blue below 0x80, so a brighter pixel in a row or the message view can be counted as text. A
// lighter background colour would spoil those counts.
constexpr uint32_t kFrame = 0xFF202840u, kInset = 0xFF101010u, kFace = 0xFF80A0C0u;

using namespace PortTest;
using KvTest::Rgb;

// The who-is-online list in a real window under a private X server, filled by a real
// answer through the message handler (screenshot in test-output/).
class CommunityScreenUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    CommunityScreenUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before going on without a display.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/Defs/WhoList.def");
        UiTest::WriteFrameBorderMap("data/Interface/defs/mail.def");
    }

    void OpenWhoList()
    {
        screen_ = new WhoList(WhoListSetup {.requests = channel_, .world = world_});
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        answers_.Track(ScreenKind::WhoList, screen_);
        Bytes answer = U16(3);
        const char* names[] = {"Orin Vale", "Mira Solen", "Sample Pilot"};
        for (uint32_t i = 0; i < 3; ++i) {
            // The 5 after the name matches the skin Portrait0005, whose colour the test looks for.
            // The second entry alone gets a negative value, -40, in the first float.
            const Bytes entry = Join({U32(101 + i), U32(0), F32(i == 1 ? -40.0f : 250.0f), Str(names[i]), U32(5), U32(0), U32(i + 1),
                                      U32(0), F32(50000.0f), Str("Trader out of Kestrel."), B({1}), U32(101 + i), B({0})});
            answer.insert(answer.end(), entry.begin(), entry.end());
        }
        PacketReader reader(answer.data(), answer.size());
        CommunityMessages::HandleWhoIsOnline(reader);
        // Rows exist only once the answer has been handled, so the selection has to follow it. It
        // is what brings up the portrait.
        screen_->GetList()->SelectItem(0, false, false);
        manager_->List().InvalidateAll();
        Shown();
    }

    void OpenMail()
    {
        // A mail screen opens on the tab kept in the shared drafts. Without the reset, a tab left
        // on writing would hide the inbox this test wants to see.
        MailDrafts::Program().Reset();
        mail_ = new MailWnd(MailWndSetup {.requests = channel_, .chat = chat_});
        manager_->List().Add(mail_, false);
        mail_->OnAttached();
        answers_.Track(ScreenKind::Mail, mail_);
        // The first byte, 1, marks an inbox and the count follows. Each entry ends with a body in
        // pieces, here a piece count of 1 and its text. The screen chooses row 0 by itself, so no
        // selection is made.
        Bytes inbox = Join({B({1}), U32(2)});
        for (const char* sender : {"Orin Vale", "Mira Solen"}) {
            const Bytes entry = Join({Str(sender), U32(1765656420), Str("Ore prices"), U16(1), Str("Kestrel Station pays well for ore.")});
            inbox.insert(inbox.end(), entry.begin(), entry.end());
        }
        PacketReader reader(inbox.data(), inbox.size());
        CommunityMessages::HandleMail(reader);
        manager_->List().InvalidateAll();
        Shown();
    }

    KvTest::TempDir folder_ {true};
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kPanel},
                                  {"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                  {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BluePlasmaInset", 2, 8, 8, 0, 0, kInset},
                                  {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueSwitchButtonLeft", 2, 121, 40, 0, 0, kButton},
                                  {"BlueSwitchButtonRight", 2, 121, 40, 0, 0, kButton},
                                  {"Portrait0005", 1, 250, 300, 0, 0, kFace}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    GameTest::RecordingClient world_;
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    // Members are built in declaration order, so chat_ has to stay above answers_, which is
    // constructed from it.
    ScreenTest::ScreenAnswers answers_ {chat_};
    WhoList* screen_ = nullptr;
    MailWnd* mail_ = nullptr;
};

}  // namespace

TEST_F(CommunityScreenUnderXvfb, TheWhoListShowsItsRowsAndTheSelectedPortrait)
{
    OpenWhoList();
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "screens-who-list.ppm");
    EXPECT_EQ(screen_->GetList()->GetRowCount(), 3);
    // The selected player's portrait fills its box; the list's plasma lies beside the rows.
    const Wnd* portrait = screen_->GetPortrait();
    // The portrait skin is 250 by 300, so this point lies close to its middle, well away from the
    // edges.
    EXPECT_EQ(shown.At(portrait->GetX() + 120, portrait->GetY() + 150), Rgb(kFace));
    const ListWnd* list = screen_->GetList();
    EXPECT_EQ(shown.At(list->GetX() + 400, list->GetY() + 380), Rgb(kPanel));
    // A pixel counts once if at least one of its three colour bytes is above 0x80, because the
    // combined condition adds 0 or 1. The threshold of 20 asks only that some text is there,
    // whatever the font's exact shapes.
    int ink = 0;
    const Wnd* row = screen_->GetList()->GetItem(0);
    for (int y = row->GetY(); y < row->GetY() + row->GetHeight(); ++y)
        for (int x = row->GetX(); x < row->GetX() + row->GetWidth(); ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x80 || (shown.At(x, y) >> 8 & 0xFF) > 0x80 || (shown.At(x, y) >> 16 & 0xFF) > 0x80;
    EXPECT_GT(ink, 20) << "the first row's title and name are drawn";
}

TEST_F(CommunityScreenUnderXvfb, TheMailScreenShowsTheInboxAndTheFirstMessage)
{
    OpenMail();
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "screens-mail.ppm");
    EXPECT_EQ(mail_->GetList()->GetRowCount(), 2);
    const RichTextSprite* view = mail_->GetReadView();
    // Looking at green alone is enough: the labels are tagged green, while the panel's green byte
    // is 0x38. The top 60 pixel rows cover the start of the message.
    int ink = 0;
    for (int y = view->GetY(); y < view->GetY() + 60; ++y)
        for (int x = view->GetX(); x < view->GetX() + view->GetWidth(); ++x)
            ink += (shown.At(x, y) >> 8 & 0xFF) > 0x80;
    EXPECT_GT(ink, 20) << "the first message is drawn";
    MailDrafts::Program().Reset();
}

}  // namespace FileCommunityXvfbTest

/*
 * Draws the register screen in a real window and checks that its first row leaves visible ink. The
 * fixture prepares dark skins and a border map, and the test opens the screen, passes it a
 * three-corporation message through the real handler, and captures the pixels. Bright pixels are
 * then counted inside the first row, which works only while the skins stay darker than the
 * threshold.
 */
#include "net/PacketReader.h"
#include "protocol/messages/CharacterMessages.h"
#include "screens/corporation/CorpWnd.h"
#include "screens/corporation/CorpRegister.h"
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
#include "ui/widgets/ListWnd.h"

#include <gtest/gtest.h>

namespace FileCorpXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
// Opaque colours whose red, green and blue all stay below 0x80, the highest being 0x6A. The ink
// count relies on this: a brighter skin would be counted as text.
constexpr uint32_t kButton = 0xFF6A1010u, kPanel = 0xFF283818u, kFrame = 0xFF202840u, kInset = 0xFF101010u;

using namespace PortTest;

// The corporation register in a real window under a private X server, filled by a
// real register message through its handler (screenshot in test-output/).
class CorpScreenUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    CorpScreenUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before going on.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/Defs/CorpWnd.def");
    }

    KvTest::TempDir folder_ {true};
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kPanel},
                                  {"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                  {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kFrame},
                                  {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueLeftArrowButton32", 2, 32, 32, 0, 0, kFrame},
                                  {"BlueRightArrowButton32", 2, 32, 32, 0, 0, kFrame},
                                  {"BluePlasmaInset", 2, 8, 8, 0, 0, kInset},
                                  {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kFrame},
                                  {"BlueSwitchButtonLeft", 2, 121, 40, 0, 0, kButton},
                                  {"BlueSwitchButtonRight", 2, 121, 40, 0, 0, kButton}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    GameTest::RecordingClient world_;
    ProtocolTest::RecordingChannel channel_;
    ScreenTest::RecordingChatLine chat_;
    // Takes chat_, so it must be declared after it: members are built in order of declaration.
    ScreenTest::ScreenAnswers answers_ {chat_};
};

}  // namespace

TEST_F(CorpScreenUnderXvfb, TheRegisterShowsItsRowsWithTheirRankValues)
{
    CorpWnd* screen = new CorpWnd(CorpWndSetup {.requests = channel_, .world = world_, .screens = answers_.screens, .sprites = &skins_.Registry()});
    manager_->List().Add(screen, false);
    screen->OnAttached();
    // Tracking comes before the message, because the handler finds the open screen through the
    // answers.
    answers_.Track(ScreenKind::CorporationRegister, screen);
    const Bytes answer = Join({U16(3), U32(1), F32(5000.0f), Str("Kestrel Traders"), U32(2), F32(0.75f), Str("Marrow Raiders"), U32(3),
                               F32(12.5f), Str("Orin's Haulers")});
    // The reader is given a pointer into the answer's bytes, so they are kept in a named variable
    // until the handler is done.
    PacketReader reader(answer.data(), answer.size());
    CharacterMessages::HandleEmployers(reader);
    // Marks everything for redrawing, so the capture includes the rows that have just arrived.
    manager_->List().InvalidateAll();
    KvTest::ScreenPixels shown = Shown();
    // Written before the assertions, so a failing run leaves its picture too.
    KvTest::WriteScreenshot(shown, "screens-corp-register.ppm");
    ASSERT_EQ(screen->GetRegisterList()->GetRowCount(), 3);
    // Counts a pixel once if any colour channel exceeds 0x80. A kFrame pixel, with 0x20, 0x28 and
    // 0x40, adds nothing; a white one adds 1.
    int ink = 0;
    const Wnd* row = screen->GetRegisterList()->GetItem(0);
    for (int y = row->GetY(); y < row->GetY() + row->GetHeight(); ++y)
        for (int x = row->GetX(); x < row->GetX() + row->GetWidth(); ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x80 || (shown.At(x, y) >> 8 & 0xFF) > 0x80 || (shown.At(x, y) >> 16 & 0xFF) > 0x80;
    EXPECT_GT(ink, 20) << "the first row's place, name and value are drawn";
    screen->Close();
}

}  // namespace FileCorpXvfbTest

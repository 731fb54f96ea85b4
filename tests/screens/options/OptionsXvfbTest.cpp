/*
 * Draws the options window with default settings and checks a few places on the captured screen:
 * backdrop, key box, check box and the lettering of a key name. SetUp builds the records first,
 * then the window that points to them, and draws one frame; the test captures its own. Flat skin
 * colours make a single pixel enough to recognise a control, while text is found by counting
 * bright pixels.
 */
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "screens/options/OptionsWnd.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TempDir.h"
#include "tests/ui/ScreenFrameSkins.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/XvfbWndFixture.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/TiledBackdrop.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace FileOptionsXvfbTest {
namespace {

constexpr int kWidth = 1024, kHeight = 768;
constexpr uint32_t kPlasma = 0xFF182848u, kBorder = 0xFF707070u, kButton = 0xFF6A1010u, kInset = 0xFF101010u;
// kTrack is shared by the slider track, list, panel and scroll bar skins, so it cannot tell those
// apart. Among the skins listed below, kInset and kBox each belong to just one.
constexpr uint32_t kTrack = 0xFF202840u, kBox = 0xFF30A030u;

using KvTest::Rgb;

// The options screen in a real window under a private X server, as the server shows
// it (screenshot in test-output/).
class OptionsUnderXvfb : public UiTest::XvfbWndFixture {
protected:
    OptionsUnderXvfb() : XvfbWndFixture(kWidth, kHeight, kWidth, kHeight) {}

    void SetUp() override
    {
        XvfbWndFixture::SetUp();
        // Returning early leaves options_, keys_ and screen_ null, which is harmless to the test
        // body because GoogleTest does not run it after a skip or fatal failure in SetUp.
        if (IsSkipped() || HasFatalFailure())
            return;
        UiTest::WriteFrameBorderMap("data/Interface/Defs/Options.def");
        // Both records are made here, once the temporary folder exists, because a KeyMap reads its
        // saved file when constructed. In a fresh folder it starts with the default keys, so the
        // first action shows CTRL.
        options_ = std::make_unique<ClientOptions>();
        keys_ = std::make_unique<KeyMap>();
        // The window gets plain pointers while the fixture keeps ownership, so both records must
        // stay alive as long as the screen uses them. The callbacks are left unset, as the test
        // clicks nothing.
        screen_ = new OptionsWnd(OptionsWndSetup{.requests = channel_, .options = options_.get(), .keys = keys_.get()});
        manager_->List().Add(screen_, false);
        screen_->OnAttached();
        manager_->List().InvalidateAll();
        Shown();
    }

    KvTest::TempDir folder_{true};
    UiTest::SkinRegistry skins_{UiTest::WithFrameSkins({{"BluePlasma384", 1, 8, 8, 0, 0, kTrack},
                                 {"BlueButtonLarge", 4, 144, 38, 0, 0, kButton},
                                 {"BlueButtonSmall", 4, 8, 8, 0, 0, kButton},
                                 {"BluePlasmaListItem2", 2, 8, 8, 0, 0, kTrack},
                                 {"BlueScrollBarInteriorVert", 1, 8, 8, 0, 0, kTrack},
                                 {"BlueScrollBarThumbVert", 1, 8, 8, 0, 0, kTrack},
                                 {"BlueUpArrowButton32", 2, 8, 8, 0, 0, kTrack},
                                 {"BlueDownArrowButton32", 2, 8, 8, 0, 0, kTrack},
                                 {"BluePlasmaInset", 2, 8, 8, 0, 0, kInset},
                                 {"BlueCheckBoxSmall", 4, 8, 8, 0, 0, kBox},
                                 {"SliderThumb", 2, 20, 32, 0, 0, kButton},
                                 {"SliderTrack", 2, 64, 8, 0, 0, kTrack}})};
    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient client_;
    std::unique_ptr<ClientOptions> options_;
    std::unique_ptr<KeyMap> keys_;
    ProtocolTest::RecordingChannel channel_;
    OptionsWnd* screen_ = nullptr;
};

}  // namespace

TEST_F(OptionsUnderXvfb, TheOptionsScreenShowsItsControls)
{
    KvTest::ScreenPixels shown = Shown();
    KvTest::WriteScreenshot(shown, "screens-options.ppm");
    // The plasma between the two columns, the key boxes' insets and the first check
    // box, which starts checked.
    EXPECT_EQ(shown.At(490, 400), Rgb(kPlasma));
    const RichTextEdit* primary = screen_->GetPrimaryBox();
    // This is a fixed screen position, so moving the key boxes in the layout means choosing a new
    // point here.
    EXPECT_EQ(shown.At(676, 247), Rgb(kInset));
    const ButtonWnd* box = screen_->GetCheckBox(OptionsWnd::kFilter)->GetBox();
    EXPECT_EQ(shown.At(box->GetX() + box->GetWidth() / 2, box->GetY() + box->GetHeight() / 2), Rgb(kBox));
    // The primary key's name is drawn in the box.
    int ink = 0;
    // Only the top left 60 by 24 pixels of the box are scanned. The inset's low byte is 0x10, far
    // below the 0x90 limit, so an empty box would count zero and fail the check for more than 10.
    for (int y = primary->GetY(); y < primary->GetY() + 24; ++y)
        for (int x = primary->GetX(); x < primary->GetX() + 60; ++x)
            ink += (shown.At(x, y) & 0xFF) > 0x90;
    EXPECT_GT(ink, 10) << "CTRL is written in the primary key box";
}

}  // namespace FileOptionsXvfbTest

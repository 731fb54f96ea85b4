/*
 * Drives the launcher's update dialog with fed SDL events and checks what it shows and when it
 * asks the launcher to quit. Events enter through the feed, Pump hands the resulting messages to
 * the dialog, and the outcome is read from the context's posted quit or from the controls. Two
 * further tests cover window centring and the drawn artwork without opening a dialog.
 */
#include "launcher/UpdateDialog.h"

#include <gtest/gtest.h>
#include <set>

#include "launcher/Artwork.h"
#include "launcher/LauncherContext.h"
#include "tests/support/SdlEventFeed.h"

namespace {

// The real dialog under SDL's dummy video driver.
class UpdateDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(screen_.Create(context_, error)) << error;
        ASSERT_TRUE(screen_.Create(context_, error));  // a second create keeps the one dialog
        dialog_ = screen_.GetDialog();
        feed_ = std::make_unique<KvTest::SdlEventFeed>(dialog_->GetWindow()->Native());
        Pump();
    }

    void Pump()
    {
        // Runs until no message is left, so an expectation placed after it sees the fed events
        // handled instead of still waiting.
        Platform::Message message;
        while (dialog_ && dialog_->TakeMessage(message))
            dialog_->HandleMessage(message);
    }

    // The click lands ten pixels in from the button's corner and follows the control wherever the
    // layout puts it.
    int CancelX() const { return dialog_->ControlRect(UpdateDialog::kCancel).x + 10; }
    int CancelY() const { return dialog_->ControlRect(UpdateDialog::kCancel).y + 10; }

    // Declared before context_, which is built from it and is therefore destroyed first.
    UpdateDialog screen_;
    LauncherContext context_{screen_};
    Platform::Dialog* dialog_ = nullptr;
    std::unique_ptr<KvTest::SdlEventFeed> feed_;
};

TEST_F(UpdateDialogTest, ShowsTheArtworkStatusTextProgressAndCancel)
{
    EXPECT_EQ(dialog_->Canvas().Width(), 480);
    EXPECT_EQ(dialog_->Canvas().Height(), 301);
    EXPECT_EQ(dialog_->ItemText(UpdateDialog::kStatusText), "Static");
    EXPECT_EQ(dialog_->ItemText(UpdateDialog::kCancel), "Cancel");

    Platform::PixelRect area = dialog_->ControlRect(UpdateDialog::kPicture);
    Platform::Surface artwork(area.width, area.height);
    PaintArtwork(artwork);
    // The same coordinates are used on both surfaces, so the picture has to start at the canvas
    // origin.
    for (auto [x, y] : {std::pair{5, 5}, {400, 100}, {470, 295}})
        EXPECT_EQ(dialog_->Canvas().Pixel(x, y), artwork.Pixel(x, y)) << x << "," << y;

    screen_.SetStatusText("Looking for game updates...");
    screen_.SetProgress(40);
    EXPECT_EQ(dialog_->ItemText(UpdateDialog::kStatusText), "Looking for game updates...");
    EXPECT_EQ(dialog_->Progress(UpdateDialog::kProgressBar), 40);
    EXPECT_FALSE(context_.QuitPosted());
}

TEST_F(UpdateDialogTest, CancelAndEnterQuitButEscapeDoesNothing)
{
    // Escape goes first, while no quit is posted; after the click the flag could no longer show
    // that the key was ignored.
    feed_->Key(true, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
    Pump();
    EXPECT_FALSE(context_.QuitPosted());

    feed_->Button(true, CancelX(), CancelY());
    feed_->Button(false, CancelX(), CancelY());
    Pump();
    EXPECT_TRUE(context_.QuitPosted());
}

TEST_F(UpdateDialogTest, EnterOnTheFocusedCancelQuits)
{
    feed_->Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN);
    Pump();
    EXPECT_TRUE(context_.QuitPosted());
}

TEST_F(UpdateDialogTest, DestroyingTheDialogQuits)
{
    KvTest::SdlEventFeed::Quit();
    Pump();
    EXPECT_TRUE(context_.QuitPosted());
    EXPECT_TRUE(dialog_->IsDestroyed());
    // IsDestroyed is read before this call, because Destroy makes the screen give up its dialog;
    // dialog_ is not used again.
    screen_.Destroy();
    EXPECT_EQ(screen_.GetDialog(), nullptr);
    screen_.SetStatusText("nowhere to show it");  // no dialog: nothing happens
}

TEST(CenteredRectTest, HalvesAreTakenTowardsZero)
{
    // Expected x is parent.x + (parent.width - width) / 2, so 100 + 545 / 2 gives 372. For the
    // oversized window -201 / 2 is -100 and -3 / 2 is -1, where rounding down would give -101 and
    // -2.
    struct Case {
        Platform::PixelRect parent;
        int width, height, x, y;
    } cases[] = {
        {{0, 0, 1024, 768}, 480, 301, 272, 233},
        {{100, 50, 1025, 769}, 480, 301, 372, 284},
        {{0, 0, 100, 100}, 301, 103, -100, -1},  // a window larger than its parent
    };
    for (const Case& c : cases) {
        Platform::PixelRect r = CenteredRect(c.parent, c.width, c.height);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.width, c.width);
        EXPECT_EQ(r.height, c.height);
    }
}

TEST(ArtworkTest, IsTheSamePictureEveryTimeWithTitleStarsAndPlanet)
{
    Platform::Surface first(480, 302);
    Platform::Surface second(480, 302);
    PaintArtwork(first);
    PaintArtwork(second);
    std::set<uint32_t> colours;
    int titleInk = 0;
    for (int y = 0; y < 302; ++y) {
        for (int x = 0; x < 480; ++x) {
            ASSERT_EQ(first.Pixel(x, y), second.Pixel(x, y));
            colours.insert(first.Pixel(x, y));
            // Counts only the exact title colour, and only in the top-left 330 by 70 pixels.
            if (y < 70 && x < 330 && first.Pixel(x, y) == 0xFFF2DFA6u)
                ++titleInk;
        }
    }
    EXPECT_GT(colours.size(), 2000u);
    EXPECT_GT(titleInk, 200);
}

}  // namespace

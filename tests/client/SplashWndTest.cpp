/*
 * Checks the splash window's picture and its closing notice against a sample install written to a
 * temporary folder. The window gets its picture when it is constructed, so the install has to be
 * written first; without it the window works but holds no bitmap. The notice has to come exactly
 * once, whether the window is closed or simply destroyed.
 */
#include "client/frontend/SplashWnd.h"

#include "client/frontend/SplashImage.h"
#include "engine/gfx/Bitmap.h"
#include "platform/video/Surface.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/TempDir.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(SplashWndTest, ThePictureIsScaledToTheWindowAndStartsHidden)
{
    KvTest::TempDir folder(true);
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    UiTest::RecordingGraphicsHost host;
    UiTest::TestWndManager manager(800, 600);
    auto* splash = new SplashWnd(0, 0, 800, 600);
    manager.List().Add(splash, false);
    splash->OnAttached();
    ASSERT_NE(splash->GetBitmap(), nullptr);
    EXPECT_EQ(splash->GetBitmap()->Width(), 800);
    EXPECT_EQ(splash->GetBitmap()->Height(), 600);
    // The picture is loaded but held back until ShowPicture(true).
    EXPECT_FALSE(splash->IsPictureShown());
    splash->ShowPicture(true);
    EXPECT_TRUE(splash->IsPictureShown());
    EXPECT_EQ(SplashImage::Current().loginOffsetY, 0);

    int notices = 0;
    splash->SetClosedNotice([&] { ++notices; });
    splash->Close();
    // A second Close and the update pass after it must not send the notice again.
    splash->Close();
    manager.List().Update(0.0);
    EXPECT_EQ(notices, 1);
}

// At the picture's own size the window keeps the loaded picture; its pixels are those
// of the resized copy a window of another size gets.
TEST(SplashWndTest, APictureOfTheWindowsSizeShowsTheResizedCopysPixels)
{
    KvTest::TempDir folder(true);
    ASSERT_TRUE(KvTest::WriteSampleInstall());
    UiTest::RecordingGraphicsHost host;
    Brisk::Bitmap loaded;
    ASSERT_EQ(loaded.Load(SplashImage::Current().path, Brisk::LoadOptions { .systemMemory = true }), Brisk::Bitmap::kLoaded);
    // The window below takes its size from the picture itself, so the case of equal sizes holds
    // whatever the sample picture measures.
    const int width = loaded.Width(), height = loaded.Height();
    const std::unique_ptr<Brisk::Bitmap> copied = loaded.CreateResizedCopy(width, height, true);
    SplashWnd splash(0, 0, width, height);
    const Brisk::Bitmap* shown = splash.GetBitmap();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Width(), width);
    ASSERT_EQ(shown->Height(), height);
    // Equal pixels are not enough: the two bitmaps must also agree on keying, alpha and where they
    // are kept.
    EXPECT_EQ(shown->IsFilledAndKeyed(), copied->IsFilledAndKeyed());
    EXPECT_EQ(shown->HasPerPixelAlpha(), copied->HasPerPixelAlpha());
    EXPECT_EQ(shown->IsInVideoMemory(), copied->IsInVideoMemory());
    const Platform::Surface& a = *shown->GetSurface();
    const Platform::Surface& b = *copied->GetSurface();
    // Adds one per unequal pixel, so a mismatch is reported as one number rather than a failure
    // for each pixel.
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differing += a.Pixel(x, y) != b.Pixel(x, y);
    EXPECT_EQ(differing, 0);
}

TEST(SplashWndTest, WithoutThePictureTheWindowIsEmptyAndStillTellsItsEnd)
{
    KvTest::TempDir folder(true);
    UiTest::RecordingGraphicsHost host;
    // Declared outside the block, because the notice writes to it while the window is being
    // destroyed.
    int notices = 0;
    {
        SplashWnd splash(0, 0, 640, 480);
        EXPECT_EQ(splash.GetBitmap(), nullptr);
        // Showing a picture that is not there has to be harmless.
        splash.ShowPicture(true);
        splash.SetClosedNotice([&] { ++notices; });
    }
    // Close was never called, so the notice came from the window's destruction at the end of the
    // block.
    EXPECT_EQ(notices, 1);
}

}  // namespace

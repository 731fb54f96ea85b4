#include "client/frontend/SplashWnd.h"

#include "client/frontend/SplashImage.h"
#include "engine/gfx/Bitmap.h"
#include "tests/engine/SampleInstall.h"
#include "tests/support/TempDir.h"
#include "tests/ui/TestWndManager.h"
#include "tests/ui/UiTestServices.h"

#include <gtest/gtest.h>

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
    EXPECT_FALSE(splash->IsPictureShown());
    splash->ShowPicture(true);
    EXPECT_TRUE(splash->IsPictureShown());
    EXPECT_EQ(SplashImage::Current().loginOffsetY, 0);

    int notices = 0;
    splash->SetClosedNotice([&] { ++notices; });
    splash->Close();
    splash->Close();
    manager.List().Update(0.0);
    EXPECT_EQ(notices, 1);
}

TEST(SplashWndTest, WithoutThePictureTheWindowIsEmptyAndStillTellsItsEnd)
{
    KvTest::TempDir folder(true);
    UiTest::RecordingGraphicsHost host;
    int notices = 0;
    {
        SplashWnd splash(0, 0, 640, 480);
        EXPECT_EQ(splash.GetBitmap(), nullptr);
        splash.ShowPicture(true);
        splash.SetClosedNotice([&] { ++notices; });
    }
    EXPECT_EQ(notices, 1);
}

}  // namespace

#include "screens/player/ColorPickerWnd.h"

#include "engine/gfx/HsvTables.h"
#include "platform/video/Surface.h"
#include "screens/player/ColorPlaneMath.h"
#include "screens/player/CoordinatePlaneWnd.h"
#include "tests/screens/PickerFixture.h"
#include "ui/text/RichTextEdit.h"
#include "ui/widgets/DragStretchWnd.h"

#include <gtest/gtest.h>

namespace {

using ScreensTest::PickerFixture;

// The profile's picker at (0, 48): the square at (20, 83), 360 x 360, and the strip at
// (405, 83), 32 x 360, showing hue 200, saturation 20 and value 80. The square's
// marker then has its corner at (84, 151), its centre at (92, 159).
class ColorPickerMouseTest : public PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        picker_ = Open(ColorPickerWnd::kModeMapColor);
        picker_->SetHSV(200, 20, 80);
        picker_->Refresh();
        square_ = picker_->GetSquare();
        strip_ = picker_->GetStrip();
    }
    void ExpectHsv(int32_t hue, int32_t saturation, int32_t value, const char* when)
    {
        int32_t h = 0, s = 0, v = 0;
        picker_->GetHSV(h, s, v);
        EXPECT_EQ(h, hue) << when;
        EXPECT_EQ(s, saturation) << when;
        EXPECT_EQ(v, value) << when;
    }
    void ExpectMarker(const CoordinatePlaneWnd* plane, int32_t x, int32_t y, const char* when)
    {
        EXPECT_EQ(plane->GetMarker()->GetX(), x) << when;
        EXPECT_EQ(plane->GetMarker()->GetY(), y) << when;
    }
    // Every row of the strip shows its hue at the picker's saturation and value.
    void ExpectStripDrawnFor(int32_t saturation, int32_t value)
    {
        const Brisk::Bitmap& bitmap = strip_->GetPlaneBitmap();
        for (int32_t row = 0; row < 360; ++row)
            ASSERT_EQ(bitmap.GetPixel(16, row), 0xFF000000u | Brisk::HSVToRGB(ColorPlaneMath::StripHue(row, 360), saturation, value))
                << "row " << row;
    }

    ColorPickerWnd* picker_ = nullptr;
    CoordinatePlaneWnd* square_ = nullptr;
    CoordinatePlaneWnd* strip_ = nullptr;
};

TEST_F(ColorPickerMouseTest, MarkersStartAtTheColour)
{
    ExpectMarker(square_, 84, 151, "square");
    ExpectMarker(strip_, 390, ColorPlaneMath::StripMarkerY({405, 83, 32, 360}, 200), "strip");
}

TEST_F(ColorPickerMouseTest, TheSquareIsDrawnForTheHue)
{
    const Brisk::Bitmap& bitmap = square_->GetPlaneBitmap();
    ASSERT_EQ(bitmap.Width(), 360);
    ASSERT_EQ(bitmap.Height(), 360);
    for (int32_t row = 0; row < 360; ++row)
        for (int32_t column = 0; column < 360; ++column)
            ASSERT_EQ(bitmap.GetPixel(column, row), 0xFF000000u | Brisk::HSVToRGB(200, ColorPlaneMath::SquareSaturation(column, 360),
                                                                                   ColorPlaneMath::SquareValue(row, 360)))
                << column << "," << row;
    // Grey at the left, full saturation at the right, black at the bottom.
    EXPECT_EQ(bitmap.GetPixel(0, 0), 0xFFFDFDFDu);
    EXPECT_EQ(bitmap.GetPixel(200, 359) & 0xFFFFFF, 0u);
    ExpectStripDrawnFor(20, 80);
}

TEST_F(ColorPickerMouseTest, AClickPutsTheMarkerThereAndPicks)
{
    Click(200, 263);
    ExpectMarker(square_, 193, 256, "after the click");
    ExpectHsv(200, 50, 50, "after the click");
    ExpectStripDrawnFor(50, 50);
    EXPECT_EQ(picker_->GetEdit(0)->GetEditText(), std::to_string(Brisk::HSVToRGB(200, 50, 50) >> 16));

    Click(421, 183);
    ExpectMarker(strip_, 390, 176, "after the strip click");
    ExpectHsv(260, 50, 50, "after the strip click");
    // The square is drawn anew for the new hue; its marker stays.
    EXPECT_EQ(square_->GetPlaneBitmap().GetPixel(359, 0), 0xFF000000u | Brisk::HSVToRGB(260, 100, 100));
    ExpectMarker(square_, 193, 256, "after the strip click");
}

TEST_F(ColorPickerMouseTest, DraggingTheMarkerPicksAtEachMove)
{
    Press(92, 159);
    MoveTo(95, 165);  // the drag starts here, so the marker keeps its distance to the pointer from here
    MoveTo(200, 263);
    ExpectMarker(square_, 189, 249, "while dragging");
    ExpectHsv(200, 49, 52, "while dragging");
    Release(200, 263);
    ExpectMarker(square_, 189, 249, "after the drag");
    ExpectHsv(200, 49, 52, "after the drag");

    // The press ended with the drag: a later release over the square, of a press that
    // a window above it took (the check box), is not the square's.
    Press(452, 406);
    Release(300, 300);
    ExpectMarker(square_, 189, 249, "after a release over the square");
    ExpectHsv(200, 49, 52, "after a release over the square");
}

TEST_F(ColorPickerMouseTest, TheStripsMarkerMovesUpAndDownOnly)
{
    ExpectMarker(strip_, 390, 235, "before");
    Press(422, 243);
    MoveTo(425, 249);
    MoveTo(500, 300);
    ExpectMarker(strip_, 390, 286, "dragged");
    ExpectHsv(150, 20, 80, "dragged");
    Release(500, 300);
    ExpectHsv(150, 20, 80, "released");
    // The square is drawn for the new hue.
    EXPECT_EQ(square_->GetPlaneBitmap().GetPixel(359, 0), 0xFF000000u | Brisk::HSVToRGB(150, 100, 100));
}

TEST_F(ColorPickerMouseTest, TheMarkerStaysOnThePlane)
{
    Press(92, 159);
    MoveTo(95, 165);
    MoveTo(1000, 5);
    ExpectMarker(square_, 372, 76, "dragged away");
    ExpectHsv(200, 100, 100, "dragged away");
    Release(1000, 5);
    ExpectHsv(200, 100, 100, "released away");
}

TEST_F(ColorPickerMouseTest, DraggingThePlanePicksUnderThePointerAndMovesTheMarkerAtTheRelease)
{
    Press(310, 400);
    MoveTo(312, 401);
    ExpectHsv(200, 20, 80, "within the drag threshold");
    MoveTo(317, 400);
    EXPECT_EQ(manager_.GetCapture(), square_);
    ExpectHsv(200, 83, 12, "dragging");
    ExpectMarker(square_, 84, 151, "dragging");
    // Over the number row and beyond the picker the plane keeps the drag.
    MoveTo(700, 700);
    ExpectHsv(200, 100, 0, "dragged out");
    Release(700, 700);
    ExpectMarker(square_, 372, 435, "released out");
    ExpectHsv(200, 100, 0, "released out");
    EXPECT_EQ(manager_.GetCapture(), nullptr);
}

TEST_F(ColorPickerMouseTest, AReleaseWithoutAPressOnThePlaneDoesNothing)
{
    Press(450, 60);
    Release(200, 263);
    ExpectMarker(square_, 84, 151, "after the release");
    ExpectHsv(200, 20, 80, "after the release");
}

TEST_F(ColorPickerMouseTest, APressOnThePlaneReleasedElsewherePicksWhereItEnds)
{
    Press(200, 263);
    Release(200, 900);
    ExpectMarker(square_, 193, 435, "released below");
    ExpectHsv(200, 50, 0, "released below");
}

TEST_F(ColorPickerMouseTest, PlanesFollowTheirPicker)
{
    owner_->MoveBy(30, 20, true, true);
    Click(230, 283);
    ExpectMarker(square_, 223, 276, "after the move");
    ExpectHsv(200, 50, 50, "after the move");
    Press(223 + 8, 276 + 8);
    MoveTo(236, 290);
    MoveTo(2000, 2000);
    ExpectMarker(square_, 402, 455, "dragged to the moved corner");
}

TEST_F(ColorPickerMouseTest, APlaneThatCannotBeLockedStaysAsItWas)
{
    Platform::Surface* surface = square_->GetPlaneBitmap().GetSurface();
    ASSERT_NE(surface, nullptr);
    const uint32_t before = square_->GetPlaneBitmap().GetPixel(100, 100);
    Platform::Surface::Lock lock;
    ASSERT_TRUE(surface->LockPixels(lock));
    picker_->SetHSV(20, 20, 80);
    picker_->Refresh();
    surface->UnlockPixels();
    EXPECT_EQ(square_->GetPlaneBitmap().GetPixel(100, 100), before);
    picker_->Refresh();
    EXPECT_NE(square_->GetPlaneBitmap().GetPixel(100, 100), before);
}

}  // namespace

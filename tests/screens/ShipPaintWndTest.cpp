/*
 * Drives a ship paint picker through its own handlers and through clicks, and compares the bytes
 * it sends with hand-built frames. OpenPaint makes the picker under the fixture's owner window,
 * and the tests then change its lists, slider or main button. The fixture's channel records the
 * requests, so a test that expects an exact list of frames has to start with the channel empty.
 * The stored strength, style and finish are checked apart from what the controls show, because the
 * two may differ until the player chooses.
 */
#include "screens/player/ShipPaintWnd.h"

#include "engine/gfx/ColorTable.h"
#include "game/tables/PaintStyles.h"
#include "screens/player/ColorSwatchWnd.h"
#include "tests/screens/PickerFixture.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/SliderWnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace FileShipPaintWndTest {
namespace {

using ScreensTest::PickerFixture;
using ScreensTest::RecordingPickerClient;
using Bytes = std::vector<uint8_t>;

// The colour request on the wire: length, type 100, seven u32 fields.
Bytes ColorFrame(std::initializer_list<uint32_t> fields)
{
    // The length counts its own two bytes and the type's two as well: 4 + 7 * 4 = 32. It is a
    // constant, so the header matches the body only when the caller passes exactly seven fields.
    Bytes frame = {32, 0, 100, 0};
    // Each field goes out low byte first, so 0x90 becomes 0x90, 0, 0, 0.
    for (uint32_t field : fields)
        for (int shift = 0; shift < 32; shift += 8)
            frame.push_back(uint8_t(field >> shift));
    return frame;
}

class ShipPaintWndTest : public PickerFixture {
protected:
    // A paint picker under the owner at (0, 0), showing a colour with its strength
    // as the fourth byte.
    ShipPaintWnd* OpenPaint(const ShipPaintWndSetup& setup, uint32_t argb = 0x90102030)
    {
        // The client object the fixture hands its pickers, unless the setup names one.
        ShipPaintWndSetup handed = setup;
        // The setup is copied above because it arrives const. A test can swap the client by
        // pointing client_ at another one, but must do so before it calls OpenPaint.
        if (!handed.client)
            handed.client = client_;
        auto* picker = new ShipPaintWnd(ColorPickerWnd::kBothPlanes, handed);
        picker->SetID(kPickerId);
        // The picker joins its owner before it gets its colour, and Refresh comes last so that it
        // works on a picker that already has its id, parent and colour.
        owner_->AttachChild(picker, Wnd::kNextChildSlot, nullptr, false);
        picker->SetPackedColor(argb);
        picker->Refresh();
        return picker;
    }
};

TEST_F(ShipPaintWndTest, PartsSitWhereThePaintLayoutPutsThem)
{
    ShipPaintWnd* picker = OpenPaint({.ownerX = 100, .ownerY = 20, .hullType = 1});
    // The picker keeps the owner's x and sits 48 below the owner's y: 20 + 48 = 68. The setup's
    // numbers place it, not the owner window, which is at (0, 0).
    const int32_t x = 100, y = 68;
    EXPECT_EQ(picker->GetX(), x);
    EXPECT_EQ(picker->GetY(), y);
    const struct {
        const Wnd* part;
        int32_t x, y, width, height;
    } places[] = {
        {picker->GetStyleList(), x + 88, y + 372, 168, 32},
        {picker->GetFinishList(), x + 360, y + 372, 168, 32},
        {picker->GetStrengthLabel(), x + 38, y + 328, 128, 32},
        {picker->GetStrengthSlider(), x + 128, y + 322, 256, 32},
        {picker->GetSwatch(), x + 560 - 180, y + 96, 96, 84},
        {picker->GetHint(), x + 10, y + 490 - 59, 560 - 150, 51},
    };
    for (const auto& p : places) {
        ASSERT_NE(p.part, nullptr);
        // The message prints the other coordinate, since that is what tells the rows apart when
        // one fails.
        EXPECT_EQ(p.part->GetX(), p.x) << p.y;
        EXPECT_EQ(p.part->GetY(), p.y) << p.x;
        EXPECT_EQ(p.part->GetWidth(), p.width) << p.x << "," << p.y;
        EXPECT_EQ(p.part->GetHeight(), p.height) << p.x << "," << p.y;
    }
    EXPECT_EQ(picker->GetNameLabel()->GetWidth(), 176);
    EXPECT_EQ(picker->GetHsvBox()->GetY(), y + 272);
    EXPECT_EQ(picker->GetHint()->GetText(), ShipPaintWnd::kPaintHint);
    EXPECT_EQ(picker->GetStrengthLabel()->GetText(), "Strength: ");
    EXPECT_EQ(picker->GetMainButton()->GetText(), "Done");
    EXPECT_GT(picker->GetStrengthSlider()->GetValue(), 0.999f);
    // Placing the slider at full is no choice: the ship's strength is kept.
    EXPECT_EQ(picker->GetAlpha(), 0x90);
}

TEST_F(ShipPaintWndTest, ListsHoldTheHullsStylesAndTheFinishes)
{
    // Counts are read from the tables, so adding a style or finish does not break the cases. Style
    // 1 has to be a valid index for the first case, hence the assertion that there are at least
    // two.
    const int32_t finishes = int32_t(PaintFinishes().size());
    const int32_t styles = int32_t(PaintStyles(1).size());
    ASSERT_GT(styles, 1);
    const struct {
        int32_t hull, style, finish;
        size_t styleCount;
        int32_t shownStyle, shownFinish;
    } cases[] = {
        {1, 1, finishes - 1, size_t(styles), 1, finishes - 1},
        {1, styles, finishes, size_t(styles), 0, 0},  // stored indexes beyond the lists
        {1, -1, -3, size_t(styles), 0, 0},
        {16, 2, 0, 0, 0, 0},  // a hull without styles
        {-1, 2, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        ShipPaintWnd* picker = OpenPaint({.hullType = c.hull, .styleIndex = c.style, .finishIndex = c.finish});
        const std::string what = "hull " + std::to_string(c.hull) + " style " + std::to_string(c.style);
        EXPECT_EQ(picker->GetStyleList()->GetItemCount(), c.styleCount) << what;
        EXPECT_EQ(picker->GetFinishList()->GetItemCount(), size_t(finishes)) << what;
        EXPECT_EQ(picker->GetStyleList()->GetSelectedIndex(), c.shownStyle) << what;
        EXPECT_EQ(picker->GetFinishList()->GetSelectedIndex(), c.shownFinish) << what;
        // What the list shows does not change what is stored until the player chooses.
        EXPECT_EQ(picker->GetStyleIndex(), c.style) << what;
        EXPECT_EQ(picker->GetFinishIndex(), c.finish) << what;
        // Closes this picker before the next case opens another with the same id under the same
        // owner.
        picker->Close();
    }
}

TEST_F(ShipPaintWndTest, AFreePaintJobSendsTheChosenStrengthStyleAndFinish)
{
    const struct {
        float fraction;
        uint32_t strength;
    } cases[] = {{0.5f, 128}, {0.0f, 0}, {1.0f, 255}, {SliderWnd::kMostValue, 255}};
    // Half strength must come out as 128, so a plain truncation of 0.5 * 255 = 127.5 would fail.
    // Both 1.0 and the slider's own maximum have to give 255.
    for (const auto& c : cases) {
        RecordingPickerClient client;
        client_ = &client;
        client.shipColorFree = true;
        // The channel outlives the loop's pass, so the frame of the previous case must go before
        // the whole list is compared.
        channel_->frames.clear();
        ShipPaintWnd* picker = OpenPaint({.hullType = 1, .styleIndex = 0, .finishIndex = 0});
        EXPECT_TRUE(picker->OnSelectionChanged(ShipPaintWnd::kStyleListId, 1));
        EXPECT_TRUE(picker->OnSelectionChanged(ShipPaintWnd::kFinishListId, 2));
        EXPECT_TRUE(picker->OnSliderChanged(ShipPaintWnd::kStrengthSliderId, c.fraction, SliderWnd::kFinal));
        // A slider id the picker does not own is refused, and its 0.25 must leave the strength set
        // just above untouched.
        EXPECT_FALSE(picker->OnSliderChanged(ShipPaintWnd::kStrengthSliderId + 50, 0.25f, 0));
        EXPECT_EQ(picker->GetAlpha(), int32_t(c.strength)) << c.fraction;
        ClickOn(picker->GetMainButton());
        EXPECT_EQ(channel_->frames, std::vector<Bytes>{ColorFrame({1, 0x10, 0x20, 0x30, c.strength, 1, 2})}) << c.fraction;
        EXPECT_TRUE(Closed(picker));
    }
}

TEST_F(ShipPaintWndTest, TheSlidersEndsGiveNoAndFullStrength)
{
    ShipPaintWnd* picker = OpenPaint({.hullType = 1});
    SliderWnd* slider = picker->GetStrengthSlider();
    // Ten pixels beyond either end must still land on the end value, 0 on the left and 255 on the
    // right, with no wrap or overshoot.
    slider->MoveThumbTo(slider->GetX() - 10, slider->GetY(), SliderWnd::kFinal);
    EXPECT_EQ(picker->GetAlpha(), 0);
    slider->MoveThumbTo(slider->GetX() + slider->GetWidth() + 10, slider->GetY(), SliderWnd::kFinal);
    EXPECT_EQ(picker->GetAlpha(), 255);
}

TEST_F(ShipPaintWndTest, ABoughtPaintJobIsConfirmedFirst)
{
    ShipPaintWnd* picker = OpenPaint({.hullType = 1, .styleIndex = 1, .finishIndex = 1});
    ClickOn(picker->GetMainButton());
    // Nothing may be sent by the first click; the frame goes out on Yes. The slider is never moved
    // here, so the strength sent is the 0x90 from OpenPaint's default colour.
    EXPECT_TRUE(channel_->frames.empty());
    ASSERT_NE(picker->GetConfirmation(), nullptr);
    ClickOn(picker->GetConfirmation()->GetYesButton());
    EXPECT_EQ(channel_->frames, std::vector<Bytes>{ColorFrame({1, 0x10, 0x20, 0x30, 0x90, 1, 1})});
    EXPECT_TRUE(Closed(picker));
}

TEST_F(ShipPaintWndTest, ADarkColourNamesItselfUncoloured)
{
    for (uint32_t colour : {0xFF0A0A0Au, 0xFFFFFFFFu}) {
        ShipPaintWnd* picker = OpenPaint({.hullType = 1}, colour);
        const std::string name = Brisk::ColorTable::NearestName(uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), false);
        // White's name is wrapped in its own colour markup, as ~{name}~name. The near-black
        // 0x0A0A0A gets the bare name, which keeps the label from being drawn in that dark colour.
        EXPECT_EQ(picker->GetNameLabel()->GetText(), colour == 0xFFFFFFFFu ? "~{" + name + "}~" + name : name);
        picker->Close();
    }
}

}  // namespace
}  // namespace FileShipPaintWndTest

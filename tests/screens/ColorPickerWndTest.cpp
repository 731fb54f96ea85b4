/*
 * Drives a ColorPickerWnd through its setters, number fields, buttons and fed-in keys, then checks
 * the colour it holds, the text and places of its controls and what it sends out. Read fetches a
 * colour in both its forms, to be compared with a Colour that FromRgb or FromHsv builds from the
 * same conversion functions. The main button's effect shows in one of three places: frames on the
 * channel, colours recorded by the client, or values handed to the owner. Tests that supply a
 * client or drop the connection do so before they open the picker.
 */
#include "screens/player/ColorPickerWnd.h"

#include "engine/core/CRand.h"
#include "engine/gfx/ColorTable.h"
#include "engine/gfx/HsvTables.h"
#include "screens/player/ColorSwatchWnd.h"
#include "screens/player/CoordinatePlaneWnd.h"
#include "tests/screens/PickerFixture.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using ScreensTest::PickerFixture;
using ScreensTest::RecordingPickerClient;
using Bytes = std::vector<uint8_t>;

// The colour request as it goes on the wire: length, type 100, seven u32 fields.
Bytes ColorFrame(std::initializer_list<uint32_t> fields)
{
    // The length counts these four header bytes as well: 4 + 7 * 4 = 32. It is fixed, so a list
    // with more or fewer than seven fields would give a frame that contradicts its own length.
    Bytes frame = {32, 0, 100, 0};
    // The low byte goes first, so 0x90 becomes 90 00 00 00.
    for (uint32_t field : fields)
        for (int shift = 0; shift < 32; shift += 8)
            frame.push_back(uint8_t(field >> shift));
    return frame;
}

// Keeps both forms side by side because hue, saturation and value are quantised: a check on one
// form alone could miss a mistake in the other. The cases fill it by position, so the order of the
// members matters.
struct Colour {
    int32_t red, green, blue, alpha, hue, saturation, value;
};

Colour Read(const ColorPickerWnd& picker)
{
    Colour c{};
    picker.GetRGB(c.red, c.green, c.blue);
    picker.GetHSV(c.hue, c.saturation, c.value);
    c.alpha = picker.GetAlpha();
    return c;
}

void ExpectColour(const Colour& actual, const Colour& expected, const std::string& what)
{
    // EXPECT rather than ASSERT, so that one failing run shows each component that is off.
    EXPECT_EQ(actual.red, expected.red) << what;
    EXPECT_EQ(actual.green, expected.green) << what;
    EXPECT_EQ(actual.blue, expected.blue) << what;
    EXPECT_EQ(actual.alpha, expected.alpha) << what;
    EXPECT_EQ(actual.hue, expected.hue) << what;
    EXPECT_EQ(actual.saturation, expected.saturation) << what;
    EXPECT_EQ(actual.value, expected.value) << what;
}

// A colour given in RGB with the HSV form the tables give it.
Colour FromRgb(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    // The casts keep the low 8 bits, so the components must already lie in 0 to 255. That is why a
    // clamped case passes the limit it expects, 255, and not the 300 it sets.
    const uint32_t hsv = Brisk::RGBToHSV(uint8_t(red), uint8_t(green), uint8_t(blue));
    return {red, green, blue, alpha, Brisk::HSVGetHue(hsv), Brisk::HSVGetSaturation(hsv), Brisk::HSVGetValue(hsv)};
}

Colour FromHsv(int32_t hue, int32_t saturation, int32_t value, int32_t alpha)
{
    // Hue, saturation and value are returned as given instead of being converted back, since a
    // picker set in HSV has to keep them exactly. Red is shifted down without a mask, which relies
    // on HSVToRGB leaving the top byte clear.
    const uint32_t rgb = Brisk::HSVToRGB(hue, saturation, value);
    return {int32_t(rgb >> 16), int32_t(rgb >> 8 & 0xFF), int32_t(rgb & 0xFF), alpha, hue, saturation, value};
}

class ColorPickerWndTest : public PickerFixture {};

TEST_F(ColorPickerWndTest, StartsWithARandomColourOfTheSharedGenerator)
{
    Brisk::SharedCRand().Seed(4242);
    Brisk::CRand same(4242);
    // The draws have to come in this order, blue first and red last, because each one advances the
    // generator. Swapping two of them would compare the picker's red with its blue. The fourth
    // byte is not drawn: it starts at 255.
    const int32_t blue = same.Next() % 256, green = same.Next() % 256, red = same.Next() % 256;
    ColorPickerWnd picker(ColorPickerWnd::kBothPlanes, ColorPickerWnd::kModeMapColor, ColorPickerLayout::Standard(0, 0));
    ExpectColour(Read(picker), FromRgb(red, green, blue, 255), "start");
    EXPECT_FALSE(picker.IsHSVMode());
}

TEST_F(ColorPickerWndTest, ColourFormsAndTheirLimits)
{
    // One picker runs through all the cases, so each of them sets the fourth byte itself and none
    // depends on the one before. The HSV cases set it through SetRGBA first, to show that SetHSV
    // leaves it alone. In the packed case 0x80FF8001 splits into 0x80 = 128 for the fourth byte,
    // then 255, 128 and 1.
    const struct {
        const char* name;
        std::function<void(ColorPickerWnd&)> apply;
        Colour expected;
    } cases[] = {
        {"rgba in range", [](ColorPickerWnd& p) { p.SetRGBA(100, 150, 200, 40); }, FromRgb(100, 150, 200, 40)},
        {"rgba clamped", [](ColorPickerWnd& p) { p.SetRGBA(300, -5, 256, 999); }, FromRgb(255, 0, 255, 255)},
        {"negative alpha", [](ColorPickerWnd& p) { p.SetRGBA(1, 2, 3, -1); }, FromRgb(1, 2, 3, 0)},
        {"hsv keeps the fourth byte", [](ColorPickerWnd& p) { p.SetRGBA(0, 0, 0, 77), p.SetHSV(120, 50, 50); }, FromHsv(120, 50, 50, 77)},
        {"hsv clamped", [](ColorPickerWnd& p) { p.SetRGBA(0, 0, 0, 9), p.SetHSV(400, -5, 150); }, FromHsv(360, 0, 100, 9)},
        {"full value is 253", [](ColorPickerWnd& p) { p.SetRGBA(0, 0, 0, 1), p.SetHSV(0, 0, 100); }, Colour{253, 253, 253, 1, 0, 0, 100}},
        {"packed", [](ColorPickerWnd& p) { p.SetPackedColor(0x80FF8001); }, FromRgb(255, 128, 1, 128)},
        {"first request value is the fourth byte", [](ColorPickerWnd& p) { p.SetRGBA(5, 6, 7, 8), p.SetStrength(300); },
         FromRgb(5, 6, 7, 255)},
    };
    ColorPickerWnd picker(ColorPickerWnd::kBothPlanes, ColorPickerWnd::kModeMapColor, ColorPickerLayout::Standard(0, 0));
    for (const auto& c : cases) {
        c.apply(picker);
        ExpectColour(Read(picker), c.expected, c.name);
    }
}

TEST_F(ColorPickerWndTest, PackedColourFollowsTheFormShown)
{
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeMapColor);
    // Set in RGB, the colour bytes come back exactly; in the HSV form they are made
    // from its (quantised) hue, saturation and value.
    picker->SetPackedColor(0x40010203);
    // Must be read before the click: once the HSV form is shown, the same getter builds its bytes
    // from hue, saturation and value.
    EXPECT_EQ(picker->GetPackedColor(), 0x40010203u);
    ClickOn(picker->GetHsvBox()->GetBox());
    ASSERT_TRUE(picker->IsHSVMode());
    int32_t h = 0, s = 0, v = 0;
    picker->GetHSV(h, s, v);
    EXPECT_EQ(picker->GetPackedColor(), 0x40000000u | Brisk::HSVToRGB(h, s, v));
    // Makes sure that the colour chosen really loses something on the way through HSV. With one
    // that survived the conversion, the check above could not tell the two forms apart.
    EXPECT_NE(picker->GetPackedColor(), 0x40010203u);
}

TEST_F(ColorPickerWndTest, PartsOfTheProfilesPicker)
{
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeNameColor);
    // The places are on the screen, not relative to the picker, which is why the planes have their
    // top at 83.
    const struct {
        const char* name;
        const Wnd* part;
        int32_t x, y, width, height;
    } parts[] = {
        {"square", picker->GetSquare(), 20, 83, 360, 360},
        {"strip", picker->GetStrip(), 405, 83, 32, 360},
        {"swatch", picker->GetSwatch(), 460, 228, 68, 90},
        {"colour name", picker->GetNameLabel(), 444, 183, 100, 45},
        {"check box", picker->GetHsvBox(), 444, 398, 100, 32},
        {"first field", picker->GetEdit(0), 78, 448, 30, 18},
        {"third caption", picker->GetCaption(2), 235, 449, 60, 24},
        {"main button", picker->GetMainButton(), 424, 478, 135, 50},
        {"close button", picker->GetCloseButton(), 514, 58, 30, 30},
        {"hint", picker->GetHint(), 10, 470, 410, 60},
    };
    for (const auto& p : parts) {
        ASSERT_NE(p.part, nullptr) << p.name;
        EXPECT_EQ(p.part->GetX(), p.x) << p.name;
        EXPECT_EQ(p.part->GetY(), p.y) << p.name;
        EXPECT_EQ(p.part->GetWidth(), p.width) << p.name;
        EXPECT_EQ(p.part->GetHeight(), p.height) << p.name;
    }
    // The caption depends on the mode: a name colour picker says Submit, a ship colour picker says
    // Done.
    EXPECT_EQ(picker->GetMainButton()->GetText(), "Submit");
    EXPECT_EQ(picker->GetHint()->GetText(), ColorPickerWnd::kFirstHint);
}

TEST_F(ColorPickerWndTest, TheCheckBoxSwitchesTheNumberRow)
{
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeMapColor, ColorPickerWnd::kBothPlanes, 0xFF6496C8);
    int32_t h = 0, s = 0, v = 0;
    // Taken before any click, so the texts expected of the HSV form come from the picker's own
    // values for 0xFF6496C8, which is red 100, green 150 and blue 200.
    picker->GetHSV(h, s, v);
    const struct {
        const char* captions[3];
        int32_t captionX[3], captionWidth[3], fieldX[3];
        // The order matters: the picker opens in the RGB form, so the first click leads to HSV and
        // the second back to RGB. A field begins 3 pixels after its caption ends, so the wider HSV
        // captions push the later fields to the right: 125 + 96 + 3 = 224 against 125 + 60 + 3 =
        // 188.
        std::string fields[3];
    } forms[] = {
        {{"Hue:", "Saturation:", "Bright-Val:"}, {15, 125, 271}, {60, 96, 96}, {78, 224, 370},
         {std::to_string(h), std::to_string(s), std::to_string(v)}},
        {{"Red:", "Green:", "Blue:"}, {15, 125, 235}, {60, 60, 60}, {78, 188, 298}, {"100", "150", "200"}},
    };
    for (const auto& form : forms) {
        ClickOn(picker->GetHsvBox()->GetBox());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(picker->GetCaption(i)->GetText(), form.captions[i]);
            EXPECT_EQ(picker->GetCaption(i)->GetX(), form.captionX[i]) << form.captions[i];
            EXPECT_EQ(picker->GetCaption(i)->GetWidth(), form.captionWidth[i]) << form.captions[i];
            EXPECT_EQ(picker->GetEdit(i)->GetX(), form.fieldX[i]) << form.captions[i];
            EXPECT_EQ(picker->GetEdit(i)->GetEditText(), form.fields[i]) << form.captions[i];
        }
    }
}

// What a field's text becomes once it loses the keyboard focus.
TEST_F(ColorPickerWndTest, TypedNumbersAreReadAndClamped)
{
    // Reading takes a leading space or sign and stops at the first character that is not a digit,
    // so " 42x" gives 42. Text without a number counts as 0. Numbers too big for 32 bits must end
    // at the nearer limit and not wrap round: 99999999999 gives 255 and its negative gives 0.
    const struct {
        bool hsv;
        int field;
        const char* text;
        int32_t expected;
    } cases[] = {
        {true, 0, "400", 360},   {true, 0, "359", 359},  {true, 1, "101", 100},     {true, 2, "-5", 0},
        {true, 2, "abc", 0},     {true, 1, " 42x", 42},  {true, 1, "+7", 7},        {true, 0, " ", 0},
        {false, 0, "256", 255},  {false, 1, "17", 17},   {false, 2, "99999999999", 255}, {false, 2, "-99999999999", 0},
    };
    for (const auto& c : cases) {
        ColorPickerWnd* picker = Open(ColorPickerWnd::kModeMapColor, ColorPickerWnd::kBothPlanes, 0x20305070);
        picker->SetHSVMode(c.hsv);
        RichTextEdit* field = picker->GetEdit(c.field);
        // The focus has to be on the field before the text is set, because it is losing the focus
        // that makes the picker read the text.
        field->SetFocus();
        field->SetEditText(c.text, false, false, false);
        manager_.ClearFocus();
        Colour colour = Read(*picker);
        const int32_t hsv[3] = {colour.hue, colour.saturation, colour.value};
        const int32_t rgb[3] = {colour.red, colour.green, colour.blue};
        // The field's index selects the component within the form shown: field 1 is saturation in
        // HSV and green in RGB.
        EXPECT_EQ((c.hsv ? hsv : rgb)[c.field], c.expected) << "\"" << c.text << "\" in field " << c.field;
        // The typed number shows in its field, and the fourth byte stays.
        EXPECT_EQ(field->GetEditText(), std::to_string(c.expected)) << c.text;
        EXPECT_EQ(colour.alpha, 0x20) << c.text;
        picker->Close();
    }
}

TEST_F(ColorPickerWndTest, TabMovesThroughTheFieldsAndCommitsTheTypedNumber)
{
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeMapColor);
    ClickOn(picker->GetHsvBox()->GetBox());
    picker->GetEdit(0)->SetFocus();
    // Emptied first, so that the typed digits stand alone and are not added to the number already
    // shown.
    picker->GetEdit(0)->ClearText();
    feed_->Text("400");
    Pump();
    feed_->Tap(SDL_SCANCODE_TAB, SDLK_TAB);
    Pump();
    int32_t h = 0, s = 0, v = 0;
    picker->GetHSV(h, s, v);
    // Tab moved the focus away, which committed the 400 and limited it to 360.
    EXPECT_EQ(h, 360);
    EXPECT_EQ(manager_.GetFocus(), picker->GetEdit(1));
    feed_->Tap(SDL_SCANCODE_TAB, SDLK_TAB);
    Pump();
    EXPECT_EQ(manager_.GetFocus(), picker->GetEdit(2));
    feed_->Tap(SDL_SCANCODE_TAB, SDLK_TAB);
    Pump();
    // From the third field Tab wraps round to the first.
    EXPECT_EQ(manager_.GetFocus(), picker->GetEdit(0));
    // Outside the fields Tab is not the picker's.
    manager_.ClearFocus();
    // False tells the caller that the key was not used.
    EXPECT_FALSE(picker->OnTabKey());
}

TEST_F(ColorPickerWndTest, NameColourRequests)
{
    // The limits are tested from both sides. 0x3B is 59, so red and green are both under 60 and
    // the colour is refused even with full blue; 0xE2 is 226, just over 225. 0xE1 and 0x3C are 225
    // and 60, which still pass. Black would fail the lower limit but is let through as the way to
    // turn the colour off. With a request already pending the player sees the usual hint, yet
    // nothing is sent.
    const struct {
        const char* name;
        uint32_t colour;
        bool pending;
        const char* hint;
        bool sent;
    } cases[] = {
        {"allowed", 0xFF6496C8, false, ColorPickerWnd::kNameColorChanged, true},
        {"pure black turns it off", 0xFF000000, false, ColorPickerWnd::kNameColorOff, true},
        {"red and green below 60", 0xFF3B3BFF, false, ColorPickerWnd::kNameColorRefused, false},
        {"red above 225", 0xFFE26464, false, ColorPickerWnd::kNameColorRefused, false},
        {"green above 225", 0xFF64E264, false, ColorPickerWnd::kNameColorRefused, false},
        {"edges allowed", 0xFFE13CFF, false, ColorPickerWnd::kNameColorChanged, true},
        {"one already pending", 0xFF6496C8, true, ColorPickerWnd::kNameColorChanged, false},
    };
    for (const auto& c : cases) {
        RecordingPickerClient client;
        client_ = &client;
        client.nameColorPending = c.pending;
        // The channel is shared by all the cases, so frames from the one before would spoil the
        // comparison.
        channel_->frames.clear();
        ColorPickerWnd* picker = Open(ColorPickerWnd::kModeNameColor, ColorPickerWnd::kBothPlanes, c.colour);
        picker->SetStyleIndex(6);
        picker->SetFinishIndex(7);
        ClickOn(picker->GetMainButton());
        EXPECT_EQ(picker->GetHint()->GetText(), c.hint) << c.name;
        EXPECT_FALSE(Closed(picker)) << c.name;
        const uint32_t red = c.colour >> 16 & 0xFF, green = c.colour >> 8 & 0xFF, blue = c.colour & 0xFF;
        if (c.sent) {
            // The leading 2 marks a name colour, where a ship colour has 1. The style and finish
            // indices come last, as set above.
            EXPECT_EQ(channel_->frames, std::vector<Bytes>{ColorFrame({2, red, green, blue, 255, 6, 7})}) << c.name;
            ASSERT_EQ(client.pendingColors.size(), 1u) << c.name;
            EXPECT_EQ(client.pendingColors[0], (std::array<uint8_t, 3>{uint8_t(red), uint8_t(green), uint8_t(blue)})) << c.name;
        } else {
            EXPECT_TRUE(channel_->frames.empty()) << c.name;
            EXPECT_TRUE(client.pendingColors.empty()) << c.name;
        }
        picker->Close();
    }
}

TEST_F(ColorPickerWndTest, ANameColourIsPendingEvenWithoutAConnection)
{
    RecordingPickerClient client;
    client_ = &client;
    channel_.reset();
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeNameColor);
    ClickOn(picker->GetMainButton());
    // The client is told of the colour although no frame could go out, so recording it must not
    // depend on the send.
    EXPECT_EQ(client.pendingColors.size(), 1u);
}

TEST_F(ColorPickerWndTest, AFreeShipColourIsSentAtOnce)
{
    RecordingPickerClient client;
    client_ = &client;
    client.shipColorFree = true;
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeShipColor, ColorPickerWnd::kBothPlanes, 0x90102030);
    picker->SetStyleIndex(3);
    picker->SetFinishIndex(2);
    EXPECT_EQ(picker->GetMainButton()->GetText(), "Done");
    ClickOn(picker->GetMainButton());
    // The fourth byte is the picker's own 0x90. Unlike a name colour, a ship colour closes the
    // picker and leaves nothing pending with the client.
    EXPECT_EQ(channel_->frames, std::vector<Bytes>{ColorFrame({1, 0x10, 0x20, 0x30, 0x90, 3, 2})});
    EXPECT_TRUE(Closed(picker));
    EXPECT_EQ(picker->GetConfirmation(), nullptr);
    EXPECT_TRUE(client.pendingColors.empty());
}

TEST_F(ColorPickerWndTest, WithoutAConnectionTheShipPickerStillCloses)
{
    RecordingPickerClient client;
    client_ = &client;
    client.shipColorFree = true;
    channel_.reset();
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeShipColor);
    ClickOn(picker->GetMainButton());
    EXPECT_TRUE(Closed(picker));
}

TEST_F(ColorPickerWndTest, ABoughtShipColourIsConfirmedFirst)
{
    // The client keeps its default, under which the ship colour is not free.
    RecordingPickerClient client;
    client_ = &client;
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeShipColor, ColorPickerWnd::kBothPlanes, 0xFF102030);
    ClickOn(picker->GetMainButton());
    AreYouSureWnd* first = picker->GetConfirmation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTitle()->GetText(), "Confirm Ship Color Purchase");
    EXPECT_EQ(first->GetMessage()->GetText(),
              "The custom ship color costs 4,700 admiral tokens. Would you like to make this purchase now?");
    EXPECT_EQ(first->GetYesButton()->GetText(), "Yes");
    EXPECT_EQ(first->GetNoButton()->GetText(), "No");
    EXPECT_TRUE(channel_->frames.empty());

    // A second Done replaces the question.
    ClickOn(picker->GetMainButton());
    AreYouSureWnd* second = picker->GetConfirmation();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The first question is still read after it was replaced, so a closed window has to outlive
    // the click that closed it.
    EXPECT_TRUE(first->IsClosed());

    // No leaves the picker open and sends nothing.
    ClickOn(second->GetNoButton());
    EXPECT_EQ(picker->GetConfirmation(), nullptr);
    EXPECT_FALSE(Closed(picker));
    EXPECT_TRUE(channel_->frames.empty());

    // Yes buys the colour and closes the picker.
    ClickOn(picker->GetMainButton());
    ASSERT_NE(picker->GetConfirmation(), nullptr);
    ClickOn(picker->GetConfirmation()->GetYesButton());
    // The last two fields are 0 because this test sets neither style nor finish.
    EXPECT_EQ(channel_->frames, std::vector<Bytes>{ColorFrame({1, 0x10, 0x20, 0x30, 255, 0, 0})});
    EXPECT_TRUE(Closed(picker));
}

TEST_F(ColorPickerWndTest, WithoutTheClientAShipColourIsNeverFree)
{
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeShipColor);
    ClickOn(picker->GetMainButton());
    // With no client to say that the colour is free, the picker asks before buying.
    EXPECT_NE(picker->GetConfirmation(), nullptr);
    EXPECT_TRUE(channel_->frames.empty());
}

TEST_F(ColorPickerWndTest, MapAndOwnerPickersHandTheColourToTheOwner)
{
    for (ColorPickerWnd::Mode mode : {ColorPickerWnd::kModeMapColor, ColorPickerWnd::kModeOwnerColor}) {
        owner_->values.clear();
        ColorPickerWnd* picker = Open(mode, ColorPickerWnd::kBothPlanes, 0xC0102030);
        ClickOn(picker->GetMainButton());
        // The owner gets the picker's id with the whole packed colour, including the fourth byte
        // 0xC0. These two modes send nothing over the connection.
        EXPECT_EQ(owner_->values, (std::vector<std::pair<int32_t, uint32_t>>{{kPickerId, 0xC0102030u}}));
        EXPECT_TRUE(Closed(picker));
        EXPECT_TRUE(channel_->frames.empty());
    }
}

TEST_F(ColorPickerWndTest, TheCloseButtonClosesInEveryMode)
{
    for (ColorPickerWnd::Mode mode : {ColorPickerWnd::kModeOwnerColor, ColorPickerWnd::kModeShipColor, ColorPickerWnd::kModeNameColor,
                                      ColorPickerWnd::kModeMapColor}) {
        ColorPickerWnd* picker = Open(mode);
        ClickOn(picker->GetCloseButton());
        EXPECT_TRUE(Closed(picker)) << mode;
    }
    // Checked after the loop, so a frame or value let out by closing in one of the four modes
    // would show here.
    EXPECT_TRUE(channel_->frames.empty());
    EXPECT_TRUE(owner_->values.empty());
}

TEST_F(ColorPickerWndTest, ControlsShowTheColour)
{
    ColorPickerWnd* picker = Open(ColorPickerWnd::kModeNameColor, ColorPickerWnd::kBothPlanes, 0x80FF0000);
    // The swatch keeps the fourth byte in its pixels instead of showing the colour opaque.
    EXPECT_EQ(picker->GetSwatch()->GetSwatchBitmap().GetPixel(10, 10), 0x80FF0000u);
    EXPECT_EQ(picker->GetEdit(0)->GetEditText(), "255");
    // Red fails the name colour rule: its name shows plainly.
    const std::string red = Brisk::ColorTable::NearestName(255, 0, 0, false);
    EXPECT_EQ(picker->GetNameLabel()->GetText(), red);
    picker->SetRGBA(100, 150, 200, 255);
    // The setter is followed by Refresh before the controls are checked against the new colour.
    picker->Refresh();
    const std::string blue = Brisk::ColorTable::NearestName(100, 150, 200, false);
    // A colour that passes the rule has its name wrapped in markup that carries the name a second
    // time.
    EXPECT_EQ(picker->GetNameLabel()->GetText(), "~{" + blue + "}~" + blue);
    EXPECT_EQ(picker->GetSwatch()->GetSwatchBitmap().GetPixel(0, 0), 0xFF6496C8u);
    picker->SetRGBA(162, 189, 202, 255);
    picker->Refresh();
    // The name is written out here and not asked of the table, so this line also pins the table's
    // answer.
    EXPECT_EQ(picker->GetNameLabel()->GetText(), "~{silver}~silver");
}

// The paint shop's picker judges colours by brightness instead.
class BrightnessPicker : public ColorPickerWnd {
public:
    using ColorPickerWnd::ColorPickerWnd;
    // The constructors are inherited, so Open can build this class like the plain picker; this
    // answer is the one difference.
    bool UsesBrightnessRule() const override { return true; }
};

TEST_F(ColorPickerWndTest, ABrightnessRuleDecidesOverTheNameRule)
{
    // White has red above 225 and 0x2A is 42, below 60, so the name rule would refuse both, yet
    // both pass here. The greys 0x20 = 32 and 0x2A = 42 enclose the limit.
    const struct {
        uint32_t colour;
        bool passes;
    } cases[] = {{0xFF0A0A0A, false}, {0xFFFFFFFF, true}, {0xFF2A2A2A, true}, {0xFF202020, false}};
    for (const auto& c : cases) {
        BrightnessPicker* picker = Open<BrightnessPicker>(ColorPickerWnd::kModeShipColor, ColorPickerWnd::kBothPlanes, c.colour);
        const std::string name = Brisk::ColorTable::NearestName(uint8_t(c.colour >> 16), uint8_t(c.colour >> 8), uint8_t(c.colour), false);
        EXPECT_EQ(picker->GetNameLabel()->GetText(), c.passes ? "~{" + name + "}~" + name : name) << std::hex << c.colour;
        picker->Close();
    }
}

TEST_F(ColorPickerWndTest, PickersWithOnePlane)
{
    ColorPickerWnd* strip = Open(ColorPickerWnd::kModeMapColor, ColorPickerWnd::kStripOnly);
    EXPECT_EQ(strip->GetSquare(), nullptr);
    ASSERT_NE(strip->GetStrip(), nullptr);
    // Row 183 - 83 = 100 of the strip, which stands for hue 260. The picker has to handle the
    // click with no square to redraw.
    Click(421, 183);
    int32_t h = 0, s = 0, v = 0;
    strip->GetHSV(h, s, v);
    EXPECT_EQ(h, 260);
    strip->Close();

    ColorPickerWnd* square = Open(ColorPickerWnd::kModeMapColor, ColorPickerWnd::kSquareOnly);
    EXPECT_EQ(square->GetStrip(), nullptr);
    ASSERT_NE(square->GetSquare(), nullptr);
    // Column 200 - 20 = 180 and row 263 - 83 = 180, half way along both sides, hence 50 and 50.
    Click(200, 263);
    square->GetHSV(h, s, v);
    EXPECT_EQ(s, 50);
    EXPECT_EQ(v, 50);
}

}  // namespace

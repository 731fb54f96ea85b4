/*
 * Keeps one colour both as red, green and blue and as hue, saturation and value, and lets a window
 * of parts change and show it. SetRGBA and SetHSV each take one form and derive the other. Picks
 * on the planes and typed numbers pass through one of the two, then UpdateControls carries the
 * result back to the fields, planes, swatch and colour name. The parts are built in the
 * constructor, join the window in OnAttached and may close one by one, so later code tests a part
 * for null before using it. The main button finally hands on, requests or buys the colour,
 * depending on the mode.
 */
#include "screens/player/ColorPickerWnd.h"

#include "engine/core/CRand.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ColorMath.h"
#include "engine/gfx/ColorTable.h"
#include "engine/gfx/HsvTables.h"
#include "game/text/InputChecks.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/CommunityRequests.h"
#include "screens/player/ColorPickerClient.h"
#include "screens/player/ColorSwatchWnd.h"
#include "screens/player/CoordinatePlaneWnd.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

namespace {

constexpr int32_t kFieldWidth = 30;
constexpr int32_t kFieldHeight = 18;
constexpr int32_t kCaptionHeight = 24;
constexpr int32_t kStripWidth = 32;
constexpr int32_t kBoxTop = 350;
// Used by ColorNameText only when UsesBrightnessRule says so; a colour exactly this bright still
// passes.
constexpr float kLeastBrightness = 0.2f;
// Row 0 is the RGB form and row 1 the HSV form, so hsvMode_ is the first index; the second is the
// field's index.
constexpr int32_t kLimits[2][3] = {{255, 255, 255}, {360, 100, 100}};

// Where the number row's captions and fields sit, relative to the row's corner, in
// the RGB and the HSV form: the HSV captions are wider.
struct RowPlaces {
    std::array<int32_t, 3> captionX;
    std::array<int32_t, 3> captionWidth;
    std::array<int32_t, 3> fieldX;
    std::array<const char*, 3> captions;
};
// Each caption box ends 3 pixels before its field in both forms: Green ends at 107 + 60 = 167
// against a field at 170, Bright-Val at 253 + 96 = 349 against 352. Change a width and its
// neighbours together.
constexpr RowPlaces kRgbRow = {{-3, 107, 217}, {60, 60, 60}, {60, 170, 280}, {"Red:", "Green:", "Blue:"}};
constexpr RowPlaces kHsvRow = {{-3, 107, 253}, {60, 96, 96}, {60, 206, 352}, {"Hue:", "Saturation:", "Bright-Val:"}};

// The number a field's text starts with (leading blanks and a sign allowed), held far
// beyond any colour limit; 0 when the text starts with no number.
int32_t LeadingNumber(const std::string& text)
{
    // Capping after each digit keeps a long run of digits from overflowing, since the product
    // never passes ten million or so, and the result fits an int32_t with either sign.
    constexpr int64_t kHeld = 1000000;
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // Either sign is stepped over, but only a minus is remembered: " -12abc" gives -12, "+7" gives
    // 7 and "abc" gives 0.
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int64_t number = 0;
    // isdigit is undefined for negative values, so a char above 127 has to be made unsigned first.
    // The first character that is no digit ends the number: "12.7" reads 12.
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        number = std::min(number * 10 + (text[i] - '0'), kHeld);
    return static_cast<int32_t>(negative ? -number : number);
}

std::unique_ptr<RichTextEdit> NumberField(int32_t x, int32_t y, int32_t id)
{
    auto field = std::make_unique<RichTextEdit>(RichTextEditParams { .x = x,
        .y = y,
        .width = kFieldWidth,
        .height = kFieldHeight,
        .fontName = "vt100",
        .fontSize = 14,
        .color = ColorPickerWnd::kNumberColor,
        .systemMemory = true,
        .frameSkin = "BluePlasmaInset" });
    field->SetSingleLine(true);
    field->SetID(id);
    return field;
}

}  // namespace

// The values follow the order of the struct's fields. The swatch offset is taken from the window's
// right edge, hence negative: 560 - 100 puts the swatch 460 pixels from the left.
ColorPickerLayout ColorPickerLayout::Standard(int32_t ownerX, int32_t ownerY)
{
    return ColorPickerLayout{ownerX, ownerY + 48, 560, 490, 20, 35, 360, 360, 18, 400, -100, 180};
}

// The smaller square leaves a wider right column: BuildParts gets a side of 560 - 256 - 100 = 204
// here, against 100 in the standard layout.
ColorPickerLayout ColorPickerLayout::PaintShop(int32_t ownerX, int32_t ownerY)
{
    return ColorPickerLayout{ownerX, ownerY + 48, 560, 490, 12, 12, 256, 256, 0, 282, -180, 96};
}

// Only the stored colour is set here. The fields, planes, swatch and name show it once Refresh or
// UpdateControls has run.
ColorPickerWnd::ColorPickerWnd(Planes planes, Mode mode, const ColorPickerLayout& layout, ColorPickerClient* client)
    : Wnd(layout.x, layout.y, layout.width, layout.height, -1.0), client_(client), layout_(layout), mode_(mode)
{
    SetZ(kLayer, false);
    BuildParts(planes);
    Brisk::CRand& random = Brisk::SharedCRand();
    // Separate statements fix the order in which the shared generator is read, blue first; as
    // arguments of one call the three reads could come in any order.
    const int32_t blue = random.Next() % 256;
    const int32_t green = random.Next() % 256;
    const int32_t red = random.Next() % 256;
    SetRGBA(red, green, blue, 255);
}

ColorPickerWnd::~ColorPickerWnd() = default;

// Creates the parts at screen positions worked out from the layout, without attaching them. A
// plane that `planes` leaves out stays null.
void ColorPickerWnd::BuildParts(Planes planes)
{
    const ColorPickerLayout& l = layout_;
    // Width of the column right of the planes. In the standard layout it is 560 - 360 - 100 = 100,
    // so the swatch is 100 - 32 = 68 wide and 360 / 4 = 90 high.
    const int32_t side = l.width - l.planeWidth - 100;
    const int32_t quarter = l.planeHeight / 4;
    const int32_t rightColumn = l.x + l.width - side - 16;

    background_.Reset(std::make_unique<StretchWnd>(l.x, l.y, l.width, l.height, "BluePlasma384", nullptr));
    swatch_.Reset(std::make_unique<ColorSwatchWnd>(l.x + l.width + l.swatchDx, l.y + l.swatchDy, side - 32, quarter));
    nameLabel_.Reset(RichTextSprite::Label({ .x = rightColumn,
        .y = l.y + l.swatchDy - quarter / 2,
        .width = side,
        .height = quarter / 2,
        .fontName = "vt100",
        .fontSize = 14,
        .color = kCaptionColor,
        .alignment = 1 }));
    hsvBox_.Reset(std::make_unique<RichTextCheckBox>(RichTextCheckBox::Params {
        .x = rightColumn, .y = l.y + kBoxTop, .width = side, .height = 32, .label = "Use HSV numbers", .fontSize = 16, .boxSize = 16 }));
    hsvBox_->SetID(kHsvBoxId);

    // Shared by both planes. The markers are left alone because the plane has already placed its
    // own; moving it back from the rounded colour could shift it by a step under the player's
    // hand.
    auto pick = [this](int32_t hue, int32_t saturation, int32_t value) {
        SetHSV(hue, saturation, value);
        UpdateControls(false);
    };
    if (planes != kStripOnly) {
        square_.Reset(std::make_unique<CoordinatePlaneWnd>(CoordinatePlaneWnd::kSquare, l.x + l.planeDx, l.y + l.planeDy, l.planeWidth,
                                                           l.planeHeight));
        square_->SetID(kSquareId);
        square_->SetPickHandler(pick);
    }
    if (planes != kSquareOnly) {
        // The strip starts one plane margin plus 5 pixels right of the square, at 20 + 360 + 20 +
        // 5 = 405 in the standard layout. The place is the same when there is no square.
        strip_.Reset(std::make_unique<CoordinatePlaneWnd>(CoordinatePlaneWnd::kStrip, l.x + 2 * l.planeDx + l.planeWidth + 5,
                                                          l.y + l.planeDy, kStripWidth, l.planeHeight));
        strip_->SetID(kStripId);
        strip_->SetPickHandler(pick);
    }

    const int32_t rowX = l.x + l.rowDx;
    for (size_t i = 0; i < 3; ++i) {
        // The ids run on from kFirstEditId, which has to stay the last of the part ids so that the
        // second and third field collide with no other part.
        edits_[i].Reset(NumberField(rowX + kRgbRow.fieldX[i], l.y + l.rowDy, kFirstEditId + int32_t(i)));
        captions_[i].Reset(RichTextSprite::Label({ .x = rowX + kRgbRow.captionX[i],
            .y = l.y + l.rowDy + 1,
            .width = kRgbRow.captionWidth[i],
            .height = kCaptionHeight,
            .text = kRgbRow.captions[i],
            .fontName = "vt100",
            .fontSize = 14,
            .color = kCaptionColor,
            .alignment = 2 }));
    }

    ButtonLook look;
    look.skinName = "BlueButtonLarge";
    look.label = mode_ == kModeNameColor ? "Submit" : "Done";
    look.skinKind = ButtonLook::kSkinFrame;
    look.labelKind = ButtonLook::kLabelText;
    look.fontSize = 28;
    look.fontName = "Zarovuz bold";
    mainButton_.Reset(std::make_unique<ButtonWnd>(l.x + l.width - 136, l.y + l.height - 60, 135, 50, look));
    mainButton_->SetID(kMainButtonId);
    closeButton_.Reset(std::make_unique<ButtonWnd>(l.x + l.width - 46, l.y + 10, 30, 30, "BlueXButton36", ButtonLook::kSkinFrame, false));
    closeButton_->SetID(kCloseButtonId);
    // In both layouts the hint runs from 10 to 10 + 410 = 420, just short of the main button at
    // 560 - 136 = 424.
    hint_.Reset(RichTextSprite::Label({ .x = l.x + 10,
        .y = l.y + l.height - 68,
        .width = l.width - 150,
        .height = 60,
        .text = kFirstHint,
        .fontName = "Courier",
        .fontSize = 16,
        .color = kCaptionColor }));
}

// The parts become children only here, when the picker itself has been attached. A part that was
// never built is simply an empty ChildPart.
void ColorPickerWnd::OnAttached()
{
    background_.Attach(*this);
    swatch_.Attach(*this);
    square_.Attach(*this);
    strip_.Attach(*this);
    for (ChildPart<RichTextEdit>& edit : edits_)
        edit.Attach(*this);
    for (ChildPart<RichTextSprite>& caption : captions_)
        caption.Attach(*this);
    mainButton_.Attach(*this);
    closeButton_.Attach(*this);
    hsvBox_.Attach(*this);
    nameLabel_.Attach(*this);
    hint_.Attach(*this);
}

// Drops the pointer to a child that is closing, so the null tests elsewhere hold. The price
// question is checked first because it is a plain pointer and not a ChildPart.
void ColorPickerWnd::OnChildClosed(Wnd* child)
{
    if (confirm_ == child) {
        confirm_ = nullptr;
        return;
    }
    // The chain stops at the first part that recognises the child, and the loop below runs only
    // when none of these did.
    bool forgotten = background_.Forget(child) || swatch_.Forget(child) || square_.Forget(child) || strip_.Forget(child) ||
                     mainButton_.Forget(child) || closeButton_.Forget(child) || hsvBox_.Forget(child) || nameLabel_.Forget(child) ||
                     hint_.Forget(child);
    for (size_t i = 0; i < 3 && !forgotten; ++i)
        forgotten = edits_[i].Forget(child) || captions_[i].Forget(child);
}

void ColorPickerWnd::SetRGBA(int32_t red, int32_t green, int32_t blue, int32_t alpha)
{
    // Clamping comes before the casts to uint8_t below, which would otherwise wrap: 300 becomes
    // 255 here, not 44.
    red_ = std::clamp(red, 0, 255);
    green_ = std::clamp(green, 0, 255);
    blue_ = std::clamp(blue, 0, 255);
    alpha_ = std::clamp(alpha, 0, 255);
    const uint32_t hsv = Brisk::RGBToHSV(uint8_t(red_), uint8_t(green_), uint8_t(blue_));
    hue_ = Brisk::HSVGetHue(hsv);
    saturation_ = Brisk::HSVGetSaturation(hsv);
    value_ = Brisk::HSVGetValue(hsv);
}

// Hue, saturation and value are kept as given after clamping and are not read back from the bytes.
// A colour dragged through grey or black therefore keeps its hue, which the bytes alone could not
// restore.
void ColorPickerWnd::SetHSV(int32_t hue, int32_t saturation, int32_t value)
{
    hue_ = std::clamp(hue, 0, 360);
    saturation_ = std::clamp(saturation, 0, 100);
    value_ = std::clamp(value, 0, 100);
    const uint32_t rgb = Brisk::HSVToRGB(hue_, saturation_, value_);
    red_ = int32_t(rgb >> 16 & 0xFF);
    green_ = int32_t(rgb >> 8 & 0xFF);
    blue_ = int32_t(rgb & 0xFF);
}

// For example, 0x80FF4000 gives red 255, green 64, blue 0 and a fourth byte of 128.
void ColorPickerWnd::SetPackedColor(uint32_t argb)
{
    SetRGBA(int32_t(argb >> 16 & 0xFF), int32_t(argb >> 8 & 0xFF), int32_t(argb & 0xFF), int32_t(argb >> 24));
}

uint32_t ColorPickerWnd::GetPackedColor() const
{
    // The bytes can be joined with plain shifts because the setters keep each within 0-255. The
    // fourth byte is made unsigned before its shift, as 255 << 24 does not fit a signed int.
    const uint32_t rgb = hsvMode_ ? Brisk::HSVToRGB(hue_, saturation_, value_) : uint32_t(red_ << 16 | green_ << 8 | blue_);
    return uint32_t(alpha_) << 24 | rgb;
}

void ColorPickerWnd::GetRGB(int32_t& red, int32_t& green, int32_t& blue) const
{
    red = red_, green = green_, blue = blue_;
}

void ColorPickerWnd::GetHSV(int32_t& hue, int32_t& saturation, int32_t& value) const
{
    hue = hue_, saturation = saturation_, value = value_;
}

void ColorPickerWnd::SetStrength(int32_t value)
{
    alpha_ = std::clamp(value, 0, 255);
}

void ColorPickerWnd::SetHintText(const std::string& text)
{
    if (hint_)
        hint_->SetText(text, false);
}

// Moves the captions and fields to the places of the current form and renames the captions. The
// numbers are left to WriteFields, which SetHSVMode calls next.
void ColorPickerWnd::PlaceRow()
{
    const RowPlaces& places = hsvMode_ ? kHsvRow : kRgbRow;
    // Relative to where the picker is now: its owner may have moved it.
    const int32_t rowX = GetX() + layout_.rowDx;
    const int32_t rowY = GetY() + layout_.rowDy;
    for (size_t i = 0; i < 3; ++i) {
        if (RichTextSprite* caption = captions_[i].get()) {
            caption->MoveTo(rowX + places.captionX[i], rowY + 1, true, true);
            caption->SetWidth(places.captionWidth[i]);
            caption->SetText(places.captions[i], false);
        }
        if (RichTextEdit* edit = edits_[i].get())
            edit->MoveTo(rowX + places.fieldX[i], rowY, true, true);
    }
}

// Nothing is converted, since both forms are already stored; only the numbers shown and the way
// typed ones are read change. Text in a field that has not been taken yet is overwritten.
void ColorPickerWnd::SetHSVMode(bool hsv)
{
    hsvMode_ = hsv;
    PlaceRow();
    WriteFields();
}

void ColorPickerWnd::WriteFields()
{
    const int32_t values[2][3] = {{red_, green_, blue_}, {hue_, saturation_, value_}};
    for (size_t i = 0; i < 3; ++i)
        if (RichTextEdit* edit = edits_[i].get())
            edit->SetEditText(std::to_string(values[hsvMode_][i]), false, false, false);
}

// Wraps a passing name in colour markup, so "Navy" becomes "~{Navy}~Navy", while a failing one
// stays plain "Navy". With neither rule in use every name passes.
std::string ColorPickerWnd::ColorNameText() const
{
    const std::string name = Brisk::ColorTable::NearestName(uint8_t(red_), uint8_t(green_), uint8_t(blue_), false);
    bool passes = true;
    if (UsesBrightnessRule())
        passes = Brisk::ColorBrightness(uint8_t(red_), uint8_t(green_), uint8_t(blue_)) >= kLeastBrightness;
    else if (UsesNameColorRule())
        passes = IsAllowedNameColor(red_, green_, blue_);
    // A passing colour's name is drawn in that colour.
    return passes ? "~{" + name + "}~" + name : name;
}

// Both planes get all three numbers, because the square's picture depends on the hue and the
// strip's on saturation and value. Each is rendered once, after the last setter. The setters do
// not call the pick handler, so this cannot loop back into a pick.
void ColorPickerWnd::UpdateControls(bool moveMarkers)
{
    const uint32_t packed = GetPackedColor();
    WriteFields();
    for (CoordinatePlaneWnd* plane : {strip_.get(), square_.get()}) {
        if (!plane)
            continue;
        plane->SetHue(hue_, moveMarkers);
        plane->SetSaturation(saturation_, moveMarkers);
        plane->SetValue(value_, moveMarkers);
        plane->Render();
    }
    if (swatch_)
        swatch_->SetColor(packed);
    if (nameLabel_)
        nameLabel_->SetText(ColorNameText(), false);
}

// Unlike a pick on a plane, this also moves the markers, so it suits a colour that came from
// elsewhere, such as a typed number.
bool ColorPickerWnd::Refresh()
{
    UpdateControls(true);
    return true;
}

// Replaces one number of the form shown and keeps the other two. Typing 400 as hue gives 360, and
// -5 in any field gives 0.
void ColorPickerWnd::TakeTypedNumber(int index)
{
    RichTextEdit* edit = edits_[size_t(index)].get();
    if (!edit)
        return;
    const int32_t number = std::clamp(LeadingNumber(edit->GetEditText()), 0, kLimits[hsvMode_][index]);
    if (hsvMode_) {
        int32_t hsv[3] = {hue_, saturation_, value_};
        hsv[index] = number;
        SetHSV(hsv[0], hsv[1], hsv[2]);
    } else {
        // The fourth byte is kept: the paint screen's strength is not typed here.
        int32_t rgb[3] = {red_, green_, blue_};
        rgb[index] = number;
        SetRGBA(rgb[0], rgb[1], rgb[2], alpha_);
    }
}

// The refresh rewrites all three fields, so a typed 999 for red turns into the 255 that was really
// taken. Elements other than the three fields are left unhandled.
bool ColorPickerWnd::OnChildFocusChanged(Brisk::DrawListElement* focus)
{
    for (size_t i = 0; i < 3; ++i) {
        if (focus && edits_[i].get() == focus) {
            TakeTypedNumber(int(i));
            Refresh();
            return true;
        }
    }
    return false;
}

// Moves the focus round the three fields, from the last back to the first: (2 + 1) % 3 = 0. The
// key counts as handled even when the next field is gone, but not when no field has the focus.
bool ColorPickerWnd::OnTabKey()
{
    for (size_t i = 0; i < 3; ++i) {
        const RichTextEdit* edit = edits_[i].get();
        if (edit && edit->HasFocus()) {
            if (RichTextEdit* next = edits_[(i + 1) % 3].get())
                next->SetFocus();
            return true;
        }
    }
    return false;
}

// Sends the stored bytes in either form. Only a name colour goes on to be recorded as pending,
// which is what makes SubmitNameColor hold back a second request.
void ColorPickerWnd::SendColorRequest()
{
    CommunityRequests::SendColorChoice({uint32_t(mode_), uint32_t(red_), uint32_t(green_), uint32_t(blue_), uint32_t(alpha_),
                                        uint32_t(styleIndex_), uint32_t(finishIndex_)});
    if (mode_ != kModeNameColor)
        return;
    if (client_)
        client_->SetPendingNameColor(uint8_t(red_), uint8_t(green_), uint8_t(blue_));
    else
        Brisk::LogNotHandled("ColorPickerClient", "SetPendingNameColor");
}

// Only asks; the request is sent from OnCommand when the dialog reports kConfirmId with a yes.
void ColorPickerWnd::ConfirmShipColorPurchase()
{
    if (confirm_)
        confirm_->Close();
    const std::string text = std::string("The custom ship color costs ")
                                 .append(FormatNumber(kShipColorPrice))
                                 .append(" admiral tokens. Would you like to make this purchase now?");
    auto dialog = std::make_unique<AreYouSureWnd>(
        AreYouSureWndParams { .title = "Confirm Ship Color Purchase", .message = text, .yesText = "Yes", .noText = "No" });
    dialog->SetID(kConfirmId);
    // The pointer is taken before release() gives the dialog up to the child list. The picker only
    // observes it from then on, and clears it on an answer or on closing.
    confirm_ = dialog.get();
    AttachChild(dialog.release(), kTopOfList, nullptr, false);
}

// A refusal outranks the message for black. The request goes out only for an allowed colour with
// no earlier one pending; without a client nothing counts as pending.
void ColorPickerWnd::SubmitNameColor()
{
    const bool allowed = IsAllowedNameColor(red_, green_, blue_);
    const bool black = red_ == 0 && green_ == 0 && blue_ == 0;
    SetHintText(!allowed ? kNameColorRefused : black ? kNameColorOff : kNameColorChanged);
    if (allowed && !(client_ && client_->IsNameColorPending()))
        SendColorRequest();
}

void ColorPickerWnd::OnMainButton()
{
    switch (mode_) {
    case kModeShipColor: {
        // With no client the change is not free, so the price is asked. In that branch the picker
        // stays open until the answer arrives.
        if (client_ && client_->IsShipColorChangeFree()) {
            SendColorRequest();
            Close();
        } else {
            ConfirmShipColorPurchase();
        }
        break;
    }
    case kModeNameColor:
        SubmitNameColor();
        break;
    case kModeOwnerColor:
    case kModeMapColor:
        // The owner gets the colour before the picker closes. The cast keeps all 32 bits, so a
        // fourth byte of 128 or more makes the number negative: 0xFFFFFFFF arrives as -1, to be
        // read back as unsigned.
        if (DrawListElement* parent = GetParent())
            parent->OnValueChanged(GetID(), int32_t(GetPackedColor()));
        Close();
        break;
    }
}

bool ColorPickerWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kMainButtonId:
        OnMainButton();
        return true;
    case kCloseButtonId:
        Close();
        return true;
    case kHsvBoxId:
        if (hsvBox_)
            SetHSVMode(hsvBox_->IsChecked());
        return true;
    case kConfirmId: {
        // The result has to be read before the pointer is dropped. Any answer but 1 just ends the
        // question and leaves the picker open with its colour.
        const bool yes = confirm_ && confirm_->GetResult() == 1;
        confirm_ = nullptr;
        if (yes) {
            SendColorRequest();
            Close();
        }
        return true;
    }
    default:
        return false;
    }
}

#pragma once

#include "ui/ChildPart.h"
#include "ui/Wnd.h"

#include <array>
#include <cstdint>
#include <string>

class AreYouSureWnd;
class ColorPickerClient;
class ButtonWnd;
class ColorSwatchWnd;
class CoordinatePlaneWnd;
class RichTextCheckBox;
class RichTextEdit;
class RichTextSprite;
class StretchWnd;

// Where a colour picker and its parts go: the window's rectangle, the square's corner
// (relative to the window) and size, the number row's and the swatch's corners.
struct ColorPickerLayout {
    int32_t x = 0, y = 0, width = 0, height = 0;
    int32_t planeDx = 0, planeDy = 0, planeWidth = 0, planeHeight = 0;
    int32_t rowDx = 0, rowDy = 0;
    int32_t swatchDx = 0, swatchDy = 0;

    // The picker of the character profile and the galaxy map, under an owner at (x, y).
    static ColorPickerLayout Standard(int32_t ownerX, int32_t ownerY);
    // The picker of the ship paint screen.
    static ColorPickerLayout PaintShop(int32_t ownerX, int32_t ownerY);
};

// The pop-up window in which the player chooses a colour: on a saturation/value
// square and a hue strip, or by typing red, green and blue or hue, saturation and
// value. It keeps the colour in both forms at once (red, green, blue 0-255 with a
// fourth byte, hue 0-360, saturation and value 0-100), converted through the HSV
// tables, whose steps mean a colour set in one form and read in the other may move
// slightly. What its main button does depends on its mode: hand the colour to the
// owner (OnValueChanged with the picker's id) and close, buy a ship colour (after the
// player confirms the price, unless the change is free) and close, or ask for a name
// colour and stay open. The owner learns of its closing through OnChildClosed.
//
// Typed numbers are read when their field loses the keyboard focus: text that does
// not start with a number reads 0, and every number is clamped to its range. Requests
// go through the game connection; without one nothing is sent (the picker behaves as
// if it had been). The client's part (free colour changes, the pending name colour)
// is the ColorPickerClient it is handed.
class ColorPickerWnd : public Wnd {
public:
    enum Planes : int32_t { kBothPlanes = 0, kStripOnly = 1, kSquareOnly = 2 };
    enum Mode : int32_t { kModeOwnerColor = 0, kModeShipColor = 1, kModeNameColor = 2, kModeMapColor = 3 };
    // The ids the parts report with.
    enum PartId : int32_t {
        kMainButtonId = 1,
        kCloseButtonId,
        kHsvBoxId,
        kConfirmId,
        kSquareId,
        kStripId,
        kFirstEditId,
    };

    static constexpr int32_t kLayer = 64000;
    static constexpr uint32_t kCaptionColor = 0xC0B4B0;
    static constexpr uint32_t kNumberColor = 0xC7C7C7;
    static constexpr int32_t kShipColorPrice = 4700;
    static constexpr const char* kFirstHint =
        "Choose a color! Colors that are too bright or too dark might be modified or rejected.";
    static constexpr const char* kNameColorOff = "Name color turned off (pure black means off).";
    static constexpr const char* kNameColorChanged =
        "Name color changed. Type \"/tell yourname test\" to test, and X when you are done.";
    static constexpr const char* kNameColorRefused =
        "Sorry, but this name color is not acceptable (too bright or too dark probably). On the big color square on the left, "
        "move circle away from top or bottom.";

    // Starts with a random colour (from the process-wide C generator, fourth byte 255)
    // in the RGB form. What it asks of the client object goes to `client` (none: a ship
    // colour is never free, no name colour is pending, and recording one is logged as
    // not handled).
    ColorPickerWnd(Planes planes, Mode mode, const ColorPickerLayout& layout, ColorPickerClient* client = nullptr);
    ~ColorPickerWnd() override;

    // --- window
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool OnCommand(int32_t sender) override;
    bool OnTabKey() override;
    bool OnChildFocusChanged(Brisk::DrawListElement* focus) override;
    bool Refresh() override;

    // --- picker
    // The fields, both planes, the swatch and the colour's name; the markers move to
    // the colour only when asked.
    virtual void UpdateControls(bool moveMarkers);
    // The fourth byte (a paint job's strength), and the request's two extra values
    // (a paint job's style and finish indexes).
    virtual void SetStrength(int32_t value);
    virtual void SetStyleIndex(int32_t value) { styleIndex_ = value; }
    virtual void SetFinishIndex(int32_t value) { finishIndex_ = value; }
    // Which rule decides that the colour's name is shown in its own colour: the name
    // colour rule, or (checked first) a least brightness.
    virtual bool UsesNameColorRule() const { return true; }
    virtual bool UsesBrightnessRule() const { return false; }

    // Each value clamped to 0-255; hue, saturation and value follow.
    void SetRGBA(int32_t red, int32_t green, int32_t blue, int32_t alpha);
    // Clamped to 0-360 and 0-100; red, green and blue follow, the fourth byte stays.
    void SetHSV(int32_t hue, int32_t saturation, int32_t value);
    // 0xAARRGGBB, the fourth byte in the top bits.
    void SetPackedColor(uint32_t argb);
    // In the HSV form the colour bytes are made from hue, saturation and value.
    uint32_t GetPackedColor() const;
    void GetRGB(int32_t& red, int32_t& green, int32_t& blue) const;
    void GetHSV(int32_t& hue, int32_t& saturation, int32_t& value) const;
    int32_t GetAlpha() const { return alpha_; }
    void SetHintText(const std::string& text);
    // Which numbers the fields show and take.
    void SetHSVMode(bool hsv);
    bool IsHSVMode() const { return hsvMode_; }
    Mode GetMode() const { return mode_; }
    // The colour request: mode, red, green, blue, fourth byte and the two request
    // values; a name colour is then recorded as pending with the client.
    void SendColorRequest();
    // Replaces an open price question with a new one.
    void ConfirmShipColorPurchase();

    // --- parts (null when not built or closed)
    CoordinatePlaneWnd* GetSquare() const { return square_.get(); }
    CoordinatePlaneWnd* GetStrip() const { return strip_.get(); }
    ColorSwatchWnd* GetSwatch() const { return swatch_.get(); }
    RichTextEdit* GetEdit(int index) const { return edits_[size_t(index)].get(); }
    RichTextSprite* GetCaption(int index) const { return captions_[size_t(index)].get(); }
    RichTextSprite* GetNameLabel() const { return nameLabel_.get(); }
    RichTextSprite* GetHint() const { return hint_.get(); }
    ButtonWnd* GetMainButton() const { return mainButton_.get(); }
    ButtonWnd* GetCloseButton() const { return closeButton_.get(); }
    RichTextCheckBox* GetHsvBox() const { return hsvBox_.get(); }
    AreYouSureWnd* GetConfirmation() const { return confirm_; }

private:
    void BuildParts(Planes planes);
    void OnMainButton();
    void SubmitNameColor();
    // Reads the typed number of field `index` into the colour.
    void TakeTypedNumber(int index);
    void PlaceRow();
    // The three numbers of the form shown, into the fields.
    void WriteFields();
    std::string ColorNameText() const;

    ColorPickerClient* client_;
    ColorPickerLayout layout_;
    Mode mode_;
    bool hsvMode_ = false;
    int32_t red_ = 0, green_ = 0, blue_ = 0, alpha_ = 255;
    int32_t hue_ = 0, saturation_ = 0, value_ = 0;
    int32_t styleIndex_ = 0, finishIndex_ = 0;

    ChildPart<StretchWnd> background_;
    ChildPart<ColorSwatchWnd> swatch_;
    ChildPart<CoordinatePlaneWnd> square_;
    ChildPart<CoordinatePlaneWnd> strip_;
    std::array<ChildPart<RichTextEdit>, 3> edits_;
    std::array<ChildPart<RichTextSprite>, 3> captions_;
    ChildPart<ButtonWnd> mainButton_;
    ChildPart<ButtonWnd> closeButton_;
    ChildPart<RichTextCheckBox> hsvBox_;
    ChildPart<RichTextSprite> nameLabel_;
    ChildPart<RichTextSprite> hint_;
    AreYouSureWnd* confirm_ = nullptr;
};

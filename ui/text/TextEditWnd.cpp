#include "ui/text/TextEditWnd.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/StringUtil.h"
#include "engine/draw/TextSprite.h"
#include "platform/VirtualKeys.h"
#include "ui/UiClient.h"
#include "ui/WndHelpers.h"
#include "ui/WndManager.h"
#include "ui/text/EditInput.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>

namespace {

namespace VK = Platform::VirtualKey;

constexpr int32_t kBackspace = 8;
constexpr int32_t kTab = 9;
constexpr int32_t kReturn = 13;
constexpr int32_t kEscape = 27;

TextWndStyle EditStyle(const std::string& fontName, int32_t fontSize, uint32_t colour, bool password)
{
    TextWndStyle style;
    style.fontName = fontName;
    style.fontHeight = fontSize;
    style.textColor = colour;
    style.alignment = 0;
    style.shadowDepth = 2;
    style.weight = 400;
    style.password = password;
    style.fontWidth = -1;
    style.systemMemory = true;
    style.antialiased = false;
    style.dropFont = true;
    return style;
}

void ClearManagerFocus()
{
    if (WndManager* manager = GetWndManager())
        manager->ClearFocus();
}

}  // namespace

TextEditWnd::TextEditWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& fontName, bool password, bool withFrame,
                         int32_t fontSize, int32_t textYOffset, int32_t limit, bool purpleSkin, int32_t textXOffset)
    : TextWnd(x + textXOffset, y + textYOffset, width, height, "", EditStyle(fontName, fontSize, kTextColor, password)),
      characterLimit(limit), blinkTime_(UiTickMs()), initialLimit_(limit), password_(password)
{
    if (withFrame) {
        ownFrame_ = std::make_unique<StretchWnd>(x, y, width, height, purpleSkin ? "PurpleStars384Inset" : "BluePlasmaInset", nullptr);
        frame_ = ownFrame_.get();
    }
    ownCaret_ = std::make_unique<TextWnd>(0, 0, 2 * fontSize, 2 * fontSize, "_", EditStyle(fontName, fontSize, kCaretColor, false));
    caretWnd_ = ownCaret_.get();
    caretWnd_->ReapplyText();  // measured now, for placing it
    caretWnd_->SetHiddenWithSprite(true);
}

TextEditWnd::~TextEditWnd() = default;

// --- attachment

void TextEditWnd::OnAttached()
{
    if (ownFrame_)
        AttachChild(ownFrame_.release(), kNextChildSlot, nullptr, false);
    // The text lies above the frame.
    SetZ(GetZ() + 5, false);
    if (ownCaret_)
        AttachChild(ownCaret_.release(), 7, nullptr, false);
}

void TextEditWnd::OnChildClosed(Wnd* child)
{
    if (child == frame_)
        frame_ = nullptr;
    if (child == caretWnd_)
        caretWnd_ = nullptr;
}

// --- text

bool TextEditWnd::IsForbidden(int32_t c)
{
    return c < 0 || c <= 7 || (c >= 10 && c <= 12) || (c >= 14 && c <= 31) || c == 127 || c > 254;
}

void TextEditWnd::SetEditText(const std::string& text)
{
    TextWnd::SetText(text, false);
    caret_ = static_cast<int32_t>(text.size());
}

void TextEditWnd::Clear()
{
    GetTextSprite().SetText("", false);
    SetEditText("");
    caret_ = 0;
}

void TextEditWnd::DeleteAtCaret()
{
    std::string text = GetText();
    if (!text.empty() && caret_ >= 0 && caret_ < static_cast<int32_t>(text.size()))
        text.erase(static_cast<size_t>(caret_), 1);
    ApplyText(text);
}

void TextEditWnd::ApplyText(const std::string& text)
{
    // The shown part starts at a multiple of 50 and keeps the caret within 100 of it.
    while (caret_ - textOffset_ > kScrollAfter)
        textOffset_ += kScrollStep;
    while (caret_ - textOffset_ < 0 && textOffset_ > 0)
        textOffset_ = std::max(0, textOffset_ - kScrollStep);
    GetTextSprite().SetTextOffset(textOffset_);
    GetTextSprite().ReplaceText(text);
    ReapplyText();
    Invalidate();
    PlaceCaret();
    if (DrawListElement* parent = GetParent())
        parent->OnTextChanged(GetID());
}

void TextEditWnd::RenderText(Platform::Surface* target, const Brisk::Rect* rect)
{
    if (!(textCaretMode && caretShown_)) {
        TextWnd::RenderText(target, rect);
        return;
    }
    Brisk::TextSprite& sprite = GetTextSprite();
    const std::string text = sprite.GetText();
    sprite.ReplaceText(text + "_");
    TextWnd::RenderText(target, rect);
    sprite.ReplaceText(text);
}

void TextEditWnd::ReapplyText()
{
    GetTextSprite().ClearSurface();
    RenderText(nullptr, nullptr);
}

bool TextEditWnd::OnChar(int32_t character)
{
    if (!editable || (noSpaces && character == ' '))
        return false;
    std::string text = GetText();
    const int32_t length = static_cast<int32_t>(text.size());
    bool result = false;
    if (character == kBackspace) {
        if (length > 0 && caret_ > 0 && caret_ <= length) {
            text.erase(static_cast<size_t>(caret_ - 1), 1);
            --caret_;
        }
        result = true;
    } else if (character == kTab) {
        DrawListElement* parent = GetParent();
        if (parent && parent->OnTabKey()) {
            result = true;
        } else {
            for (int i = 0; i < 5; ++i)
                result = OnChar(' ');
            text = GetText();
        }
    } else if (character == kReturn) {
        textOffset_ = 0;
        GetTextSprite().SetTextOffset(0);
        if (DrawListElement* parent = GetParent()) {
            TextWnd::SetText(text, false);
            Invalidate();
            if (parent->OnEnterKey(GetID()))
                return true;
        }
        ClearManagerFocus();
        result = true;
    } else if (character == kEscape) {
        ClearManagerFocus();
        result = true;
    } else if (!IsForbidden(character)) {
        if (length >= characterLimit)
            return true;
        if (!digitsOnly || Brisk::IsDigit(static_cast<char>(character))) {
            // A caret an owner put beyond the text inserts nothing.
            if (caret_ >= 0 && caret_ <= length) {
                text.insert(static_cast<size_t>(caret_), 1, static_cast<char>(character));
                ++caret_;
            }
            result = true;
        }
    }
    ApplyText(text);
    OnTextEdited();
    return result;
}

int32_t TextEditWnd::PasteFromClipboard()
{
    const std::string text = EditInput::ClipboardText(kMostPaste);
    int32_t count = 0;
    for (char c : text) {
        OnChar(static_cast<uint8_t>(c));
        ++count;
    }
    Invalidate();
    return count;
}

// --- keys

bool TextEditWnd::OnKeyDown(int32_t key)
{
    const bool repeated = keys_.Press(key);
    if (!HasFocus())
        return false;
    const bool alt = EditInput::IsKeyHeld(VK::Menu);
    const int32_t length = static_cast<int32_t>(GetText().size());
    if (alt || arrowKeysAlways) {
        switch (key) {
        case VK::Left:
            if (caret_ > 0)
                --caret_;
            PlaceCaret();
            Invalidate();
            return true;
        case VK::Right:
            if (caret_ < length)
                ++caret_;
            PlaceCaret();
            Invalidate();
            return true;
        case VK::Delete:
            DeleteAtCaret();
            return true;
        case VK::Home:
            caret_ = 0;
            ApplyText(GetText());
            break;
        case VK::End:
            caret_ = length;
            ApplyText(GetText());
            break;
        default:
            break;
        }
    }
    if (EditInput::IsPasteChord(key)) {
        // The system repeats a held key: only its first press pastes.
        if (!repeated)
            PasteFromClipboard();
        return true;
    }
    if (key == VK::Return)
        return true;
    return Brisk::IsUpperDigitOrSpace(static_cast<char>(key)) && !alt && swallowTypingKeys;
}

bool TextEditWnd::OnKeyUp(int32_t key)
{
    keys_.Release(key);
    return TextWnd::OnKeyUp(key);
}

// --- mouse, focus, look

bool TextEditWnd::OnLButtonUp(int32_t x, int32_t y)
{
    if (!editable || IsHidden())
        return false;
    TextWnd::OnLButtonUp(x, y);
    WndManager* manager = GetWndManager();
    if (!HitTest(x, y)) {
        ReleaseFocus();
        return false;
    }
    if (manager) {
        manager->SetFocusClaimed(true);
        Invalidate();
        manager->SetFocus(this);
    }
    return true;
}

bool TextEditWnd::OnRButtonUp(int32_t x, int32_t y)
{
    if (!HitTest(x, y))
        return false;
    PasteFromClipboard();
    return true;
}

bool TextEditWnd::OnMouseEnter(int32_t x, int32_t y)
{
    TextWnd::OnMouseEnter(x, y);
    if (editable)
        SetHighlighted(true);
    return true;
}

bool TextEditWnd::OnMouseLeave(int32_t x, int32_t y)
{
    TextWnd::OnMouseLeave(x, y);
    if (editable && !HasFocus())
        SetHighlighted(false);
    return true;
}

void TextEditWnd::SetHighlighted(bool on)
{
    TextWnd::SetHighlighted(on);
    if (frame_)
        frame_->SetFrame(on ? 1 : 0);
}

bool TextEditWnd::OnFocusChanged(Brisk::DrawListElement* focus)
{
    if (!focus) {
        keys_.Clear();
        SetHighlighted(false);
        if (DrawListElement* parent = GetParent())
            parent->OnChildFocusChanged(this);
    } else if (focus == this) {
        keys_.Clear();
        SetHighlighted(true);
        if (DrawListElement* parent = GetParent())
            parent->OnFocusChanged(this);
    }
    return false;
}

void TextEditWnd::PlaceCaret()
{
    if (!caretWindowMode || textCaretMode || !caretWnd_)
        return;
    const int32_t width = GetTextSprite().GetWidth();
    if (width <= 0)
        return;
    const int32_t height = GetTextHeight();
    const int32_t cellWidth = caretWnd_->GetTextWidth();
    const int32_t lineHeight = caretWnd_->GetTextHeight();
    const int32_t column = std::max(0, caret_ - textOffset_);
    const int32_t lines = lineHeight > 0 ? height / lineHeight : 0;
    const int32_t row = cellWidth * column / width;
    const int32_t x = cellWidth * column - row * width;
    const int32_t y = lines > 1 ? lineHeight * row : std::max(0, height - lineHeight);
    caretWnd_->MoveTo(GetX() + x, GetY() + y, true, false);
}

void TextEditWnd::Tick(double seconds)
{
    if (HasFocus()) {
        const UiClient* client = Brisk::ServiceSlot<UiClient>::Get();
        const bool foreground = !client || client->IsAppForeground();
        if (MillisecondsSince(blinkTime_) > static_cast<int32_t>(kBlinkMs) && foreground) {
            caretShown_ = !caretShown_;
            // In text caret mode the underscore is part of the rendered text.
            if (caretWnd_)
                caretWnd_->SetHiddenWithSprite(!caretShown_ || textCaretMode);
            if (textCaretMode)
                ReapplyText();
            blinkTime_ = UiTickMs();
            Invalidate();
        }
        if (frame_)
            frame_->SetHighlighted(true);
    } else if (caretShown_) {
        caretShown_ = false;
        if (caretWnd_)
            caretWnd_->SetHiddenWithSprite(true);
        if (textCaretMode)
            ReapplyText();
    }
    PlaceCaret();
    TextWnd::Tick(seconds);
}

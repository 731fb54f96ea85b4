/*
 * A one-line edit box built on a text window. Typed and pasted characters pass through OnChar,
 * which changes a copy of the text at the caret and hands it to ApplyText; that scrolls the view,
 * redraws, moves the caret and tells the parent. Two indexes into the text carry the state: the
 * caret, and the first character shown, which ScrollToCaret derives from the caret, so the caret
 * has to be set first. Tick blinks the caret while the box has the focus, and NextTickDueIn has to
 * agree with it about when that is due.
 */
#include "ui/text/TextEditWnd.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/StringUtil.h"
#include "engine/draw/TextSprite.h"
#include "platform/input/VirtualKeys.h"
#include "ui/KeyboardFocus.h"
#include "ui/UiClient.h"
#include "ui/WndHelpers.h"
#include "ui/text/EditInput.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>

namespace {

namespace VK = Platform::VirtualKey;

constexpr int32_t kBackspaceKey = 8;
constexpr int32_t kTabKey = 9;
constexpr int32_t kReturnKey = 13;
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
    if (KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get())
        keyboard->ClearFocus();
}

}  // namespace

TextEditWnd::TextEditWnd(const TextEditWndParams& params)
    : TextWnd(params.x + params.textXOffset, params.y + params.textYOffset, params.width, params.height, "",
              EditStyle(params.fontName, params.fontSize, kTextColor, params.password)),
      characterLimit(params.characterLimit), blinkTime_(UiTickMs()), initialLimit_(params.characterLimit),
      textXOffset_(std::max(0, params.textXOffset)), password_(params.password)
{
    // Word breaking would put the rest of a long text on lines below the box.
    SetSingleLine(true);
    // The frame stands at the given place, while the text is shifted from it by the text offsets.
    // Frame and caret are owned here only until OnAttached hands them over as children.
    if (params.withFrame) {
        ownFrame_ = std::make_unique<StretchWnd>(params.x, params.y, params.width, params.height,
                                                 params.purpleSkin ? "PurpleStars384Inset" : "BluePlasmaInset", nullptr);
        frame_ = ownFrame_.get();
    }
    const int32_t fontSize = params.fontSize;
    // The caret is a small text window holding an underscore, made without the password style so
    // that it shows as itself. It stays hidden until Tick blinks it on.
    ownCaret_ = std::make_unique<TextWnd>(0, 0, 2 * fontSize, 2 * fontSize, "_", EditStyle(params.fontName, fontSize, kCaretColor, false));
    caretWnd_ = ownCaret_.get();
    caretWnd_->ReapplyText();  // measured now, for placing it
    caretWnd_->SetHiddenWithSprite(true);
}

TextEditWnd::~TextEditWnd() = default;

// --- attachment

void TextEditWnd::OnAttached()
{
    // Releasing gives up ownership, while frame_ and caretWnd_ go on pointing at the children. A
    // second call finds both owners empty and attaches neither again.
    if (ownFrame_)
        AttachChild(ownFrame_.release(), kNextChildSlot, nullptr, false);
    // The text lies above the frame.
    SetZ(GetZ() + 5, false);
    if (ownCaret_)
        AttachChild(ownCaret_.release(), 7, nullptr, false);
}

void TextEditWnd::OnChildClosed(Wnd* child)
{
    // The closed child is forgotten here, which is what the null checks on frame_ and caretWnd_
    // elsewhere rely on.
    if (child == frame_)
        frame_ = nullptr;
    if (child == caretWnd_)
        caretWnd_ = nullptr;
}

// --- text

bool TextEditWnd::IsForbidden(int32_t c)
{
    // Lets through 8, 9 and 13 (backspace, tab, return), 32 to 126 and 128 to 254. Codes are
    // expected as unsigned bytes, since negative ones are refused.
    return c < 0 || c <= 7 || (c >= 10 && c <= 12) || (c >= 14 && c <= 31) || c == 127 || c > 254;
}

void TextEditWnd::SetEditText(const std::string& text)
{
    // The caret goes to the end first because ScrollToCaret works from it, and the sprite gets its
    // new offset before the text is set. Unlike ApplyText, this makes no OnTextChanged call of its
    // own.
    caret_ = static_cast<int32_t>(text.size());
    ScrollToCaret(text);
    GetTextSprite().SetTextOffset(textOffset_);
    TextWnd::SetText(text, false);
    PlaceCaret();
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
    // Removes the character after the caret: "abc" with the caret at 1 becomes "ac". At the end of
    // the text nothing is removed, yet ApplyText still runs and the parent is told.
    if (!text.empty() && caret_ >= 0 && caret_ < static_cast<int32_t>(text.size()))
        text.erase(static_cast<size_t>(caret_), 1);
    ApplyText(text);
}

void TextEditWnd::ApplyText(const std::string& text)
{
    // The caller has already moved the caret to suit the new text. The view is measured on the
    // text passed in, because the sprite still holds the old one; the parent hears of the change
    // last, when text and caret agree.
    ScrollToCaret(text);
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
    // The underscore is put into the sprite for this one drawing and taken out again, so that
    // GetText does not hand it out as typed text. The text is copied first because ReplaceText
    // changes what the sprite holds.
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
    // The answer says whether the character was taken. Even a refused character reaches ApplyText
    // at the end, except where a branch returns early.
    if (!editable || (noSpaces && character == ' '))
        return false;
    std::string text = GetText();
    const int32_t length = static_cast<int32_t>(text.size());
    bool result = false;
    if (character == kBackspaceKey) {
        if (length > 0 && caret_ > 0 && caret_ <= length) {
            text.erase(static_cast<size_t>(caret_ - 1), 1);
            --caret_;
        }
        result = true;
    } else if (character == kTabKey) {
        DrawListElement* parent = GetParent();
        if (parent && parent->OnTabKey()) {
            result = true;
        } else {
            // A tab the parent does not take becomes five spaces, each subject to the limit and
            // filters: with 98 characters and a limit of 100, two go in. The text is read again
            // afterwards, or ApplyText below would put back the copy from before the spaces.
            for (int i = 0; i < 5; ++i)
                result = OnChar(' ');
            text = GetText();
        }
    } else if (character == kReturnKey) {
        // Enter shows the text from its start. A parent that takes the key ends the call here,
        // with the focus kept; otherwise the focus is dropped and ApplyText below scrolls to the
        // caret again.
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
        // A full box takes the character without inserting it, and skips the redraw and the
        // notices.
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

int32_t TextEditWnd::ShownWidth(const std::string& text, int32_t from, int32_t to) const
{
    const int32_t length = static_cast<int32_t>(text.size());
    // Clamping makes an index outside the text harmless and a reversed range empty. A password is
    // measured as one asterisk for each character, so its real letters do not affect the
    // scrolling.
    from = std::clamp(from, 0, length);
    to = std::clamp(to, from, length);
    if (password_)
        return GetTextSprite().MeasureLineWidth(std::string(static_cast<size_t>(to - from), '*'));
    return GetTextSprite().MeasureLineWidth(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

int32_t TextEditWnd::TextRoom() const
{
    const int32_t caretCell = caretWnd_ ? caretWnd_->GetTextWidth() : 0;
    // Room is kept for the caret's own width, so that it still fits after the last character. The
    // result is at least 1, even in a very narrow box.
    return std::max(1, GetTextSprite().GetWidth() - textXOffset_ - caretCell);
}

bool TextEditWnd::ScrollToCaret(const std::string& text)
{
    const int32_t before = textOffset_;
    const int32_t length = static_cast<int32_t>(text.size());
    const int32_t caret = std::clamp(caret_, 0, length);
    const int32_t room = TextRoom();
    textOffset_ = std::clamp(textOffset_, 0, caret);
    // Widths grow with the characters taken, so the first start that fits is found by
    // halving: forwards until the caret fits, then backwards while the whole rest does.
    if (ShownWidth(text, textOffset_, caret) > room) {
        // With glyphs 8 wide, room 40, ten characters, the caret at 10 and the view at 0, the
        // search tries 5 (40, fits), 3 (56) and 4 (48), and settles on 5.
        int32_t low = textOffset_ + 1;
        int32_t high = caret;
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            if (ShownWidth(text, middle, caret) > room)
                low = middle + 1;
            else
                high = middle;
        }
        textOffset_ = low;
    } else if (textOffset_ > 0) {
        // Fills the box again after text was removed: with the same sizes, seven characters and
        // the view at 5, it moves back to 2, where the last five take exactly 40. If the rest is
        // too wide from every earlier start, the view stays.
        int32_t low = 0;
        int32_t high = textOffset_;
        while (low < high) {
            const int32_t middle = low + (high - low) / 2;
            if (ShownWidth(text, middle, length) > room)
                low = middle + 1;
            else
                high = middle;
        }
        textOffset_ = low;
    }
    return textOffset_ != before;
}

int32_t TextEditWnd::PasteFromClipboard()
{
    const std::string text = EditInput::ClipboardText(kMostPaste);
    int32_t count = 0;
    for (char c : text) {
        // The cast keeps bytes above 127 positive where char is signed; IsForbidden would refuse
        // them as negative. The count is of characters read, including those OnChar did not
        // insert.
        OnChar(static_cast<uint8_t>(c));
        ++count;
    }
    Invalidate();
    return count;
}

// --- keys

bool TextEditWnd::OnKeyDown(int32_t key)
{
    // Presses are recorded before the focus test, matching OnKeyUp, which releases without testing
    // the focus.
    const bool repeated = keys_.Press(key);
    if (!HasFocus())
        return false;
    const bool alt = EditInput::IsKeyHeld(VK::Menu);
    const int32_t length = static_cast<int32_t>(GetText().size());
    if (alt || arrowKeysAlways) {
        switch (key) {
        case VK::Left:
        case VK::Right:
            if (key == VK::Left && caret_ > 0)
                --caret_;
            else if (key == VK::Right && caret_ < length)
                ++caret_;
            // Moving the caret leaves the text alone, so it is drawn again only when the view
            // scrolled, and the parent is not told.
            if (ScrollToCaret(GetText())) {
                GetTextSprite().SetTextOffset(textOffset_);
                ReapplyText();
            }
            PlaceCaret();
            Invalidate();
            return true;
        case VK::Delete:
            DeleteAtCaret();
            return true;
        case VK::Home:
            // Home and End leave the switch instead of returning, so their answer comes from the
            // tests below.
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
    // Typing keys are only claimed here; the text itself changes in OnChar.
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
    KeyboardFocus* keyboard = Brisk::ServiceSlot<KeyboardFocus>::Get();
    // Focus is taken on release of the button, and a release outside the box gives it up.
    if (!HitTest(x, y)) {
        ReleaseFocus();
        return false;
    }
    if (keyboard) {
        keyboard->SetFocusClaimed(true);
        Invalidate();
        keyboard->SetFocus(this);
    }
    return true;
}

bool TextEditWnd::OnRButtonUp(int32_t x, int32_t y)
{
    if (!HitTest(x, y))
        return false;
    // Pasting this way does not need the focus; in a box that is not editable OnChar refuses each
    // character.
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
    // A focused box stays highlighted when the pointer leaves; OnFocusChanged clears it later.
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
    // Null means that nobody has the focus now; a focus going to some other element matches
    // neither branch. Held keys are forgotten both ways, so that the next press does not count as
    // a repeat.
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
    if (GetTextSprite().GetWidth() <= 0)
        return;
    // The caret follows the drawn glyphs, not a fixed cell, so it sits right after the
    // character before it in any face; an owner's caret beyond the text stays at the end.
    const int32_t x = caret_ > textOffset_ ? ShownWidth(GetText(), textOffset_, caret_) : 0;
    // Lines the caret up with the bottom of the text, but not above its top: heights of 16 and 12
    // put it 4 down.
    const int32_t y = std::max(0, GetTextHeight() - caretWnd_->GetTextHeight());
    const int32_t newX = GetX() + x;
    const int32_t newY = GetY() + y;
    // Tick comes here each time, so a caret already in place is not moved or invalidated again.
    if (caretWnd_->GetX() != newX || caretWnd_->GetY() != newY)
        caretWnd_->MoveTo(newX, newY, true, false);
}

void TextEditWnd::Tick(double seconds)
{
    if (HasFocus()) {
        const UiClient* client = Brisk::ServiceSlot<UiClient>::Get();
        const bool foreground = !client || client->IsAppForeground();
        // The caret blinks only while the application is in the foreground; without a UiClient it
        // counts as being there.
        if (MillisecondsSince(blinkTime_) > static_cast<int32_t>(kBlinkMs) && foreground) {
            caretShown_ = !caretShown_;
            // In text caret mode the underscore is part of the rendered text.
            if (caretWnd_)
                caretWnd_->SetHiddenWithSprite(!caretShown_ || textCaretMode);
            // The flag has to be flipped before this, because RenderText reads it to decide on the
            // underscore.
            if (textCaretMode)
                ReapplyText();
            blinkTime_ = UiTickMs();
            Invalidate();
        }
        if (frame_)
            frame_->SetHighlighted(true);
    } else if (caretShown_) {
        // Clearing the flag makes this a single step after the focus is lost, not work for each
        // tick.
        caretShown_ = false;
        if (caretWnd_)
            caretWnd_->SetHiddenWithSprite(true);
        if (textCaretMode)
            ReapplyText();
    }
    PlaceCaret();
    TextWnd::Tick(seconds);
}

double TextEditWnd::NextTickDueIn() const
{
    double due = TextWnd::NextTickDueIn();
    if (HasFocus()) {
        // Out of the foreground the caret stands still until the window is activated,
        // which is a message of its own.
        const UiClient* client = Brisk::ServiceSlot<UiClient>::Get();
        if (!client || client->IsAppForeground())
            due = std::min(due, SecondsUntilMoreThan(blinkTime_, static_cast<int32_t>(kBlinkMs)));
    } else if (caretShown_) {
        // The focus is gone but the caret still shows, so a tick is due at once to hide it.
        return 0.0;
    }
    return due;
}

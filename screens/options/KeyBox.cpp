/*
 * Sets up a fixed-style text field with editing switched off, which takes the keyboard focus when
 * the left button is released over it.
 */
#include "screens/options/KeyBox.h"

namespace {

constexpr uint32_t kKeyBoxTextColor = 0xC7C7C7;
constexpr int32_t kFontSize = 18;

}  // namespace

KeyBox::KeyBox(int32_t x, int32_t y, int32_t width, int32_t height)
    : RichTextEdit(RichTextEditParams{.x = x,
          .y = y,
          .width = width,
          .height = height,
          .fontName = "Courier",
          .fontSize = kFontSize,
          .color = kKeyBoxTextColor,
          .systemMemory = true})
{
    editable = false;
    escapeReleasesFocus = false;
    rightClickPastesWithoutFocus = false;
}

bool KeyBox::OnLButtonUp(int32_t x, int32_t y)
{
    // A hidden box, or a release outside it, leaves the focus as it was.
    if (IsHidden() || !HitTest(x, y))
        return false;
    if (!HasFocus())
        SetFocus();
    return true;
}

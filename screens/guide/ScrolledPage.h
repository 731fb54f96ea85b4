#pragma once

class RichTextSprite;
class ScrollBarWnd;

// A page of rich text with its scroll bar, as the news and the new-player screens show
// theirs: laid out again from the top, or scrolled to where the bar was dragged. A
// page without its scroll bar is only laid out.
namespace ScrolledPage {

// Lays the text out, fits the bar's range to its lines and shows the first line.
void ShowFromTop(RichTextSprite& text, ScrollBarWnd* scrollBar);
// Shows the text from `position` (0 the top, 1 the end).
void ScrollTo(RichTextSprite& text, float position);

}  // namespace ScrolledPage

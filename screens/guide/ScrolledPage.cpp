/*
 * Lays out a rich text, sets its scroll position and lays it out again so that the new position
 * shows; both functions finish by asking for a redraw.
 */
#include "screens/guide/ScrolledPage.h"

#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ScrollBarWnd.h"

namespace ScrolledPage {

void ShowFromTop(RichTextSprite& text, ScrollBarWnd* scrollBar)
{
    // The first layout counts the lines the bar's range needs.
    text.RenderText();
    if (scrollBar) {
        scrollBar->SetRange(text.GetLineCount(), text.GetVisibleLines(), 1, false);
        scrollBar->SetPosition(0, false);
    }
    text.SetScrollFraction(0.0f);
    text.RenderText();
    text.Invalidate();
}

void ScrollTo(RichTextSprite& text, float position)
{
    text.SetScrollFraction(position);
    text.RenderText();
    text.Invalidate();
}

}  // namespace ScrolledPage

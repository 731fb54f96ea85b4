// Feeds arbitrary bytes to rich text as a chat pane receives it from the server:
// coordinate linking, word wrap with markup and rendering of every line with its
// colour and link tokens, in both the system's and another player's trust, and the
// copy of a selection over it.
#include "engine/gfx/ColorTable.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/text/RichTextSprite.h"

#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool loaded = [] {
        Brisk::ColorTable::Load("/dev/null");
        return true;
    }();
    (void)loaded;
    if (size == 0)
        return 0;
    const uint8_t flags = data[0];
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    std::string linked = text;
    RichTextMarkup::LinkifyCoordinates(linked);

    RichTextSprite pane(0, 0, 160, 48, "Courier New", 12, flags & 3, 0xFF00FF, 0xC7C7C7, true, (flags >> 2) % 3, flags & 16, false);
    pane.indentContinuation = flags & 32;
    pane.SetPlayerText(flags & 64);
    pane.SetFirstColumn(flags >> 7);
    pane.AddText(text, 0, true, false, 65535, true, false);
    pane.AddText(RichTextMarkup::Escape(text), 0, false, true, 65535, true, false);
    pane.RenderText();
    if (pane.StartSelection(2, 2) >= 0) {
        pane.OnMouseMove(150, 40);
        if (pane.EndSelection())
            (void)pane.SelectedText();
    }
    pane.SetScrollPos(pane.GetMaxScrollPos() / 2);
    pane.RenderText();
    return 0;
}

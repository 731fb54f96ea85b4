// Typing into a long mail-sized rich-text edit: a 600 x 200 field holding 64,000
// characters of wrapped text takes 1,000 typed characters one at a time, each laid
// out and rendered again as a key press does; the time is per keystroke. The caret
// sits at the end (appending, as a letter grows) or at the start (every line after it
// moves).
#include "engine/gfx/ColorTable.h"
#include "tests/ui/TestWndManager.h"
#include "ui/text/RichTextEdit.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kTextLength = 64000;
constexpr int kTyped = 1000;

std::string LongText()
{
    static const char kWords[] = "cargo of ore for the station at the rim, fuel is short and pirates are near ";
    std::string text;
    while (text.size() < static_cast<size_t>(kTextLength)) {
        text += kWords;
        if (text.size() % 7 == 0)
            text += '\n';
    }
    text.resize(kTextLength);
    return text;
}

void BM_RichTextEditKeystroke(benchmark::State& state)
{
    Brisk::ColorTable::Load("/dev/null");
    UiTest::TestWndManager manager;
    auto* edit = new RichTextEdit(0, 0, 600, 200, "Courier New", 14, 2, 0xFF00FF, 0xC7C7C7, true, false, "");
    edit->SetCharacterLimit(kTextLength + kTyped + 1);
    manager.List().Add(edit, false);
    const std::string text = LongText();
    const bool atStart = state.range(0) == 0;
    auto reset = [&] {
        edit->SetEditText(text, false, false, true);
        if (atStart)
            edit->SetCaretPos(0);
    };
    edit->SetFocus();
    reset();
    int typed = 0;
    for (auto _ : state) {
        if (typed == kTyped) {
            state.PauseTiming();
            reset();
            typed = 0;
            state.ResumeTiming();
        }
        edit->OnChar('a' + typed % 26);
        ++typed;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RichTextEditKeystroke)->Arg(0)->Arg(1)->ArgName("atEnd");

}  // namespace

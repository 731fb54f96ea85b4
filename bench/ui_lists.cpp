// A list of 65,000 rows, the most it holds: the time to insert them all into a sorted
// list in a draw list (key look-up, attach, filing in the sort order), to re-sort them
// after every row's sort value changed, and to refresh the list (re-stack every row,
// rebuild the key index and the scroll bar's range), as a record screen does when the
// server sends a fresh table.
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "ui/widgets/ListWnd.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr int kRows = ListWnd::kMostRows;

// A row sorted by one number; equal numbers by key, as the record screens' rows.
class NumberRow : public Wnd {
public:
    explicit NumberRow(int32_t value)
        : Wnd(0, 0, 200, 20, -1.0), value(value)
    {
    }
    bool SortsBefore(const Wnd* other) const override
    {
        const auto* row = static_cast<const NumberRow*>(other);
        return value != row->value ? value < row->value : GetKey() < row->GetKey();
    }
    int32_t value;
};

int32_t Scrambled(int32_t i, int32_t round)
{
    return static_cast<int32_t>((static_cast<uint32_t>(i) * 2654435761u + static_cast<uint32_t>(round) * 40503u) % 100000u);
}

// A sorted list with a scroll bar and no frame in its own draw list; the skins are
// unknown names of an empty registry (drawing is not measured).
struct Screen {
    Screen() : installed(registry), list(1024, 768)
    {
        ListWnd::Look look;
        look.withFrame = false;
        look.withScrollBar = true;
        look.rowSkin.clear();
        wnd = new ListWnd(10, 10, 600, 700, look);
        wnd->SetSorted(true);
        list.Add(wnd, false);
    }
    void Fill(std::vector<NumberRow*>* rows, int32_t count = kRows)
    {
        for (int32_t i = 0; i < count; ++i) {
            auto* row = new NumberRow(Scrambled(i, 0));
            row->SetData(i);
            wnd->InsertRow(row, false);
            if (rows)
                rows->push_back(row);
        }
    }
    Brisk::SpriteRegistry registry;
    Brisk::ScopedService<Brisk::SpriteRegistry> installed;
    Brisk::DrawList list;
    ListWnd* wnd = nullptr;
};

void BM_Insert65000Rows(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        state.ResumeTiming();
        screen->Fill(nullptr);
        benchmark::DoNotOptimize(screen->wnd->GetRowCount());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Insert65000Rows)->Unit(benchmark::kMillisecond);

// The same fill at growing sizes: the time a row takes must not grow with the rows
// already in the list.
void BM_InsertRows(benchmark::State& state)
{
    const auto count = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<Screen>();
        state.ResumeTiming();
        screen->Fill(nullptr, count);
        benchmark::DoNotOptimize(screen->wnd->GetRowCount());
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_InsertRows)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMillisecond);

void BM_Resort65000Rows(benchmark::State& state)
{
    Screen screen;
    std::vector<NumberRow*> rows;
    screen.Fill(&rows);
    screen.wnd->Refresh();
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i]->value = Scrambled(static_cast<int32_t>(i), round);
        state.ResumeTiming();
        screen.wnd->Resort();
        screen.wnd->Refresh();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Resort65000Rows)->Unit(benchmark::kMillisecond);

void BM_Refresh65000Rows(benchmark::State& state)
{
    Screen screen;
    screen.Fill(nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(screen.wnd->Refresh());
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Refresh65000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

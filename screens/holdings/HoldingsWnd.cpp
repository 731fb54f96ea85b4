/*
 * Runs the holdings screen: a list of colonies filled from the server, a detail pane with a
 * picture for the selected one, and an export of the list. Incoming rows and removals share one
 * staging queue, which Tick applies in timed slices so that a long list does not stall a frame.
 * Full colony data lives in the registry; it is requested on selection, or while an export gathers
 * what it lacks, and its arrival is announced through AddColonyDetails. The export waits for rows
 * and details, builds its text here and hands it to a worker whose flags are polled from Tick.
 */
#include "screens/holdings/HoldingsWnd.h"
#include "ui/WndHelpers.h"
#include "platform/input/VirtualKeys.h"
#include "ui/ScreenSession.h"
#include "ui/UiKeyState.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TimeText.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/colony/ColonyData.h"
#include "game/colony/ColonyProduction.h"
#include "game/colony/ColonyStatusTexts.h"
#include "game/colony/HoldingsExport.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/tables/GameTables.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/TradeRequests.h"
#include "hud/chat/ChatLine.h"
#include "hud/map/MarkedLocation.h"
#include "screens/holdings/HoldingsColumns.h"
#include "screens/holdings/HoldingsExportFile.h"
#include "screens/holdings/HoldingsListItem.h"
#include "screens/holdings/HoldingsListWnd.h"
#include "screens/holdings/HoldingsPictureWnd.h"
#include "game/colony/PlanetTypeText.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr uint32_t kHoldingsWndDetailColor = 0xC0B4B0;
constexpr double kQueueSeconds = 0.02;
constexpr double kExportSeconds = 0.2;
constexpr double kSliceSeconds = 0.010;
constexpr int32_t kMostPerSlice = 32768;
constexpr int64_t kQuietSeconds = 5;
// The solar cannon's building bit.
constexpr int kSolarCannonBuilding = 9;
constexpr const char* kAccessing = "Accessing databank.";
constexpr const char* kNoColonies = "You do not own any colonies.";
constexpr const char* kIntro = "These are all the colonies we own, Captain. Select a listing to see more details in this pane.";
// The export's text columns, quoted in every row: name, place, owner, corporation,
// founding time and discoveries.
const std::vector<size_t> kQuotedColumns = {2, 3, 7, 9, 10, 47};

std::unique_ptr<RichTextSprite> HoldingsWndText(int32_t x, int32_t y, int32_t width, int32_t height, const char* font, int32_t size, uint32_t color,
                                     const std::string& text)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = height, .text = text, .fontName = font, .fontSize = size, .charWidth = -1, .color = color});
}

std::unique_ptr<DropDownListWnd> DropDown(int32_t x, int32_t y, int32_t width, const std::string& prefix)
{
    DropDownListWnd::Params params;
    params.x = x;
    params.y = y;
    params.width = width;
    params.height = 32;
    params.buttonPrefix = prefix;
    params.skinName = "BlueButtonLarge";
    params.fonts.buttonName = "vt100";
    params.fonts.listName = "vt100";
    return std::make_unique<DropDownListWnd>(params);
}

// Pads a label to 15 characters so that the values in the detail pane line up: "Morale: " is 8
// long and gains 7 spaces. A label of 15 or more is returned unchanged.
std::string Padded(const std::string& label)
{
    std::string text = label;
    if (text.size() < 15)
        text.append(15 - text.size(), ' ');
    return text;
}

// A status text as a line of its own: some end in a line break, some do not.
std::string HoldingsWndLine(const std::string& text)
{
    return text.empty() || text.back() != '\n' ? text + "\n" : text;
}

}  // namespace

HoldingsWnd::HoldingsWnd(HoldingsWndSetup setup)
    : InterfaceScreen(kTitle, kBorderMap, true, true)
    , setup_(std::move(setup))
{
    count_.Reset(HoldingsWndText(94, 78, 240, 32, "Courier", 16, kScreenTextGrey, "Total Colonies: "));
    ListWnd::Look look;
    look.scrollBarWidth = 20;
    look.border = 1;
    look.textInsetX = 6;
    list_.Reset(std::make_unique<HoldingsListWnd>(94, 128, 345, 394, look, setup_.ownCharacterId));
    list_->SetID(kListId);
    sort_.Reset(DropDown(94, 94, 244, "Sort by: "));
    sort_->SetID(kSortId);
    for (const char* name : HoldingsColumns::kColumnNames)
        sort_->AddItem(name);
    filterLabel_.Reset(HoldingsWndText(120, 546, 120, 32, "Courier", 16, kScreenTextGrey, "Filter:"));
    filter_.Reset(DropDown(186, 537, 216, ""));
    filter_->SetID(kFilterId);
    for (const char* name : HoldingsColumns::kFilterNames)
        filter_->AddItem(name);
    detailBack_.Reset(std::make_unique<StretchWnd>(444, 350, 372, 218, "BluePlasmaInset", nullptr));
    detail_.Reset(HoldingsWndText(452, 358, 356, 206, "vt100", 14, kHoldingsWndDetailColor, ""));
    picture_.Reset(std::make_unique<HoldingsPictureWnd>(445, 129, setup_.colonyImages, setup_.sunlight));
    detailBar_.Reset(std::make_unique<ScrollBarWnd>(
        ScrollBarWnd::Params {.x = 816, .y = 350, .width = 20, .height = 218, .skins = ScrollBarWnd::BlueVertical(), .arrowSize = 20}));
    detailBar_->SetID(kDetailBarId);
    // A new screen shows the order the last one left, in its normal direction.
    HoldingsListItem::SetOrder(HoldingsListItem::SortColumn(), false);
}

HoldingsWnd::~HoldingsWnd() = default;

void HoldingsWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    // The entry is added only to an empty menu, so attaching again does not repeat it.
    // OnSelectionChanged relies on it being index 0.
    if (DropDownListWnd* menu = GetActionMenu(); menu && menu->GetItemCount() == 0)
        menu->AddItem("Export to CSV");
    count_.Attach(*this);
    detailBack_.Attach(*this);
    picture_.Attach(*this);
    detail_.Attach(*this);
    detailBar_.Attach(*this);
    // The wheel scrolls the text anywhere over the pane.
    if (detailBar_)
        detailBar_->SetHitRect(444, 350, 444 + 372 + 20, 350 + 218);
    list_.Attach(*this);
    sort_.Attach(*this);
    filterLabel_.Attach(*this);
    filter_.Attach(*this);
    if (sort_)
        sort_->SetSelectedIndex(HoldingsListItem::SortColumn());
    if (filter_)
        filter_->SetSelectedIndex(0);
    listReceived_ = false;
    TradeRequests::SendHoldingsListRequest(setup_.requests);
}

void HoldingsWnd::OnChildClosed(Wnd* child)
{
    count_.Forget(child) || list_.Forget(child) || sort_.Forget(child) || filterLabel_.Forget(child) || filter_.Forget(child)
        || detailBack_.Forget(child) || detail_.Forget(child) || detailBar_.Forget(child) || picture_.Forget(child);
    InterfaceScreen::OnChildClosed(child);
}

bool HoldingsWnd::WantsKey(int32_t key)
{
    // Alt keys and a typed chat line stay the HUD's; the list pages only when it has
    // more rows than it shows.
    namespace Key = Platform::VirtualKey;
    if (setup_.keys && setup_.keys->IsKeyDown(Key::Menu))
        return false;
    if (setup_.screenSession && setup_.screenSession->IsChatEntryFocused())
        return false;
    if (key != Key::PageUp && key != Key::PageDown && key != Key::Up && key != Key::Down)
        return false;
    return list_ && list_->GetRowCount() > list_->GetRowsPerPage();
}

ClientColonyManager* HoldingsWnd::Registry() const
{
    return setup_.colonies;
}

// Renders twice: UpdateDetailScrollBar needs a first layout to count the lines, then the text is
// drawn at its scroll position. detailFraction is not reset, so new text opens at the same
// relative position as the text before it.
void HoldingsWnd::SetDetailText(const std::string& text)
{
    if (!detail_)
        return;
    detail_->SetText(text, false);
    UpdateDetailScrollBar();
    detail_->SetScrollFraction(detailFraction);
    detail_->RenderText();
    detail_->Invalidate();
}

void HoldingsWnd::UpdateDetailScrollBar()
{
    if (!detail_ || !detailBar_)
        return;
    // The first layout counts the lines the bar's range needs.
    detail_->RenderText();
    detailBar_->SetRange(detail_->GetLineCount(), detail_->GetVisibleLines(), 1, false);
    detailBar_->SetFraction(detailFraction, false);
}

bool HoldingsWnd::OnScroll(int32_t sender, float position, bool vertical)
{
    if (sender != kDetailBarId || !detail_)
        return InterfaceScreen::OnScroll(sender, position, vertical);
    detailFraction = position;
    detail_->SetScrollFraction(position);
    detail_->RenderText();
    detail_->Invalidate();
    return true;
}

void HoldingsWnd::AddChatLine(const std::string& text) const
{
    setup_.chat.AddLine(text);
}

// --- the list as the handler fills it

void HoldingsWnd::BeginList(uint32_t total, bool clearFirst)
{
    // ResetList writes the no-colonies text and a total of 0, so it has to run before the
    // accessing text and the real total are set.
    if (clearFirst)
        ResetList();
    receiving_ = true;
    applied_ = 0;
    SetDetailText(kAccessing);
    ShowTotal(total);
}

void HoldingsWnd::ShowTotal(uint32_t total)
{
    // Capped at ListWnd::kMostRows, so that the total the row count is later compared with is one
    // the list can reach.
    SetTotalColonies(static_cast<int32_t>(std::min<uint32_t>(total, ListWnd::kMostRows)));
    // No colonies: the list is complete without a row to apply.
    if (total == 0)
        ReturnIfAsked();
}

void HoldingsWnd::AddRow(const HoldingsSummary& row)
{
    AppendRecord(HoldingsRecord::FromSummary(row));
}

void HoldingsWnd::AddColonyDetails(const ClientColony& colony)
{
    AppendRecord(HoldingsRecord::FromColony(colony));
    const int32_t id = colony.GetLocationKey();
    // Details also arrive for requests that were never counted, such as the one SelectRow sends,
    // so the guard keeps outstanding_ from falling below 0.
    if (outstanding_ > 0)
        --outstanding_;
    pending_.erase(id);
    // ShowColonyText looks the colony up in the registry and does not use the argument, so the
    // registry must hold the new details before this call.
    if (id == selected_)
        ShowColonyText();
}

// Takes the colony at this location off the list: it queues a removal and adds nothing.
void HoldingsWnd::AddHolding(int32_t location)
{
    QueueRemoval(location);
}

// Gathers ids to be asked for at the next tick. A duplicate is dropped, and so is an id that comes
// while kMostQueuedRequests are already waiting.
void HoldingsWnd::RequestColonyDetails(int location)
{
    if (queuedRequests_.size() < kMostQueuedRequests
        && std::find(queuedRequests_.begin(), queuedRequests_.end(), location) == queuedRequests_.end())
        queuedRequests_.push_back(location);
}

void HoldingsWnd::ResetList()
{
    if (ClientColonyManager* registry = Registry())
        registry->Clear();
    if (list_)
        list_->RemoveAllItems();
    staged_.clear();
    pending_.clear();
    exportRequested_ = false;
    outstanding_ = 0;
    cursor_ = 0;
    selected_ = -1;
    if (picture_)
        picture_->ShowNothing();
    SetTotalColonies(0);
    SetDetailText(kNoColonies);
    Invalidate();
}

void HoldingsWnd::SetTotalColonies(int32_t total)
{
    if (count_) {
        count_->SetText("Total Colonies: " + std::to_string(total), false);
        count_->Invalidate();
    }
    // A total of 0 brings no rows, so AppendRecord would never run to mark the list as received;
    // it is marked here instead.
    if (total == 0) {
        SetDetailText(kNoColonies);
        listReceived_ = true;
    }
    total_ = total;
}

void HoldingsWnd::AppendRecord(const HoldingsRecord& record)
{
    staged_.push_back({false, record});
    // Rows hidden by the filter count as well. With a total of 500, 480 rows in the list and 20
    // staged, the list is received although 20 entries still wait; IsReadyToExport therefore also
    // requires an empty queue.
    const int32_t rows = list_ ? list_->GetRowCount() + list_->GetFilteredCount() : 0;
    if (total_ >= 0 && rows + static_cast<int64_t>(staged_.size()) >= total_)
        listReceived_ = true;
}

// Removals share the queue with the records, so one cannot overtake an earlier record for the same
// planet and leave its row behind.
void HoldingsWnd::QueueRemoval(int32_t planetId)
{
    staged_.push_back({true, HoldingsRecord::OnlyPlanet(planetId)});
}

// --- applying the staged rows

int32_t HoldingsWnd::ProcessQueue()
{
    const double start = Brisk::GetTimeSeconds();
    int32_t taken = 0;
    while (!staged_.empty() && taken < kMostPerSlice) {
        Staged entry = std::move(staged_.front());
        staged_.pop_front();
        ++taken;
        if (entry.remove) {
            RemoveColony(entry.record.planetId);
        } else {
            ApplyRecord(entry.record);
            ++applied_;
            if (staged_.empty()) {
                if (IsListComplete())
                    OnListComplete();
                break;
            }
        }
        // The clock is read after every second entry, so a slice can run past its 10 ms by about
        // the time two entries take.
        if (taken % 2 == 0 && Brisk::GetTimeSeconds() - start > kSliceSeconds)
            break;
    }
    RefreshShownRows();
    // Progress is written only while nothing is selected, since it would overwrite the selected
    // colony's details. The test of total_ also keeps the division below from dividing by 0.
    if (receiving_ && !IsListComplete() && selected_ == -1 && total_ > 0) {
        // With 250 of 1000 applied, 6.75 + 0.55 is cut to 7, and positions 0 to 7 give 8 dots
        // followed by 19 spaces. The clamp is needed because applied_ counts updates of existing
        // rows too and can pass total_.
        const int b = std::clamp(static_cast<int>(static_cast<double>(applied_) / total_ * 27.0 + 0.55), 0, 27);
        std::string progress = kAccessing;
        for (int j = 0; j < 27; ++j)
            progress += j <= b ? '.' : ' ';
        SetDetailText(progress + "*");
    }
    return taken;
}

void HoldingsWnd::OnListComplete()
{
    receiving_ = false;
    // This runs again whenever a later record empties the queue of a complete list, so introShown_
    // keeps the introduction from coming back.
    if (selected_ == -1 && !introShown_) {
        SetDetailText(kIntro);
        introShown_ = true;
    }
    ReturnIfAsked();
}

// Leaves the screen once the list is complete, if that was asked for. A hidden screen keeps the
// request for later, and the flag is cleared before OnBackButton so that one request goes back
// only once.
void HoldingsWnd::ReturnIfAsked()
{
    if (!returnWhenComplete_ || IsHidden())
        return;
    returnWhenComplete_ = false;
    OnBackButton();
}

// Updates the row that has this planet id or files a new one. A record equal to its row in every
// column ends early, with no sorting or redrawing.
void HoldingsWnd::ApplyRecord(const HoldingsRecord& record)
{
    if (!list_)
        return;
    if (auto* row = dynamic_cast<HoldingsListItem*>(list_->GetItemByKey(record.planetId))) {
        HoldingsRecord merged = record;
        // A row of the server's list has a place name; a colony's record may not.
        if (merged.planetName.empty())
            merged.planetName = row->GetRecord().planetName;
        const uint32_t changed = HoldingsColumns::ChangedColumns(row->GetRecord(), merged);
        if (changed == 0)
            return;
        const int32_t column = HoldingsListItem::SortColumn();
        // Bit n stands for column n: when sorting by population, column 3, the mask is 8.
        const bool resort = (changed & (1u << column)) != 0;
        // A row whose sort value changes leaves the order before it changes and is
        // filed again after, so the ordered set never holds a row out of its place.
        const bool filed = resort && list_->RemoveFromSort(row);
        row->SetRecord(merged);
        if (filed)
            list_->ResortRow(row);
        // A row's text holds only the colony name and the sort column's value, so a change in
        // another column leaves it valid.
        if (resort || (changed & (1u << HoldingsColumns::kColonyName)) != 0)
            row->MarkTextStale();
        if (record.planetId == selected_)
            ShowColonyText();
        return;
    }
    const uint32_t color = record.personal ? HoldingsListItem::kPersonalColor : HoldingsListItem::kCorporateColor;
    auto cell = std::make_unique<RichTextSprite>(RichTextSpriteParams {.width = list_->GetCellWidth(),
                                                                       .height = HoldingsListItem::kRowHeight,
                                                                       .fontName = "Courier",
                                                                       .fontSize = 15,
                                                                       .color = color,
                                                                       .shadowDepth = 2,
                                                                       .systemMemory = true});
    auto background = std::make_unique<StretchWnd>(0, 0, list_->GetRowWidth(), HoldingsListItem::kRowHeight, "BluePlasmaListItem2", nullptr);
    background->SetClipRect(list_->GetRowsClipRect());
    auto* row = new HoldingsListItem(std::move(background), std::move(cell), list_->GetCellInsetX(), list_->GetCellInsetY(), record);
    row->SetWidth(list_->GetRowWidth());
    row->SetHeight(HoldingsListItem::kRowHeight);
    row->MoveTo(0, 0, false, false);
    row->SetClipRect(list_->GetRowsClipRect());
    // The list owns the row once InsertRow accepts it; a refused row still belongs to this method
    // and is deleted here.
    if (!list_->InsertRow(row, true))
        delete row;
}

void HoldingsWnd::RemoveColony(int32_t planetId)
{
    if (list_)
        list_->RemoveRow(list_->GetItemByKey(planetId));
    if (planetId == selected_) {
        selected_ = -1;
        SetDetailText("");
        if (picture_)
            picture_->ShowNothing();
    }
    if (ClientColonyManager* registry = Registry())
        registry->Remove(planetId);
}

// --- tick, selection, order, filter

void HoldingsWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    if (!staged_.empty()) {
        queueTimer_ += seconds;
        if (queueTimer_ > kQueueSeconds) {
            ProcessQueue();
            // Set to 0 and not reduced by the interval, so time lost in a slow frame is not made
            // up by extra slices on the following ticks.
            queueTimer_ = 0.0;
        }
    }
    exportTimer_ += seconds;
    if (exportTimer_ > kExportSeconds) {
        if (exportRequested_)
            ExportStep();
        exportTimer_ = 0.0;
    }
    decayTimer_ += seconds;
    if (decayTimer_ >= 1.0) {
        // Requests whose answers never come would otherwise keep the count up, so one is written
        // off each second while it is above kDecayAbove.
        if (outstanding_ > kDecayAbove)
            --outstanding_;
        decayTimer_ = 0.0;
    }
    SendQueuedRequests();
    if (hopsDirty_)
        RefreshHops();
    // Scrolling brings rows into view without passing through the queue, so their text is built
    // here.
    RefreshShownRows();
}

void HoldingsWnd::SendQueuedRequests()
{
    for (int32_t id : queuedRequests_)
        TradeRequests::SendHoldingsRequest(setup_.requests, static_cast<uint32_t>(id));
    queuedRequests_.clear();
}

bool HoldingsWnd::OnSelectionChanged(int32_t sender, int32_t index)
{
    if (sender == kActionMenuId) {
        if (index == 0)
            RequestExport();
        return false;
    }
    if (list_ && sender == list_->GetID()) {
        SelectRow(index);
        return true;
    }
    if (sort_ && sender == sort_->GetID()) {
        SetSortColumn(index);
        return true;
    }
    if (filter_ && sender == filter_->GetID()) {
        // The drop-down names no system, so -1 tells SetFilter to take it from the selection.
        SetFilter(index, -1);
        return true;
    }
    return InterfaceScreen::OnSelectionChanged(sender, index);
}

void HoldingsWnd::SelectRow(int32_t index)
{
    const int32_t id = list_ && index >= 0 ? list_->GetItemData(index) : -1;
    // The galaxy map's "Go" flies to the colony picked here.
    MarkedLocation::Set(id);
    if (id == -1) {
        selected_ = -1;
        SetDetailText("");
        if (picture_)
            picture_->ShowNothing();
        return;
    }
    // The pane first shows what the registry already holds, then the details are requested again;
    // AddColonyDetails refreshes the pane when the answer comes, provided the same colony is still
    // selected.
    selected_ = id;
    ShowColonyText();
    TradeRequests::SendHoldingsRequest(setup_.requests, static_cast<uint32_t>(id));
}

void HoldingsWnd::ShowColonyText()
{
    const ClientColonyManager* registry = Registry();
    ClientColony* colony = registry && registry->WasReceived(selected_) ? registry->Find(selected_) : nullptr;
    SetDetailText(colony ? FormatColonyDetails(*colony) : "");
    if (!picture_)
        return;
    // A colony whose details have not come yet shows an empty pane until they do.
    if (colony)
        picture_->ShowColony(*colony);
    else
        picture_->ShowNothing();
}

// Picking the current column again reverses the order, while another column starts in its normal
// direction: choosing population twice in a row shows the largest first, then the smallest. The
// order is process-wide, so it changes even when this screen has no list.
void HoldingsWnd::SetSortColumn(int32_t column)
{
    if (column < 0 || column >= HoldingsColumns::kColumnCount)
        return;
    if (column == HoldingsListItem::SortColumn())
        HoldingsListItem::SetOrder(column, !HoldingsListItem::IsReversed());
    else
        HoldingsListItem::SetOrder(column, false);
    if (!list_)
        return;
    list_->SetScrollFraction(0.0f, true);
    // Every row's second line names the new column; only the rows in view are
    // rendered now, the others as they come into view.
    for (int32_t i = 0; i < list_->GetRowCount(); ++i)
        if (auto* row = dynamic_cast<HoldingsListItem*>(list_->GetItem(i)))
            row->MarkTextStale();
    // Hidden rows are addressed by multiples of kFilteredIndexStep, so j = 0, 1, 2 reads one, two
    // and three steps. They are marked too, because a later filter may bring them back into view
    // with the old column's value.
    for (int32_t j = 0; j < list_->GetFilteredCount(); ++j)
        if (auto* row = dynamic_cast<HoldingsListItem*>(list_->GetItem((j + 1) * ListWnd::kFilteredIndexStep)))
            row->MarkTextStale();
    // Filed again at once: the ordered set must never meet a row under the old order.
    list_->Resort();
    RefreshShownRows();
}

void HoldingsWnd::RefreshShownRows()
{
    if (list_)
        list_->RefreshShownRows();
}

void HoldingsWnd::SetFilter(int32_t kind, int32_t system)
{
    if (!list_)
        return;
    // Without a given system, the filter takes that of the selected colony. The row's own number
    // wins; failing that, the registry's colony supplies it, and with neither the list keeps the
    // system it filtered by last.
    if (system == -1 && kind == HoldingsColumns::kSingleSystem) {
        const ClientColonyManager* registry = Registry();
        const ClientColony* colony = registry ? registry->Find(selected_) : nullptr;
        system = colony ? colony->GetStarSystemId() : list_->GetFilterSystem();
        if (auto* row = dynamic_cast<HoldingsListItem*>(list_->GetItemByKey(selected_)))
            system = row->GetRecord().systemNumber;
    }
    if (kind == list_->GetFilterKind() && (system < 0 || system == list_->GetFilterSystem()))
        return;
    list_->SetFilter(kind, system >= 0 ? system : list_->GetFilterSystem());
    list_->ResetScroll();
    // Brings the drop-down into step when the filter was set from code, and leaves it alone when
    // the player's own pick led here.
    if (filter_ && filter_->GetSelectedIndex() != list_->GetFilterKind())
        filter_->SetSelectedIndex(list_->GetFilterKind());
}

void HoldingsWnd::FilterToSystem(int32_t system)
{
    if (system < 0 || !list_)
        return;
    const auto* row = dynamic_cast<const HoldingsListItem*>(list_->GetItemByKey(selected_));
    // Planet ids are packed locations and may be negative; -1 alone means none.
    if (selected_ == -1 || !row || row->GetRecord().systemNumber != system) {
        // The list tells its parent; the screen clears its own state as well in case
        // the list is not attached yet.
        list_->SelectItem(-1, false, false);
        SelectRow(-1);
        const ClientGalaxy* galaxy = GetClientGalaxy();
        if (const ClientStarSystem* record = galaxy ? galaxy->GetStarSystem(system) : nullptr)
            SetDetailText("These are your holdings in " + record->GetName() + ".");
    }
    // The system is passed along, so the filter does not depend on a selection that may just have
    // been cleared.
    SetFilter(HoldingsColumns::kSingleSystem, system);
}

// --- detail requests and the export

int32_t HoldingsWnd::NextMissingDetailId()
{
    const ClientColonyManager* registry = Registry();
    const int32_t rows = list_ ? list_->GetRowCount() : 0;
    // Treats the list as a ring and goes round it at most once, starting after the row where the
    // last search ended. With 5 rows and cursor_ at 3, it looks at 4, 0, 1, 2 and 3. A cursor left
    // past the end of a shorter list wraps to 0.
    for (int32_t look = 0; look < rows; ++look) {
        cursor_ = cursor_ >= rows - 1 ? 0 : cursor_ + 1;
        const int32_t id = list_->GetItemData(cursor_);
        if (id == -1)
            return -1;
        if (pending_.count(id) == 0 && !(registry && registry->WasReceived(id)))
            return id;
    }
    return -1;
}

void HoldingsWnd::RequestMissingDetails()
{
    // The limit is tested once for the whole batch, so outstanding_ can end up to kRequestsPerStep
    // - 1 above kMostOutstanding.
    if (outstanding_ >= kMostOutstanding)
        return;
    for (int32_t n = 0; n < kRequestsPerStep; ++n) {
        const int32_t id = NextMissingDetailId();
        if (id == -1 || !TradeRequests::SendHoldingsRequest(setup_.requests, static_cast<uint32_t>(id)))
            return;
        // Recorded only after the request was sent, so an id whose send failed is still found as
        // missing by a later search.
        pending_.insert(id);
        ++outstanding_;
    }
}

// Only sets a flag, and Tick carries the export on from there. Asking again during an export
// repeats the chat line but starts no second one.
void HoldingsWnd::RequestExport()
{
    AddChatLine(kStartText);
    exportRequested_ = true;
}

bool HoldingsWnd::IsReadyToExport() const
{
    const ClientColonyManager* registry = Registry();
    if (!registry || !list_ || !listReceived_ || !staged_.empty() || total_ < 0 || list_->GetRowCount() < total_)
        return false;
    // Missing details do not hold the export for good: once the registry has gone more than 5
    // seconds without a change, it proceeds with what is there.
    return registry->AllReceived() || std::time(nullptr) - registry->GetLastChange() > kQuietSeconds;
}

std::vector<std::vector<std::string>> HoldingsWnd::CollectExportRows() const
{
    std::vector<std::vector<std::string>> rows(1);
    HoldingsExport::AppendHeader(rows[0]);
    const ClientColonyManager* registry = Registry();
    for (int32_t i = 0; list_ && i < list_->GetRowCount(); ++i) {
        const auto* item = dynamic_cast<const HoldingsListItem*>(list_->GetItem(i));
        std::vector<std::string> row;
        const ClientColony* colony = item && registry ? registry->Find(item->GetRecord().planetId) : nullptr;
        // The hop count and the name come from the list's row, the rest from the registry. An item
        // with no colony there still adds its row, which stays empty and becomes a line without
        // cells.
        if (colony)
            HoldingsExport::AppendRow(*colony, row, item->GetRecord().hops, item->GetRecord().colonyName);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Takes the export one step further: a running job is polled, otherwise a ready list is turned
// into text and handed to a new job, otherwise more details are requested. exportRequested_ stays
// set until the job has reported, because Tick stops calling this once it is cleared.
void HoldingsWnd::ExportStep()
{
    if (!Registry())
        return;
    if (exportJob_) {
        // The flag done is read before written, the reverse of the order in which the worker
        // stores them, so written is final once this passes.
        if (!exportJob_->done.load())
            return;
        AddChatLine(exportJob_->written.load() ? kFinishedText : kFailedText);
        exportJob_.reset();
        exportRequested_ = false;
        return;
    }
    if (IsReadyToExport()) {
        const std::string text = HoldingsExportFile::TableText(CollectExportRows(), kQuotedColumns);
        exportJob_ = HoldingsExportJob::Start(setup_.exportFolder, setup_.galaxyName, text, setup_.overwriteExport);
        return;
    }
    RequestMissingDetails();
    // Ids that never got an answer may be asked for again now and then.
    if (exportSteps_ % 32 == 1)
        pending_.clear();
    // Counts only the steps spent waiting for details. pending_ is emptied when the counter stands
    // at 1, 33, 65 and so on, a little over 6.4 seconds apart at one step per 0.2 seconds.
    ++exportSteps_;
}

// --- the detail pane

std::string HoldingsWnd::FormatColonyDetails(const ClientColony& colony)
{
    const ColonyData& d = colony.Data();
    const ColonyStatusTexts texts(colony);
    const ColonyProduction production(colony);
    const std::string white = "~{white}~";
    std::string text = colony.GetName() + "\n";
    text += HoldingsColumns::HopsText(d.hopsAway) + "\n\n";
    text += "Planet Type:   " + PlanetTypeText(colony.GetPlanetType(), false) + "~{normal}~\n";
    text += Padded("Location: ") + colony.GetLocationName() + " (" + std::to_string(colony.GetGalaxyX(true)) + ","
            + std::to_string(colony.GetGalaxyY(true)) + ")\n";
    // For a lost colony the text ends here, after its name, distance, type and location.
    if (d.abandoned)
        return text + "~{red}~*** " + white + "Signal not found.";
    text += "Owner:         " + d.founderName + "\n";
    // A personal colony shows "--" even if a corporation name is present, and so does a corporate
    // one whose name is empty.
    text += "Corporation:   " + (colony.IsPersonal() || d.corporationName.empty() ? std::string("--") : d.corporationName) + "\n";
    if (d.founded == -1)
        text += "Founded by the UN.\n";
    else
        text += "Founded:       " + Brisk::FormatTimeText(d.founded, Brisk::TimeTextOptions {.colour = true}) + "\n";
    text += white + Padded("Population: ") + FormatNumber(Brisk::SaturatingInt(production.GetPopulation())) + " " + texts.GetPopulationChangeText() + "\n";
    text += white + Padded("Morale: ") + MoraleName(MoraleLevel(d.morale)) + " " + texts.GetMoraleChangeText() + "\n";
    text += white + Padded("Government: ") + texts.GetGovernmentName() + "\n";
    text += white + Padded("Treasury: ") + FormatNumber(d.treasury) + " " + texts.GetCreditsChangeText() + "\n";
    text += white + HoldingsWndLine(texts.GetPollutionText()) + white + HoldingsWndLine(texts.GetProtectionText()) + "\n";
    const float population = production.GetPopulation();
    // A share is a percentage of the whole population: 25 with a population of 4000 gives 100000 /
    // 100, or 1000 colonists. The product is taken in float, so it does not overflow an integer on
    // the way.
    const auto colonists = [population](int32_t share) { return FormatNumber(Brisk::SaturatingInt(static_cast<float>(share) * population / 100.0f)); };
    char shares[512];
    // The strings returned by colonists are temporaries that live until this full statement ends,
    // so their c_str() pointers stay valid during the call.
    std::snprintf(shares, sizeof shares,
                  "Construction:  %2d%%\t(%s colonists)\nResearch:      %2d%%\t(%s colonists)\nMilitary:      %2d%%\t(%s colonists)\n"
                  "Harvesting:    %2d%%\t(%s colonists)\n",
                  d.constructionShare, colonists(d.constructionShare).c_str(), d.researchShare, colonists(d.researchShare).c_str(),
                  d.militaryShare, colonists(d.militaryShare).c_str(), d.harvestShare, colonists(d.harvestShare).c_str());
    text += white + shares + "\n";
    text += white + Padded("Building: ") + texts.GetCurrentBuildName() + "\n" + HoldingsWndLine(texts.GetBuildTimeText()) + "\n";
    text += white + "Resources Needed:\n" + HoldingsWndLine(texts.GetResourcesText());
    text += white + "Resources in Refinery:\n" + HoldingsWndLine(texts.GetStockpileText());
    text += white + "Weapon Stockpile:\n" + HoldingsWndLine(texts.GetWeaponFactoryText());
    char line[160];
    const bool cannon = colony.HasBuilding(kSolarCannonBuilding);
    const std::string blasts = cannon ? "(" + std::to_string(d.solarFrequency) + " blasts per minute)" : "(not built)";
    // Without the building the line reads 0 shots, whatever solarShots holds.
    std::snprintf(line, sizeof line, "Solar Cannon shots: %d %s\n", cannon ? d.solarShots : 0, blasts.c_str());
    text += "Defenses:\n" + white + line + "\n";
    int64_t levels = 0;
    for (int32_t level : d.discoveries)
        levels += level;
    text += "~{yellow}~Research (~{white}~" + std::to_string(levels) + "~{yellow}~/~{white}~10~{yellow}~)\n";
    std::string found;
    for (int type = 0; type < ColonyData::DiscoveryCount; ++type) {
        const int32_t level = d.discoveries[static_cast<size_t>(type)];
        if (level <= 0)
            continue;
        // The width pads a shorter name on the left to 35 characters, so that the names end in the
        // same column; it does not cut a longer one.
        std::snprintf(line, sizeof line, "~{link}41:%35s~\n", DiscoveryName(type, level).c_str());
        found += line;
    }
    if (!found.empty())
        text += white + found;
    if (d.environment)
        text += "~{yellow}~Now researching ~{lightgreen}~Environment~{prevcolor}~, not discoveries.\n";
    return text;
}

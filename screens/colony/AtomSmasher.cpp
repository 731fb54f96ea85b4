/*
 * Keeps two resource lists, an amount panel and a uranium figure in step. A selection in either
 * list arrives in OnSelectionChanged, which stores the row and sets the panel up again;
 * RebuildLists takes the same route by selecting the stored rows anew, so a changed stock reaches
 * the panel's maximum. The panel reports amount changes through UpdateUraniumCost, and a
 * conversion result only changes the panel's message. Parts are built in the constructor and
 * handed over in OnAttached, and may close before the screen does.
 */
#include "screens/colony/AtomSmasher.h"

#include "game/colony/ClientColony.h"
#include "game/tables/CargoNames.h"
#include "screens/colony/AtomBuySell.h"
#include "screens/colony/BuildingLinks.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <cstdio>

namespace {

// The drop-down lists open over the screen's other parts.
constexpr int32_t kListDepth = 10;

using namespace BuildingLinks;

std::unique_ptr<ListWnd> ResourceList(int32_t x, int32_t id)
{
    auto list = std::make_unique<ListWnd>(x, 158, 197, 416, ListWnd::Look {});
    list->SetID(id);
    return list;
}

std::string Title(int32_t from, int32_t to)
{
    return CargoName(from, false) + " to " + CargoName(to, false);
}

}  // namespace

AtomSmasher::AtomSmasher(const ColonyScreenSetup& setup, ClientColony* colony)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , setup_(setup)
    , colony_(colony)
{
    // The plain pointer beside each owning one is what the other methods use, because the owning
    // one gives its part away in OnAttached.
    ownFromList_ = ResourceList(92, kFromListId);
    fromList_ = ownFromList_.get();
    ownToList_ = ResourceList(642, kToListId);
    toList_ = ownToList_.get();
    ownFromLabel_ = Text(94, 130, 197, 32, "From:", 20, kLeft);
    fromLabel_ = ownFromLabel_.get();
    ownToLabel_ = Text(644, 130, 197, 32, "To:", 20, kLeft);
    toLabel_ = ownToLabel_.get();
    ownPanel_ = std::make_unique<AtomBuySell>(setup_.Panel());
    panel_ = ownPanel_.get();
    panel_->SetOwner(this);
    panel_->SetCaptions("Convert", "Convert");
    panel_->SetAmountStep(2);
    ownUraniumLabel_ = Text(292, 236, 173, 32, "Uranium Cost: ", 18, kRight);
    uraniumLabel_ = ownUraniumLabel_.get();
    ownUraniumCost_ = Text(465, 236, 173, 32, "", 18, kLeft);
    uraniumCost_ = ownUraniumCost_.get();
    ownSell_ = SmallButton(679, 84, "$", false, 5, 4, kSellId);
    sell_ = ownSell_.get();
    ownRefinery_ = SmallButton(639, 84, "R", false, 5, 4, kRefineryId);
    refinery_ = ownRefinery_.get();
}

AtomSmasher::~AtomSmasher()
{
}

void AtomSmasher::OnAttached()
{
    InterfaceScreen::OnAttached();
    Attach(*this, ownFromLabel_);
    Attach(*this, ownToLabel_);
    Attach(*this, ownFromList_, kListDepth);
    Attach(*this, ownToList_, kListDepth);
    Attach(*this, ownPanel_);
    Attach(*this, ownUraniumLabel_);
    Attach(*this, ownUraniumCost_);
    Attach(*this, ownSell_);
    Attach(*this, ownRefinery_);
    if (sell_)
        sell_->SetTooltip("Sell this building", 0);
    if (refinery_)
        refinery_->SetTooltip("Go to Refinery", 0);
    if (panel_)
        panel_->SetMessage(kPanelMessage);
    RebuildLists();
}

// Once attached, a part can be closed without this class asking for it. Its plain pointer is
// cleared here, and the null tests in the other methods rely on that; a part added to the screen
// needs its own line below.
void AtomSmasher::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(fromList_);
    forget(toList_);
    forget(fromLabel_);
    forget(toLabel_);
    forget(uraniumLabel_);
    forget(uraniumCost_);
    forget(panel_);
    forget(sell_);
    forget(refinery_);
    InterfaceScreen::OnChildClosed(child);
}

void AtomSmasher::Close()
{
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

int32_t AtomSmasher::Stock(int32_t resource) const
{
    return colony_ ? colony_->GetStockEntry(resource) : 0;
}

void AtomSmasher::RebuildLists()
{
    if (!fromList_ || !toList_)
        return;
    fromList_->RemoveAllItems();
    toList_->RemoveAllItems();
    const ListWnd::RowText look {.fontName = "Courier", .color = kGrey, .fontSize = 18, .rowHeight = 30};
    // Rows go in by resource code, so row 3 is resource 3 in both lists. OnSelectionChanged
    // depends on this when it stores the row directly as the resource.
    for (int32_t i = 0; i < kResourceCount; ++i) {
        fromList_->AddTextRow(CargoName(i, false) + ": " + std::to_string(Stock(i)), look, i);
        toList_->AddTextRow(CargoName(i, false), look, i);
    }
    fromList_->Refresh();
    toList_->Refresh();
    // Selecting reports to OnSelectionChanged, which sets the panel up again.
    fromList_->SelectItem(from_, false, false);
    toList_->SelectItem(to_, false, false);
    Invalidate();
}

// Reads from_ and to_ for the title and from_ for the item and its maximum, so callers store the
// new selection first. With `reset` false the panel is asked to keep the amount, as when the same
// row is selected again after a new colony record.
void AtomSmasher::SetUpPanel(bool reset)
{
    if (!panel_)
        return;
    panel_->SetItem(BuySellItem { .sellMode = true,
        .title = Title(from_, to_),
        .itemCode = from_,
        .maximum = Stock(from_),
        .unitPrice = 0.0f,
        .force = true,
        .minimum = 1,
        .resetAmount = reset });
}

// Returns false on every path, even for a selection it has acted on.
bool AtomSmasher::OnSelectionChanged(int32_t sender, int32_t row)
{
    // A row outside the resources is never taken as one.
    if (row < 0 || row >= kResourceCount)
        return false;
    bool changed = false;
    if (sender == kFromListId) {
        // The last row starts at -1, so the first selection counts as a change even though from_
        // already holds 0. Selecting the same row again does not, which spares the amount and the
        // cost shown.
        changed = row != lastFromRow_;
        lastFromRow_ = row;
        from_ = row;
        SetUpPanel(changed);
    } else if (sender == kToListId) {
        changed = row != lastToRow_;
        lastToRow_ = row;
        to_ = row;
        SetUpPanel(changed);
        if (panel_)
            panel_->FocusAmount(true);
    } else {
        return false;
    }
    // A different resource starts the cost display over at the price of one unit, which is 1
    // uranium.
    if (changed)
        UpdateUraniumCost(1);
    return false;
}

int32_t AtomSmasher::UraniumCost(int32_t amount)
{
    // For example, 9 units cost 4 uranium, while 0 or 1 unit halves to 0 and is raised to 1.
    const uint32_t half = static_cast<uint32_t>(amount) / 2;
    return half < 1 ? 1 : static_cast<int32_t>(half > 0x7FFFFFFFu ? 0x7FFFFFFFu : half);
}

void AtomSmasher::UpdateUraniumCost(int32_t amount)
{
    if (!uraniumCost_)
        return;
    // The longest text is a space, ten digits and the terminator, 12 characters in all.
    char text[24];
    std::snprintf(text, sizeof text, " %d", UraniumCost(amount));
    uraniumCost_->SetText(text, false);
    uraniumCost_->Invalidate();
}

void AtomSmasher::ShowConvertResult(int32_t code)
{
    const char* text = nullptr;
    switch (code) {
    case 0: text = "You successfully convert the resources"; break;
    case 1: text = "You do not have that many resources to convert"; break;
    case 8: text = "You do not have enough uranium"; break;
    default: return;
    }
    // A result that comes after the panel has closed is dropped.
    if (!panel_)
        return;
    panel_->SetMessage(text);
    panel_->Invalidate();
}

bool AtomSmasher::OnCommand(int32_t sender)
{
    switch (sender) {
    case kSellId:
        BuildingLinks::ConfirmSale(*this, kAtomSmasherBuilding);
        return true;
    case kRefineryId:
        BuildingLinks::Jump(setup_.windows, *this, ScreenKind::Refinery);
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

// The biodome screen's controls that change the colony's settings: the workforce
// sliders, the government, tax and build-project lists, the research mode, the rush
// with its confirmation, and the U.N. protection's cancel.
#include "screens/colony/BiodomeWnd.h"

#include "client/dialogs/CancelUNWnd.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "game/PointBalance.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyBuildings.h"
#include "game/tables/GameTables.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/ColonyRequests.h"
#include "screens/colony/BiodomeLimits.h"
#include "screens/colony/ColonyBuildOrderWnd.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr int32_t kRowHeight = 30;
constexpr int32_t kGovernmentCount = 4;
constexpr uint8_t kSaveSettings = 0;
constexpr uint32_t kFromScreen = 0xFFFFFFFFu;
constexpr float kEntertainmentAskAbove = 1.0f;
// One build point stands for 86400 units of construction progress, so progress of 172800 is worth
// 2 points.
constexpr float kWorkPerPoint = 86400.0f;
// A value sits in the middle of its band of the slider's 101 steps.
constexpr float kBandMiddle = 0.004950495f;

// The wall-clock second of the toolkit's clock, which tests step by hand.
int64_t CurrentSecond()
{
    return UiTickMs() / 1000;
}

// The flag says hidden, not shown: true hides the part and false shows it. A null part is skipped,
// so callers can pass widgets that may not exist.
void ShowOrHide(Wnd* part, bool hidden)
{
    if (!part)
        return;
    if (hidden)
        part->Hide();
    else
        part->Show();
    part->Invalidate();
}

}  // namespace

// Copies the four shares from allocation_ into the colony's record before the request goes out,
// because the request is handed the whole colony and not the sliders. The index order is fixed: 0
// construction, 1 research, 2 military, 3 harvest. Government, tax and current build are already
// in the record by then, since the pick handlers write them there directly.
void BiodomeWnd::SendSettings()
{
    if (!colony_)
        return;
    ColonyData& data = colony_->MutableData();
    data.constructionShare = allocation_[0];
    data.researchShare = allocation_[1];
    data.militaryShare = allocation_[2];
    data.harvestShare = allocation_[3];
    ColonyRequests::SendColonyRequest(setup_.requests, kFromScreen, kSaveSettings, *colony_);
}

// Turns the slider positions into whole shares and lets BalancePoints settle them around the
// locked ones. The slider being moved is locked, as is one whose IsActive(true) holds. When no
// balance is found, allocation_ stays untouched and the answer is false; otherwise the answer
// tells whether a share really changed.
bool BiodomeWnd::ApplySliders(int32_t movedSliderId)
{
    std::array<int, kShareCount> values {};
    std::array<bool, kShareCount> locked {};
    for (size_t i = 0; i < kShareCount; ++i) {
        const SliderWnd* slider = sliders_[i];
        // The fraction is cut into 101 bands: 0.5 gives 50.5 and so 50, while a full 1.0 gives 101
        // and needs the clamp to become 100. A missing slider contributes its stored share.
        values[i] = slider ? std::clamp(static_cast<int>(slider->GetValue() * 101.0f), 0, 100) : allocation_[i];
        locked[i] = kFirstSliderId + static_cast<int32_t>(i) == movedSliderId || (slider && slider->IsActive(true));
    }
    if (!BalancePoints(values, locked, 100, 0, 100, false))
        return false;
    bool changed = false;
    for (size_t i = 0; i < kShareCount; ++i) {
        // The comparison has to come before the store below it, or no change would ever be
        // noticed.
        changed = changed || allocation_[i] != values[i];
        allocation_[i] = values[i];
    }
    return changed;
}

// Brings sliders and percentage texts in line with allocation_, leaving alone the slider whose id
// is passed. The half band added to the position makes the value survive the trip back through
// ApplySliders: 50 is placed at 50/101 + 0.00495, about 0.5, which reads as 50 again. Without it
// the position would lie on the edge between two bands and rounding could turn it into 49.
void BiodomeWnd::UpdateSliders(int32_t exceptSliderId)
{
    for (size_t i = 0; i < kShareCount; ++i) {
        const int32_t value = std::clamp(allocation_[i], 0, 100);
        if (sliders_[i] && kFirstSliderId + static_cast<int32_t>(i) != exceptSliderId)
            sliders_[i]->MoveToFraction(static_cast<float>(value) / 101.0f + kBandMiddle);
        if (shareTexts_[i]) {
            shareTexts_[i]->SetText(std::to_string(allocation_[i]) + "%", false);
            shareTexts_[i]->Invalidate();
        }
    }
    UpdateTimeLeft();
}

// Handles a drag of one of the workforce sliders; other ids go to the base screen. Changes are
// merely marked in settingsDirty_ here, and Tick does the sending, so a fast drag does not produce
// a request per movement.
bool BiodomeWnd::OnSliderChanged(int32_t sender, float value, int32_t flags)
{
    if (sender < kFirstSliderId || sender >= kFirstSliderId + kShareCount)
        return InterfaceScreen::OnSliderChanged(sender, value, flags);
    SetSnapPreview(true);
    slidersReleased_ = false;
    if (ApplySliders(sender))
        settingsDirty_ = true;
    // Runs even when ApplySliders refused or changed nothing, which puts the sliders back on the
    // stored shares. Passing -1 instead of the sender lets the dragged slider snap to its band as
    // well.
    UpdateSliders(-1);
    if (flags & SliderWnd::kFinal) {
        slidersReleased_ = true;
        released_ = true;
        releaseStamp_ = UiTickMs();
    }
    return true;
}

// Sends pending settings at most once per clock second, merging what changed in between. If a
// change at 5200 ms is sent in second 5, another at 5900 ms stays dirty until the clock reaches
// 6000 ms and then goes out with the latest values.
void BiodomeWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    if (!settingsDirty_)
        return;
    const int64_t second = CurrentSecond();
    if (second != lastSendSecond_) {
        lastSendSecond_ = second;
        SendSettings();
        settingsDirty_ = false;
    }
    if (slidersReleased_)
        SetSnapPreview(false);
}

void BiodomeWnd::SetDropListsHidden(bool hidden)
{
    for (ListWnd* list : {governmentList_, taxList_, constructionList_})
        ShowOrHide(list, hidden);
}

// Closes the other two lists before flipping the given one, so two drop lists are not open
// together. Null closes the others and opens nothing.
void BiodomeWnd::ToggleDropList(ListWnd* list)
{
    for (ListWnd* other : {governmentList_, taxList_, constructionList_})
        if (other && other != list)
            ShowOrHide(other, true);
    // The current visibility is passed as the hidden flag, which makes this a toggle: a visible
    // list gets true and hides.
    if (list)
        ShowOrHide(list, list->IsVisible());
}

// Row positions equal government numbers here, and OnSelectionChanged relies on that when it
// stores the row as the government.
void BiodomeWnd::FillGovernmentList()
{
    if (!governmentList_)
        return;
    governmentList_->RemoveAllItems();
    for (int32_t i = 0; i < kGovernmentCount; ++i)
        governmentList_->AddTextRow(GovernmentName(i), ListWnd::RowText { .fontName = "vt100", .color = kScreenTextGrey, .fontSize = 20, .rowHeight = kRowHeight }, i);
    governmentList_->Refresh();
}

// Fills the tax rates and sets the base that OnSelectionChanged adds to the picked row. The rates
// must therefore start at minimumTax_ and rise by one per row: under protection the base is 5, so
// row 3 stores a rate of 8.
void BiodomeWnd::FillTaxList()
{
    if (!colony_)
        return;
    const bool underProtection = colony_->Data().isProtected;
    // Set before the list is checked, so the base follows the protection state even without a list
    // widget.
    minimumTax_ = underProtection ? 5 : 0;
    if (!taxList_)
        return;
    taxList_->RemoveAllItems();
    for (int32_t rate : BiodomeLimits::TaxRates(underProtection))
        taxList_->AddTextRow(std::to_string(rate) + "%", ListWnd::RowText { .fontName = "vt100", .color = kScreenTextGrey, .fontSize = 20, .rowHeight = kRowHeight },
            rate);
    taxList_->Refresh();
}

// Builds the list and, beside it, constructionRows_, which maps a row position to its building
// number. Both must gain their rows in the same order, because PickConstruction looks the clicked
// row up in the vector. Without a colony the vector stays empty and any pick is refused.
void BiodomeWnd::FillConstructionList()
{
    constructionRows_.clear();
    if (constructionList_)
        constructionList_->RemoveAllItems();
    if (!colony_)
        return;
    std::vector<int> options;
    for (uint8_t byte : colony_->Data().buildQueue) {
        // Queue bytes are read as signed, so 255 becomes -1 and is left out by the range check.
        const int option = static_cast<int8_t>(byte);
        if (option < 0 || option >= ColonyBuildingTypeCount) {
            Brisk::DebugLine("biodome: build option %d out of range, left out", option);
            continue;
        }
        options.push_back(option);
    }
    // The default order steps in for an empty queue and also for one whose entries were all out of
    // range. It does not step in when valid entries merely cannot be built, as CanBuild is asked
    // later.
    if (options.empty())
        options.assign(DefaultBuildingOrder().begin(), DefaultBuildingOrder().end());
    const ListWnd::RowText look { .fontName = "Courier", .color = kScreenTextGrey, .fontSize = 18, .rowHeight = kRowHeight };
    for (int option : options) {
        if (!colony_->CanBuild(option))
            continue;
        constructionRows_.push_back(option);
        if (constructionList_)
            constructionList_->AddTextRow(BuildingName(option), look, option);
    }
    // Added after the buildings and without a CanBuild check, so the build order window can be
    // reached even when nothing can be built.
    constructionRows_.push_back(kBuildOrderRow);
    if (constructionList_) {
        constructionList_->AddTextRow("Set Build Order...", look, kBuildOrderRow);
        constructionList_->Refresh();
    }
}

// Writes the pick into the colony's record and leaves the sending to Tick. A refused government or
// tax row still counts as handled, but its list stays open because AfterPick is skipped; the
// construction list closes after any pick.
bool BiodomeWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    switch (sender) {
    case kGovernmentListId:
        if (row < 0 || row >= kGovernmentCount) {
            Brisk::DebugLine("biodome: government row %d refused", row);
            return true;
        }
        if (colony_)
            colony_->MutableData().government = row;
        settingsDirty_ = true;
        AfterPick(governmentButton_);
        return true;
    case kTaxListId:
        // The upper bound shifts with the base: with a minimum of 5 the last accepted row is
        // kMostTax - 5, which stores exactly kMostTax.
        if (row < 0 || row > BiodomeLimits::kMostTax - minimumTax_) {
            Brisk::DebugLine("biodome: tax row %d refused", row);
            return true;
        }
        if (colony_)
            colony_->MutableData().taxRate = minimumTax_ + row;
        settingsDirty_ = true;
        AfterPick(taxButton_);
        return true;
    case kConstructionListId:
        PickConstruction(row);
        AfterPick(constructionButton_);
        return true;
    default:
        return InterfaceScreen::OnSelectionChanged(sender, row);
    }
}

void BiodomeWnd::PickConstruction(int32_t row)
{
    if (row < 0 || static_cast<size_t>(row) >= constructionRows_.size()) {
        Brisk::DebugLine("biodome: construction row %d refused", row);
        return;
    }
    const int32_t value = constructionRows_[static_cast<size_t>(row)];
    // Picking what is already being built changes nothing and sends nothing.
    if (!colony_ || value == colony_->Data().currentBuild)
        return;
    if (value == kBuildOrderRow) {
        OpenBuildOrder();
        return;
    }
    // Switching to entertainment would cost the work already done, so progress above 1.0 brings up
    // a question first. The current build stays as it is while the question stands.
    if (value == kEntertainment) {
        if (colony_->Data().constructionProgress > kEntertainmentAskAbove) {
            ShowRushConfirm(true);
            ShowEntertainmentConfirm(true);
            return;
        }
        colony_->MutableData().currentBuild = kEntertainment;
        settingsDirty_ = true;
        if (rush_)
            rush_->Hide();
        ShowEntertainmentConfirm(false);
        return;
    }
    colony_->MutableData().currentBuild = value;
    settingsDirty_ = true;
}

void BiodomeWnd::AfterPick(ButtonWnd* opener)
{
    // The list took the release that would have let the button go.
    if (opener)
        opener->OnLButtonUp(0, 0);
    SetDropListsHidden(true);
}

// Replaces an open build order window instead of stacking a second one. The member is emptied
// before the old window closes, so nothing that runs during the close finds a pointer to it.
void BiodomeWnd::OpenBuildOrder()
{
    if (!colony_)
        return;
    if (ColonyBuildOrderWnd* old = std::exchange(buildOrder_, nullptr))
        old->Close();
    buildOrder_ = new ColonyBuildOrderWnd(colony_.Get(), 256, 108, 420, 448);
    // Must follow the construction, because the window's constructor sets a layer of its own that
    // this call replaces.
    buildOrder_->SetZ(GetZ() + 1000, false);
    AttachChild(buildOrder_, kKeepZ, nullptr, true);
    buildOrder_->Invalidate();
}

int32_t BiodomeWnd::GetRushCost() const
{
    if (!colony_)
        return 0;
    return BiodomeLimits::RushCost(colony_->Data().currentBuild, colony_->Data().constructionProgress);
}

// The construction list is hidden in both cases: it opens again through its button, not along with
// the section.
void BiodomeWnd::ShowBuildSection(bool show)
{
    for (Wnd* part : std::initializer_list<Wnd*> {rush_, constructionLabel_, constructionButton_, timeLeft_, rushCost_, resourcesLabel_, resources_})
        ShowOrHide(part, !show);
    ShowOrHide(constructionList_, true);
}

// Swaps the build section for the question and back, so the two are not shown together. The text
// is rebuilt at each showing, since the cost depends on the current build and its progress; one
// longer than the buffer is cut off.
void BiodomeWnd::ShowRushConfirm(bool show)
{
    for (Wnd* part : std::initializer_list<Wnd*> {confirmText_, yes_, no_})
        ShowOrHide(part, !show);
    if (show && colony_ && confirmText_) {
        char text[256];
        std::snprintf(text, sizeof text, "Rushing %s will cost $%s. Are you sure?", BuildingName(colony_->Data().currentBuild).c_str(),
            FormatNumber(GetRushCost()).c_str());
        confirmText_->SetText(text, false);
    }
    ShowBuildSection(!show);
    confirmUp_ = show;
    Invalidate();
}

// Reuses the rush question's widgets with another text. entertainmentSwitch_ records which of the
// two questions is up, as confirmUp_ is set for both.
void BiodomeWnd::ShowEntertainmentConfirm(bool show)
{
    // Has to come first: it writes the rush text, which the code below then replaces.
    ShowRushConfirm(show);
    if (show && confirmText_) {
        const float work = colony_ ? colony_->Data().constructionProgress : 0.0f;
        // Progress of 172800 shows as 2 points; a negative figure shows as 0.
        const int32_t points = std::max(0, Brisk::SaturatingInt(work / kWorkPerPoint));
        char text[256];
        std::snprintf(text, sizeof text,
            "Constructing Entertainment will help morale, but our previous work of %d build points to be scrapped. Are you sure?", points);
        confirmText_->SetText(text, false);
    }
    entertainmentSwitch_ = show;
    Invalidate();
}

void BiodomeWnd::ConfirmCancelProtection()
{
    // Emptying the member before the close means the old dialog's callback no longer matches it
    // and leaves it alone.
    if (CancelUNWnd* old = std::exchange(cancelDialog_, nullptr))
        old->Close();
    auto* dialog = new CancelUNWnd(AreYouSureWndParams { .x = 250,
        .y = 250,
        .width = 512,
        .height = 200,
        .title = "Cancel UN Protection",
        .message = "Would you like permanently cancel U.N. protection? (If yes, colony will be open to invasion, but tax revenues will greatly "
                   "increase and tax rate can be set below 5%.)",
        .yesText = "Yes",
        .noText = "No" });
    cancelDialog_ = dialog;
    // The comparison keeps a dialog that closes late from clearing the pointer to a newer one. The
    // callback captures the screen, so it must not run after the screen is gone.
    dialog->SetClosedCallback([this, dialog] {
        if (cancelDialog_ == dialog)
            cancelDialog_ = nullptr;
    });
    AttachChild(dialog, kNextChildSlot, nullptr, true);
    dialog->Invalidate();
}

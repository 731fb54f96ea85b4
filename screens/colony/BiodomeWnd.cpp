/*
 * Builds and runs the colony management screen: its widgets, the figures shown in them and the
 * commands they send back. The constructor only makes the parts and queues them through Keep;
 * OnAttached then hands them to the window, sets their tooltips and start states, and does the
 * first RefreshFromColony. That method copies the colony record into the widgets, while OnCommand
 * goes the other way, writing choices into the record and marking the settings for sending. The
 * colony record can disappear while the screen is open, and parts can close on their own, so both
 * are tested for null before use.
 */
#include "screens/colony/BiodomeWnd.h"

#include "client/dialogs/CancelUNWnd.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyStatusTexts.h"
#include "game/tables/GameTables.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/ColonyRequests.h"
#include "screens/colony/BiodomeBuySell.h"
#include "screens/colony/BuildingLinks.h"
#include "screens/colony/ColonyBuildOrderWnd.h"
#include "screens/colony/ColonyWnd.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <utility>

namespace {

constexpr uint8_t kRushCommand = 1;
// The discovery lines in the order the screen lists them.
constexpr std::array<int, 16> kDiscoveryOrder = {1, 4, 6, 7, 9, 13, 14, 2, 11, 0, 15, 8, 12, 10, 3, 5};
constexpr int32_t kDiscoveryLink = 41;
// Shown as the right-hand figure of the discoveries header and nothing else. It doesn't limit the
// sum on the left, so levels adding up to 12 read as 12/10.
constexpr int32_t kMostDiscoveries = 10;
constexpr int32_t kVisibleDiscoveries = 5;

const char* const kPollutionTip =
    "When pollution gets above 40%, a disaster can happen. It becomes more likely with higher percentages. Pollution rate comes from "
    "planet type, harvesting workforce size, morale, and galaxy difficulty setting.";

std::string Percent(int32_t value)
{
    return std::to_string(value) + "%";
}

}  // namespace

// Building 5 is tested before building 4, so a colony that has both is titled Level 3.
std::string BiodomeWnd::TitleFor(const ClientColony& colony)
{
    if (colony.HasBuilding(5))
        return "Biodome Level 3";
    if (colony.HasBuilding(4))
        return "Biodome Level 2";
    return "Biodome";
}

// Points the member at the part, notes how to clear that member again, and moves ownership into
// pending_ until OnAttached. The part is moved last, because both the slot and the slots_ entry
// need its address first.
template <typename Part>
Part* BiodomeWnd::Keep(std::unique_ptr<Part> part, Part*& slot)
{
    slot = part.get();
    // Only a slot of this screen outlives the constructor: one elsewhere would be
    // written to when its part closes, long after it is gone.
    const auto* at = reinterpret_cast<const char*>(&slot);
    // The slot's address must lie within this object's own bytes, which is true for plain members
    // and for elements of the std::array members, but not for elements of a std::vector or for
    // locals. A debug build stops here on a wrong slot; with asserts off the part is still kept,
    // but closing it clears no pointer.
    const auto* self = reinterpret_cast<const char*>(this);
    assert(at >= self && at < self + sizeof(*this));
    if (at >= self && at < self + sizeof(*this)) {
        // The closure stores the address of the member, not its value, so it can null the member
        // later. This relies on the screen staying at the same address for as long as slots_
        // exists.
        Part** named = &slot;
        slots_.push_back({part.get(), [named] { *named = nullptr; }});
    }
    pending_.push_back(std::move(part));
    return slot;
}

RichTextSprite* BiodomeWnd::AddText(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, const std::string& font,
                                    int32_t size, int32_t alignment, RichTextSprite*& slot, uint32_t color, int32_t shadow)
{
    return Keep(std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x,
                    .y = y,
                    .width = width,
                    .height = height,
                    .text = text,
                    .fontName = font,
                    .fontSize = size,
                    .charWidth = -1,
                    .color = color,
                    .alignment = alignment,
                    .shadowDepth = shadow }),
        slot);
}

ButtonWnd* BiodomeWnd::AddButton(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& label, int32_t size, int32_t insetX,
                                 int32_t insetY, int32_t id, bool onPress, ButtonWnd*& slot)
{
    auto button = std::make_unique<ButtonWnd>(x, y, width, height,
        ButtonLook { .skinName = "BlueButtonLarge",
            .label = label,
            .commandOnPress = onPress,
            .fontSize = size,
            .labelInsetX = insetX,
            .labelInsetY = insetY,
            .fontName = "Courier" });
    // The ID is what comes back as `sender` in OnCommand, and GetButton finds the button by the
    // same constant.
    button->SetID(id);
    return Keep(std::move(button), slot);
}

ListWnd* BiodomeWnd::AddDropList(int32_t x, int32_t y, int32_t width, int32_t height, int32_t id, ListWnd*& slot)
{
    auto list = std::make_unique<ListWnd>(x, y, width, height, ListWnd::Look {});
    list->SetID(id);
    return Keep(std::move(list), slot);
}

TabWnd* BiodomeWnd::AddTabs(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& left, const std::string& right,
                            bool firstSelected, int32_t id, TabWnd*& slot)
{
    auto tabs = std::make_unique<TabWnd>(TabWndParams { .x = x,
        .y = y,
        .width = width,
        .height = height,
        .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight",
        .leftText = left,
        .rightText = right,
        .labelInsetY = 2,
        .firstTabSelected = firstSelected });
    tabs->SetID(id);
    return Keep(std::move(tabs), slot);
}

// Makes the parts in fixed positions with placeholder texts; `colony` may be null. Nothing is
// attached yet, so anything that needs attached children belongs in OnAttached.
BiodomeWnd::BiodomeWnd(const ColonyScreenSetup& setup, ClientColony* colony, const std::string& title)
    : InterfaceScreen(title, kBorderMap, true, false)
    , setup_(setup)
    , colony_(colony)
{
    // The button has a blank label because titleText_ is laid over it. UpdateTitle hides the
    // button for players who can't manage the colony and leaves the text.
    AddButton(74, 64, 242, 30, " ", 14, 1, 2, kTitleButtonId, true, titleButton_);
    AddText(82, 71, 226, 25, "", "Courier", 14, BuildingLinks::kLeft, titleText_, kInfoColor, 2);
    AddText(24, 114, 150, 25, "Population:", "Courier", 18, BuildingLinks::kRight, labels_[0]);
    AddText(177, 114, 150, 25, "0", "Courier", 18, BuildingLinks::kLeft, populationValue_);
    AddText(284, 114, 400, 25, "growing", "Courier", 18, BuildingLinks::kLeft, populationChange_);
    // The colonist strip starts with its second tab, Drop Off, lit, in line with colonistsActive_
    // starting as true. The treasury strip below is made with its first tab lit, and OnAttached
    // unlights it.
    AddTabs(660, 114, 205, 25, "Pick Up", "Drop Off", false, kColonistTabsId, colonistTabs_);
    AddText(24, 142, 150, 25, "Treasury:", "Courier", 18, BuildingLinks::kRight, labels_[1]);
    AddText(177, 142, 190, 25, "0", "Courier", 18, BuildingLinks::kLeft, treasuryValue_);
    AddText(284, 142, 400, 25, "growing", "Courier", 18, BuildingLinks::kLeft, treasuryChange_);
    AddTabs(660, 142, 205, 25, "Pick Up", "Drop Off", true, kTreasuryTabsId, treasuryTabs_);
    AddText(24, 170, 150, 25, "Morale:", "Courier", 18, BuildingLinks::kRight, labels_[2]);
    AddText(177, 170, 250, 25, "Unknown", "Courier", 18, BuildingLinks::kLeft, moraleValue_);
    AddText(284, 170, 400, 25, "growing", "Courier", 18, BuildingLinks::kLeft, moraleChange_);
    AddText(24, 198, 150, 25, "Government:", "Courier", 18, BuildingLinks::kRight, labels_[3]);
    AddButton(177, 198, 150, 25, "Socialism", 18, 1, 2, kGovernmentButtonId, true, governmentButton_);
    // Each drop list starts at the bottom edge of its button, here 198 + 25 = 223, so moving or
    // resizing the button means moving the list too.
    AddDropList(177, 223, 248, 150, kGovernmentListId, governmentList_);
    // Made by hand because AddButton fixes the skin to the large blue one.
    auto cancel = std::make_unique<ButtonWnd>(810, 198, 50, 20,
        ButtonLook { .skinName = "BlueButtonSmall", .label = "Cancel", .commandOnPress = true, .fontSize = 14, .labelInsetX = 1, .labelInsetY = 2,
            .fontName = "Courier" });
    cancel->SetID(kCancelProtectionId);
    Keep(std::move(cancel), cancelProtection_);
    AddText(544, 198, 376, 30, "", "Courier", 14, BuildingLinks::kLeft, protection_, kInfoColor, 2);
    AddText(24, 226, 150, 25, "Tax Rate:", "Courier", 18, BuildingLinks::kRight, labels_[4]);
    AddButton(177, 226, 150, 25, "0%", 18, 4, 2, kTaxButtonId, true, taxButton_);
    AddDropList(177, 251, 198, 150, kTaxListId, taxList_);
    AddText(544, 226, 344, 30, "", "Courier", 15, BuildingLinks::kLeft, pollution_, kInfoColor, 2);
    AddText(465, 426, 150, 25, "Constructing:", "Courier", 18, BuildingLinks::kRight, constructionLabel_);
    AddButton(618, 424, 210, 25, "None", 18, 1, 2, kConstructionButtonId, true, constructionButton_);
    AddDropList(618, 449, 298, 150, kConstructionListId, constructionList_);
    AddText(483, 555, 350, 25, "Time Left", "Courier", 16, BuildingLinks::kLeft, timeLeft_);
    AddText(483, 580, 350, 25, "Cost to Rush: ", "Courier", 16, BuildingLinks::kLeft, rushCost_);
    AddButton(695, 576, 160, 25, "RUSH", 18, 1, 2, kRushId, false, rush_);
    AddText(595, 459, 230, 32, "Resources Required", "Courier", 16, BuildingLinks::kLeft, resourcesLabel_);
    AddText(535, 479, 350, 75, "", "Courier", 18, BuildingLinks::kLeft, resources_, kInfoColor);
    // The question and its Yes and No buttons occupy the same area as the build project's parts
    // above, so the two sets must not be shown together. These start hidden at the end of the
    // constructor.
    AddText(481, 427, 300, 140, "Confirm Rush", "Courier", 16, BuildingLinks::kLeft, confirmText_);
    AddButton(495, 501, 110, 33, "Yes", 20, 1, 4, kYesId, false, yes_);
    AddButton(655, 501, 110, 33, "No", 20, 1, 4, kNoId, false, no_);
    AddText(134, 428, 270, 32, "Colonial Workforce Allocation", "Courier", 18, BuildingLinks::kLeft, allocationHeading_);
    static constexpr std::array<const char*, kShareCount> kShareNames = {"Construction:", "Research:", "Military:", "Harvesting:"};
    static constexpr std::array<int32_t, kShareCount> kLabelY = {467, 502, 537, 567};
    static constexpr std::array<int32_t, kShareCount> kSliderY = {462, 497, 532, 567};
    static constexpr std::array<int32_t, kShareCount> kPercentY = {467, 502, 537, 572};
    for (size_t i = 0; i < kShareCount; ++i) {
        AddText(-3, kLabelY[i], 200, 32, kShareNames[i], "Courier", 18, BuildingLinks::kRight, shareLabels_[i]);
        auto slider = std::make_unique<SliderWnd>(SliderWnd::Params {
            .x = 204, .y = kSliderY[i], .width = 220, .height = 32, .thumbSkin = "SliderThumb", .trackSkin = "SliderTrack", .activatable = true });
        // Slider IDs run from 20 to 23 in share order, so an ID minus kFirstSliderId is the index
        // into sliders_, shareTexts_ and allocation_; military, for instance, is ID 22 and index
        // 2.
        slider->SetID(kFirstSliderId + static_cast<int32_t>(i));
        Keep(std::move(slider), sliders_[i]);
        AddText(431, kPercentY[i], 100, 32, i == 0 ? "100%" : "0%", "Courier", 18, BuildingLinks::kLeft, shareTexts_[i]);
    }
    AddText(109, 308, 340, 84, "", "vt100", 18, BuildingLinks::kLeft, discoveries_, kInfoColor);
    auto scroll = std::make_unique<ScrollBarWnd>(
        ScrollBarWnd::Params { .x = 451, .y = 308, .width = 16, .height = 84, .skins = ScrollBarWnd::BlueVertical(), .arrowSize = 16 });
    scroll->SetID(kDiscoveriesScrollId);
    Keep(std::move(scroll), discoveriesScroll_);
    AddText(213, 260, 340, 36, "Researching:", "vt100", 16, BuildingLinks::kLeft, researchHeading_);
    AddText(78, 389, 167, 36, "", "vt100", 14, BuildingLinks::kLeft, discoveriesHeader_, kInfoColor);
    // The first tab, Discoveries, is lit unless the record has `environment` set; without a colony
    // it is Discoveries as well.
    AddTabs(93, 280, 345, 24, "Discoveries", "Environment", !colony_ || !colony_->Data().environment, kResearchTabsId, researchTabs_);
    auto shortcut = [this](int32_t x, const std::string& label, bool icon, int32_t insetX, int32_t insetY, int32_t id, ButtonWnd*& slot) {
        Keep(BuildingLinks::SmallButton(x, 68, label, icon, insetX, insetY, id), slot);
    };
    shortcut(624, "R", false, 5, 4, kRefineryId, refinery_);
    shortcut(664, "W", false, 5, 4, kWeaponFactoryId, weaponFactory_);
    shortcut(704, "CashIconSmall", true, 3, 2, kSellUpgradeId, sellUpgrade_);
    // Without a colony both shortcuts are hidden, as there is no building to go to.
    if (!colony_ || !colony_->HasBuilding(0))
        refinery_->Hide();
    if (!colony_ || !colony_->HasBuilding(8))
        weaponFactory_->Hide();
    Keep(std::make_unique<BiodomeBuySell>(setup_.Panel()), panel_);
    panel_->SetOwner(this);
    panel_->SetCaptions("Drop Off", "Pick Up");
    // The scroll bar stays hidden until FillDiscoveries finds more lines than fit.
    for (Wnd* hidden : std::initializer_list<Wnd*> {confirmText_, yes_, no_, discoveriesScroll_})
        hidden->Hide();
}

BiodomeWnd::~BiodomeWnd() = default;

void BiodomeWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    // The drop lists come last, each on the slots above every other part: their
    // backgrounds and rows open over the texts below them.
    std::vector<std::unique_ptr<Wnd>> parts = std::move(pending_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. A part can then
    // never be attached a second time from here.
    pending_.clear();
    // Parts that aren't lists move to the front, and both groups keep the order in which the
    // constructor made them: text, list, button becomes text, button, list. A plain partition
    // could reorder overlapping parts such as the title button and its text.
    std::stable_partition(parts.begin(), parts.end(), [](const std::unique_ptr<Wnd>& part) { return !dynamic_cast<ListWnd*>(part.get()); });
    for (std::unique_ptr<Wnd>& part : parts)
        AttachChild(part.release(), kNextChildSlot, nullptr, false);
    if (governmentButton_)
        governmentButton_->SetTooltip("Change government", 0);
    if (taxButton_)
        taxButton_->SetTooltip("Change tax rate", 0);
    if (constructionButton_)
        constructionButton_->SetTooltip("Change current build project", 0);
    if (rush_)
        rush_->SetTooltip("Complete build work immediately", 0);
    if (allocationHeading_)
        allocationHeading_->SetTooltip("These can also be set using the /setworkforces command.", 0);
    if (refinery_)
        refinery_->SetTooltip("Go to Refinery", 0);
    if (weaponFactory_)
        weaponFactory_->SetTooltip("Go to Weapon Factory", 0);
    if (sellUpgrade_)
        sellUpgrade_->SetTooltip("Sell this building", 0);
    if (pollution_)
        pollution_->SetTooltip(kPollutionTip, 0);
    if (colonistTabs_)
        colonistTabs_->SetTooltips("Use this tab to take colonists from the planet and load them into your ship's cargo holds.",
            "Press down this tab to unload colonists from your ship into the colony's population.");
    if (treasuryTabs_) {
        treasuryTabs_->SetTooltips("Push down this tab button to take credits from the colony's treasury.",
            "When this button is pressed in, the slider control will put credits from your ship into the colony's treasury.");
        // One strip is lit at a time, and the screen opens on the colonists' transfer.
        treasuryTabs_->DeselectTabs();
    }
    if (researchTabs_)
        researchTabs_->SetTooltips("Push down this setting to keep research workers on the colony working on finding new discoveries.",
            "Use this setting to make research workforce reduce the rate of pollution accumulation for this colony.");
    // Start positions that agree with the constructor's texts, 100% for construction and 0% for
    // the rest, as 0.009 is below one percent.
    for (size_t i = 0; i < kShareCount; ++i)
        if (sliders_[i])
            sliders_[i]->MoveToFraction(i == 0 ? 1.0f : 0.009f);
    std::array<std::pair<ListWnd*, ButtonWnd*>, 3> lists = {
        {{governmentList_, governmentButton_}, {taxList_, taxButton_}, {constructionList_, constructionButton_}}};
    for (auto [list, opener] : lists)
        if (list) {
            list->SetHideOnOutsideRelease(true, opener);
            list->Hide();
        }
    // The government list is filled here and not by RefreshFromColony, which refills the tax list
    // on each call with a colony and the construction list on request.
    FillGovernmentList();
    RefreshFromColony(true, true);
}

// Returns false when there is no open build order, so the caller knows that nothing was closed
// here. An order that has closed but whose pointer is still set counts as none.
bool BiodomeWnd::CloseTopLayer()
{
    if (!buildOrder_ || buildOrder_->IsClosed())
        return false;
    buildOrder_->OnCommand(ColonyBuildOrderWnd::kCloseId);
    return true;
}

void BiodomeWnd::OnChildClosed(Wnd* child)
{
    // Entries stay in slots_ after their part has gone; clearing a pointer that is already null
    // does no harm.
    for (const KeptPart& kept : slots_)
        if (kept.part == child)
            kept.forget();
    // The build order and the cancel dialog aren't made by the constructor and have no slots_
    // entry, so their pointers are cleared by hand.
    if (child == buildOrder_)
        buildOrder_ = nullptr;
    if (child == cancelDialog_)
        cancelDialog_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

void BiodomeWnd::Close()
{
    if (IsClosed())
        return;
    // The colony screen hears of the close (OnChildClosed), forgets this screen and
    // refreshes itself.
    SendSettings();
    // The member is cleared before the dialog closes, so code that runs during that close no
    // longer finds the dialog through it.
    if (CancelUNWnd* dialog = std::exchange(cancelDialog_, nullptr))
        dialog->Close();
    InterfaceScreen::Close();
}

bool BiodomeWnd::OnClientEvent(int32_t event)
{
    // Only the reference is dropped. The shown figures change at the next RefreshFromColony, which
    // then takes its path without a record.
    if (event == ColonyWnd::kColonyGoneEvent)
        colony_ = nullptr;
    return false;
}

void BiodomeWnd::OnCreditsChanged()
{
    SetupCreditsTransfer(false);
}

bool BiodomeWnd::OnScroll(int32_t sender, float position, bool vertical)
{
    if (sender != kDiscoveriesScrollId)
        return InterfaceScreen::OnScroll(sender, position, vertical);
    if (discoveries_) {
        discoveries_->SetScrollFraction(position);
        discoveries_->RenderText();
        discoveries_->Invalidate();
    }
    return true;
}

// `share` is an index from 0 to 3, not a widget ID; anything else gives null, as does a slider
// that has closed.
SliderWnd* BiodomeWnd::GetSlider(int32_t share) const
{
    return share >= 0 && share < kShareCount ? sliders_[static_cast<size_t>(share)] : nullptr;
}

RichTextSprite* BiodomeWnd::GetShareText(int32_t share) const
{
    return share >= 0 && share < kShareCount ? shareTexts_[static_cast<size_t>(share)] : nullptr;
}

ButtonWnd* BiodomeWnd::GetButton(int32_t id) const
{
    switch (id) {
    case kTitleButtonId: return titleButton_;
    case kGovernmentButtonId: return governmentButton_;
    case kCancelProtectionId: return cancelProtection_;
    case kTaxButtonId: return taxButton_;
    case kConstructionButtonId: return constructionButton_;
    case kRushId: return rush_;
    case kYesId: return yes_;
    case kNoId: return no_;
    case kRefineryId: return refinery_;
    case kWeaponFactoryId: return weaponFactory_;
    case kSellUpgradeId: return sellUpgrade_;
    default: return nullptr;
    }
}

void BiodomeWnd::RefreshTransfer(bool resetAmount)
{
    // The panel's current item decides, not colonistsActive_. A missing panel or any item other
    // than credits goes to the colonists' setup.
    if (panel_ && panel_->GetItemCode() == kCreditsKind)
        SetupCreditsTransfer(resetAmount);
    else
        SetupColonistsTransfer(resetAmount);
}

void BiodomeWnd::RefreshFromColony(bool rebuildConstruction, bool resetAmount)
{
    // An empty colony stands in so that the text formatter always has something to refer to; its
    // texts are not used while `data` is null.
    static const ClientColony kNoColony;
    const ColonyData* data = colony_ ? &colony_->Data() : nullptr;
    const ColonyStatusTexts texts(colony_ ? *colony_ : kNoColony);
    if (populationValue_)
        populationValue_->SetText(FormatNumber(data ? data->population : 0), false);
    if (populationChange_)
        populationChange_->SetText("colonists " + (data ? texts.GetPopulationChangeText() : std::string()), false);
    if (treasuryValue_)
        treasuryValue_->SetText(FormatNumber(data ? data->treasury : 0), false);
    if (treasuryChange_)
        treasuryChange_->SetText("credits   " + (data ? texts.GetCreditsChangeText() : std::string()), false);
    RefreshTransfer(resetAmount);
    if (moraleValue_)
        moraleValue_->SetText(MoraleName(MoraleLevel(data ? data->morale : 0.0f)), false);
    // Everything above copes with a missing record, including the transfer limits. Everything
    // below reads through `data` or colony_, so a new line that needs the record belongs after
    // this return.
    if (!data) {
        Invalidate();
        return;
    }
    if (moraleChange_)
        moraleChange_->SetText(texts.GetMoraleChangeText(), false);
    if (governmentButton_)
        governmentButton_->SetText(GovernmentName(data->government));
    if (taxButton_)
        taxButton_->SetText(Percent(data->taxRate));
    FillTaxList();
    if (pollution_)
        pollution_->SetText(texts.GetPollutionText(), false);
    // Hidden first and shown again only if GetProtectionText sets the flag, so the button can't
    // linger once the protection can no longer be cancelled.
    if (cancelProtection_)
        cancelProtection_->Hide();
    bool cancellable = false;
    const std::string protection = texts.GetProtectionText(&cancellable);
    if (protection_)
        protection_->SetText(protection, false);
    if (cancellable && cancelProtection_)
        cancelProtection_->Show();
    if (constructionButton_)
        constructionButton_->SetText(BuildingName(data->currentBuild));
    if (rebuildConstruction)
        FillConstructionList();
    UpdateTimeLeft();
    const int32_t cost = GetRushCost();
    // A cost below 1 means there is nothing left to rush.
    if (cost < 1) {
        if (rush_)
            rush_->Hide();
        if (rushCost_)
            rushCost_->SetText("Cost to Rush: done", false);
    } else {
        // While a confirmation is up the button stays hidden, or a refresh would bring it back in
        // the middle of the question.
        if (rush_ && !confirmUp_)
            rush_->Show();
        if (rushCost_)
            rushCost_->SetText("Cost to Rush: $" + FormatNumber(cost), false);
    }
    if (resources_)
        resources_->SetText(texts.GetResourcesTextForColonyScreen(), false);
    if (sellUpgrade_) {
        if (colony_->HasBuilding(4) || colony_->HasBuilding(5))
            sellUpgrade_->Show();
        else
            sellUpgrade_->Hide();
    }
    // The order must match the sliders: construction, research, military, harvesting.
    allocation_ = {data->constructionShare, data->researchShare, data->militaryShare, data->harvestShare};
    const bool held = IsSnapPreview();
    // The sliders are left alone while held and for 5000 ms after a release, so that a refresh
    // with older shares doesn't pull them back under the player's hand. At 5000 ms they still
    // wait; at 5001 they follow the record. The -1 matches no slider ID, so none is left out.
    if (!held && (!released_ || MillisecondsSince(releaseStamp_) > static_cast<int32_t>(kReleaseHoldMs)))
        UpdateSliders(-1);
    FillDiscoveries();
    UpdateTitle();
    Invalidate();
}

// Writes one linked line for each discovery with a level above 0 and adds up the levels for the
// header. With levels 2, 0 and 3 as the only entries set, it gives two lines and a header of 5/10.
void BiodomeWnd::FillDiscoveries()
{
    if (!colony_ || !discoveries_)
        return;
    const ColonyData& data = colony_->Data();
    std::string text;
    int32_t lines = 0;
    // Sixteen 32-bit levels can add up to more than 32 bits hold, so the sum is 64 bits wide and
    // is clamped to INT32_MAX when printed.
    int64_t levels = 0;
    for (int number : kDiscoveryOrder) {
        const int32_t level = data.discoveries[static_cast<size_t>(number)];
        if (level <= 0)
            continue;
        char line[160];
        // The name is right-aligned in 35 characters, so one of 20 gets 15 spaces in front; a
        // longer name isn't cut by the width. snprintf ends the line within the buffer whatever
        // the length.
        std::snprintf(line, sizeof line, "~{link}%d:%35s~\n", kDiscoveryLink, DiscoveryName(number, level).c_str());
        text += line;
        levels += level;
        ++lines;
    }
    discoveries_->SetText(text, false);
    if (discoveriesScroll_) {
        // Five lines fit, so the bar appears from the sixth.
        if (lines > kVisibleDiscoveries)
            discoveriesScroll_->Show();
        else
            discoveriesScroll_->Hide();
    }
    // The new text is rendered before UpdateDiscoveriesScroll reads its line counts.
    discoveries_->RenderText();
    discoveries_->Invalidate();
    UpdateDiscoveriesScroll();
    if (discoveriesHeader_) {
        char header[160];
        std::snprintf(header, sizeof header, "~{cyan}~Discoveries (~{white}~%lld~{cyan}~/~{white}~%d~{cyan}~)",
            static_cast<long long>(std::min<int64_t>(levels, INT32_MAX)), kMostDiscoveries);
        discoveriesHeader_->SetText(header, false);
    }
}

void BiodomeWnd::UpdateDiscoveriesScroll()
{
    if (!discoveries_ || !discoveriesScroll_)
        return;
    // The second figure is one less than the visible lines, 4 for 5, and is held at 1 when one
    // line or none is visible.
    discoveriesScroll_->SetRange(discoveries_->GetLineCount(), std::max(1, discoveries_->GetVisibleLines() - 1), 1, false);
    discoveries_->RenderText();
    discoveries_->Invalidate();
}

void BiodomeWnd::UpdateTimeLeft()
{
    if (!timeLeft_)
        return;
    timeLeft_->SetText(colony_ ? ColonyStatusTexts(*colony_).GetBuildTimeText() : std::string(), false);
    timeLeft_->Invalidate();
}

void BiodomeWnd::UpdateTitle()
{
    if (!colony_)
        return;
    if (titleText_)
        titleText_->SetText(colony_->GetTitle(), false);
    const bool manager = colony_->CanPlayerManage();
    if (titleButton_) {
        if (manager)
            titleButton_->Show();
        else
            titleButton_->Hide();
        titleButton_->Invalidate();
    }
    if (titleText_) {
        // The text moves 8 pixels right when the button is there, the same gap the constructor
        // leaves between the button at 74 and the text at 82.
        titleText_->SetX(GetX() + (manager ? 32 : 24));
        titleText_->Invalidate();
    }
}

bool BiodomeWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kTitleButtonId: {
        // Without a colony this falls to the corporate message.
        const int32_t message = colony_ && colony_->IsPersonal() ? kPersonalColonyMessage : kCorporateColonyMessage;
        if (auto* colonyScreen = dynamic_cast<ColonyWnd*>(GetParentWnd()))
            colonyScreen->ShowCatalogLine(message);
        else
            Brisk::LogNotHandled("ChatBar", "colony ownership line");
        return true;
    }
    case kRefineryId:
    case kWeaponFactoryId:
    case kSellUpgradeId:
        RunShortcut(sender);
        return true;
    case kTreasuryTabsId:
        // The strips work as one switch: choosing on one unlights the other, and any open drop
        // list is closed before the panel gets its new limits.
        colonistsActive_ = false;
        if (colonistTabs_)
            colonistTabs_->DeselectTabs();
        SetDropListsHidden(true);
        SetupCreditsTransfer(false);
        return true;
    case kColonistTabsId:
        colonistsActive_ = true;
        if (treasuryTabs_)
            treasuryTabs_->DeselectTabs();
        SetDropListsHidden(true);
        SetupColonistsTransfer(false);
        return true;
    case kGovernmentButtonId:
        ToggleDropList(governmentList_);
        return true;
    case kTaxButtonId:
        ToggleDropList(taxList_);
        return true;
    case kConstructionButtonId:
        ToggleDropList(constructionList_);
        return true;
    case kResearchTabsId:
        // Environment is the second tab, hence the negation. The record changes at once, and the
        // dirty flag leaves the sending to SendSettings.
        if (colony_)
            colony_->MutableData().environment = researchTabs_ && !researchTabs_->IsFirstTabSelected();
        settingsDirty_ = true;
        return true;
    case kRushId:
        // Nothing is sent yet; the request goes out from the Yes branch.
        ShowRushConfirm(true);
        return true;
    case kYesId:
        // Yes and No serve two questions, and entertainmentSwitch_ tells which one is up.
        // Switching the project is a settings change, while rushing is a request of its own.
        if (entertainmentSwitch_) {
            if (colony_)
                colony_->MutableData().currentBuild = kEntertainment;
            settingsDirty_ = true;
            ShowEntertainmentConfirm(false);
            // Hidden after the question has been taken down, and it stays so until something shows
            // it again, such as RefreshFromColony finding a cost of at least 1.
            if (rush_)
                rush_->Hide();
        } else {
            // The cost is worked out again, because the colony may have gone or the work may have
            // finished while the question was up.
            if (colony_ && GetRushCost() > 0)
                ColonyRequests::SendColonyRequest(setup_.requests, 0xFFFFFFFFu, kRushCommand, *colony_);
            ShowRushConfirm(false);
        }
        return true;
    case kNoId:
        if (entertainmentSwitch_)
            ShowEntertainmentConfirm(false);
        else
            ShowRushConfirm(false);
        return true;
    case kCancelProtectionId:
        ConfirmCancelProtection();
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

void BiodomeWnd::RunShortcut(int32_t sender)
{
    // Held in a local, so it can still be used after CloseBuildingScreens has closed this screen.
    // Under any other parent the shortcuts do nothing.
    auto* colonyScreen = dynamic_cast<ColonyWnd*>(GetParentWnd());
    if (!colonyScreen)
        return;
    // Closing the building screens closes this one too; nothing of it is used after.
    switch (sender) {
    case kRefineryId:
        colonyScreen->CloseBuildingScreens();
        colonyScreen->RequestBuildingScreen(ColonyWnd::Building::Refinery, 0, true);
        break;
    case kWeaponFactoryId:
        colonyScreen->CloseBuildingScreens();
        colonyScreen->RequestBuildingScreen(ColonyWnd::Building::WeaponFactory, 0, true);
        break;
    // OnCommand passes just three IDs here, so this is the sell button. The sale goes to the
    // colony screen to be confirmed, and this branch doesn't close the building screens itself.
    default:
        colonyScreen->ConfirmSaleFromBuilding(3);
        break;
    }
}

/*
 * Runs one trade between two players as a conversation of small requests and incoming steps. A
 * click in the item list is looked up through rowKinds_ and either makes an offer at once or opens
 * the amount panel, whose answer returns through OfferAmount. An offer is both a local row, from
 * AddMyOffer, and a request, from SendOffer; clicking that row takes it back. HandleTradeStep
 * applies the other side's moves, and Tick ends the lock that a withdrawal puts on the accept
 * button. The widgets are built in the constructor and given away in OnAttached, after which the
 * raw pointers are used and may become null.
 */
#include "screens/port/TradeWnd.h"
#include "hud/chat/ChatLine.h"
#include "ui/WidgetMaking.h"
#include "ui/WndHelpers.h"
#include "ui/ChildPart.h"

#include "engine/core/MathUtil.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/tables/ItemCode.h"
#include "game/tables/ItemNames.h"
#include "game/text/ChatMessage.h"
#include "protocol/requests/TradeRequests.h"
#include "protocol/roles/ChatDisplay.h"
#include "protocol/roles/ShipClient.h"
#include "screens/port/OfferBuySell.h"
#include "screens/port/OfferItem.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ListWndItem.h"

#include <algorithm>
#include <array>

namespace {

// Sent as the first field of a trade request. The values 2 to 5 have the same meaning in both
// directions, seen from the sender's side.
enum TradeCommand : uint8_t { Offer = 2, Withdraw = 3, Cancel = 4, Accept = 5 };
// Values of an incoming step's kind. Those from 7 to 20 have no name here and select an entry of
// kRefusals.
enum TradeStep : uint8_t { TheirOffer = 2, TheirWithdrawal = 3, Closed = 4, TheirAcceptance = 5, Done = 6 };
constexpr int32_t kTradeWndAugmentSlots = 3;
// Chat catalog lines indexed by step kind minus 7. The 14 entries match the range 7 to 20 tested
// in HandleTradeStep, so both must change together.
constexpr std::array<int, 14> kRefusals = {20, 21, 22, 23, 488, 489, 490, 485, 491, 532, 533, 534, 535, 553};

// The text is read as markup, so callers must escape names before building it.
std::unique_ptr<RichTextSprite> TradeWndLine(int32_t x, int32_t y, int32_t width, int32_t height, int32_t size, const std::string& text)
{
    auto line = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = height, .text = text, .fontName = "Courier", .fontSize = size, .charWidth = -1, .color = kScreenTextGrey });
    line->SetSingleLine(true);
    return line;
}

}  // namespace

TradeWnd::TradeWnd(const PortScreenSetup& setup, int32_t otherId, bool fullTrade, const std::string& otherName, int32_t freeBays)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , requests_(setup.requests)
    , chat_(setup.chat)
    , world_(setup.world)
    , ships_(setup.ships)
    , otherId_(otherId)
    , fullTrade_(fullTrade)
    , otherName_(otherName)
    , freeBays_(freeBays)
{
    // Each list, button and text line is held twice: the unique_ptr owns it until it is attached,
    // and the raw pointer serves the rest of the class. The rectangles are position and size: the
    // other trader's list starts at 358 and is 181 high, ending at 539 where the accept button
    // begins.
    ownItemList_ = MakeList({{92, 77, 247, 495}, {}, kItemListId});
    itemList_ = ownItemList_.get();
    ownOwnList_ = MakeList({{342, 152, 497, 181}, {}, kOwnListId});
    ownList_ = ownOwnList_.get();
    ownOtherList_ = MakeList({{342, 358, 497, 181}, {}, kOtherListId});
    otherList_ = ownOtherList_.get();
    ownAccept_ = std::make_unique<ButtonWnd>(342, 539, 144, 34, ButtonLook { .skinName = "BlueButtonLarge", .label = "Accept", .fontSize = 20, .fontName = "Courier" });
    ownAccept_->SetID(kAcceptId);
    // A toggle keeps its state between clicks; OnCommand reads that state to tell accepting from
    // taking it back.
    ownAccept_->SetToggle(true);
    accept_ = ownAccept_.get();
    // Escaped once and used in both the state line and the header, since a name containing markup
    // would otherwise be interpreted.
    const std::string name = RichTextMarkup::Escape(otherName_);
    ownAcceptState_ = TradeWndLine(515, 539, 250, 34, 16, "~{gray}~" + name + " has not accepted.");
    acceptState_ = ownAcceptState_.get();
    const ClientCharacter* player = world_.GetPlayerCharacter();
    ownOwnHeader_ = TradeWndLine(342, 130, 400, 20, 18, (player ? RichTextMarkup::Escape(player->GetName()) : std::string("None")) + " offers:");
    ownHeader_ = ownOwnHeader_.get();
    ownOtherHeader_ = TradeWndLine(342, 338, 400, 20, 18,
        fullTrade_ ? name + " (" + std::to_string(freeBays_) + " free bays) offers:" : name + " offers:");
    otherHeader_ = ownOtherHeader_.get();
    ownPanel_ = std::make_unique<OfferBuySell>(setup.Panel());
    // The callback holds this, so the panel must not call it after the trade window is gone.
    ownPanel_->SetOfferCallback([this](int32_t itemCode, int32_t amount) { OfferAmount(itemCode, amount); });
    panel_ = ownPanel_.get();
}

TradeWnd::~TradeWnd() = default;

// Hands the widgets over to the window tree; from here on their unique_ptrs no longer own them.
void TradeWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownOwnHeader_);
    AttachOwned(*this, ownOtherHeader_);
    AttachOwned(*this, ownItemList_, 5);
    AttachOwned(*this, ownOtherList_, 250);
    AttachOwned(*this, ownOwnList_, 500);
    AttachOwned(*this, ownAccept_);
    AttachOwned(*this, ownAcceptState_);
    AttachOwned(*this, ownPanel_, 15000);
    // The panel stays hidden until ConfigureAmount gives it something to sell.
    if (panel_)
        panel_->SetPanelHidden(true);
    // Fills in the fixed rows at once, with no planets, so the list is usable before the answer
    // arrives.
    ShowTradeablePlanets({});
    // Asks for the player's planets, which rebuild the list when they come.
    TradeRequests::SendTradeCancel(requests_);
}

// Drops the pointer to the part that closed. The generic lambda takes the pointer by reference, so
// one body serves all the widget types; the null tests in the other methods depend on this.
void TradeWnd::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(itemList_);
    forget(ownList_);
    forget(otherList_);
    forget(accept_);
    forget(acceptState_);
    forget(ownHeader_);
    forget(otherHeader_);
    forget(panel_);
    InterfaceScreen::OnChildClosed(child);
}

void TradeWnd::Close()
{
    // Keeps a repeated call from sending Cancel twice. The Closed and Done steps come through here
    // as well, so they too send it if the window is still open.
    if (IsClosed())
        return;
    TradeRequests::SendTradeOffer(requests_, Cancel, 0, 0, 0, "");
    InterfaceScreen::Close();
}

// Keeps rowKinds_ parallel to the list: the new row's number is the size before adding, and the
// kind is stored only if the list took the row.
void TradeWnd::AddItemRow(const std::string& text, int32_t kind, int32_t fontSize)
{
    if (!itemList_)
        return;
    const int32_t row = static_cast<int32_t>(rowKinds_.size());
    if (itemList_->AddTextRow(text, ListWnd::RowText { .fontName = "Courier", .color = kScreenTextGrey, .fontSize = fontSize, .rowHeight = 25 }, row))
        rowKinds_.push_back(kind);
}

// Returns -1 for a row outside the list, which OnSelectionChanged takes as nothing to do.
int32_t TradeWnd::RowKind(int32_t row) const
{
    return row >= 0 && static_cast<size_t>(row) < rowKinds_.size() ? rowKinds_[static_cast<size_t>(row)] : -1;
}

// Row numbers are the keys to all these tables, so the list and the tables are cleared and
// refilled together; clearing one alone would make clicks pick the wrong item.
void TradeWnd::ShowTradeablePlanets(const std::vector<TradeablePlanet>& planets)
{
    if (!itemList_)
        return;
    itemList_->RemoveAllItems();
    rowKinds_.clear();
    planetIds_.clear();
    planetLabels_.clear();
    augmentRows_.clear();
    const ClientCharacter* player = world_.GetPlayerCharacter();
    // Contractor status is listed only for a player in a corporation, and not in a blitzkrieg
    // galaxy.
    const bool contractor = player && player->GetCorporationId() >= 1 && !world_.IsBlitzkriegGalaxy();
    if (fullTrade_) {
        for (int32_t kind = 0; kind <= 21; ++kind) {
            // Kind 4 is left out because the planets get their own rows after the fixed ones.
            if (kind == 4 || (kind == 2 && !contractor))
                continue;
            // Kind 5 becomes one row per filled augment slot, so it may add none or up to three.
            if (kind == 5) {
                for (int32_t slot = 0; slot < kTradeWndAugmentSlots && player; ++slot) {
                    const int32_t augment = player->GetAugment(slot);
                    if (augment <= 0)
                        continue;
                    // Recorded before the row is added, while the size of rowKinds_ is still the
                    // number the row will get.
                    augmentRows_[static_cast<int32_t>(rowKinds_.size())] = augment;
                    AddItemRow(AugmentName(augment, 0, 0), 5, 16);
                }
                continue;
            }
            AddItemRow(OfferItem::TradeKindName(kind), kind, 16);
        }
    } else {
        AddItemRow("Credits", 0, 16);
        AddItemRow("Admiral Tokens", 1, 16);
        if (contractor)
            AddItemRow("Contractor Status", 2, 16);
    }
    // Where planet rows begin. In a full trade, a player with no corporation and two augments gets
    // rows 0 to 2 for kinds 0, 1 and 3, rows 3 and 4 for the augments and rows 5 to 20 for kinds 6
    // to 21, so planets start at 21.
    firstPlanetRow_ = static_cast<int32_t>(rowKinds_.size());
    for (const TradeablePlanet& planet : planets) {
        const std::string label = RichTextMarkup::Escape(planet.label);
        AddItemRow(label, 4, 14);
        if (Wnd* row = itemList_->GetItem(static_cast<int32_t>(rowKinds_.size()) - 1))
            row->SetTooltip(planet.label.c_str(), 0);
        // Id and label share an index, which OnSelectionChanged finds by subtracting
        // firstPlanetRow_ from the row. The label is stored as received, not in its escaped form.
        planetIds_.push_back(planet.code);
        planetLabels_.push_back(planet.label);
    }
    itemList_->Refresh();
}

// With anyValue the kind alone decides, as for credits or cargo; without it the value must match
// too, so that several planets can be offered side by side.
bool TradeWnd::HasOwnOffer(int32_t kind, int32_t value, bool anyValue) const
{
    if (!ownList_)
        return false;
    for (int32_t i = 0; i < ownList_->GetRowCount(); ++i) {
        const auto* row = dynamic_cast<const OfferItem*>(ownList_->GetItem(i));
        // A fading row has already been withdrawn, so it does not block a new offer of the same
        // thing.
        if (row && !row->IsFading() && row->GetKind() == kind && (anyValue || row->GetValue() == value))
            return true;
    }
    return false;
}

// Changes the local list only; callers pair it with SendOffer to tell the server. Rows are
// numbered from 1, so the third offer gets 3.
void TradeWnd::AddMyOffer(int32_t kind, int32_t value, const std::string& text)
{
    if (!ownList_)
        return;
    auto* row = new OfferItem(kind, value, text);
    row->SetData(ownList_->GetRowCount() + 1);
    ownList_->InsertRow(row, false);
    ownList_->Refresh();
}

void TradeWnd::SendOffer(int32_t kind, int32_t value, const std::string& text)
{
    TradeRequests::SendTradeOffer(requests_, Offer, static_cast<uint8_t>(kind), static_cast<uint32_t>(value), 0, text);
}

void TradeWnd::ConfigureAmount(int32_t kind, const std::string& title, int32_t itemCode, int32_t maximum, bool reset)
{
    if (!panel_)
        return;
    // The panel's callback brings back an item code and an amount but not the kind, and several
    // kinds share code 0. The kind is kept here until OfferAmount needs it.
    selectedKind_ = kind;
    panel_->SetPanelHidden(false);
    panel_->SetItem(BuySellItem { .sellMode = true, .title = title, .itemCode = itemCode, .maximum = maximum, .unitPrice = 1.0f, .force = true, .resetAmount = reset });
}

bool TradeWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    // A click on an own offer withdraws it. The row stays in the list while it fades, so a second
    // click on it must be ignored or the withdrawal would be sent twice.
    if (sender == kOwnListId) {
        auto* offer = ownList_ ? dynamic_cast<OfferItem*>(ownList_->GetItem(row)) : nullptr;
        if (!offer || offer->IsFading())
            return false;
        TradeRequests::SendTradeOffer(requests_, Withdraw, static_cast<uint8_t>(offer->GetKind()), static_cast<uint32_t>(offer->GetValue()), 0, "");
        offer->StartFadeOut();
        ownList_->Invalidate();
        return false;
    }
    if (sender != kItemListId)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    // From here on the click is in the item list, and the kind decides between an immediate offer
    // (2 to 5) and the amount panel (the rest).
    const int32_t kind = RowKind(row);
    if (kind < 0)
        return false;
    const ClientCharacter* player = world_.GetPlayerCharacter();
    const ClientShip* ship = ships_.PlayerShip();
    switch (kind) {
    // Without a player the maximum is 0, so there is nothing to offer.
    case 0:
        ConfigureAmount(0, "Credits", 0, player ? player->GetCredits() : 0, true);
        break;
    // The cast drops the fraction, so 12.7 tokens give a maximum of 12. The upper clamp of 2.0e9
    // stays below the int32_t limit of 2147483647, beyond which the cast would be undefined.
    case 1:
        // As many as the store last heard the player holds, whole ones only.
        ConfigureAmount(1, "Admiral Tokens", 1, player ? static_cast<int32_t>(std::clamp(player->GetTokenBalance(), 0.0f, 2.0e9f)) : 0, true);
        break;
    case 2:
    case 3:
        // These kinds have no amount, so one offer of each is enough. For kind 2 the local row
        // shows the corporation's name, while the request carries no text.
        if (!HasOwnOffer(kind, 0, true)) {
            AddMyOffer(kind, 0, kind == 2 && player ? player->GetCorporationName() : "");
            SendOffer(kind, 0, "");
        }
        break;
    case 4: {
        // With planets starting at row 21, row 23 gives index 2. A negative difference would turn
        // into a huge unsigned number and fail the range test below.
        const size_t index = static_cast<size_t>(row - firstPlanetRow_);
        if (world_.IsBlitzkriegGalaxy() || index >= planetIds_.size())
            break;
        const auto id = static_cast<int32_t>(planetIds_[index]);
        if (!HasOwnOffer(4, id, false)) {
            AddMyOffer(4, id, planetLabels_[index]);
            SendOffer(4, id, planetLabels_[index]);
        }
        break;
    }
    case 5: {
        // All augment rows have kind 5, so the row number is needed to find which augment was
        // clicked.
        const auto it = augmentRows_.find(row);
        if (it == augmentRows_.end() || offeredAugments_.count(it->second) != 0)
            break;
        offeredAugments_.insert(it->second);
        AddMyOffer(5, it->second, "");
        SendOffer(5, it->second, "");
        break;
    }
    default:
        // Hardware kinds are translated to the ship's own numbering to read the count. Without a
        // ship the maximum is 0.
        if (kind >= 6 && kind <= 13)
            ConfigureAmount(kind, OfferItem::TradeKindName(kind), 0, ship ? ship->GetHardwareCount(TradeKindToHardwareKind(kind)) : 0, false);
        else if (kind >= 14 && kind <= 21)
            ConfigureAmount(kind, OfferItem::TradeKindName(kind), kind - 14, ship ? std::max(ship->GetCargo(kind - 14), 0) : 0, false);
        break;
    }
    if (panel_)
        panel_->Invalidate();
    return false;
}

void TradeWnd::OfferAmount(int32_t /*itemCode*/, int32_t amount)
{
    // Hidden before the checks, so the panel goes away even when the amount is refused.
    if (panel_)
        panel_->SetPanelHidden(true);
    // One live offer per kind: to change an amount the player must withdraw the old row first.
    if (amount <= 0 || HasOwnOffer(selectedKind_, 0, true))
        return;
    AddMyOffer(selectedKind_, amount, "");
    SendOffer(selectedKind_, amount, "");
}

bool TradeWnd::OnCommand(int32_t sender)
{
    if (sender == kAcceptId && accept_) {
        // Sends 1 when the toggle is now on and 0 when it was switched off.
        TradeRequests::SendTradeOffer(requests_, Accept, accept_->IsSelected() ? 1 : 0, 0, 0, "");
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

// Locking clears and hides the button and sends an acceptance of 0, even if the player had not
// accepted. Locking again starts the five seconds anew. Unlocking shows the button still
// unselected, so the player has to accept once more.
void TradeWnd::SetAcceptLock(bool on)
{
    if (!accept_)
        return;
    if (on) {
        acceptLock_ = kAcceptLockSeconds;
        accept_->SetSelected(false);
        accept_->SetHidden(true, true);
        TradeRequests::SendTradeOffer(requests_, Accept, 0, 0, 0, "");
    } else {
        acceptLock_ = -1.0f;
        accept_->SetHidden(false, true);
    }
}

void TradeWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    // A negative value means no lock is running.
    if (acceptLock_ < 0.0f)
        return;
    acceptLock_ -= static_cast<float>(seconds);
    // With ticks of half a second, the lock falls from 5.0 to 0 on the tenth tick and the button
    // returns.
    if (acceptLock_ <= 0.0f)
        SetAcceptLock(false);
}

void TradeWnd::HandleTradeStep(const TradeOffer& offer)
{
    switch (offer.kind) {
    case TheirOffer:
        if (otherList_) {
            // In an offer step, value is the kind of thing offered and amount is its quantity or
            // id.
            auto* row = new OfferItem(offer.value, Brisk::CountToInt(offer.amount), offer.partnerName);
            row->SetData(otherList_->GetRowCount() + 1);
            otherList_->InsertRow(row, false);
            otherList_->Refresh();
        }
        break;
    case TheirWithdrawal:
        for (int32_t i = 0; otherList_ && i < otherList_->GetRowCount(); ++i) {
            auto* row = dynamic_cast<OfferItem*>(otherList_->GetItem(i));
            // Uses the same conversion as when the row was made, so the values compare equal.
            // Fading rows are skipped and the loop stops at the first match, so of two identical
            // offers each withdrawal removes one.
            if (row && !row->IsFading() && row->GetKind() == offer.value && row->GetValue() == Brisk::CountToInt(offer.amount)) {
                row->StartFadeOut();
                break;
            }
        }
        // Runs whether or not a row matched, so the player's acceptance never carries over to a
        // reduced deal.
        SetAcceptLock(true);
        break;
    case Closed:
        Close();
        break;
    case TheirAcceptance:
        if (acceptState_) {
            const std::string name = RichTextMarkup::Escape(otherName_);
            acceptState_->SetText(offer.flag ? "~{green}~" + name + " accepts this deal." : "~{gray}~" + name + " has not accepted.", false);
        }
        // When the other side takes back its acceptance, the player's toggle is switched off as
        // well.
        if (!offer.flag && accept_)
            accept_->SetSelected(false);
        break;
    case Done:
        Close();
        chat_.AddCatalogLine(19);
        break;
    default:
        if (offer.kind >= 7 && offer.kind <= 20)
            chat_.AddCatalogLine(kRefusals[static_cast<size_t>(offer.kind - 7)]);
        break;
    }
}

/*
 * Runs the police screen as an exchange of requests and answers: attaching it asks for the bounty
 * list, the buttons send further requests, and HandlePoliceAnswer applies the replies to the
 * widgets, the player's credits and the info text. bounties_ holds the sorted bounties, while
 * rowIds_ holds the character id behind each visible row, so a selected index has to be looked up
 * in rowIds_. Selecting a row feeds the amount panel and the intel button's caption. The widgets
 * are owned here until OnAttached; afterwards the raw pointers are used, and they may be null once
 * a child has closed.
 */
#include "screens/port/PoliceWnd.h"
#include "ui/WndHelpers.h"
#include "ui/ChildPart.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ColorMath.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/TradeRequests.h"
#include "hud/chat/ChatLine.h"
#include "protocol/roles/LocationNames.h"
#include "protocol/roles/PortScreens.h"
#include "screens/port/PoliceBuySell.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/ListWndItem.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <cmath>

namespace {

enum PoliceRequest : uint8_t { Apply = 0, ListRequest = 1, Collect = 3, Intel = 4, TurnIn = 5 };
// The numbers in the Refused names are message catalogue lines, not answer codes: Refused14 is
// answer 4, Refused16 is 6 and Refused15 is 7.
enum PoliceAnswer : uint8_t { Accepted = 0, BountyList = 2, Credits = 3, Refused14 = 4, Sighting = 5, Refused16 = 6, Refused15 = 7 };

constexpr float kListedAbove = 1000.0f;
constexpr size_t kMostIntelName = 63;
constexpr uint32_t kClaimedColor = 0x00B000;
constexpr uint32_t kPoliceWndInfoColor = Brisk::RgbColor(176, 180, 192);
constexpr const char* kWelcome
    = "    ~{white}~Welcome to United Nations Police HQ! Here you can become commissioned if your reputation is over 5,000. "
      "Commissioned captains can fly the mighty Imperial Starcruiser, and can purchase intelligence reports on evil captains. "
      "Our Most-Wanted list of criminals and their bounty amounts is listed on the right.";
constexpr const char* kBlitzkriegWelcome = "    ~{white}~The Police HQ has no use in Blitzkrieg galaxies for now.";
constexpr const char* kAccepted
    = "~{cyan}~Congratulations! ~{white}~Your application has been accepted. You are recognized as one of Earth's finest. Go "
      "forth into the galaxy and spread justice and honor. You receive a 100k bonus.";

std::unique_ptr<ButtonWnd> PoliceWndButton(int32_t y, int32_t height, const std::string& label, int32_t fontSize, int32_t insetY, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(110, y, 272, height,
        ButtonLook { .skinName = "BlueButtonLarge", .label = label, .fontSize = fontSize, .labelInsetX = 5, .labelInsetY = insetY, .fontName = "Courier" });
    button->SetID(id);
    return button;
}

// The row's text without colour tokens, up to and with its first "$".
std::string IntelName(const std::string& rowText)
{
    // For "~{yellow}~ Bob~{white}~: $~{cyan}~5,000" the tokens are skipped and the scan stops at
    // the "$", giving " Bob: $". Placed between kIntelPrefix and kIntelPriceText, this reads
    // "Purchase Intel Report on Bob: $200,000".
    std::string plain;
    for (size_t i = 0; i < rowText.size(); ++i) {
        if (rowText[i] == '~') {
            const size_t close = rowText.find('~', i + 1);
            // A token that is never closed ends the scan, and the text collected so far is used.
            if (close == std::string::npos)
                break;
            // A doubled "~" is an escaped one and stays.
            if (close == i + 1)
                plain += '~';
            i = close;
            continue;
        }
        plain += rowText[i];
        if (rowText[i] == '$')
            break;
    }
    return plain.substr(0, kMostIntelName);
}

}  // namespace

PoliceWnd::PoliceWnd(const PortScreenSetup& setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , requests_(setup.requests)
    , chat_(setup.chat)
    , world_(setup.world)
    , names_(setup.names)
{
    ownApply_ = PoliceWndButton(150, 40, "Apply for U.N. Commission", 20, 10, kApplyId);
    apply_ = ownApply_.get();
    ownCollect_ = PoliceWndButton(195, 40, "Collect This Bounty", 20, 10, kCollectId);
    collect_ = ownCollect_.get();
    // It occupies the same rectangle as the apply button, so the two must not be visible together;
    // ShowWantedState hides one whenever it shows the other.
    ownTurnIn_ = PoliceWndButton(150, 40, "Turn Yourself In", 20, 10, kTurnInId);
    turnIn_ = ownTurnIn_.get();
    ownIntel_ = PoliceWndButton(285, 80, kIntelPrefix, 16, 12, kIntelId);
    intel_ = ownIntel_.get();
    ownInset_ = std::make_unique<StretchWnd>(110, 370, 272, 200, "BluePlasmaInset", nullptr);
    inset_ = ownInset_.get();
    ownInfo_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 118, .y = 378, .width = 256, .height = 188, .fontName = "vt100", .fontSize = 14, .charWidth = -1, .color = kPoliceWndInfoColor });
    info_ = ownInfo_.get();
    ownList_ = std::make_unique<ListWnd>(400, 127, 435, 240, ListWnd::Look { .marginY = 10 });
    ownList_->SetID(kListId);
    list_ = ownList_.get();
    ownPanel_ = std::make_unique<PoliceBuySell>(setup.Panel());
    panel_ = ownPanel_.get();
}

PoliceWnd::~PoliceWnd()
{
}

void PoliceWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownInset_);
    AttachOwned(*this, ownInfo_);
    AttachOwned(*this, ownApply_);
    AttachOwned(*this, ownCollect_);
    AttachOwned(*this, ownIntel_);
    AttachOwned(*this, ownTurnIn_);
    // It stays hidden until a bounty list shows that the player is wanted.
    if (turnIn_)
        turnIn_->SetHidden(true, true);
    AttachOwned(*this, ownList_, 5);
    AttachOwned(*this, ownPanel_);
    if (panel_) {
        panel_->SetCaptions("Add to Bounty", "Add to Bounty");
        // The panel starts without a captain and with a maximum of 0; selecting a row, or a
        // credits answer, replaces both with the row's character id and the player's credits.
        panel_->SetItem(BuySellItem { .sellMode = true, .title = std::string("Bounty"), .itemCode = 0, .maximum = 0, .force = true });
    }
    const ClientCharacter* player = world_.GetPlayerCharacter();
    // Without a player character the screen treats the player as not commissioned.
    const bool commissioned = player && player->HasUNCommission();
    if (apply_)
        apply_->SetHidden(commissioned, true);
    if (intel_)
        intel_->SetHidden(!commissioned, true);
    ShowInfoText(true, "");
    // The rows arrive later in a BountyList answer, which also sets the button visibility again
    // through ShowWantedState.
    TradeRequests::SendPoliceRequest(requests_, ListRequest, 0);
}

void PoliceWnd::OnChildClosed(Wnd* child)
{
    // The parts have different widget types, so the lambda is generic; it clears just the pointer
    // that matches the closing child.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(apply_);
    forget(collect_);
    forget(turnIn_);
    forget(intel_);
    forget(inset_);
    forget(info_);
    forget(list_);
    forget(panel_);
    InterfaceScreen::OnChildClosed(child);
}

void PoliceWnd::Close()
{
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

bool PoliceWnd::SelectedCharacter(int32_t& characterId) const
{
    if (!list_ || !list_->HasSelectedRow())
        return false;
    const size_t row = static_cast<size_t>(list_->GetSelectedIndex());
    // The cast turns a negative index into a huge value, so this one test rejects it as well as an
    // index past the end, and characterId is left untouched.
    if (row >= rowIds_.size())
        return false;
    characterId = rowIds_[row];
    return true;
}

bool PoliceWnd::OnCommand(int32_t sender)
{
    int32_t characterId = 0;
    switch (sender) {
    case kApplyId:
        // No reputation check is made before sending; the Accepted answer is what swaps the apply
        // button for the intel one.
        TradeRequests::SendPoliceRequest(requests_, Apply, 0);
        return true;
    case kCollectId:
        if (SelectedCharacter(characterId))
            TradeRequests::SendPoliceRequest(requests_, Collect, static_cast<uint32_t>(characterId));
        // The click counts as handled even when no row was selected and nothing was sent.
        return true;
    case kTurnInId:
        TradeRequests::SendPoliceRequest(requests_, TurnIn, 0);
        return true;
    case kIntelId:
        // Exactly 200,000 credits is refused, 200,001 is enough. The test comes before the
        // selection check, so a player who is short gets the chat line even with no row selected.
        if (!(static_cast<float>(PlayerCreditsOf(world_)) > kIntelPrice)) {
            chat_.AddCatalogLine(18);
            return true;
        }
        if (SelectedCharacter(characterId))
            TradeRequests::SendPoliceRequest(requests_, Intel, static_cast<uint32_t>(characterId));
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

bool PoliceWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    // Remembered before the checks below, so that OnClientBroadcast can repeat the call; a
    // lastList_ of -1 means there has been no selection yet.
    lastList_ = sender;
    lastRow_ = row;
    if (sender != kListId || !list_ || row < 0 || static_cast<size_t>(row) >= rowIds_.size())
        return false;
    std::string rowText;
    // A row may be a ListWndItem or a bare text sprite; with neither, the title stays empty.
    if (const auto* item = dynamic_cast<const ListWndItem*>(list_->GetItem(row)))
        rowText = item->GetText();
    else if (const auto* cell = dynamic_cast<const RichTextSprite*>(list_->GetItem(row)))
        rowText = cell->GetText();
    if (panel_) {
        // The price is 1 because a bounty is paid in credits, so the maximum is simply what the
        // player owns.
        panel_->SetItem(BuySellItem {
            .sellMode = true, .title = rowText, .itemCode = rowIds_[static_cast<size_t>(row)], .maximum = PlayerCreditsOf(world_), .unitPrice = 1.0f });
    }
    if (intel_)
        intel_->SetText(std::string(kIntelPrefix) + RichTextMarkup::Escape(IntelName(rowText)) + kIntelPriceText);
    return false;
}

bool PoliceWnd::OnClientBroadcast(int32_t /*event*/)
{
    // The event itself is not looked at. Repeating the last selection renews the panel's maximum
    // from the player's current credits.
    if (lastList_ != -1)
        OnSelectionChanged(lastList_, lastRow_);
    return false;
}

// Appends to rowIds_ without clearing it, so the caller must empty both the ids and the list
// first.
void PoliceWnd::FillBountyList()
{
    if (!list_)
        return;
    const int32_t self = world_.GetOwnCharacterId();
    for (const Bounty& bounty : bounties_) {
        // Skipped bounties make row numbers differ from bounties_ indices: if the second of three
        // is claimed by another captain, row 1 is the third bounty.
        if (bounty.claimantId != 0 && bounty.claimantId != self)
            continue;
        rowIds_.push_back(bounty.characterId);
        // IntelName relies on this layout and cuts the row at the "$", so a change here changes
        // the intel button's caption.
        const std::string text = "~{yellow}~ " + RichTextMarkup::Escape(bounty.name) + "~{white}~: $~{cyan}~"
                                 + FormatNumber(Brisk::SaturatingInt(bounty.amount));
        // The row's number is its index in rowIds_, one less than the size because the id has
        // already been added.
        list_->AddTextRow(text,
            ListWnd::RowText { .fontName = "Courier", .color = bounty.claimantId == self ? kClaimedColor : kScreenTextGrey, .fontSize = 20, .rowHeight = 30 },
            static_cast<int32_t>(rowIds_.size()) - 1);
    }
    list_->Refresh();
    list_->Invalidate();
}

void PoliceWnd::HandlePoliceAnswer(const PoliceResult& answer)
{
    switch (answer.result) {
    case Accepted:
        ShowInfoText(false, kAccepted);
        if (apply_)
            apply_->SetHidden(true, true);
        if (intel_)
            intel_->SetHidden(false, true);
        break;
    case BountyList: {
        // The bounties, the ids and the rows describe the same list and are emptied together; an
        // old id left behind would shift every row to the wrong captain.
        bounties_.clear();
        rowIds_.clear();
        if (list_)
            list_->RemoveAllItems();
        bool wanted = false;
        const int32_t self = world_.GetOwnCharacterId();
        const ClientCharacter* player = world_.GetPlayerCharacter();
        for (const BountyEntry& entry : answer.bounties) {
            // A bounty of exactly 1,000 is dropped. This applies to the player's own entry too, so
            // a small bounty does not make the player wanted.
            if (!(entry.bounty > kListedAbove))
                continue;
            const Bounty bounty { static_cast<int32_t>(entry.characterId), static_cast<int32_t>(entry.value), entry.bounty, entry.name };
            bounties_.push_back(bounty);
            // The id of 0 is ruled out so that an entry with id 0 can't match while the player has
            // no character.
            if (bounty.characterId == self && self != 0) {
                wanted = true;
                const float experience = player ? player->GetExperience() : 0.0f;
                // The smaller share counts: a bounty of 100,000 with 9,000 experience gives
                // min(5,000, 2,970), a loss of 2,970. Without a player character the loss is 0.
                turnInLoss_ = std::min(bounty.amount * 0.05f, experience * 0.33f);
            }
        }
        // The stable sort keeps bounties of equal amount in the order in which the answer listed
        // them.
        std::stable_sort(bounties_.begin(), bounties_.end(), [](const Bounty& a, const Bounty& b) { return a.amount > b.amount; });
        FillBountyList();
        if (list_ && !rowIds_.empty())
            list_->SelectItem(0, false, false);
        // Called directly so that the panel and the intel button take on the first row; with no
        // rows it stops at its range check.
        OnSelectionChanged(kListId, 0);
        // Comes after the loop because the wanted text quotes turnInLoss_.
        ShowWantedState(wanted);
        break;
    }
    case Credits: {
        // The answer carries the new balance, not a difference. It is stored before the panel is
        // set, so that the panel's maximum is taken from the updated credits.
        if (ClientCharacter* player = world_.GetPlayerCharacter())
            player->SetCredits(static_cast<int32_t>(answer.value));
        int32_t characterId = 0;
        if (panel_ && SelectedCharacter(characterId)) {
            panel_->SetItem(BuySellItem {
                .sellMode = true, .title = std::string("Bounty"), .itemCode = characterId, .maximum = PlayerCreditsOf(world_), .unitPrice = 1.0f, .force = true });
        }
        break;
    }
    case Refused14: chat_.AddCatalogLine(14); break;
    case Refused16: chat_.AddCatalogLine(16); break;
    case Refused15: chat_.AddCatalogLine(15); break;
    case Sighting:
        if (ClientCharacter* player = world_.GetPlayerCharacter())
            player->SetCredits(static_cast<int32_t>(answer.value));
        ShowSighting(answer);
        break;
    default:
        break;
    }
}

// Picks one of four texts by how many sightings can be named, with the first entry as the latest.
// The chain stops at the first gap: if the second id is negative, the third is not looked at.
void PoliceWnd::ShowSighting(const PoliceResult& answer)
{
    const LocationNames* names = names_;
    auto name = [names](int32_t id, std::string& out) {
        // A negative id, a missing name table and an empty name all count as no sighting.
        if (id < 0 || !names)
            return false;
        out = names->SystemName(id);
        return !out.empty();
    };
    std::string a, b, c;
    const std::string who = RichTextMarkup::Escape(answer.criminalName);
    std::string text;
    if (!name(answer.sightings[0], a)) {
        text = "~{white}~" + who
               + " has not been sighted anywhere in the galaxy! Like a roach, this criminal appears to have a knack for hiding in the darkness.";
    } else if (!name(answer.sightings[1], b)) {
        text = "~{white}~" + who + " was last spotted at Port " + RichTextMarkup::Escape(a) + " and has not been seen since.";
    } else if (!name(answer.sightings[2], c)) {
        text = "~{white}~" + who + " was last seen at Port " + RichTextMarkup::Escape(a) + ". Intelligence also indicates this crook recently visited the "
               + RichTextMarkup::Escape(b) + " system.";
    } else {
        text = "~{white}~" + who + " has been joyriding across the galaxy thieving and spreading misery. This gangster's pulled jobs in "
               + RichTextMarkup::Escape(b) + " and " + RichTextMarkup::Escape(c) + ", and was last seen at Port " + RichTextMarkup::Escape(a)
               + ". Bring this criminal in dead or alive.";
        chat_.AddCatalogLine(17, {answer.criminalName, b, c, a});
    }
    ShowInfoText(false, text);
}

void PoliceWnd::ShowWantedState(bool wanted)
{
    const ClientCharacter* player = world_.GetPlayerCharacter();
    const bool commissioned = player && player->HasUNCommission();
    if (turnIn_)
        turnIn_->SetHidden(!wanted, true);
    for (Wnd* part : {static_cast<Wnd*>(apply_), static_cast<Wnd*>(collect_), static_cast<Wnd*>(panel_), static_cast<Wnd*>(intel_)}) {
        if (part)
            part->SetHidden(wanted, true);
    }
    // The loop has just shown the intel button to a player who isn't wanted, so it has to be
    // hidden again when there is no commission.
    if (intel_ && !commissioned)
        intel_->SetHidden(true, true);
    if (wanted) {
        ShowInfoText(false,
            "    ~{white}~You slink into the station wearing a hat and shades. The smell of bacon is enough to make an honest smuggler "
            "sick. Taking a casual glance at the video screen, you see your pretty face posted next to a bounty amount. Will they "
            "notice you?\n    ~{white}~If you turn yourself in, you're looking at hard time. You'll lose "
                + FormatNumber(Brisk::SaturatingInt(turnInLoss_))
                + " experience, but you'll be able to use the Police Station again. Your rep will go up some too.");
    } else {
        ShowInfoText(true, "");
    }
    wanted_ = wanted;
}

// The text argument is ignored when welcome is set, and the welcome itself depends on the galaxy
// type.
void PoliceWnd::ShowInfoText(bool welcome, const std::string& text)
{
    if (!info_)
        return;
    info_->Clear(false);
    if (welcome)
        info_->SetText(world_.IsBlitzkriegGalaxy() ? kBlitzkriegWelcome : kWelcome, false);
    else
        info_->SetText(text, false);
    info_->RenderText();
    info_->Invalidate();
    Invalidate();
}

/*
 * Runs the who's-online window as a cycle between server and rows: Tick asks for the list,
 * ReadList drops an answer with an unchanged checksum and otherwise sorts it into listings_, and
 * Refresh filters that into shown_ and the list widget. Widget row numbers index shown_, so
 * FillRows builds both in step. The selection is held as a row and as a character id, and the id
 * is what carries it over a rebuild. Clicks come in through OnSelectionChanged and OnCommand, told
 * apart by widget id, and OnPlayerStateChanged later corrects the buttons. Widgets are used
 * through raw pointers that OnChildClosed clears, hence the null checks.
 */
#include "screens/community/WhoList.h"
#include "ui/WidgetMaking.h"
#include "ui/WndHelpers.h"
#include "ui/ChildPart.h"

#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/WorldClient.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/requests/TradeRequests.h"
#include "protocol/roles/RequestClient.h"
#include "screens/community/PlayerText.h"
#include "screens/community/PortraitPictureWnd.h"
#include "screens/community/WhoListClient.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"

namespace {

constexpr int32_t kWhoRowFontSize = 20;
// Pixels counted per character when FillRows turns the cell width into columns: a cell 480 pixels
// wide gives RowText 48 columns to fill.
constexpr int32_t kCharWidth = 10;
constexpr const char* kNoSelection = "Select a player for more information.";
constexpr const char* kHailTip = "Use this button to request a trade with selected player.";
constexpr const char* kFollowTip = "When you are in spectate mode, you may follow the selected player's ship using this button.";
constexpr const char* kFollowBallTip
    = "When you are in spectate mode in a ball game blitz galaxy, you may follow the ball by pressing this button.";
constexpr const char* kSpectateTip = "Use this button to put yourself in spectate mode or come back out of it.";
constexpr const char* kNearbyTip
    = "When checked, only players who are within radio communication range in your current zone will appear on the list. When "
      "not checked, all players online in this galaxy are shown.";

}  // namespace

bool WhoList::IsSpectator() const
{
    const WhoListClient* client = setup_.who;
    return client && client->IsSpectator();
}

int32_t WhoList::FollowedObject() const
{
    const WhoListClient* client = setup_.who;
    return client ? client->FollowedObjectId() : 0;
}

// Differs from IsSpectator, which reads a flag: a spectator who follows nothing gives false here.
bool WhoList::IsSpectating() const
{
    return FollowedObject() > 0;
}

bool WhoList::IsSoccerGame() const
{
    const WhoListClient* client = setup_.who;
    return client && client->IsSoccerGame();
}

uint32_t WhoList::SoccerBallId() const
{
    const WhoListClient* client = setup_.who;
    return client ? client->SoccerBallId() : 0;
}

// IsSpectating has already required a positive id, so the cast keeps its value, and a ball id of
// 0, the answer without a client, can never match.
bool WhoList::IsFollowingBall() const
{
    return IsSpectating() && IsSoccerGame() && static_cast<uint32_t>(FollowedObject()) == SoccerBallId();
}

bool WhoList::OnTeamInRunningGame() const
{
    const WhoListClient* client = setup_.who;
    return client && client->IsOnTeamInRunningGame();
}

// A missing role refuses, the opposite of CanHail, so without it neither Follow nor Follow Ball
// sends a request.
bool WhoList::CanInspect(int32_t characterId) const
{
    const RequestClient* client = setup_.inspection;
    return client && client->CanInspectOtherPlayer(characterId);
}

WhoList::WhoList(const WhoListSetup& setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(setup), nearbyOnly_(setup.nearbyOnly)
{
    // Each widget is made into an owning pointer and mirrored in a raw one, because OnAttached
    // gives the owning pointer away while the other methods go on using the widget.
    ownPortrait_ = std::make_unique<PortraitPictureWnd>(92, 77, 247, 297);
    portrait_ = ownPortrait_.get();
    ownHeadCount_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 347, .y = 133, .width = 400, .height = 32, .text = "Total people", .fontName = "Arial", .fontSize = 18, .charWidth = -1, .color = kScreenTextGrey });
    ownHeadCount_->SetSingleLine(true);
    headCount_ = ownHeadCount_.get();
    ListWnd::Look look;
    look.rowSkin = "";
    ownList_ = std::make_unique<ListWnd>(343, 160, 495, 413, look);
    // OnSelectionChanged takes rows only from this id; the ids of the buttons and the check box
    // select the case in OnCommand.
    ownList_->SetID(kListId);
    list_ = ownList_.get();
    ownHail_ = MakeButton({{106, 384, 100, 24}, {.skinName = "BlueButtonLarge", .label = "Hail", .fontSize = 16, .fontName = "Courier"}, kHailId});
    hail_ = ownHail_.get();
    ownFollow_ = MakeButton({{224, 384, 100, 24}, {.skinName = "BlueButtonLarge", .label = "Follow", .fontSize = 16, .fontName = "Courier"}, kFollowId});
    follow_ = ownFollow_.get();
    // Decided once, when the window is built. In any other game followBall_ stays null, which the
    // later uses test for.
    if (IsSoccerGame()) {
        ownFollowBall_ = MakeButton({{224, 442, 100, 24}, {.skinName = "BlueButtonLarge", .label = "Follow Ball", .fontSize = 16, .fontName = "Courier"}, kFollowBallId});
        followBall_ = ownFollowBall_.get();
    }
    ownSpectate_ = MakeButton({{106, 440, 100, 24}, {.skinName = "BlueButtonLarge", .label = "Spectate", .fontSize = 16, .fontName = "Courier"}, kSpectateId});
    spectate_ = ownSpectate_.get();
    ownPanel_ = std::make_unique<StretchWnd>(93, 485, 244, 88, "BluePlasmaInset", nullptr);
    panel_ = ownPanel_.get();
    ownDetails_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 98, .y = 489, .width = 236, .height = 80, .text = kNoSelection, .fontName = "vt100", .fontSize = 17, .charWidth = -1, .color = kScreenTextGrey });
    details_ = ownDetails_.get();
    ownNearby_ = std::make_unique<RichTextCheckBox>(RichTextCheckBox::Params {
        .x = 353, .y = 579, .width = 300, .height = 32, .label = "Show nearby players only", .fontSize = 16, .boxSize = 24, .checked = nearbyOnly_ });
    ownNearby_->SetID(kNearbyId);
    nearby_ = ownNearby_.get();

    // The pressed states come from the client, so a window opened while the player already
    // spectates or follows something shows that from the start.
    follow_->SetToggle(true);
    follow_->SetSelected(IsSpectating());
    if (followBall_) {
        followBall_->SetToggle(true);
        followBall_->SetSelected(IsFollowingBall());
    }
    spectate_->SetToggle(true);
    spectate_->SetSelected(IsSpectator());
    UpdateActionButtons(true);
}

WhoList::~WhoList() = default;

void WhoList::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownPanel_);
    AttachOwned(*this, ownList_);
    AttachOwned(*this, ownDetails_);
    AttachOwned(*this, ownHeadCount_);
    AttachOwned(*this, ownPortrait_);
    AttachOwned(*this, ownFollow_);
    AttachOwned(*this, ownFollowBall_);
    AttachOwned(*this, ownHail_);
    AttachOwned(*this, ownSpectate_);
    AttachOwned(*this, ownNearby_);
    if (hail_)
        hail_->SetTooltip(kHailTip, 0);
    if (follow_)
        follow_->SetTooltip(kFollowTip, 0);
    if (followBall_)
        followBall_->SetTooltip(kFollowBallTip, 0);
    if (nearby_)
        nearby_->SetTooltip(kNearbyTip, 0);
    UpdateActionButtons(true);
    Refresh();
}

void WhoList::OnChildClosed(Wnd* child)
{
    // Takes each pointer by reference, whatever its widget type, and clears the one equal to the
    // closing child. A pointer left set would pass the null checks after its widget has closed.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(portrait_);
    forget(headCount_);
    forget(details_);
    forget(list_);
    forget(hail_);
    forget(follow_);
    forget(followBall_);
    forget(spectate_);
    forget(panel_);
    forget(nearby_);
    forget(confirm_);
    InterfaceScreen::OnChildClosed(child);
}

void WhoList::Close()
{
    // Makes a second Close on a closed window do nothing.
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

void WhoList::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    pollSeconds_ += seconds;
    // The timer restarts from zero instead of keeping the excess, so a single tick of 7 seconds
    // sends one request, not three.
    if (pollSeconds_ > kPollSeconds) {
        pollSeconds_ = 0.0;
        CommunityRequests::SendWhoListRequest(setup_.requests);
    }
}

bool WhoList::OnLButtonUp(int32_t x, int32_t y)
{
    // Calls Wnd's handler directly, past InterfaceScreen, and ignores its result: the caller is
    // told false in every case.
    Wnd::OnLButtonUp(x, y);
    return false;
}

void WhoList::ReadList(const std::vector<WhoEntry>& entries)
{
    // checksum_ starts at 0, which is also the sum of an empty list, so an empty first answer
    // stops here with listings_ empty already.
    const int32_t checksum = WhoListRows::Checksum(entries);
    if (checksum == checksum_)
        return;
    checksum_ = checksum;
    // Still valid after ClearListings, which resets the row but not the id.
    const int32_t previousId = selectedId_;
    ClearListings();
    listings_ = WhoListRows::Sorted(entries, setup_.world.IsBlitzkriegGalaxy());
    Refresh();
    if (previousId < 0 || !list_)
        return;
    // The player is looked up by id because the new order may have moved the row, say from 4 to 6.
    // Someone who left, or whom the filter hides, is not found and no row is selected.
    for (size_t row = 0; row < shown_.size(); ++row) {
        if (static_cast<int32_t>(shown_[row].entry.characterId) == previousId) {
            list_->SelectItem(static_cast<int32_t>(row), false, false);
            break;
        }
    }
}

// Empties the widget together with both vectors, so that no row remains whose number points past
// the end of shown_.
void WhoList::ClearListings()
{
    if (list_)
        list_->RemoveAllItems();
    listings_.clear();
    shown_.clear();
    selected_ = -1;
}

bool WhoList::Refresh()
{
    // Counts everyone received, not the rows shown: with 12 players online and 3 nearby the line
    // still says 12.
    if (headCount_) {
        headCount_->SetText(WhoListRows::HeadCount(listings_.size()), false);
        headCount_->Invalidate();
    }
    FillRows();
    // Spectating exists only in a blitzkrieg galaxy; elsewhere the button is hidden, and OnCommand
    // ignores its id as well.
    if (spectate_) {
        if (setup_.world.IsBlitzkriegGalaxy()) {
            spectate_->Show();
            spectate_->SetSelected(IsSpectator());
            spectate_->SetTooltip(kSpectateTip, 0);
        } else {
            spectate_->Hide();
        }
    }
    UpdateNearbyCheck();
    InterfaceScreen::Refresh();
    Invalidate();
    return true;
}

void WhoList::FillRows()
{
    if (!list_)
        return;
    list_->RemoveAllItems();
    shown_.clear();
    const bool blitzkrieg = setup_.world.IsBlitzkriegGalaxy();
    const PlayerStanding* standing = setup_.standing;
    const WhoListClient* client = setup_.who;
    const WhoRowContext context { .blitzkrieg = blitzkrieg,
        .teamColors = client && client->UsesTeamColors(),
        .ownCorporation = standing ? standing->CorporationId() : 0 };
    // Narrows the nearby filter further to the player's own team; a teammate out of range is still
    // left out. The team is compared through ownCorporation, taken from the player's standing.
    const bool teamOnly = blitzkrieg && nearbyOnly_ && OnTeamInRunningGame();
    const int32_t width = list_->GetCellWidth() / kCharWidth;
    for (const WhoListing& listing : listings_) {
        if (nearbyOnly_ && !listing.entry.nearby)
            continue;
        if (teamOnly && static_cast<int32_t>(listing.entry.teamId) != context.ownCorporation)
            continue;
        const ListWnd::RowText look { .fontName = "vt100", .color = WhoListRows::RowColor(listing, context), .fontSize = kWhoRowFontSize };
        // The row's number is the size of shown_ before the push. Stopping at the first refused
        // row keeps the numbers and shown_ aligned; skipping it and going on would not.
        if (!list_->AddTextRow(WhoListRows::RowText(listing, width), look, static_cast<int32_t>(shown_.size())))
            break;
        shown_.push_back(listing);
    }
    list_->Refresh();
}

// nearbyOnly_ is the master value and the box follows it; the call is skipped when both agree.
void WhoList::UpdateNearbyCheck()
{
    if (nearby_ && nearby_->IsChecked() != nearbyOnly_)
        nearby_->SetChecked(nearbyOnly_);
}

bool WhoList::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender != kListId || !list_)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    // The sign is tested before the cast, which would turn -1 into a huge index.
    const bool valid = row >= 0 && static_cast<size_t>(row) < shown_.size();
    // A second click on the selected row opens the character screen. The scroll position goes
    // along, in the form RestoreViewPosition takes back.
    if (valid && row == selected_ && selectedId_ >= 0) {
        if (WhoListClient* client = setup_.who)
            client->OpenCharacterScreen(selectedId_, list_->GetScrollFraction());
        else
            Brisk::LogNotHandled("WhoListClient", "OpenCharacterScreen");
        return true;
    }
    if (!valid) {
        UpdateActionButtons(true);
        selected_ = -1;
        selectedId_ = -1;
        return true;
    }
    const WhoListing& listing = shown_[static_cast<size_t>(row)];
    if (portrait_)
        portrait_->ShowPortrait(static_cast<int32_t>(listing.entry.portrait), static_cast<int32_t>(listing.entry.layers));
    if (details_) {
        details_->SetText(PlayerText::WithoutLinks(WhoListRows::Details(listing)), false);
        details_->Invalidate();
    }
    // Objects are matched by the entry's value, not by its character id, so Follow looks pressed
    // only on the row of the player being followed.
    if (follow_)
        follow_->SetSelected(IsSpectating() && static_cast<uint32_t>(FollowedObject()) == listing.entry.value);
    // Both must be set before UpdateActionButtons, which reads selectedId_ to decide on Follow and
    // Hail.
    selected_ = row;
    selectedId_ = static_cast<int32_t>(listing.entry.characterId);
    UpdateActionButtons(false);
    return true;
}

// Applies one visibility to portrait, Follow and Hail, then lets the exceptions override it, so
// the order of the steps matters.
void WhoList::UpdateActionButtons(bool hidden)
{
    for (Wnd* part : {static_cast<Wnd*>(portrait_), static_cast<Wnd*>(follow_), static_cast<Wnd*>(hail_)}) {
        if (part)
            part->SetHidden(hidden, true);
    }
    if (follow_ && !CanInspect(selectedId_))
        follow_->Hide();
    // Comes after the inspection test and wins over it, even when hidden is true: while an object
    // is followed, Follow stays visible.
    if (follow_ && IsSpectating())
        follow_->Show();
    // Players cannot hail themselves. The test for a negative id keeps "nobody selected" from
    // matching an own id of -1.
    if (hail_ && selectedId_ >= 0 && selectedId_ == setup_.world.GetOwnCharacterId())
        hail_->Hide();
}

// Without a client anyone may be hailed.
bool WhoList::CanHail(int32_t characterId) const
{
    const WhoListClient* client = setup_.who;
    return !client || client->CanHail(characterId);
}

bool WhoList::OnCommand(int32_t sender)
{
    switch (sender) {
    case kFollowId:
        if (CanInspect(selectedId_))
            SessionRequests::SendPlayerInfoRequest(setup_.requests, static_cast<uint32_t>(selectedId_), 1);
        return true;
    case kFollowBallId:
        // As a signed id the marker 0xE0000003 is negative, -536870909, and it is passed to the
        // inspection check in that form.
        if (CanInspect(static_cast<int32_t>(kBallMarker)))
            SessionRequests::SendPlayerInfoRequest(setup_.requests, kBallMarker, 0);
        // Pressed whether or not a request went out; OnPlayerStateChanged releases it when
        // following stops or moves to another object.
        if (followBall_)
            followBall_->SetSelected(true);
        return true;
    case kSpectateId:
        if (setup_.world.IsBlitzkriegGalaxy()) {
            // Asks first only when a place in a running game is at stake; a spectator coming back
            // or a player without a team switches at once.
            if (IsSpectator() || !OnTeamInRunningGame())
                ToggleSpectate();
            else
                ConfirmSpectateOut();
        }
        return true;
    case kConfirmId:
        // Only a result of 1 switches; any other answer just forgets the dialog.
        if (confirm_ && confirm_->GetResult() == 1)
            ToggleSpectate();
        confirm_ = nullptr;
        return true;
    case kNearbyId:
        // Flips the flag itself instead of reading the box; Refresh then refills the rows and
        // aligns the box.
        nearbyOnly_ = !nearbyOnly_;
        Refresh();
        Invalidate();
        return true;
    case kHailId:
        // Both are needed: after a rebuild the id can outlive its row, and then nobody is hailed
        // until a row is selected again.
        if (selected_ >= 0 && selectedId_ >= 0 && CanHail(selectedId_)) {
            const auto id = static_cast<uint32_t>(selectedId_);
            // The id travels twice, as its low byte and whole: 300 goes out as 44 and 300.
            TradeRequests::SendTradeOffer(setup_.requests, 0, static_cast<uint8_t>(id & 0xFF), 0, id, "");
            if (WhoListClient* client = setup_.who)
                client->ClearCommAlert();
        }
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

// The same chat command enters and leaves spectating. If it was sent, the list is requested at
// once, without waiting for the next poll.
void WhoList::ToggleSpectate()
{
    if (CommunityRequests::SendChatLine(setup_.requests, 0, 0, 0, "/spectate"))
        CommunityRequests::SendWhoListRequest(setup_.requests);
}

void WhoList::ConfirmSpectateOut()
{
    // An earlier question is closed first, so confirm_ refers to the one dialog in use.
    if (confirm_)
        confirm_->Close();
    auto* dialog = new AreYouSureWnd(AreYouSureWndParams { .title = "Confirm Spectate Out",
        .message = "You are currently on a team in a running game. If you quit now, you won't be able to re-join. Quit the "
                   "current game and resign from your team?",
        .yesText = "Yes",
        .noText = "No" });
    dialog->SetID(kConfirmId);
    confirm_ = dialog;
    AttachChild(dialog, kTopOfList, nullptr, true);
}

void WhoList::OnPlayerStateChanged(uint32_t objectId, int32_t state)
{
    if (state == 0) {
        // The selected row is checked against shown_ before use, since a refill may have left
        // fewer rows than its number.
        if (follow_ && selected_ >= 0 && static_cast<size_t>(selected_) < shown_.size() && shown_[static_cast<size_t>(selected_)].entry.value == objectId)
            follow_->SetSelected(true);
        if (spectate_)
            spectate_->SetSelected(true);
        if (followBall_) {
            // The ball may be named by its real object id or by the marker. Following it releases
            // Follow, as the view has one target.
            if (objectId == SoccerBallId() || objectId == kBallMarker) {
                followBall_->SetSelected(true);
                if (follow_)
                    follow_->SetSelected(false);
            } else {
                followBall_->SetSelected(false);
            }
        }
    } else if (state == 1) {
        // Stopping releases both follow buttons but leaves Spectate as it is, because one can
        // spectate without following anything.
        if (follow_)
            follow_->SetSelected(false);
        if (followBall_)
            followBall_->SetSelected(false);
    }
}

// Changes only the button's look and sends nothing.
void WhoList::SetSpectateState(bool pressed)
{
    if (spectate_)
        spectate_->SetSelected(pressed);
}

void WhoList::RestoreViewPosition(float view)
{
    if (!list_)
        return;
    list_->SetScrollFraction(view, true);
    list_->Redraw();
}

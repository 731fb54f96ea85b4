/*
 * Shows a running battle's statistics in a player list and a team list under clickable headers.
 * Tick sends the request at intervals, and the answer arrives separately through ReadStats, which
 * stores the player rows, derives the team rows from them and refreshes both lists. Between
 * answers Tick runs the countdown by itself. Each list has its own sort state, whose order maps a
 * list position back to a stored row; drawing, sorting and selection all go through it, so it must
 * be rebuilt whenever the rows change.
 */
#include "screens/community/BlitzSummaryWnd.h"
#include "ui/WidgetMaking.h"
#include "ui/WndHelpers.h"
#include "ui/ChildPart.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/TimeText.h"
#include "game/tables/TeamColors.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/RequestChannel.h"
#include "screens/community/BlitzStats.h"
#include "screens/community/WhoListClient.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"

#include <string>

namespace {

constexpr int32_t kListX = 95;
constexpr int32_t kListWidth = 740;
constexpr int32_t kHeaderX = 100;
// Each header row ends where its list begins: 175 + 20 = 195 and 450 + 20 = 470, the y values the
// constructor gives the lists, so these have to move together.
constexpr int32_t kPlayerHeaderY = 175;
constexpr int32_t kTeamHeaderY = 450;
constexpr int32_t kHeaderHeight = 20;

// The cells of one row laid out in the monospaced row font: the name left-aligned,
// the numbers right-aligned, each cut or padded to its column's width.
std::string BlitzSummaryWndRowText(const BlitzRow& row, bool soccer)
{
    std::string text;
    for (int column = 0; column < BlitzStats::kColumns; ++column) {
        const size_t width = static_cast<size_t>(BlitzStats::ColumnInfo(column, soccer).widthChars);
        // Cutting comes first, so the subtraction below cannot wrap under zero. In the 8 wide
        // Captures column, "7" becomes seven spaces and the digit.
        std::string cell = BlitzStats::CellText(row, column).substr(0, width);
        const std::string pad(width - cell.size(), ' ');
        text += column == 0 ? cell + pad : pad + cell;
        text += ' ';
    }
    return text;
}

}  // namespace

// IsSoccerGame reads setup_, which is declared before bounds_ and is therefore already initialised
// when the boundaries are computed.
BlitzSummaryWnd::BlitzSummaryWnd(const BlitzSummarySetup& setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(setup), bounds_(BlitzStats::Boundaries(IsSoccerGame()))
{
    ownBanner_ = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = kListX, .y = 140, .width = kListWidth, .height = 20,
        .text = "Accessing Databank...", .fontName = "VT100", .fontSize = 20, .charWidth = -1, .color = kScreenTextGrey, .alignment = 1 });
    banner_ = ownBanner_.get();
    ownPlayerList_ = MakeList({{kListX, 195, kListWidth, 235}, {.scrollBarWidth = 16, .marginX = 5, .marginY = 5}, kPlayerListId});
    playerList_ = ownPlayerList_.get();
    ownTeamList_ = MakeList({{kListX, 470, kListWidth, 100}, {.scrollBarWidth = 16, .marginX = 5, .marginY = 5}, kTeamListId});
    teamList_ = ownTeamList_.get();
    const bool soccer = IsSoccerGame();
    for (int32_t headerId : {kPlayerHeaderId, kTeamHeaderId}) {
        const int32_t y = headerId == kPlayerHeaderId ? kPlayerHeaderY : kTeamHeaderY;
        for (int column = 0; column < BlitzStats::kColumns; ++column) {
            const auto index = static_cast<size_t>(column);
            // The first header starts at 100 + 15 = 115 and is 137 - 15 = 122 wide; each next one
            // starts where the last ends.
            auto button = std::make_unique<ButtonWnd>(kHeaderX + bounds_[index], y, bounds_[index + 1] - bounds_[index], kHeaderHeight,
                ButtonLook { .skinName = "BlueButtonLarge", .label = BlitzStats::ColumnInfo(column, soccer).title, .fontSize = 14,
                    .labelInsetX = 0, .labelInsetY = 3, .fontName = "Courier" });
            button->SetID(headerId + column);
            // Player headers take places 0 to 7 and team headers 8 to 15, which lets OnAttached
            // find the column as the index modulo 8.
            ownHeaders_.push_back(std::move(button));
        }
    }
    // Asks at once, so the first answer need not wait for the poll interval.
    RequestStats();
}

BlitzSummaryWnd::~BlitzSummaryWnd() = default;

void BlitzSummaryWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownBanner_);
    AttachOwned(*this, ownPlayerList_);
    AttachOwned(*this, ownTeamList_);
    const bool soccer = IsSoccerGame();
    for (size_t i = 0; i < ownHeaders_.size(); ++i) {
        // The pointer is taken first, because attaching hands the button over from ownHeaders_.
        ButtonWnd* button = ownHeaders_[i].get();
        AttachOwned(*this, ownHeaders_[i]);
        if (button)
            button->SetTooltip(BlitzStats::ColumnInfo(static_cast<int>(i) % BlitzStats::kColumns, soccer).tooltip, 0);
    }
    ownHeaders_.clear();
    Refresh();
}

// Clearing the pointer makes the null checks in SetStatusText, Fill and RestoreViewPosition skip a
// child that is gone.
void BlitzSummaryWnd::OnChildClosed(Wnd* child)
{
    if (child == banner_)
        banner_ = nullptr;
    if (child == playerList_)
        playerList_ = nullptr;
    if (child == teamList_)
        teamList_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

void BlitzSummaryWnd::Close()
{
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

bool BlitzSummaryWnd::IsSoccerGame() const
{
    return setup_.who && setup_.who->IsSoccerGame();
}

void BlitzSummaryWnd::RequestStats()
{
    CommunityRequests::SendChatLine(setup_.requests, 0, 0, 0, "/blitz");
}

void BlitzSummaryWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    if (IsClosed())
        return;
    pollSeconds_ += seconds;
    if (pollSeconds_ > kPollSeconds) {
        pollSeconds_ = 0.0;
        if (setup_.requests.IsConnected())
            RequestStats();
    }
    secondSeconds_ += seconds;
    if (secondSeconds_ > 1.0) {
        // The remainder is kept, so 1.25 leaves 0.25 for the next second. The second is used up
        // even without a connection, so the countdown does not catch up after a reconnect.
        secondSeconds_ -= 1.0;
        if (setup_.requests.IsConnected()) {
            secondsLeft_ = secondsLeft_ > 0 ? secondsLeft_ - 1 : 0;
            SetStatusText(status_);
        }
    }
    if (displaySeconds_ > 0.0) {
        // Time counts only while a display time is set, so it runs from that moment and not from
        // the opening.
        shownSeconds_ += seconds;
        if (shownSeconds_ >= displaySeconds_)
            Close();
    }
}

void BlitzSummaryWnd::SetStatusText(const std::string& text)
{
    status_ = text;
    if (!banner_)
        return;
    banner_->SetText(status_ + " " + Brisk::FormatCountdown(secondsLeft_, false), false);
    banner_->Invalidate();
}

void BlitzSummaryWnd::ReadStats(const BlitzSummary& summary)
{
    // Seconds beyond the int range count as the longest countdown.
    secondsLeft_ = summary.secondsLeft > static_cast<uint32_t>(INT32_MAX) ? INT32_MAX : static_cast<int32_t>(summary.secondsLeft);
    players_ = summary.rows;
    teams_ = BlitzStats::TeamTotals(players_);
    // Needs the new secondsLeft_, which the banner text includes.
    SetStatusText(summary.title);
    Refresh();
}

void BlitzSummaryWnd::Fill(ListWnd* list, const std::vector<BlitzRow>& rows, SortState& sort)
{
    // The order is rebuilt even without a list, so it keeps matching the rows.
    sort.order = BlitzStats::Order(rows, sort.column, sort.descending);
    if (!list)
        return;
    list->RemoveAllItems();
    const bool soccer = IsSoccerGame();
    for (size_t index : sort.order) {
        const BlitzRow& row = rows[index];
        const ListWnd::RowText look { .fontName = "VT100",
            .color = TeamColor(static_cast<int>(row.teamId), row.colorFlags, true), .fontSize = 14, .rowHeight = 20 };
        // When a row is refused the rest are left out; those already added still match the start
        // of sort.order, so selection stays correct.
        if (!list->AddTextRow(BlitzSummaryWndRowText(row, soccer), look, static_cast<int32_t>(index)))
            break;
    }
    list->Refresh();
}

bool BlitzSummaryWnd::Refresh()
{
    Fill(playerList_, players_, playerSort_);
    Fill(teamList_, teams_, teamSort_);
    InterfaceScreen::Refresh();
    Invalidate();
    return true;
}

void BlitzSummaryWnd::SortColumn(SortState& sort, int32_t column)
{
    if (column == sort.column)
        sort.descending = !sort.descending;
    else
        sort.column = column;
}

bool BlitzSummaryWnd::OnCommand(int32_t sender)
{
    for (int32_t headerId : {kPlayerHeaderId, kTeamHeaderId}) {
        // Recovers the list and column from the button's ID: 203 is column 3 of the team list.
        if (sender >= headerId && sender < headerId + BlitzStats::kColumns) {
            SortColumn(headerId == kPlayerHeaderId ? playerSort_ : teamSort_, sender - headerId);
            Refresh();
            return true;
        }
    }
    return InterfaceScreen::OnCommand(sender);
}

bool BlitzSummaryWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender == kTeamListId)
        return true;
    if (sender != kPlayerListId || !playerList_)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    if (row < 0 || static_cast<size_t>(row) >= playerSort_.order.size())
        return true;
    const BlitzRow& player = players_[playerSort_.order[static_cast<size_t>(row)]];
    // A row whose value1 is 0 has no character screen to open.
    if (player.value1 == 0)
        return true;
    if (WhoListClient* client = setup_.who)
        client->OpenCharacterScreen(static_cast<int32_t>(player.value1), playerList_->GetScrollFraction());
    else
        Brisk::LogNotHandled("WhoListClient", "OpenCharacterScreen");
    return true;
}

void BlitzSummaryWnd::RestoreViewPosition(float view)
{
    if (!playerList_)
        return;
    playerList_->SetScrollFraction(view, true);
    playerList_->Redraw();
}

/*
 * Keeps a ranking table in step with the server and draws it as podium, list, own place and season
 * clock. ReadRankings turns a reply into entries through AddEntry, which stores them in byRank_ by
 * rank, and Refresh then redraws the list and podium from that map. The clock runs apart from
 * this: UpdateSeasonClock takes the server's figures, and Tick feeds the stored ones back to it as
 * they count down. MonthlyFlag ties the tabs, the requests and the own-place text to the same
 * table. Child windows are built in the constructor but join the screen only in OnAttached.
 */
#include "screens/community/PlayerRankings.h"
#include "ui/WndHelpers.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ExportFile.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TableFile.h"
#include "game/WorldClient.h"
#include "hud/chat/ChatLine.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettings.h"
#include "game/tables/RankTitles.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/RequestChannel.h"
#include "screens/community/PortraitPictureWnd.h"
#include "screens/community/CommunityClient.h"
#include "screens/community/RankingsTexts.h"
#include "screens/community/WhoListClient.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/TabWnd.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace {

constexpr int32_t kRowFontSize = 16;
constexpr double kDaySeconds = 86400.0;

// The clock caption's place as the screen lays it out (at its opening place), and where
// the recession notice stands instead.
constexpr int kStartsAutomaticallySetting = 44;
// These positions hold for a screen standing at kX, kY. UpdateSeasonClock adds the distance the
// screen has moved since, so a change here needs no change there.
constexpr int32_t kClockCaptionX = 306;
constexpr int32_t kRecessionX = 472;
constexpr int32_t kClockY = 150;

std::unique_ptr<RichTextSprite> PlayerRankingsLabel(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, int32_t size,
                                      uint32_t color, const char* font = "Courier")
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x, .y = y, .width = width, .height = height, .text = text,
        .fontName = font, .fontSize = size, .charWidth = -1, .color = color });
}

// The row's three cells in the monospaced row font: rank, name, points right-aligned.
std::string PlayerRankingsRowText(const PlayerRankings::Entry& entry, int64_t points)
{
    // The longest int takes 11 characters, so with the space, the bracket and the terminator 14
    // bytes are enough.
    char rank[24];
    std::snprintf(rank, sizeof rank, " %d)", entry.rank);
    std::string text = rank;
    // Padding and cutting to fixed widths keeps the columns aligned, which works only with a
    // monospaced font. Rank 12 becomes " 12)" plus two spaces, the name fills 28 characters, and
    // the points end at character 47.
    text.resize(6, ' ');
    std::string name = entry.name.substr(0, 28);
    name.resize(28, ' ');
    // Experience is unsigned 32-bit, so it can exceed an int: 4294967295 is held at 2147483647
    // here instead of turning negative in the cast.
    std::string value = FormatNumber(static_cast<int>(std::clamp<int64_t>(points, INT32_MIN, INT32_MAX)));
    // The test also protects the subtraction: the sizes are unsigned, so a text longer than 13
    // would otherwise ask for an enormous number of spaces.
    if (value.size() < 13)
        value.insert(0, 13 - value.size(), ' ');
    return text + name + value;
}

}  // namespace

// Hands out a reference to one static value, so OnCommand can assign through it. It starts as
// false, the total table, and a screen opened later begins with the table chosen last.
bool& PlayerRankings::MonthlyFlag()
{
    static bool monthly = false;
    return monthly;
}

PlayerRankings::PlayerRankings(const PlayerRankingsSetup& setup) : InterfaceScreen(kTitle, kBorderMap, true, true), setup_(setup)
{
    galaxyName_.Reset(PlayerRankingsLabel(345, 130, 245, 64, GalaxyName(), 16, 0x00B000, "vt100"));
    // Red sits in the low byte of these colours, as in RankingsTexts::RowColor, so 0x00B0B0 is
    // yellow and 0x0090D0 is orange.
    const uint32_t placeColors[3] = {0x00B0B0, 0xB0B0B0, 0x0090D0};
    const int32_t placeRects[3][4] = {{344, 225, 250, 80}, {207, 432, 180, 80}, {177, 532, 208, 80}};
    const char* placeNames[3] = {"First Place", "Second Place", "Third Place"};
    const int32_t pictureRects[3][4] = {{92, 77, 247, 297}, {98, 382, 100, 120}, {122, 507, 50, 60}};
    for (int i = 0; i < 3; ++i) {
        places_[i].Reset(PlayerRankingsLabel(placeRects[i][0], placeRects[i][1], placeRects[i][2], placeRects[i][3], placeNames[i], 20, placeColors[i]));
        pictures_[i].Reset(std::make_unique<PortraitPictureWnd>(pictureRects[i][0], pictureRects[i][1], pictureRects[i][2], pictureRects[i][3]));
    }
    ListWnd::Look look;
    look.scrollBarWidth = 16;
    look.marginX = 5;
    look.marginY = 5;
    list_.Reset(std::make_unique<ListWnd>(393, 277, 445, 295, look));
    list_->SetID(kListId);
    clockCaption_.Reset(PlayerRankingsLabel(kClockCaptionX, kClockY, 304, 70, "Accessing Databank...", 18, kScreenTextGrey));
    clockValue_.Reset(PlayerRankingsLabel(619, kClockY, 218, 70, "", 18, kScreenTextGrey));
    ownPlace_.Reset(PlayerRankingsLabel(407, 180, 384, 70, "", 20, kScreenTextGrey));
    tabs_.Reset(std::make_unique<TabWnd>(TabWndParams { .x = 660, .y = 246, .width = 170, .height = 26, .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight", .leftText = "Monthly", .rightText = "Total", .firstTabSelected = MonthlyFlag() }));
    tabs_->SetID(kTabsId);
    prizeBox_.Reset(PlayerRankingsLabel(420, 200, 380, 70, prizeText_, 16, 0xC0B4B0));
    // OnSelectionChanged starts the export on menu row 0, so the place of this item in the menu
    // matters, not just its text.
    if (DropDownListWnd* menu = GetActionMenu())
        menu->AddItem("Export to CSV");
    // Asking here fills the screen without waiting for the first poll, which Tick sends only after
    // kPollSeconds.
    if (setup_.requests.IsConnected()) {
        CommunityRequests::SendRankingsListRequest(setup_.requests);
        CommunityRequests::SendRankingsRequest(setup_.requests, MonthlyFlag());
    }
}

PlayerRankings::~PlayerRankings() = default;

void PlayerRankings::OnAttached()
{
    InterfaceScreen::OnAttached();
    galaxyName_.Attach(*this);
    for (int i = 0; i < 3; ++i) {
        pictures_[i].Attach(*this);
        places_[i].Attach(*this);
        // The portraits stay hidden until Refresh shows them, so no blank pictures appear while
        // the first reply is awaited.
        if (pictures_[i])
            pictures_[i]->Hide();
    }
    list_.Attach(*this);
    clockCaption_.Attach(*this);
    clockValue_.Attach(*this);
    ownPlace_.Attach(*this);
    tabs_.Attach(*this);
    prizeBox_.Attach(*this);
    // Outside a Blitzkrieg galaxy the box starts hidden, but ReadRankings shows it again as soon
    // as a reply brings a prize pool.
    if (prizeBox_ && !setup_.world.IsBlitzkriegGalaxy())
        prizeBox_->Hide();
    // Only a galaxy without an end has a month's table besides the total.
    if (tabs_ && GameEndValue() >= 0)
        tabs_->Hide();
}

// The closed window may be any of the parts, so every holder is told of it before the base class
// handles the closing. The other methods test a holder before using it, and a new child part needs
// its own line here.
void PlayerRankings::OnChildClosed(Wnd* child)
{
    galaxyName_.Forget(child);
    clockCaption_.Forget(child);
    clockValue_.Forget(child);
    ownPlace_.Forget(child);
    prizeBox_.Forget(child);
    list_.Forget(child);
    tabs_.Forget(child);
    for (int i = 0; i < 3; ++i) {
        places_[i].Forget(child);
        pictures_[i].Forget(child);
    }
    InterfaceScreen::OnChildClosed(child);
}

void PlayerRankings::Close()
{
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

std::string PlayerRankings::GalaxyName() const
{
    return setup_.community ? setup_.community->GalaxyName() : std::string();
}

int32_t PlayerRankings::GameEndValue() const
{
    return setup_.community ? setup_.community->GameEndValue() : 0;
}

bool PlayerRankings::GalaxyStartsAutomatically() const
{
    return setup_.settings && setup_.settings->GetIntValue(kStartsAutomaticallySetting) != 0;
}

// Does nothing without a connection. Tick has reset its poll timer by then, so the next attempt
// comes a full poll interval later.
void PlayerRankings::RequestRankings()
{
    if (!setup_.requests.IsConnected())
        return;
    CommunityRequests::SendRankingsRequest(setup_.requests, MonthlyFlag());
    CommunityRequests::SendRankingsListRequest(setup_.requests);
}

void PlayerRankings::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    // Tested after the base class has ticked, so a screen that is closed by then neither polls nor
    // touches its clock.
    if (IsClosed())
        return;
    pollSeconds_ += seconds;
    if (pollSeconds_ > kPollSeconds) {
        pollSeconds_ = 0.0;
        RequestRankings();
    }
    // Outside Blitzkrieg the local countdown runs only below one day. With 90000 seconds left the
    // figure stands still until the server sends a new one; TimeLeft shows just days and hours in
    // that range anyway.
    if (setup_.requests.IsConnected() && (setup_.world.IsBlitzkriegGalaxy() || static_cast<double>(secondsLeft_) < kDaySeconds)) {
        clockSeconds_ += seconds;
        if (clockSeconds_ > 1.0) {
            clockSeconds_ = 0.0;
            // Stops at zero, which also keeps the cast to unsigned below from wrapping to a huge
            // time.
            secondsLeft_ = std::max<int64_t>(secondsLeft_ - 1, 0);
            const auto left = static_cast<uint32_t>(secondsLeft_);
            // The same figure goes into both .a and .b because the Blitzkrieg branch copies .b
            // into secondsLeft_ even when nothing is to be stored. Leaving .b at zero would end
            // the season on screen after one step.
            UpdateSeasonClock(SeasonClock { .flag = season_, .a = left, .text = "", .b = left, .c = false, .d = bigBang_ }, false);
        }
    }
}

// Turns one server row into an Entry. The own place is written here too, since the row is at hand,
// so it appears without waiting for Refresh.
void PlayerRankings::AddEntry(const RankingEntry& slot, int rank)
{
    const bool blitz = setup_.world.IsBlitzkriegGalaxy();
    Entry entry;
    entry.rank = rank;
    entry.plainName = slot.name;
    entry.characterId = slot.characterId;
    // The portrait byte carries two values: the low seven bits are the portrait number and the top
    // bit picks the sign given to RankTitle. 0x85 means portrait 5 with sign 1, while 0x05 means
    // portrait 5 with sign -1.
    entry.portrait = slot.portrait & 0x7F;
    entry.layers = slot.layers;
    entry.experience = slot.experience;
    entry.online = (slot.flags & 1) != 0;
    entry.rating = slot.rating;
    entry.status = slot.qualification;
    const int sign = (slot.portrait & 0x80) != 0 ? 1 : -1;
    entry.name = blitz ? slot.name
                       : RankTitle(static_cast<int>(std::min<uint32_t>(slot.experience, INT32_MAX)), sign, IsFemalePortrait(entry.portrait), rank,
                             static_cast<int>(std::min<uint32_t>(slot.tier, INT32_MAX)))
                           + " " + slot.name;
    // The first entry of a name wins. Names are compared as displayed, so outside Blitzkrieg the
    // rank title is part of the comparison.
    if (!names_.insert(entry.name).second)
        return;
    if (static_cast<int32_t>(slot.characterId) == setup_.world.GetOwnCharacterId() && ownPlace_) {
        // The figure depends on the table: the rating with one decimal in Blitzkrieg, the row's
        // experience for the month, and the player's own character record for the total. Without
        // that record the figure stays empty.
        std::string value;
        if (blitz)
            value = FormatDecimal(slot.rating, 1);
        else if (MonthlyFlag())
            value = FormatNumber(static_cast<int>(std::min<uint32_t>(slot.experience, INT32_MAX)));
        else if (const ClientCharacter* own = setup_.world.GetPlayerCharacter())
            value = FormatNumber(Brisk::SaturatingInt(own->GetExperience()));
        char text[64];
        std::snprintf(text, sizeof text, "#%d ", rank);
        ownPlace_->SetText(text + slot.name + " " + value, false);
    }
    // The map's ascending keys give the list, podium and export their order. It holds one entry
    // per rank, so a later entry with an equal rank replaces the earlier one.
    byRank_[rank] = std::move(entry);
}

// Replaces the whole table with the server's reply; nothing is merged with the previous one.
void PlayerRankings::ReadRankings(const Rankings& rankings)
{
    if (list_)
        list_->RemoveAllItems();
    byRank_.clear();
    // Must be emptied together with byRank_, or the next reply would have its rows dropped as
    // names already seen.
    names_.clear();
    playerRank_ = rankings.playerRank;
    for (const RankingEntry& slot : rankings.entries) {
        if (slot.present)
            AddEntry(slot, slot.rank);
    }
    // The own row comes after the listed ones, so it adds the player when the list does not reach
    // that far and is dropped as a duplicate when the same name is already there.
    if (rankings.hasOwnRow) {
        playerRank_ = static_cast<int>(std::min<uint32_t>(rankings.ownRank, INT32_MAX));
        AddEntry(rankings.ownRow, playerRank_);
    }
    prizeText_ = rankings.prizeLabel;
    prizePool_ = rankings.prizePool;
    // The tooltip depends on playerRank_, so this has to follow the own row, which may have
    // changed it.
    if (prizePool_ > 0.0001f) {
        if (prizeBox_)
            prizeBox_->Show();
        prizeTooltip_ = RankingsTexts::PrizeTooltip(prizePool_, playerRank_);
    }
    Refresh();
}

bool PlayerRankings::Refresh()
{
    const bool blitz = setup_.world.IsBlitzkriegGalaxy();
    if (list_) {
        list_->RemoveAllItems();
        for (const auto& [rank, entry] : byRank_) {
            // Widening to 64 bits keeps experience above the int range positive until
            // PlayerRankingsRowText limits it. Ratings are brought to whole numbers for the list.
            const int64_t points = blitz ? Brisk::SaturatingInt(entry.rating) : static_cast<int64_t>(entry.experience);
            const ListWnd::RowText look { .fontName = "Courier", .color = RankingsTexts::RowColor(entry.online, entry.status), .fontSize = kRowFontSize,
                .rowHeight = 20 };
            // The character id travels as the row's item data; OnSelectionChanged reads it back to
            // know whose screen to open.
            if (Wnd* row = list_->AddTextRow(PlayerRankingsRowText(entry, points), look, static_cast<int32_t>(entry.characterId)))
                row->SetTooltip(RankingsTexts::RowTooltip(blitz, entry.status, entry.online).c_str(), 0);
        }
    }
    const char* placeNames[3] = {"First Place", "Second Place", "Third Place"};
    // The podium takes the first three entries in rank order, whatever their ranks are: with ranks
    // 2, 5 and 9 present, rank 2 stands in first place.
    auto entry = byRank_.begin();
    for (int i = 0; i < 3; ++i) {
        if (pictures_[i])
            pictures_[i]->Show();
        if (entry == byRank_.end())
            continue;
        if (places_[i])
            places_[i]->SetText(std::string(placeNames[i]) + "\n" + entry->second.name, false);
        if (pictures_[i])
            pictures_[i]->ShowPortrait(entry->second.portrait, entry->second.layers);
        ++entry;
    }
    if (prizeBox_) {
        prizeBox_->SetText(prizeText_, false);
        prizeBox_->SetTooltip(prizeTooltip_.empty() ? nullptr : prizeTooltip_.c_str(), 0);
    }
    return InterfaceScreen::Refresh();
}

// Picks the caption by the kind of galaxy, then writes caption and time together. Two cases return
// early because they show no time: a finished Blitzkrieg season and a galaxy without an end.
void PlayerRankings::UpdateSeasonClock(const SeasonClock& clock, bool store)
{
    if (store) {
        secondsLeft_ = clock.a;
        season_ = clock.flag != 0;
        bigBang_ = clock.d;
    }
    std::string caption;
    if (setup_.world.IsBlitzkriegGalaxy()) {
        // Blitzkrieg reads its time from .b, whatever `store` says, and so overrides the .a stored
        // above.
        secondsLeft_ = clock.b;
        seasonOver_ = secondsLeft_ < 1;
        if (seasonOver_) {
            if (clockCaption_)
                clockCaption_->SetText("Final Standings", false);
            if (clockValue_)
                clockValue_->SetText("", false);
            return;
        }
        caption = "Season will end in:";
    } else if (season_) {
        // The order decides: a big bang comes before an automatic start, and the expired time is
        // considered only when neither applies.
        if (bigBang_)
            caption = "Big Bang in:";
        else if (GalaxyStartsAutomatically())
            caption = "Galaxy closes in:";
        else if (secondsLeft_ <= 0)
            caption = "Galaxy is ready to disappear.";
        else
            caption = "Galaxy will stay up for:";
        SetTitle("Final Rankings");
    } else if (GameEndValue() < 0) {
        // A galaxy without an end: no clock, and the recession notice when it has one.
        const ClientGalaxy* galaxy = GetClientGalaxy();
        if (clockValue_)
            clockValue_->SetHidden(true, true);
        if (clockCaption_) {
            clockCaption_->SetText(galaxy && galaxy->IsInRecession() ? "The galaxy is in recession!" : "", false);
            // Shifts the layout position by the screen's own movement: if GetX() is kX + 30, the
            // notice goes to 472 + 30 = 502.
            clockCaption_->MoveTo(GetX() - kX + kRecessionX, GetY() - kY + kClockY, true);
        }
        return;
    } else {
        caption = "Game time left:";
    }
    if (clockCaption_) {
        clockCaption_->SetText(caption, false);
        // An earlier call may have moved the caption for the recession notice and hidden the
        // value, so both are put back here.
        clockCaption_->MoveTo(GetX() - kX + kClockCaptionX, GetY() - kY + kClockY, true);
    }
    if (clockValue_) {
        clockValue_->SetHidden(false, true);
        clockValue_->SetText(RankingsTexts::TimeLeft(secondsLeft_), false);
    }
}

bool PlayerRankings::OnCommand(int32_t sender)
{
    if (sender != kTabsId)
        return InterfaceScreen::OnCommand(sender);
    if (!tabs_)
        return true;
    const bool monthly = tabs_->IsFirstTabSelected();
    // Pressing the tab already in force sends nothing. Without a connection the flag keeps its
    // value, so it still names the table last chosen for a request.
    if (monthly != MonthlyFlag() && setup_.requests.IsConnected()) {
        MonthlyFlag() = monthly;
        CommunityRequests::SendRankingsRequest(setup_.requests, monthly);
    }
    return true;
}

bool PlayerRankings::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender == kActionMenuId) {
        if (row == 0)
            Export();
        return true;
    }
    if (sender != kListId || !list_)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    // A selection without a valid row counts as handled, and no item data is read for it.
    if (!list_->IsValidIndex(row))
        return true;
    const int32_t characterId = list_->GetItemData(row);
    // The scroll fraction goes along with the id; RestoreViewPosition accepts such a fraction to
    // put the list back where it was.
    if (WhoListClient* client = setup_.who)
        client->OpenCharacterScreen(characterId, list_->GetScrollFraction());
    else
        Brisk::LogNotHandled("WhoListClient", "OpenCharacterScreen");
    return true;
}

void PlayerRankings::RestoreViewPosition(float view)
{
    if (list_)
        list_->SetScrollFraction(view, true);
}

bool PlayerRankings::Export()
{
    setup_.chat.AddLine(std::string("Exporting Player Rankings to ") + Brisk::ExportFile::kFolder + "/" + kExportBase + ".");
    Brisk::TableRows rows {{"Rank", "Name", "Experience"}};
    // Names are written in full, where the list cuts them at 28 characters, and experience as
    // plain digits without FormatNumber.
    for (const auto& [rank, entry] : byRank_)
        rows.push_back({std::to_string(rank), entry.name, std::to_string(entry.experience)});
    const Brisk::ExportFile::Result result = Brisk::ExportFile::Write(Brisk::ExportFile::kFolder, kExportBase, kExportExtension, GalaxyName(),
                                                                      Brisk::TableText(rows, ",", "\n"), setup_.overwriteExport);
    // The line names the export as its name was built, also when a numbered name took it.
    const std::string path = std::string(Brisk::ExportFile::kFolder) + "/" + result.name;
    setup_.chat.AddLine(result.Written() ? path + " successfully written to disk." : "Failed to write " + path);
    return result.Written();
}

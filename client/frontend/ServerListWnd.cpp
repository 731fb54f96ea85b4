/*
 * Sorts the galaxies of a list message into a shown and a held-back vector and turns the shown one
 * into rows. The count must be set before galaxies are added, because adding looks at how many are
 * still due; a refresh then reads the visit times, sorts and rebuilds the rows, so a row index is
 * also an index into visible_. The choice of galaxy and the show-all state live in
 * GalaxyListChoice, outside the window. Entering a galaxy goes from the selected row through
 * ConnectToGalaxy to the client object. Tick asks for new lists and Close saves the visit times.
 */
#include "client/frontend/ServerListWnd.h"

#include "client/frontend/BlitzServer.h"
#include "client/frontend/ChosenGalaxy.h"
#include "client/frontend/GalaxyListChoice.h"
#include "client/frontend/GalaxyListClient.h"
#include "client/frontend/GalaxyRecord.h"
#include "client/frontend/GalaxyTexts.h"
#include "client/frontend/GalaxyVisitFile.h"
#include "client/frontend/RegularServer.h"
#include "client/frontend/ServerItem.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/records/AccountInfo.h"
#include "game/text/NumberFormat.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>

namespace {

constexpr const char* kRole = "GalaxyListClient";
constexpr uint32_t kTextColor = 0xC7C7C7;
// With at most this many galaxies of a message left to add, they are shown while the
// visible list is short, so a list never looks empty.
constexpr int32_t kLastFewGalaxies = 2;
constexpr size_t kShortVisibleList = 3;

// Looked up afresh on each call and null while no client object is installed, so callers test the
// result.
GalaxyListClient* ServerListWndClient()
{
    return Brisk::ServiceSlot<GalaxyListClient>::Get();
}

GalaxyListAccount ServerListAccount()
{
    const GalaxyListClient* client = ServerListWndClient();
    return client ? client->GetListAccount() : GalaxyListAccount{};
}

// Stores the part as a Wnd but returns its own type. The pointer does not own the part and stays
// valid when the vector grows, since only the owning pointers move.
template <typename Part> Part* Keep(std::vector<std::unique_ptr<Wnd>>& parts, std::unique_ptr<Part> part)
{
    Part* raw = part.get();
    parts.push_back(std::move(part));
    return raw;
}

std::unique_ptr<RichTextSprite> TextBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t fontSize, const std::string& text)
{
    auto box = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x,
        .y = y,
        .width = width,
        .height = height,
        .text = text,
        .fontName = "vt100",
        .fontSize = fontSize,
        .color = kTextColor,
        .systemMemory = true });
    box->copyMenuEnabled = false;
    return box;
}

std::unique_ptr<ButtonWnd> Button(int32_t x, int32_t y, int32_t width, int32_t height, const char* skin, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(x, y, width, height, skin, ButtonLook::kSkinSprite, false);
    button->SetID(id);
    return button;
}

}  // namespace

// Builds the parts without attaching them; OnAttached does that later. Until then unattached_ owns
// them, so a window that is never attached still frees them.
ServerListWnd::ServerListWnd() : Wnd(kX, kY, kWidth, kHeight, -1.0), visitFilePath_(GalaxyVisitFile::FileName)
{
    background_ = Keep(unattached_, std::make_unique<StretchWnd>(kX, kY, kWidth, kHeight, "ArcadeBackgroundServers", nullptr));

    ListWnd::Look look;
    look.withFrame = false;
    look.barSkins = ScrollBarWnd::Skins{"ArcadeScrollTrack", "ArcadeScrollThumb", "ArcadeScrollButtonUp", "ArcadeScrollButtonDown"};
    look.scrollBarWidth = 24;
    look.marginX = 2;
    look.marginY = 2;
    list_ = Keep(unattached_, std::make_unique<ListWnd>(177, 211, 515, 248, look));
    list_->SetID(kListId);

    enter_ = Keep(unattached_, Button(710, 490, 126, 85, "ArcadeButtonEnter", kEnterId));
    // As a toggle the button can stay pressed while a connection is being made; SetEnterReleased
    // lets it up again.
    enter_->SetToggle(true);
    exit_ = Keep(unattached_, Button(676, 599, 126, 85, "ArcadeButtonExit", kExitId));
    showAll_ = Keep(unattached_, Button(577, 482, 20, 17, "ArcadeCheckboxSmall", kShowAllId));
    showAll_->SetToggle(true);
    info_ = Keep(unattached_, TextBox(189, 536, 465, 93, 14, GalaxyTexts::SelectPrompt));
    account_ = Keep(unattached_, TextBox(709, 252, 135, 195, 12, GalaxyTexts::AccountStatusHeading));
}

ServerListWnd::~ServerListWnd() = default;

void ServerListWnd::OnAttached()
{
    // The background takes the first child slot, ahead of the parts that lie over it; the loop
    // then skips it so it is not attached twice.
    AttachChild(background_, kNextChildSlot, nullptr, false);
    for (std::unique_ptr<Wnd>& part : unattached_)
        if (part.get() != background_)
            AttachChild(part.get(), kNextChildSlot, nullptr, false);
    // Ownership has passed to the draw list, so the pointers are released before the vector is
    // cleared; clearing it first would destroy windows still in use.
    for (std::unique_ptr<Wnd>& part : unattached_)
        (void)part.release();
    unattached_.clear();
}

void ServerListWnd::OnChildClosed(Wnd* child)
{
    // A part closed on its own is no longer used; the others go on working.
    if (child == background_)
        background_ = nullptr;
    if (child == list_)
        list_ = nullptr;
    if (child == enter_)
        enter_ = nullptr;
    if (child == exit_)
        exit_ = nullptr;
    if (child == showAll_)
        showAll_ = nullptr;
    if (child == info_)
        info_ = nullptr;
    if (child == account_)
        account_ = nullptr;
}

// --- the list message

GalaxyRules::Viewer ServerListWnd::Viewer() const
{
    GalaxyRules::Viewer viewer;
    viewer.now = Brisk::GetUnixTime();
    // Without a client object the viewer keeps its defaults apart from the time. Without an
    // account record the staff and new-account marks are still set, but creation time and teacher
    // are not.
    if (ServerListWndClient()) {
        const GalaxyListAccount account = ServerListAccount();
        viewer.staff = account.staff;
        viewer.newAccount = account.newAccount;
        if (account.record) {
            viewer.accountCreationTime = account.record->creationTime;
            viewer.teacher = account.record->HasFlag(AccountInfo::kTeacherFlag);
        }
    }
    return viewer;
}

bool ServerListWnd::KeepsVisible(const Server& galaxy, const GalaxyRules::Viewer& viewer) const
{
    return GalaxyListChoice::Current().showAllGalaxies || !GalaxyRules::IsHiddenGalaxy(galaxy, viewer);
}

void ServerListWnd::AddGalaxy(std::unique_ptr<Server> galaxy, bool visible)
{
    (visible ? visible_ : hidden_).push_back(std::move(galaxy));
}

void ServerListWnd::AddRegularServer(const GalaxyRecord& record)
{
    const GalaxyRules::Viewer viewer = Viewer();
    auto galaxy = std::make_unique<RegularServer>(record, viewer.now);
    // A restricted galaxy goes into neither vector, so showing all galaxies does not bring it up.
    // It is not counted as added either, and the remaining number below stays one higher.
    if (GalaxyRules::IsRestricted(*galaxy, viewer))
        return;
    // With a count of 5 and 3 galaxies held, 2 remain; if fewer than 3 of those held are visible,
    // this one is shown whatever the rules say. The signed 64-bit sum goes negative, not round to
    // a huge value, when more galaxies arrive than were announced.
    const int64_t remaining = int64_t{galaxyCount_} - static_cast<int64_t>(visible_.size() + hidden_.size());
    const bool lastFew = remaining <= kLastFewGalaxies && visible_.size() < kShortVisibleList;
    const bool visible = lastFew || KeepsVisible(*galaxy, viewer);
    AddGalaxy(std::move(galaxy), visible);
}

void ServerListWnd::AddBlitzServer(const GalaxyRecord& record)
{
    const GalaxyRules::Viewer viewer = Viewer();
    auto galaxy = std::make_unique<BlitzServer>(record, viewer.now);
    const bool visible = KeepsVisible(*galaxy, viewer);
    AddGalaxy(std::move(galaxy), visible);
}

void ServerListWnd::ClearGalaxies()
{
    if (list_)
        list_->RemoveAllItems();
    visible_.clear();
    hidden_.clear();
}

// --- order and rows

void ServerListWnd::SortGalaxies()
{
    // The visit times have to be in place before the sort, because Server::Less compares them
    // first. One failed read sets visitFileStuck_ for the rest of the window's life, and
    // WriteVisitTimes then leaves the file alone.
    const GalaxyRules::Viewer viewer = Viewer();
    if (!GalaxyVisitFile::ReadVisitTimes(visitFilePath_, visible_, viewer.now))
        visitFileStuck_ = true;
    GalaxyRules::Sort(visible_, viewer);
}

bool ServerListWnd::Refresh()
{
    if (!list_)
        return false;
    // Taken before the rows go and put back as the last step, after the selection, so the player's
    // place in the list survives the regular refreshes.
    const float fraction = list_->GetScrollFraction();
    list_->RemoveAllItems();
    SortGalaxies();
    for (const std::unique_ptr<Server>& galaxy : visible_) {
        auto row = std::make_unique<ServerItem>(galaxy->name, galaxy->statusText, galaxy->playersOnline, galaxy->tourneyPointCost >= 1);
        // The list owns a row once it accepts it; a refused row is still held by the unique_ptr
        // and is freed at the end of this pass.
        if (list_->InsertRow(row.get(), false))
            (void)row.release();
    }
    list_->Refresh();
    const GalaxyListChoice& choice = GalaxyListChoice::Current();
    // A negative id means no galaxy has been picked by id, so the stored index is used instead.
    if (choice.selectedGalaxyId < 0)
        list_->SelectItem(choice.selectedGalaxyIndex, false, false);
    else
        SelectGalaxyById(choice.selectedGalaxyId);
    UpdateAccountStatus();
    list_->SetScrollFraction(fraction, true);
    return true;
}

// Finds the galaxy again after a sort has moved it: if the chosen id was in row 0 and is now in
// row 3, the stored index becomes 3. When the id is not among the visible galaxies, the stored
// choice stays unchanged and no row is selected. The caller must have checked list_.
void ServerListWnd::SelectGalaxyById(int32_t id)
{
    for (size_t i = 0; i < visible_.size(); ++i)
        if (visible_[i]->galaxyId == id) {
            GalaxyListChoice::Current().selectedGalaxyIndex = static_cast<int32_t>(i);
            list_->SelectItem(static_cast<int32_t>(i), false, false);
            return;
        }
}

// Changes the vectors but not the rows or the stored show-all state; OnCommand sets that state
// before the call and refreshes after it.
void ServerListWnd::ShowAllGalaxies()
{
    for (std::unique_ptr<Server>& galaxy : hidden_)
        visible_.push_back(std::move(galaxy));
    hidden_.clear();
    GalaxyRules::Sort(visible_, Viewer());
}

// Galaxies keep their relative order in both vectors. Those that AddRegularServer showed as the
// last few are judged by the rules alone here, so they can be hidden now.
void ServerListWnd::HideFilteredGalaxies()
{
    const GalaxyRules::Viewer viewer = Viewer();
    std::vector<std::unique_ptr<Server>> kept;
    for (std::unique_ptr<Server>& galaxy : visible_)
        if (GalaxyRules::IsHiddenGalaxy(*galaxy, viewer))
            hidden_.push_back(std::move(galaxy));
        else
            kept.push_back(std::move(galaxy));
    visible_ = std::move(kept);
}

void ServerListWnd::WriteVisitTimes()
{
    // A list cut short (a list message half read, one galaxy left) must not replace
    // the times of the galaxies it lacks.
    if (visible_.size() < 2 || visitFileStuck_)
        return;
    if (!GalaxyVisitFile::WriteVisitTimes(visitFilePath_, visible_))
        Brisk::AppendLogString("debug.log", "Could not write " + visitFilePath_, true, true);
}

// --- what the client object calls

void ServerListWnd::SetInfoText(const std::string& text)
{
    if (info_)
        info_->SetText(text, false);
    // Each new text also lets the Enter button up, so a caller that wants it pressed has to press
    // it afterwards, as ConnectToGalaxy does.
    SetEnterReleased(true);
}

void ServerListWnd::SetEnterReleased(bool released)
{
    // Selected is the pressed look, hence the negation.
    if (enter_)
        enter_->SetSelected(!released);
}

void ServerListWnd::SetHiddenAll(bool hidden)
{
    SetHidden(hidden, true);
}

void ServerListWnd::ResetSelection()
{
    SetInfoText(GalaxyTexts::SelectPrompt);
    Refresh();
}

void ServerListWnd::OnGameConnectionLost()
{
    // A lost connection is reported only while connecting_ is set. ConnectToGalaxy sets it, and
    // nothing in this class but SetConnecting clears it.
    if (connecting_)
        SetInfoText(GalaxyTexts::ConnectionFailed);
}

void ServerListWnd::ShowConnectFailure(int32_t port)
{
    SetInfoText(GalaxyTexts::ConnectFailure(port));
}

void ServerListWnd::UpdateAccountStatus()
{
    if (!account_)
        return;
    const GalaxyListAccount listAccount = ServerListAccount();
    const AccountInfo* account = listAccount.record;
    std::string text = GalaxyTexts::AccountStatusHeading;
    if (!account) {
        text += "\n";
        text += GalaxyTexts::AccountDataError;
    } else {
        text += GalaxyTexts::Format("\n~{yellow}~Name: ~{normal}~%s", listAccount.name.c_str());
        text += account->status == AccountInfo::kBannedStatus ? "\n~{yellow}~Status: ~{red}~BANNED~{normal}~"
                                                               : "\n~{yellow}~Status: ~{normal}~Active~{normal}~";
        text += GalaxyTexts::Format("\n~{yellow}~Pts Achieved: ~{normal}~%s", FormatNumber(account->pointsAchieved).c_str());
        text += GalaxyTexts::Format("\n~{yellow}~Tourney Points: ~{normal}~%d", account->tourneyPoints);
        if (listAccount.staff)
            text += GalaxyTexts::Format("\n~{pink}~Admin Info: \n~{cyan}~Total Online: ~{white}~%d", playersOnline_);
    }
    account_->SetText(text, false);
    account_->Redraw();
}

// --- the player's actions

bool ServerListWnd::OnSelectionChanged(int32_t sender, int32_t value)
{
    if (sender != kListId)
        return Wnd::OnSelectionChanged(sender, value);
    // An index outside the visible galaxies counts as handled but changes neither the stored
    // choice nor the text; with 4 galaxies, -1 and 4 both end here.
    if (IsHidden() || value < 0 || static_cast<size_t>(value) >= visible_.size())
        return true;
    Server& galaxy = *visible_[static_cast<size_t>(value)];
    GalaxyListChoice& choice = GalaxyListChoice::Current();
    // Both are stored because the index holds only until the next sort, while the id still finds
    // the galaxy after it.
    choice.selectedGalaxyId = galaxy.galaxyId;
    choice.selectedGalaxyIndex = value;
    std::string text;
    // A galaxy that is down shows the waiting text while a connection is pending, so selecting its
    // row then does not announce it as down.
    if (!galaxy.IsDown())
        text = galaxy.GetInfoText();
    else if (GalaxyListClient* client = ServerListWndClient(); client && client->IsGalaxyConnectPending())
        text = GalaxyTexts::AwaitingResponse;
    else
        text = GalaxyTexts::ServerDown;
    if (info_)
        info_->SetText(text, false);
    return true;
}

void ServerListWnd::EnterSelectedGalaxy()
{
    const int32_t index = list_ ? list_->GetSelectedIndex() : -1;
    if (index < 0 || static_cast<size_t>(index) >= visible_.size()) {
        // The click may have left the toggle pressed, and with no galaxy to enter nothing else
        // here would let it up.
        SetEnterReleased(true);
        return;
    }
    Server& galaxy = *visible_[static_cast<size_t>(index)];
    // Stamped before the connection is tried, so an attempt that fails or is dropped by the repeat
    // guard counts as a visit too. Close writes the times to disk.
    galaxy.lastVisitTime = static_cast<int32_t>(Brisk::GetUnixTime());
    ConnectToGalaxy(index);
    Redraw();
    UpdateAccountStatus();
}

void ServerListWnd::ConnectToGalaxy(int32_t index)
{
    // A repeat for the same index after 5,000 ms gives 5, within the 9 allowed, and is dropped
    // without restarting the wait; after 12,000 ms it goes through. A different index is not held
    // back.
    if (index == lastConnectIndex_ && MillisecondsSince(lastConnectMs_) / 1000 <= kReclickGuardSeconds)
        return;
    lastConnectMs_ = UiTickMs();
    lastConnectIndex_ = index;
    SetInfoText(GalaxyTexts::Connecting);
    if (index < 0 || static_cast<size_t>(index) >= visible_.size())
        return;
    const Server& galaxy = *visible_[static_cast<size_t>(index)];
    GalaxyListClient* client = ServerListWndClient();
    if (!client) {
        Brisk::LogNotHandled(kRole, "ConnectToGalaxy");
        return;
    }
    // Has to follow SetInfoText, which releases the button.
    SetEnterReleased(false);
    // Set before the client is called, so that a connection lost during the call is already
    // reported by OnGameConnectionLost.
    connecting_ = true;
    client->ConnectToGalaxy(galaxy.hostAddress, galaxy.port,
        ChosenGalaxy{galaxy.name, galaxy.galaxyId, galaxy.startTime, galaxy.length, galaxy.age, galaxy.tourneyPointCost > 0});
}

bool ServerListWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kEnterId:
        EnterSelectedGalaxy();
        return true;
    case kExitId:
        ReturnToLogin();
        return true;
    case kShowAllId: {
        const bool showAll = showAll_ && showAll_->IsSelected();
        GalaxyListChoice::Current().showAllGalaxies = showAll;
        if (showAll) {
            ShowAllGalaxies();
        } else {
            HideFilteredGalaxies();
            // The scroll must be reset before Refresh, which saves the position and restores it;
            // otherwise the shorter list would open at the old place.
            if (list_)
                list_->ResetScroll();
        }
        Refresh();
        Redraw();
        return true;
    }
    default:
        return Wnd::OnCommand(sender);
    }
}

bool ServerListWnd::OnEnterKey(int32_t sender)
{
    if (sender != kListId)
        return Wnd::OnEnterKey(sender);
    EnterSelectedGalaxy();
    return true;
}

bool ServerListWnd::OnKeyDown(int32_t key)
{
    if (key == kEnterKey) {
        EnterSelectedGalaxy();
        return true;
    }
    if (key == kEscapeKey) {
        // The press is only noted and the release acts on it, so a release whose press went to
        // another window does not leave the list.
        escapePressed_ = true;
        return true;
    }
    return Wnd::OnKeyDown(key);
}

bool ServerListWnd::OnKeyUp(int32_t key)
{
    if (key == kEscapeKey && escapePressed_) {
        escapePressed_ = false;
        ReturnToLogin();
        return true;
    }
    return Wnd::OnKeyUp(key);
}

void ServerListWnd::ReturnToLogin()
{
    if (GalaxyListClient* client = ServerListWndClient())
        client->ReturnToLoginScreen();
    else
        Brisk::LogNotHandled(kRole, "ReturnToLoginScreen");
}

void ServerListWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    listRequestTimer_ += seconds;
    if (listRequestTimer_ <= kListRequestSeconds)
        return;
    // Starting again from zero means one long tick of 25 seconds asks for the list once, not
    // twice.
    listRequestTimer_ = 0.0;
    if (GalaxyListClient* client = ServerListWndClient())
        client->RefreshGalaxyList();
    else
        Brisk::LogNotHandled(kRole, "RefreshGalaxyList");
}

double ServerListWnd::NextTickDueIn() const
{
    // With 7.5 seconds gone the next request is due in 2.5; the lower bound of 0 keeps an overdue
    // timer from giving a negative wait.
    return std::min(Wnd::NextTickDueIn(), std::max(kListRequestSeconds - listRequestTimer_, 0.0));
}

void ServerListWnd::Close()
{
    // A second call stops here, so the times are not written again and the client object is not
    // told twice.
    if (IsClosed())
        return;
    WriteVisitTimes();
    if (GalaxyListClient* client = ServerListWndClient())
        client->OnGalaxyListClosed(this);
    Wnd::Close();
}

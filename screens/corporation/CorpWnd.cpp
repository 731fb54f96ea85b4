/*
 * Runs the screen where a player browses all corporations, joins one with its password, or forms
 * one with a logo and team colors. joinPage_ decides which of two layouts the shared widgets take,
 * and ShowPage switches between them. Server data reaches the register through AddCorporation and
 * the rows through RefreshRegister; selecting a row asks for details, which come back through
 * SetCorpDetails. Joining takes two clicks, with passwordEntry_ remembering that the first has
 * happened. Widgets are built in the constructor, attached in OnAttached and tested for null
 * before use, since a closed child leaves its slot.
 */
#include "screens/corporation/CorpWnd.h"
#include "ui/WidgetMaking.h"
#include "ui/WndHelpers.h"

#include "engine/core/Random.h"
#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "protocol/messages/CorpResults.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/RequestChannel.h"
#include "screens/community/ColorListItem.h"
#include "screens/community/CorpColorBox.h"
#include "screens/community/CorpDetailsLogoWnd.h"
#include "screens/community/CorpLogoWnd.h"
#include "screens/community/CorpLogos.h"
#include "screens/community/CorpTeamColors.h"
#include "screens/community/PlayerText.h"
#include "screens/corporation/SecretText.h"
#include "ui/KeyboardFocus.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/ScreenKind.h"
#include "ui/WindowCommands.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/TabWnd.h"

#include <cstdio>

namespace {

// Names up to this length keep the standard title box in ShowCorpDetails; longer ones get a box
// that grows to the left.
constexpr int32_t kMostLogoNameChars = 16;

std::unique_ptr<RichTextSprite> CorpWndLabel(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, const char* font,
                                      int32_t size, uint32_t color = kScreenTextGrey, int32_t alignment = 0)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x, .y = y, .width = width, .height = height, .text = text,
        .fontName = font, .fontSize = size, .charWidth = -1, .color = color, .alignment = alignment });
}

std::unique_ptr<TextEditWnd> CorpWndField(int32_t x, int32_t y, int32_t id, bool password)
{
    auto field = std::make_unique<TextEditWnd>(TextEditWndParams {
        .x = x, .y = y, .width = 300, .height = 32, .fontName = "Courier", .fontSize = 20, .textXOffset = 4, .textYOffset = 6, .password = password });
    field->SetID(id);
    return field;
}

// One register row in the monospaced row font: " %d)" of the place, the name, the value
// right-aligned.
std::string CorpWndRowText(int place, const CorpRegister::Record& record)
{
    char number[24];
    std::snprintf(number, sizeof number, " %d)", place);
    std::string text = number;
    // " 7)" is padded to six columns so that the names line up; a longer number text is cut to
    // six.
    text.resize(6, ' ');
    // Exactly 20 columns: longer names are cut, shorter ones are filled with spaces so the value
    // column starts at the same place.
    std::string name = record.name.substr(0, 20);
    name.resize(20, ' ');
    std::string value = CorpRankValue::Text(record.value);
    // A value text of 15 or more characters stays whole, so a row is 41 columns wide (6 + 20 + 15)
    // unless the value is longer.
    if (value.size() < 15)
        value.insert(0, 15 - value.size(), ' ');
    return text + name + value;
}

}  // namespace

// Creates the widgets in their slots without attaching them. The ids given here are what
// OnCommand, OnSelectionChanged and OnEnterKey compare with their sender, so a widget with the
// wrong id would be answered as another one.
CorpWnd::CorpWnd(const CorpWndSetup& setup) : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(setup)
{
    // A new corporation starts from random colors. Both draws are independent, so the two can be
    // equal.
    primaryColor_ = static_cast<int32_t>(Brisk::RandomBelow(CorpTeamColors::kCount));
    secondaryColor_ = static_cast<int32_t>(Brisk::RandomBelow(CorpTeamColors::kCount));
    leftPanel_.Reset(std::make_unique<StretchWnd>(93, 128, 325, 401, "BluePlasma384", nullptr));
    statusPanel_.Reset(std::make_unique<StretchWnd>(104, 370, 300, 145, "BluePlasmaInset", nullptr));
    // Both lists fill the same rectangle; RefreshRegister hides one before it shows the other.
    registerList_.Reset(MakeList({{420, 128, 418, 400}, {.scrollBarWidth = 16, .marginX = 5, .marginY = 5}, kRegisterListId}));
    employersList_.Reset(MakeList({{420, 128, 418, 400}, {.scrollBarWidth = 16, .marginX = 5, .marginY = 5}, kEmployersListId}));
    name_.Reset(CorpWndField(104, 200, kNameId, false));
    nameLabel_.Reset(CorpWndLabel(104, 180, 300, 32, "Corporation Name:", "Courier", 16));
    password_.Reset(CorpWndField(104, 280, kPasswordId, true));
    passwordLabel_.Reset(CorpWndLabel(104, 260, 300, 32, "Corporation Password:", "Courier", 16));
    tabs_.Reset(std::make_unique<TabWnd>(TabWndParams { .x = 94, .y = 89, .width = 192, .height = 38, .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight", .leftText = "Join", .rightText = "Form" }));
    tabs_->SetID(kTabsId);
    action_.Reset(MakeButton({{104, 327, 300, 32}, {.skinName = "BlueButtonLarge", .label = "Go", .fontSize = 20, .fontName = "Courier"}, kActionId}));
    members_.Reset(MakeButton({{104, 291, 300, 32}, {.skinName = "BlueButtonLarge", .label = "Members", .fontSize = 20, .fontName = "Courier"}, kMembersId}));
    status_.Reset(CorpWndLabel(109, 380, 290, 140, "Join or Form a corporation", "Courier", 18));
    detailsLogo_.Reset(std::make_unique<CorpDetailsLogoWnd>(98, 138, setup_.sprites));
    detailsTitle_.Reset(CorpWndLabel(230, 136, 180, 128, "", "Zarovuz bold", 22, 0xB0B0B0));
    RichTextEditParams motto;
    motto.x = 230;
    motto.y = 168;
    motto.width = 180;
    motto.height = 120;
    motto.fontName = "vt100";
    motto.fontSize = 14;
    motto.color = kScreenTextGrey;
    motto_.Reset(std::make_unique<RichTextEdit>(motto));
    motto_->SetCharacterLimit(4096);
    motto_->SetID(kMottoId);
    myCorp_.Reset(MakeButton({{693, 533, 144, 38}, {.skinName = "BlueButtonLarge", .label = "My Corp", .fontSize = 20, .fontName = "Courier"}, kMyCorpId}));
    employersBox_.Reset(std::make_unique<RichTextCheckBox>(RichTextCheckBox::Params {
        .x = 421, .y = 533, .width = 240, .height = 38, .label = "Show only my employers", .fontSize = 16, .boxSize = 24 }));
    employersBox_->SetID(kEmployersBoxId);
    preview_.Reset(std::make_unique<CorpLogoWnd>(510, 126, setup_.sprites));
    logoCaption_.Reset(CorpWndLabel(533, 428, 200, 80, "Choose Logo", "Zarovuz bold", 24, kScreenTextGrey, 1));
    logoLeft_.Reset(MakeButton({{510, 428, 32, 32}, {.skinName = "BlueLeftArrowButton32", .label = "", .fontSize = 20, .fontName = "Courier"}, kLogoLeftId}));
    logoRight_.Reset(MakeButton({{724, 428, 32, 32}, {.skinName = "BlueRightArrowButton32", .label = "", .fontSize = 20, .fontName = "Courier"}, kLogoRightId}));
    primaryLabel_.Reset(CorpWndLabel(490, 471, 185, 40, "Primary Team Color:", "Courier", 16, kScreenTextGrey, 2));
    primaryButton_.Reset(MakeButton({{679, 475, 64, 12}, {.skinName = "BlueButtonLarge", .label = "", .fontSize = 20, .fontName = "Courier"}, kPrimaryButtonId}));
    primaryList_.Reset(MakeList({{679, 297, 64, 178}, {.scrollBarWidth = 16, .marginX = 5, .marginY = 5}, kPrimaryListId}));
    primarySwatch_.Reset(std::make_unique<CorpColorBox>(681, 476));
    secondaryLabel_.Reset(CorpWndLabel(498, 491, 185, 40, "Secondary Team Color:", "Courier", 16, kScreenTextGrey, 2));
    secondaryButton_.Reset(MakeButton({{687, 495, 64, 12}, {.skinName = "BlueButtonLarge", .label = "", .fontSize = 20, .fontName = "Courier"}, kSecondaryButtonId}));
    secondaryList_.Reset(MakeList({{687, 317, 64, 178}, {.scrollBarWidth = 16, .marginX = 5, .marginY = 5}, kSecondaryListId}));
    secondarySwatch_.Reset(std::make_unique<CorpColorBox>(689, 496));
    DropDownListWnd::Params sort;
    sort.x = 94;
    sort.y = 540;
    sort.width = 244;
    sort.height = 32;
    sort.skinName = "BlueButtonLarge";
    // The words lead the choice on the button itself: a caption would stand left of
    // the box, over the frame's edge.
    sort.buttonPrefix = "Sort by: ";
    sort_.Reset(std::make_unique<DropDownListWnd>(sort));
    sort_->SetID(kSortId);
    sort_->AddItem("Rank");
    sort_->AddItem("Name");
    // The row number doubles as the sort choice: OnSelectionChanged compares it with kByRank and
    // kByName, so the two items above must stay in the order of those constants. The choice is
    // held by CorpRegister, not by this window.
    sort_->SetSelectedIndex(CorpRegister::SortChoice());
    // Row index and color index are the same number, which lets SelectTeamColor and
    // OnSelectionChanged use one for the other.
    for (int32_t i = 0; i < CorpTeamColors::kCount; ++i) {
        primaryList_->InsertRow(new ColorListItem(i), false);
        secondaryList_->InsertRow(new ColorListItem(i), false);
    }
    // Needs the rows inserted above and the swatches: SelectTeamColor copies the look from the
    // list row into the color box.
    SelectTeamColor(0, primaryColor_);
    SelectTeamColor(1, secondaryColor_);
    UpdatePreview();
}

CorpWnd::~CorpWnd() = default;

const ClientCharacter* CorpWnd::Player() const
{
    return setup_.world.GetPlayerCharacter();
}

// 0 stands for no corporation and is also the answer while there is no player character, so
// callers need only one test.
int32_t CorpWnd::PlayerCorpId() const
{
    const ClientCharacter* player = Player();
    return player ? player->GetCorporationId() : 0;
}

void CorpWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    leftPanel_.Attach(*this);
    statusPanel_.Attach(*this);
    registerList_.Attach(*this);
    employersList_.Attach(*this);
    name_.Attach(*this);
    nameLabel_.Attach(*this);
    password_.Attach(*this);
    passwordLabel_.Attach(*this);
    tabs_.Attach(*this);
    action_.Attach(*this);
    members_.Attach(*this);
    status_.Attach(*this);
    detailsLogo_.Attach(*this);
    detailsTitle_.Attach(*this);
    motto_.Attach(*this);
    myCorp_.Attach(*this);
    employersBox_.Attach(*this);
    preview_.Attach(*this);
    logoCaption_.Attach(*this);
    logoLeft_.Attach(*this);
    logoRight_.Attach(*this);
    primaryLabel_.Attach(*this);
    primaryButton_.Attach(*this);
    primarySwatch_.Attach(*this);
    secondaryLabel_.Attach(*this);
    secondaryButton_.Attach(*this);
    secondarySwatch_.Attach(*this);
    primaryList_.Attach(*this);
    secondaryList_.Attach(*this);
    if (myCorp_)
        myCorp_->SetTooltip("So my corporation's info", 0);
    if (employersBox_)
        employersBox_->SetTooltip("Show only corps that have you as a contractor.", 0);
    // Needs the widgets attached so far, and sets the first layout from joinPage_.
    ShowPage(joinPage_);
    // ShowPage reveals the details widgets on the Join page. Nothing is selected yet, so they are
    // hidden again here.
    ClearSelection();
    // Comes after ShowPage, which writes its own status text and would replace this one.
    SetStatus("Accessing Databank...");
    sort_.Attach(*this);
    // Without a connection neither request is sent, and the status line keeps the text set above.
    if (setup_.requests.IsConnected()) {
        CommunityRequests::SendRankingsListRequest(setup_.requests);
        CommunityRequests::SendCorpScreenOpened(setup_.requests);
    }
}

void CorpWnd::OnChildClosed(Wnd* child)
{
    // The chain stops at the first slot whose Forget returns true. Every widget attached in
    // OnAttached has its entry here; a new one needs both, or its slot would keep pointing at a
    // closed child.
    leftPanel_.Forget(child) || statusPanel_.Forget(child) || registerList_.Forget(child) || employersList_.Forget(child)
        || primaryList_.Forget(child) || secondaryList_.Forget(child) || name_.Forget(child) || password_.Forget(child)
        || nameLabel_.Forget(child) || passwordLabel_.Forget(child) || status_.Forget(child) || detailsTitle_.Forget(child)
        || logoCaption_.Forget(child) || primaryLabel_.Forget(child) || secondaryLabel_.Forget(child) || tabs_.Forget(child)
        || action_.Forget(child) || members_.Forget(child) || myCorp_.Forget(child) || logoLeft_.Forget(child)
        || logoRight_.Forget(child) || primaryButton_.Forget(child) || secondaryButton_.Forget(child) || detailsLogo_.Forget(child)
        || motto_.Forget(child) || employersBox_.Forget(child) || preview_.Forget(child) || primarySwatch_.Forget(child)
        || secondarySwatch_.Forget(child) || sort_.Forget(child);
    InterfaceScreen::OnChildClosed(child);
}

void CorpWnd::Close()
{
    if (IsClosed())
        return;
    // The password is wiped while the field is still there, before the base class closes the
    // window. The test above keeps a second call from running any of this again.
    WipePassword();
    InterfaceScreen::Close();
}

ListWnd* CorpWnd::ActiveList() const
{
    // Callers fetch the list anew each time because the employers box can switch it at any moment.
    // The result is null once that list has been closed.
    return employersOnly_ ? employersList_.get() : registerList_.get();
}

int32_t CorpWnd::FindCorpRow(int32_t corpId) const
{
    ListWnd* list = ActiveList();
    return list ? list->FindItemIndexByKey(corpId) : -1;
}

bool CorpWnd::IsOwnCorpSelected() const
{
    // The test for 0 keeps a player without a corporation from matching a selected id of 0.
    const int32_t own = PlayerCorpId();
    return own != 0 && own == selectedCorpId_;
}

void CorpWnd::SetStatus(const std::string& text)
{
    // The text is stored even when the label is gone, so statusText_ holds the last message in any
    // case.
    statusText_ = text;
    if (status_)
        status_->SetText(text, false);
}

void CorpWnd::SetAction(const std::string& caption, bool shown)
{
    if (!action_)
        return;
    action_->SetText(caption);
    action_->SetHidden(!shown, true);
}

// Runs on page and layout changes, after each join or form request and on closing, so a typed
// password does not stay in the field for the next step.
void CorpWnd::WipePassword()
{
    if (password_)
        SecretText::WipeField(*password_.get());
}

void CorpWnd::AddCorporation(int32_t id, const std::string& name, CorpRankValue::Split value)
{
    // Fills only the register. The rows appear when RefreshRegister(true) marks the lists as
    // changed and rebuilds them.
    register_.Add(CorpRegister::Record {.id = id, .name = name, .value = value});
}

// Switches the whole window between Join (true) and Form (false). It can run again for the page
// already shown, as OnAttached does, but that clears or refills the name and wipes the password;
// OnCommand therefore calls it only on a real change.
void CorpWnd::ShowPage(bool join)
{
    joinPage_ = join;
    if (join) {
        ListWnd* active = ActiveList();
        // Join is offered only while a row is selected, since the request takes the corporation's
        // name from that selection.
        SetAction("Join", active && active->HasSelectedRow());
        if (name_ && name_->HasFocus())
            name_->ReleaseFocus();
        for (Wnd* part : {static_cast<Wnd*>(name_.get()), static_cast<Wnd*>(nameLabel_.get()), static_cast<Wnd*>(password_.get()),
                          static_cast<Wnd*>(passwordLabel_.get())})
            if (part)
                part->Hide();
        // The hidden name field carries the selected corporation's name for SendJoin, so a name
        // typed on the Form page must not stay in it.
        if (name_)
            name_->Clear();
        WipePassword();
        if (setup_.world.IsBlitzkriegGalaxy())
            SetStatus("During a Blitzkrieg game you are assigned a corporation and cannot change it.");
        else
            SetStatus("To join a corporation, select it on the list, enter the password, and click Join.\n\nTo form your own corporation, "
                      "click \"Form\"");
    } else {
        // These two calls reset the password state, show the password field and hide the details.
        // They also leave "Submit" and then a hidden "Join" on the action button, so
        // SetAction("Form", true) has to follow them.
        EnterPasswordMode(false);
        ShowJoinButton(false);
        previewActive_ = true;
        // Read before the loop below shows the field; afterwards it would be false in every case.
        const bool nameWasHidden = name_ && name_->IsHidden();
        for (Wnd* part : {static_cast<Wnd*>(name_.get()), static_cast<Wnd*>(nameLabel_.get()), static_cast<Wnd*>(password_.get()),
                          static_cast<Wnd*>(passwordLabel_.get())})
            if (part)
                part->Show();
        // Moves the focus on from the password field, which took it in EnterPasswordMode. A name
        // field that was already visible does not take the focus again.
        if (nameWasHidden && name_)
            name_->SetFocus();
        if (registerList_)
            registerList_->Hide();
        if (employersList_)
            employersList_->Hide();
        SetAction("Form", true);
        const ClientCharacter* player = Player();
        const int32_t own = PlayerCorpId();
        WipePassword();
        if (own != 0 && player) {
            if (IsPlayerCeo()) {
                // The password is not kept on the client: the CEO types it again.
                SetStatus("Re-creating your existing corporation. Enter the desired name and password, choose a logo and team colors, "
                          "and click \"Re-create\". 1,500 admiral tokens are required.");
                SetAction("Re-create", true);
            } else {
                SetStatus("This is what your current corporation looks like. The CEO may change these settings.");
            }
            if (name_)
                name_->SetEditText(player->GetCorporationName());
            // The answer comes through SetCorpDetails, which puts the corporation's present logo
            // and colors into the preview.
            if (setup_.requests.IsConnected())
                CommunityRequests::SendCorpInfoRequest(setup_.requests, static_cast<uint32_t>(own));
        } else {
            if (name_)
                name_->Clear();
            SetStatus("To form a new corporation, enter the desired name and password, choose a logo and team colors, and click Form.");
        }
        if (myCorp_)
            myCorp_->Hide();
    }
    if (employersBox_)
        employersBox_->SetHidden(!join, true);
    if (sort_)
        sort_->SetHidden(!join, true);
    for (Wnd* part : {static_cast<Wnd*>(preview_.get()), static_cast<Wnd*>(logoCaption_.get()), static_cast<Wnd*>(logoLeft_.get()),
                      static_cast<Wnd*>(logoRight_.get()), static_cast<Wnd*>(primaryLabel_.get()), static_cast<Wnd*>(secondaryLabel_.get()),
                      static_cast<Wnd*>(primaryButton_.get()), static_cast<Wnd*>(secondaryButton_.get()),
                      static_cast<Wnd*>(primarySwatch_.get()), static_cast<Wnd*>(secondarySwatch_.get())})
        if (part)
            part->SetHidden(join, true);
    if (primaryList_)
        primaryList_->Hide();
    if (secondaryList_)
        secondaryList_->Hide();
    // On the Join page this shows the details even with no row selected, which is why OnAttached
    // clears the selection afterwards.
    SetDetailsHidden(!join);
    RefreshRegister(false);
}

// Brings lists, buttons and preview in line with the current state. Pass true when the register's
// content or order changed; false only changes what is visible, unless an earlier change is still
// waiting in listDirty_.
void CorpWnd::RefreshRegister(bool listChanged)
{
    if (listChanged)
        listDirty_ = true;
    // The rows are rebuilt on the Form page too, but there the status text is left alone because
    // it holds the instructions for forming.
    if (listDirty_) {
        if (joinPage_)
            SetStatus(employersOnly_ ? "Here is the list of your employers, captain."
                                     : "Here is the galactic register of all corporations, captain.\n\nSelect a corp for details.");
        RebuildLists();
    }
    ListWnd* active = ActiveList();
    // The counterpart of ActiveList(): whichever list employersOnly_ does not select.
    ListWnd* inactive = employersOnly_ ? registerList_.get() : employersList_.get();
    if (joinPage_) {
        if (inactive)
            inactive->Hide();
        if (active)
            active->Show();
        if (myCorp_ && PlayerCorpId() == 0)
            myCorp_->Hide();
        // A CEO's Form page re-creates the corporation.
        if (ButtonWnd* form = tabs_ ? tabs_->GetRightTab() : nullptr; form && IsPlayerCeo()
                                                                        && form->GetText() != kReformCaption) {
            form->SetText(kReformCaption);
            form->Redraw();
        }
    } else {
        if (registerList_)
            registerList_->Hide();
        if (employersList_)
            employersList_->Hide();
        if (myCorp_)
            myCorp_->Hide();
    }
    if (registerList_)
        registerList_->Refresh();
    if (employersList_)
        employersList_->Refresh();
    // A selection that had to wait for the rows. It is looked up in the active list only, after
    // any rebuild, because a rebuild removes the old rows.
    if (pendingSelectId_ >= 0) {
        const int32_t row = FindCorpRow(pendingSelectId_);
        // Cleared whether or not the row is found, so an id missing from the list is tried once
        // and not at each later refresh.
        pendingSelectId_ = -1;
        if (row >= 0 && active) {
            active->SelectItem(row, false, false);
            active->ScrollToItem(row);
        }
    }
    // Picks up a logo or colors that SetCorpDetails stored just before calling this method.
    if (previewActive_)
        UpdatePreview();
}

// Empties both lists and fills them in one pass over the register, so flipping the employers box
// later needs no rebuild.
void CorpWnd::RebuildLists()
{
    listDirty_ = false;
    if (registerList_)
        registerList_->RemoveAllItems();
    if (employersList_)
        employersList_->RemoveAllItems();
    const ClientCharacter* player = Player();
    const ListWnd::RowText look { .fontName = "Courier", .color = kScreenTextGrey, .fontSize = 16, .rowHeight = 20 };
    int place = 1;
    for (const CorpRegister::Record& record : register_.Records()) {
        // The place is counted over the whole register, so the employers list keeps the same
        // numbers: employers at places 3 and 7 appear as " 3)" and " 7)", not as 1 and 2.
        const std::string text = CorpWndRowText(place, record);
        for (ListWnd* list : {registerList_.get(), employersList_.get()}) {
            if (!list)
                continue;
            // The employers list takes the player's own corporation and the allied ones. Without a
            // player character it stays empty.
            if (list == employersList_.get()
                && !(player && (record.id == player->GetCorporationId() || player->IsAlliedCorporation(record.id))))
                continue;
            if (Wnd* row = list->CreateRow(text, look, record.id)) {
                // The key is what FindCorpRow searches for; the row's position changes with the
                // sort order and cannot serve as an identity.
                row->SetKey(record.id);
                list->InsertRow(row, false);
            }
        }
        ++place;
    }
}

void CorpWnd::ClearSelection()
{
    // Hides the details before forgetting the id. -1 can match neither a reply in SetCorpDetails
    // nor the player's own corporation.
    SetDetailsHidden(true);
    selectedCorpId_ = -1;
    selectedCorpName_.clear();
}

void CorpWnd::SetDetailsHidden(bool hidden)
{
    for (Wnd* part : {static_cast<Wnd*>(detailsTitle_.get()), static_cast<Wnd*>(detailsLogo_.get()), static_cast<Wnd*>(motto_.get()),
                      static_cast<Wnd*>(members_.get())})
        if (part)
            part->SetHidden(hidden, true);
}

// One flag drives two opposite groups: true shows the Join button and the details and hides the
// password field, false does the reverse. Either way a password entry in progress is dropped and
// the field is wiped.
void CorpWnd::ShowJoinButton(bool shown)
{
    passwordEntry_ = false;
    SetAction("Join", shown);
    WipePassword();
    if (password_)
        password_->SetHidden(shown, true);
    if (passwordLabel_)
        passwordLabel_->SetHidden(shown, true);
    SetDetailsHidden(!shown);
}

// The layout is the same for both values. The flag only decides what the next click on the action
// button does: true sends the join request, false comes back here first.
void CorpWnd::EnterPasswordMode(bool flag)
{
    passwordEntry_ = flag;
    ShowPasswordEntry();
}

void CorpWnd::ShowPasswordEntry()
{
    SetAction("Submit", true);
    // detailsTitle_ is not among the hidden parts, so the chosen corporation's name stays in view
    // while its password is typed.
    for (Wnd* part : {static_cast<Wnd*>(members_.get()), static_cast<Wnd*>(detailsLogo_.get()), static_cast<Wnd*>(motto_.get())})
        if (part)
            part->Hide();
    WipePassword();
    if (password_) {
        password_->Show();
        password_->SetFocus();
    }
    if (passwordLabel_)
        passwordLabel_->Show();
}

// Shows the details of the selected corporation and ends in the Join layout. selectedCorpName_
// must already be set, because the title and its width come from it and not from the server's
// reply.
void CorpWnd::ShowCorpDetails(int32_t logo, int32_t primary, int32_t secondary, const std::string& motto)
{
    if (detailsTitle_) {
        // The right edge stays at GetX() + 360 for every length. With 16 characters the box is 180
        // wide at 180; with 20 it starts at 308 - 160 = 148 and is 160 + 52 = 212 wide. The length
        // is that of the name before links are taken out.
        const auto length = static_cast<int32_t>(selectedCorpName_.size());
        const int32_t left = GetX() + (length <= kMostLogoNameChars ? 180 : 308 - 8 * length);
        const int32_t width = length <= kMostLogoNameChars ? 180 : 8 * length + 52;
        detailsTitle_->SetText(PlayerText::WithoutLinks(selectedCorpName_), false);
        detailsTitle_->SetX(left);
        detailsTitle_->SetWidth(width);
        detailsTitle_->Show();
    }
    // The own motto is loaded unchanged because it can be edited and is sent back from this field;
    // text with its links removed would otherwise overwrite the real one.
    if (motto_)
        motto_->SetEditText(IsOwnCorpSelected() ? motto : PlayerText::WithoutLinks(motto), false, false, false);
    if (detailsLogo_)
        detailsLogo_->ShowLogo(logo, primary, secondary);
    ShowJoinButton(true);
}

// Takes the server's reply to a details request. It is used on the Form page for the player's own
// corporation and on the Join page for the selected one. Other replies are dropped, such as one
// for a row the player has already left.
void CorpWnd::SetCorpDetails(int32_t corpId, int32_t logo, int32_t primary, int32_t secondary, const std::string& motto)
{
    const int32_t own = PlayerCorpId();
    if (!joinPage_ && own != 0 && corpId == own) {
        logoIndex_ = logo;
        SelectTeamColor(0, primary);
        SelectTeamColor(1, secondary);
        previewActive_ = true;
        // Repaints through RefreshRegister, which updates the preview because previewActive_ was
        // set just before.
        RefreshRegister(false);
    } else if (joinPage_ && selectedCorpId_ > 0 && selectedCorpId_ == corpId) {
        ShowCorpDetails(logo, primary, secondary, motto);
    }
}

// 0 stands for the primary color, any other value for the secondary. The index is stored even when
// the list, the row or the swatch is missing; only the picture is skipped then. Callers update the
// preview themselves.
void CorpWnd::SelectTeamColor(int which, int32_t index)
{
    ListWnd* list = which == 0 ? primaryList_.get() : secondaryList_.get();
    CorpColorBox* box = which == 0 ? primarySwatch_.get() : secondarySwatch_.get();
    const auto* row = list ? dynamic_cast<const ColorListItem*>(list->GetItem(index)) : nullptr;
    if (box && row)
        box->ShowRow(*row);
    (which == 0 ? primaryColor_ : secondaryColor_) = index;
}

void CorpWnd::UpdatePreview()
{
    if (preview_)
        preview_->ShowLogo(logoIndex_, primaryColor_, secondaryColor_);
}

void CorpWnd::HandleResult(int32_t code)
{
    const std::string text = CorpResults::CorpResultText(code);
    // Texts of two characters or fewer are not shown, so the status line keeps its previous
    // message.
    if (text.size() > 2)
        SetStatus(text);
    // With these two codes the Form page has done its work and the window returns to the register.
    // The tab is switched first so that it agrees with joinPage_.
    if ((code == 0 || code == 29) && tabs_ && !tabs_->IsFirstTabSelected()) {
        tabs_->SelectFirstTab();
        ShowPage(true);
    }
    if (code == 3)
        WipePassword();
    if (myCorp_)
        myCorp_->SetHidden(PlayerCorpId() == 0, true);
    // Set a second time because ShowPage may have replaced the result with the Join page's
    // instructions.
    if (text.size() > 2)
        SetStatus(text);
}

void CorpWnd::OnPlayerStatus()
{
    // The status update that follows a formed or joined corporation: the player's own
    // member screen is there to open, and a CEO's Form tab now re-creates.
    if (myCorp_ && joinPage_) {
        myCorp_->SetHidden(PlayerCorpId() == 0, true);
        myCorp_->Redraw();
    }
    // No new rows are needed here; the call updates the caption of the Form tab and the visibility
    // of the buttons.
    RefreshRegister(false);
}

void CorpWnd::SendJoin()
{
    // Without both fields or a connection nothing is sent and the typed password stays for another
    // try.
    if (!name_ || !password_ || !setup_.requests.IsConnected())
        return;
    std::string secret = password_->GetText();
    // The name field is hidden on this page, but OnSelectionChanged filled it with the selected
    // name. The three zeros stand where SendForm passes the logo and the two colors.
    CommunityRequests::SendCorpRequest(setup_.requests, kJoin, name_->GetText(), secret, 0, 0, 0);
    // GetText filled a local string, so there are two places to wipe: this string and the field
    // itself.
    SecretText::Wipe(secret);
    WipePassword();
    SetStatus("Request to join corporation sent...");
}

void CorpWnd::SendForm()
{
    if (!name_ || !password_ || !setup_.requests.IsConnected())
        return;
    std::string secret = password_->GetText();
    // For a CEO the same request re-creates the corporation; the page differs only in its captions
    // and prefilled values.
    CommunityRequests::SendCorpRequest(setup_.requests, kForm, name_->GetText(), secret, static_cast<uint32_t>(logoIndex_), static_cast<uint32_t>(primaryColor_),
                                       static_cast<uint32_t>(secondaryColor_));
    SecretText::Wipe(secret);
    WipePassword();
    SetStatus("Request to form corporation sent...");
}

// Opens the member screen for the given corporation. The My Corp and Members buttons close this
// window first, while the Enter key leaves it open.
void CorpWnd::OpenMyCorp(int32_t corpId, bool closeFirst)
{
    ListWnd* active = ActiveList();
    ScreenHistoryEntry entry {.kind = NumberOf(ScreenKind::MyCorporation), .argument = corpId};
    // Scroll position and selected row go into the history entry. They are read before Close(),
    // while the list is still attached; without a list the entry keeps its defaults.
    if (active) {
        entry.view = active->GetScrollFraction();
        entry.extra = active->GetSelectedIndex();
    }
    WindowCommands& commands = setup_.screens;
    if (closeFirst) {
        Close();
        if (setup_.clearKeyboardFocus)
            setup_.clearKeyboardFocus();
    }
    commands.HandleWindowCommand(entry, true);
}

// Handles all the selectable widgets, told apart by sender: the sort box, then the two color
// lists, then the active corporation list. Anything else goes to the base class.
bool CorpWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender == kSortId) {
        // Choosing the current order again does nothing, which keeps the rows and the scroll
        // position. Rows other than the two known orders are ignored as well.
        if (row != CorpRegister::SortChoice() && (row == CorpRegister::kByRank || row == CorpRegister::kByName)) {
            CorpRegister::SortChoice() = row;
            register_.Resort();
            // The order of the records decides both row positions and place numbers, so the rows
            // have to be built anew before the scroll is reset.
            RefreshRegister(true);
            if (ListWnd* active = ActiveList())
                active->ResetScroll();
        }
        return true;
    }
    if (sender == kPrimaryListId || sender == kSecondaryListId) {
        ListWnd* list = sender == kPrimaryListId ? primaryList_.get() : secondaryList_.get();
        if (list && list->IsValidIndex(row)) {
            SelectTeamColor(sender == kPrimaryListId ? 0 : 1, row);
            UpdatePreview();
        }
        // Both color lists close after a pick, even when the row was not valid.
        if (primaryList_)
            primaryList_->Hide();
        if (secondaryList_)
            secondaryList_->Hide();
        return true;
    }
    ListWnd* active = ActiveList();
    // The inactive corporation list shares this path, so its notices are passed on and cannot
    // change the selection.
    if (!active || active->GetID() != sender)
        return InterfaceScreen::OnSelectionChanged(sender, row);
    if (!joinPage_)
        return true;
    if (active->IsValidIndex(row)) {
        // The id is stored before the request goes out, since SetCorpDetails compares the reply
        // with it.
        selectedCorpId_ = active->GetItemData(row);
        // Cleared first, so an id that the register does not hold leaves an empty name and not the
        // previous one.
        selectedCorpName_.clear();
        for (const CorpRegister::Record& record : register_.Records())
            if (record.id == selectedCorpId_)
                selectedCorpName_ = record.name;
        if (name_)
            name_->SetEditText(selectedCorpName_);
        // Only the own corporation's motto can be edited; OnChildFocusChanged makes the same test
        // before sending it.
        if (motto_)
            motto_->editable = IsOwnCorpSelected();
        // The details are not shown yet. They appear, along with the Join button, when the reply
        // reaches ShowCorpDetails.
        if (setup_.requests.IsConnected())
            CommunityRequests::SendCorpInfoRequest(setup_.requests, static_cast<uint32_t>(selectedCorpId_));
        return true;
    }
    // No row: the password layout waits for "Submit" again.
    if (row == -1)
        ClearSelection();
    passwordEntry_ = false;
    ShowPasswordEntry();
    if (primaryList_)
        primaryList_->Hide();
    if (secondaryList_)
        secondaryList_->Hide();
    return true;
}

bool CorpWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kTabsId:
        // A click on the tab already open is ignored, because ShowPage would clear what the player
        // has typed.
        if (tabs_ && tabs_->IsFirstTabSelected() != joinPage_)
            ShowPage(tabs_->IsFirstTabSelected());
        return true;
    case kActionId:
        // On the Join page the first click opens the password entry and the second sends the
        // request; on the Form page one click is enough.
        if (!joinPage_)
            SendForm();
        else if (passwordEntry_)
            SendJoin();
        else
            EnterPasswordMode(true);
        return true;
    case kEmployersBoxId:
        // Both lists are filled on each rebuild, so it is enough to swap which one is visible.
        employersOnly_ = !employersOnly_;
        RefreshRegister(false);
        return true;
    case kLogoLeftId:
    case kLogoRightId:
        logoIndex_ = CorpLogos::StepCorpLogo(logoIndex_, sender == kLogoLeftId ? -1 : 1);
        UpdatePreview();
        return true;
    case kPrimaryButtonId:
    case kSecondaryButtonId:
        // The button opens and closes its list. The two lists do not close each other here, only
        // after a pick.
        if (ListWnd* list = sender == kPrimaryButtonId ? primaryList_.get() : secondaryList_.get())
            list->SetHidden(!list->IsHidden(), true);
        return true;
    case kMyCorpId:
        // 0 means no corporation, so there is no member screen to open.
        if (PlayerCorpId() > 0)
            OpenMyCorp(PlayerCorpId(), true);
        return true;
    case kMembersId:
        if (selectedCorpId_ > 0)
            OpenMyCorp(selectedCorpId_, true);
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

bool CorpWnd::OnEnterKey(int32_t sender)
{
    // Enter in the password field sends at once, without the two steps of the action button.
    if (password_ && password_->HasFocus()) {
        if (joinPage_)
            SendJoin();
        else
            SendForm();
        return true;
    }
    ListWnd* active = ActiveList();
    // Enter belongs to the text while the motto is being edited, so it must not open the member
    // screen.
    if (sender == kMottoId)
        return InterfaceScreen::OnEnterKey(sender);
    if (active && active->HasSelectedRow())
        OpenMyCorp(active->GetItemData(active->GetSelectedIndex()), false);
    return true;
}

bool CorpWnd::OnTabKey()
{
    // The focus alternates between name and password; from anywhere else it goes to the name
    // first.
    if (name_ && name_->HasFocus() && password_)
        password_->SetFocus();
    else if (name_)
        name_->SetFocus();
    return true;
}

bool CorpWnd::OnTextChanged(int32_t sender)
{
    // Only notes that the motto was touched. Sending waits until the focus leaves it, so typing
    // does not cause a request per key.
    if (sender == kMottoId)
        mottoChanged_ = true;
    return true;
}

bool CorpWnd::OnFocusChanged(Brisk::DrawListElement* focus)
{
    // Starts a new edit: changes noted before the player entered the field, such as text filled in
    // by code, do not count.
    if (motto_ && focus == motto_.get()) {
        mottoChanged_ = false;
        return true;
    }
    return InterfaceScreen::OnFocusChanged(focus);
}

bool CorpWnd::OnChildFocusChanged(Brisk::DrawListElement* child)
{
    // The motto lost the focus after an edit: the own corporation's new motto goes out.
    if (!motto_ || child != motto_.get())
        return InterfaceScreen::OnChildFocusChanged(child);
    // Entering and leaving the field without an edit sends nothing, nor does another corporation's
    // motto. The flag is cleared after sending, so the same edit does not go out twice.
    if (mottoChanged_ && IsOwnCorpSelected() && setup_.requests.IsConnected()) {
        const PlayerStanding* standing = setup_.standing;
        // Without a standing the request carries team 0.
        const int team = standing ? standing->ShipTeam() : 0;
        CommunityRequests::SendCorpText(setup_.requests, kMotto, static_cast<uint32_t>(setup_.world.GetOwnCharacterId()), static_cast<uint32_t>(team), motto_->GetEditText());
        mottoChanged_ = false;
    }
    return true;
}

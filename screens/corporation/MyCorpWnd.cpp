/*
 * Shows one corporation with its members, contractors, totals, quote and logo, and sends the
 * requests that its buttons and quote field give rise to. The constructor makes the parts and
 * OnAttached attaches them; then ClearMembers, AddMember and SetCorpInfo fill the screen, the last
 * ending in Refresh. What the player may do hangs on two shared flags: isForeign_, from comparing
 * his corporation with the shown one, and isCeo_, set through SetLocked. selectedRow_ names the
 * chosen row of either list and steers OnCommand. Server answers come back through HandleResult,
 * which may close the screen.
 */
#include "screens/corporation/MyCorpWnd.h"
#include "ui/WidgetMaking.h"
#include "ui/WndHelpers.h"

#include "client/dialogs/ResignCorpWnd.h"
#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "hud/chat/ChatLine.h"
#include "game/records/ClientCharacter.h"
#include "game/text/NumberFormat.h"
#include "protocol/messages/CorpResults.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/RequestChannel.h"
#include "screens/community/CommunityClient.h"
#include "screens/community/CorpLogoWnd.h"
#include "screens/community/PlayerText.h"
#include "screens/community/WhoListClient.h"
#include "screens/corporation/CorpTexts.h"
#include "screens/corporation/SecretText.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/AreYouSureWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <climits>
#include <cstdio>

namespace {

constexpr uint32_t kGreen = 0x00B000;
constexpr const char* kRemoveMemberCaption = "Remove Member";
constexpr const char* kRemoveContractorCaption = "Remove Contr.";

std::unique_ptr<RichTextSprite> MyCorpWndLabel(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, int32_t size,
                                      uint32_t color = kScreenTextGrey, int32_t alignment = 0, bool bold = false)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x, .y = y, .width = width, .height = height, .text = text,
        .fontName = "Courier", .fontSize = size, .charWidth = -1, .bold = bold, .color = color, .alignment = alignment });
}

std::unique_ptr<TextEditWnd> PasswordField(int32_t y, int32_t id)
{
    auto field = std::make_unique<TextEditWnd>(TextEditWndParams {
        .x = 703, .y = y, .width = 125, .height = 20, .fontName = "Courier", .fontSize = 15, .textXOffset = 2, .password = true });
    field->SetID(id);
    return field;
}

}  // namespace

MyCorpWnd::MyCorpWnd(int32_t corpId, const MyCorpWndSetup& setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false), shownCorpId_(corpId), setup_(setup)
{
    // In a Blitzkrieg galaxy the worth line is captioned as a rating and the two followers parts
    // are hidden, so the flag is used twice below.
    const bool blitz = setup_.world.IsBlitzkriegGalaxy();
    nameTitle_.Reset(MyCorpWndLabel(343, 132, 490, 32, "Corp Name", 28, kScreenTextGrey, 0, true));
    membersLabel_.Reset(MyCorpWndLabel(344, 161, 100, 20, "Members:", 14));
    membersList_.Reset(MakeList({{343, 178, 495, 146}, {.scrollBarWidth = 16, .marginX = 5, .marginY = 5}, kMembersListId}));
    contractorsLabel_.Reset(MyCorpWndLabel(343, 411, 100, 20, "Contractors:", 14));
    contractorsList_.Reset(MakeList({{343, 427, 495, 146}, {.scrollBarWidth = 16, .marginX = 5, .marginY = 5}, kContractorsListId}));
    quoteFrame_.Reset(std::make_unique<StretchWnd>(95, 80, 242, 294, "BluePlasmaInset", nullptr));
    logo_.Reset(std::make_unique<CorpLogoWnd>(91, 77, setup_.sprites));
    RichTextEditParams quote;
    quote.x = 95;
    quote.y = 80;
    quote.width = 242;
    quote.height = 294;
    quote.fontName = "Courier";
    quote.fontSize = 16;
    quote.color = kScreenTextGrey;
    quote_.Reset(std::make_unique<RichTextEdit>(quote));
    quote_->SetCharacterLimit(4096);
    quote_->SetID(kQuoteId);
    corps_.Reset(MakeButton({{600, 84, 64, 36}, {.skinName = "BlueButtonSmall", .label = "Corps", .fontSize = 20, .fontName = "Zarovuz bold"}, kCorpsId}));
    experienceLabel_.Reset(MyCorpWndLabel(47, 400, 138, 16, "Experience:", 16, kScreenTextGrey, 2));
    experienceValue_.Reset(MyCorpWndLabel(192, 400, 142, 16, "", 16));
    worthLabel_.Reset(MyCorpWndLabel(47, 418, 138, 16, blitz ? "Rating:" : "Net Worth:", 16, kScreenTextGrey, 2));
    worthValue_.Reset(MyCorpWndLabel(192, 418, 142, 16, "", 16));
    followersLabel_.Reset(MyCorpWndLabel(47, 436, 138, 16, "Followers:", 16, kScreenTextGrey, 2));
    followersValue_.Reset(MyCorpWndLabel(192, 436, 142, 16, "", 16));
    resign_.Reset(MakeButton({{349, 335, 120, 32}, {.skinName = "BlueButtonLarge", .label = "Resign", .fontSize = 16, .fontName = "Courier"}, kResignId}));
    remove_.Reset(MakeButton({{475, 335, 120, 32}, {.skinName = "BlueButtonLarge", .label = kRemoveMemberCaption, .fontSize = 16, .fontName = "Courier"}, kRemoveId}));
    makeCeo_.Reset(MakeButton({{475, 373, 120, 32}, {.skinName = "BlueButtonLarge", .label = "Make CEO", .fontSize = 16, .fontName = "Courier"}, kMakeCeoId}));
    detailsPanel_.Reset(std::make_unique<StretchWnd>(96, 471, 240, 100, "BluePlasmaInset", nullptr));
    details_.Reset(MyCorpWndLabel(100, 474, 230, 92, "Select a member or contractor for details.", 16, 0x00B0B0));
    newPasswordLabel_.Reset(MyCorpWndLabel(598, 338, 96, 20, "new password:", 15, kScreenTextGrey, 2));
    confirmationLabel_.Reset(MyCorpWndLabel(598, 364, 96, 20, "type again:", 15, kScreenTextGrey, 2));
    newPassword_.Reset(PasswordField(337, kNewPasswordId));
    confirmation_.Reset(PasswordField(363, kConfirmationId));
    changePassword_.Reset(MakeButton({{668, 390, 125, 20}, {.skinName = "BlueButtonLarge", .label = "change password", .fontSize = 14, .fontName = "Courier"}, kChangePasswordId}));
    // Until the information arrives the screen shows no logo and no CEO controls.
    logo_->Hide();
    for (Wnd* part : {static_cast<Wnd*>(makeCeo_.get()), static_cast<Wnd*>(newPassword_.get()), static_cast<Wnd*>(confirmation_.get()),
                      static_cast<Wnd*>(changePassword_.get())})
        part->Hide();
    if (blitz) {
        followersLabel_->Hide();
        followersValue_->Hide();
    }
}

MyCorpWnd::~MyCorpWnd() = default;

void MyCorpWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    nameTitle_.Attach(*this);
    membersLabel_.Attach(*this);
    membersList_.Attach(*this);
    contractorsLabel_.Attach(*this);
    contractorsList_.Attach(*this);
    quoteFrame_.Attach(*this);
    logo_.Attach(*this);
    quote_.Attach(*this);
    corps_.Attach(*this);
    experienceLabel_.Attach(*this);
    experienceValue_.Attach(*this);
    worthLabel_.Attach(*this);
    worthValue_.Attach(*this);
    followersLabel_.Attach(*this);
    followersValue_.Attach(*this);
    resign_.Attach(*this);
    remove_.Attach(*this);
    makeCeo_.Attach(*this);
    detailsPanel_.Attach(*this);
    details_.Attach(*this);
    newPasswordLabel_.Attach(*this);
    confirmationLabel_.Attach(*this);
    newPassword_.Attach(*this);
    confirmation_.Attach(*this);
    changePassword_.Attach(*this);
    if (corps_)
        corps_->SetTooltip("Navigate to main corporation list.", 0);
    if (worthLabel_ && setup_.world.IsBlitzkriegGalaxy())
        worthLabel_->SetTooltip("The Corporations total Blitzkrieg team rating.", 0);
    if (newPasswordLabel_)
        newPasswordLabel_->SetHidden(!isCeo_, true);
    if (confirmationLabel_)
        confirmationLabel_->SetHidden(!isCeo_, true);
    if (resign_)
        resign_->Hide();
    if (remove_)
        remove_->Hide();
    const ClientCharacter* player = setup_.world.GetPlayerCharacter();
    // With no player record the corporation counts as not foreign. A player whose corporation id
    // is 0 sees a corporation with any other id as foreign.
    isForeign_ = player && player->GetCorporationId() != shownCorpId_;
    if (quote_) {
        quote_->editable = !isForeign_;
        if (!isForeign_)
            quote_->SetTooltip("Click to edit your quote.", 0);
    }
    if (quoteFrame_)
        quoteFrame_->Hide();
    if (setup_.askForInfo)
        RequestCorpInfo();
}

void MyCorpWnd::OnChildClosed(Wnd* child)
{
    // The dialog pointers are raw, so they must be emptied here; otherwise Confirm, ConfirmResign
    // or Close would later call into a dialog that is gone.
    if (child == resignDialog_)
        resignDialog_ = nullptr;
    if (child == promotionDialog_)
        promotionDialog_ = nullptr;
    if (child == removalDialog_)
        removalDialog_ = nullptr;
    // The chain stops at the first part whose Forget returns true, since a child belongs to one
    // part at most. A new part has to be added here as well as to OnAttached.
    nameTitle_.Forget(child) || membersLabel_.Forget(child) || contractorsLabel_.Forget(child) || experienceLabel_.Forget(child)
        || experienceValue_.Forget(child) || worthLabel_.Forget(child) || worthValue_.Forget(child) || followersLabel_.Forget(child)
        || followersValue_.Forget(child) || details_.Forget(child) || newPasswordLabel_.Forget(child) || confirmationLabel_.Forget(child)
        || membersList_.Forget(child) || contractorsList_.Forget(child) || quoteFrame_.Forget(child) || detailsPanel_.Forget(child)
        || logo_.Forget(child) || quote_.Forget(child) || corps_.Forget(child) || resign_.Forget(child) || remove_.Forget(child)
        || makeCeo_.Forget(child) || changePassword_.Forget(child) || newPassword_.Forget(child) || confirmation_.Forget(child);
    InterfaceScreen::OnChildClosed(child);
}

void MyCorpWnd::Close()
{
    if (IsClosed())
        return;
    // The loop runs over copies of the three pointers, so OnChildClosed may empty the members
    // while a dialog closes without upsetting it.
    for (AreYouSureWnd* dialog : {resignDialog_, promotionDialog_, removalDialog_})
        if (dialog)
            dialog->Close();
    resignDialog_ = promotionDialog_ = removalDialog_ = nullptr;
    // Typed passwords are wiped before the base class closes the screen, while the fields are
    // still held.
    if (newPassword_)
        SecretText::WipeField(*newPassword_.get());
    if (confirmation_)
        SecretText::WipeField(*confirmation_.get());
    InterfaceScreen::Close();
}

void MyCorpWnd::RequestCorpInfo()
{
    if (setup_.requests.IsConnected())
        CommunityRequests::SendCorpInfoRequest(setup_.requests, static_cast<uint32_t>(shownCorpId_));
}

std::string MyCorpWnd::GetCorpName() const
{
    return nameTitle_ ? nameTitle_->GetText() : std::string("this corporation");
}

// Records and list rows are cleared together, because a row number doubles as the index into
// members_ or contractors_. The selection goes too, or it would point at whoever fills that row
// next.
void MyCorpWnd::ClearMembers()
{
    members_.clear();
    contractors_.clear();
    selectedRow_ = -1;
    if (membersList_)
        membersList_->RemoveAllItems();
    if (contractorsList_)
        contractorsList_->RemoveAllItems();
}

// Builds three columns of 5 + 30 + 13 = 48 characters, which line up because AddMember draws them
// in Courier, a monospaced font. Member index 0 is marked CEO and index 1 as 2), while contractor
// index 0 is 1). Longer names are cut to 30; a number longer than 13 characters is not cut and
// widens the row.
std::string MyCorpWnd::RowText(int index, const Member& member, bool contractor) const
{
    char place[16];
    if (index == 0 && !contractor)
        std::snprintf(place, sizeof place, "CEO");
    else
        std::snprintf(place, sizeof place, "%2d)", index + 1);
    std::string text = place;
    text.resize(5, ' ');
    std::string name = member.name.substr(0, 30);
    name.resize(30, ' ');
    // The number is unsigned but is passed on as an int, so values above 2147483647 are held at
    // that limit instead of turning negative.
    std::string number = FormatNumber(static_cast<int>(std::min<uint32_t>(member.number, INT32_MAX)));
    if (number.size() < 13)
        number.insert(0, 13 - number.size(), ' ');
    return text + name + number;
}

// Appends a row and its record side by side, and SelectedMember relies on both having the same
// position. The index does not place the row; it serves just for the printed number, so callers
// must add in display order.
void MyCorpWnd::AddMember(int index, const CorporationMember& member, bool contractor)
{
    Member row {.name = member.name, .number = member.number, .characterId = static_cast<int32_t>(member.characterId), .highlight = member.highlighted};
    ListWnd* list = contractor ? contractorsList_.get() : membersList_.get();
    if (list) {
        const ListWnd::RowText look { .fontName = "Courier", .color = row.highlight ? kGreen : kScreenTextGrey, .fontSize = 16, .rowHeight = 20 };
        // The character id travels as the row's item data, from which OnEnterKey opens the
        // character's screen. The row is built before the record is moved away below.
        list->AddTextRow(RowText(index, row, contractor), look, row.characterId);
    }
    (contractor ? contractors_ : members_).push_back(std::move(row));
}

void MyCorpWnd::SetCorpInfo(const CorporationInfo& info)
{
    const bool blitz = setup_.world.IsBlitzkriegGalaxy();
    if (nameTitle_)
        nameTitle_->SetText(PlayerText::WithoutLinks(info.name), false);
    if (experienceValue_)
        experienceValue_->SetText(CorpTexts::ExperienceText(info.experience), false);
    if (worthValue_)
        worthValue_->SetText(CorpTexts::WorthText(info.worth, blitz), false);
    if (followersValue_)
        followersValue_->SetText(CorpTexts::FollowersText(info.followers), false);
    // The own id must be above 0, so that a ceoId of 0 cannot match an own id of 0 and bring up
    // the CEO controls. This has to come before Refresh, which reads isCeo_ to decide on the
    // Remove button.
    SetLocked(static_cast<int32_t>(info.ceoId) == setup_.world.GetOwnCharacterId() && setup_.world.GetOwnCharacterId() > 0);
    // Held at INT32_MAX before the cast, as 0xFFFFFFFF would otherwise become -1.
    logoIndex_ = static_cast<int32_t>(std::min<uint32_t>(info.logo, INT32_MAX));
    primaryColor_ = static_cast<int32_t>(std::min<uint32_t>(info.primaryColor, INT32_MAX));
    secondaryColor_ = static_cast<int32_t>(std::min<uint32_t>(info.secondaryColor, INT32_MAX));
    if (logo_)
        logo_->Show();
    const ClientCharacter* player = setup_.world.GetPlayerCharacter();
    const bool own = player && player->GetCorporationId() == shownCorpId_;
    // The own quote keeps its links, because this very text is edited and sent back when the focus
    // leaves; stripping it here would save the stripped text. With no player record the quote is
    // treated as someone else's.
    if (quote_)
        quote_->SetEditText(own ? info.quote : PlayerText::WithoutLinks(info.quote), false, false, false);
    // Set before Refresh, which draws the logo only once this flag is true.
    infoShown_ = true;
    Refresh();
}

// Despite the name, true shows the CEO controls and false hides them. SetCorpInfo and the hub's
// status flag both come through here, so the latest caller decides. The Remove button is not
// touched; Refresh handles it.
void MyCorpWnd::SetLocked(bool isCeo)
{
    isCeo_ = isCeo;
    for (Wnd* part : {static_cast<Wnd*>(makeCeo_.get()), static_cast<Wnd*>(newPassword_.get()), static_cast<Wnd*>(confirmation_.get()),
                      static_cast<Wnd*>(changePassword_.get()), static_cast<Wnd*>(newPasswordLabel_.get()),
                      static_cast<Wnd*>(confirmationLabel_.get())})
        if (part)
            part->SetHidden(!isCeo, true);
}

// Shows Resign and Remove first and then takes away what does not apply, so hiding from an earlier
// state does not linger. In his own corporation a CEO keeps both and others lose Remove. In a
// foreign one Resign stays just for an allied corporation, and the other button turns into Join
// Corp, shown if the player's corporation id is 0 and the galaxy is not Blitzkrieg.
bool MyCorpWnd::Refresh()
{
    const ClientCharacter* player = setup_.world.GetPlayerCharacter();
    isForeign_ = player && player->GetCorporationId() != shownCorpId_;
    if (resign_)
        resign_->Show();
    if (remove_)
        remove_->Show();
    if (quote_) {
        if (quote_->HasFocus()) {
            if (!isForeign_ && quoteFrame_)
                quoteFrame_->Show();
        } else {
            quote_->editable = !isForeign_;
            if (quoteFrame_)
                quoteFrame_->Hide();
        }
    }
    if (isForeign_) {
        if (!(player && player->IsAlliedCorporation(shownCorpId_))) {
            if (resign_)
                resign_->Hide();
            if (newPassword_)
                newPassword_->Hide();
            if (confirmation_)
                confirmation_->Hide();
        }
        const bool unaffiliated = player && player->GetCorporationId() == 0 && !setup_.world.IsBlitzkriegGalaxy();
        if (remove_) {
            remove_->SetText("Join Corp");
            remove_->SetHidden(!unaffiliated, true);
        }
        if (quoteFrame_)
            quoteFrame_->Hide();
        if (quote_)
            quote_->editable = false;
    } else {
        if (remove_ && !isCeo_)
            remove_->Hide();
        if (quote_)
            quote_->editable = true;
    }
    if (logo_ && infoShown_)
        logo_->ShowLogo(logoIndex_, primaryColor_, secondaryColor_);
    return InterfaceScreen::Refresh();
}

// Both lists share selectedRow_: values from kContractorRowBase up mean contractors, lower ones
// members, negative ones nobody. Contractor row 2 is stored as kContractorRowBase + 2 and gives
// contractors_[2] here. The size tests return null for a row without a record. The pointer leads
// into a vector, so it must not be kept across AddMember or ClearMembers.
const MyCorpWnd::Member* MyCorpWnd::SelectedMember() const
{
    if (selectedRow_ >= kContractorRowBase) {
        const auto index = static_cast<size_t>(selectedRow_ - kContractorRowBase);
        return index < contractors_.size() ? &contractors_[index] : nullptr;
    }
    if (selectedRow_ < 0)
        return nullptr;
    const auto index = static_cast<size_t>(selectedRow_);
    return index < members_.size() ? &members_[index] : nullptr;
}

bool MyCorpWnd::OnSelectionChanged(int32_t sender, int32_t row)
{
    if (sender == kMembersListId) {
        selectedRow_ = row;
        // The other list loses its highlights, so that what the player sees chosen agrees with the
        // single selectedRow_.
        if (contractorsList_)
            contractorsList_->ClearHighlightsExcept(-1);
        // The caption follows the list in the own corporation only; in a foreign one the button
        // must stay Join Corp.
        if (!isForeign_ && remove_)
            remove_->SetText(kRemoveMemberCaption);
        return true;
    }
    if (sender == kContractorsListId) {
        // A negative row has to become -1 by itself: adding the base to -1 would give
        // kContractorRowBase - 1, which reads as a member row.
        selectedRow_ = row < 0 ? -1 : kContractorRowBase + row;
        if (membersList_)
            membersList_->ClearHighlightsExcept(-1);
        if (!isForeign_ && remove_)
            remove_->SetText(kRemoveContractorCaption);
        return true;
    }
    return InterfaceScreen::OnSelectionChanged(sender, row);
}

// Asks a yes/no question about one character, closing an earlier one in the same slot. The answer
// reaches OnCommand with this id as the sender. dialogCharacterId_ keeps who was meant when the
// question was put, so a new selection or a refilled list does not change whom the request names.
void MyCorpWnd::Confirm(AreYouSureWnd*& slot, int32_t id, const std::string& title, const std::string& message, int32_t characterId)
{
    if (slot)
        slot->Close();
    auto* dialog = new AreYouSureWnd(AreYouSureWndParams { .title = title, .message = message, .yesText = "Yes", .noText = "No" });
    dialog->SetID(id);
    dialogCharacterId_ = characterId;
    slot = dialog;
    AttachChild(dialog, kTopOfList, nullptr, true);
}

// Unlike the dialogs made by Confirm, this one is handed the character and corporation ids itself,
// and OnCommand has no case for its answer. The question is worded from the CEO flag and the
// number of members, contractors not counted. With no player record the character id is 0.
void MyCorpWnd::ConfirmResign()
{
    if (resignDialog_)
        resignDialog_->Close();
    const ClientCharacter* player = setup_.world.GetPlayerCharacter();
    const uint32_t characterId = player ? static_cast<uint32_t>(player->GetId()) : 0;
    auto* dialog = new ResignCorpWnd(AreYouSureWndParams { .x = GetX() + 200, .y = GetY() + 204, .width = 512, .height = 200,
        .title = "Resign from corporation", .message = CorpTexts::ResignQuestion(isCeo_, static_cast<int>(members_.size()), GetCorpName()),
        .yesText = "Yes", .noText = "No" }, characterId, static_cast<uint32_t>(shownCorpId_));
    resignDialog_ = dialog;
    AttachChild(dialog, kTopOfList, nullptr, true);
}

void MyCorpWnd::OpenCorpList()
{
    OpenRegister(shownCorpId_);
}

// An id asks the register to select that corporation; nullopt asks for no selection, as
// HandleResult does. With no opener set, the call is logged and nothing opens.
void MyCorpWnd::OpenRegister(std::optional<int32_t> selectCorpId)
{
    if (setup_.openRegister)
        setup_.openRegister(selectCorpId);
    else
        Brisk::LogNotHandled("MyCorpWnd", "OpenRegister");
}

void MyCorpWnd::SetDetails(const std::string& text)
{
    if (details_)
        details_->SetText(text, false);
}

// Sends both typed texts if PasswordProblem finds nothing wrong with them. On a problem the reason
// appears in the details and the fields keep their text, so it can be corrected; they also keep it
// while there is no connection. The fields are wiped only after sending.
void MyCorpWnd::ChangePassword()
{
    if (!newPassword_ || !confirmation_)
        return;
    std::string password = newPassword_->GetText();
    std::string again = confirmation_->GetText();
    if (const std::optional<std::string> problem = CorpTexts::PasswordProblem(password, again))
        SetDetails(*problem);
    else if (setup_.requests.IsConnected()) {
        CommunityRequests::SendCorpRequest(setup_.requests, kChangePassword, password, again, 0, 0, 0);
        SecretText::WipeField(*newPassword_.get());
        SecretText::WipeField(*confirmation_.get());
    }
    // The local copies are wiped whether the texts were refused, sent or held back, since
    // destroying a string does not clear its memory.
    SecretText::Wipe(password);
    SecretText::Wipe(again);
}

bool MyCorpWnd::OnCommand(int32_t sender)
{
    const Member* member = SelectedMember();
    const std::string memberName = member && !member->name.empty() ? member->name : "this captain";
    switch (sender) {
    case kCorpsId:
        OpenCorpList();
        return true;
    case kResignId:
        ConfirmResign();
        return true;
    case kRemoveId:
        // One button has three uses. In a foreign corporation it leads to the register, with the
        // conditions from Refresh tested again because the player's state may have changed since.
        // A contractor is removed by a request sent at once, while for a member the player is
        // asked first.
        if (isForeign_) {
            const ClientCharacter* player = setup_.world.GetPlayerCharacter();
            if (player && player->GetCorporationId() == 0 && !setup_.world.IsBlitzkriegGalaxy())
                OpenCorpList();
        } else if (member && selectedRow_ >= kContractorRowBase) {
            if (setup_.requests.IsConnected())
                CommunityRequests::SendCorpText(setup_.requests, kRemoveContractor, static_cast<uint32_t>(member->characterId), static_cast<uint32_t>(shownCorpId_), "");
        } else if (member) {
            std::string message = "Are you sure you want to remove " + memberName + " from " + GetCorpName() + " (some corporate colonies may be lost)?";
            Confirm(removalDialog_, kRemovalDialogId, "Confirm Removal", message, member->characterId);
        }
        return true;
    case kMakeCeoId:
        if (member)
            Confirm(promotionDialog_, kPromotionDialogId, "Confirm Promotion",
                    "Are you sure you want to promote " + memberName + " to be the new CEO of " + GetCorpName() + "?", member->characterId);
        return true;
    case kRemovalDialogId:
    case kPromotionDialogId: {
        // Both dialogs made by Confirm end here, told apart by the sender. The request goes out
        // only with a result of 1 and a connection. The slot is emptied in either case, as this
        // question is over.
        AreYouSureWnd*& dialog = sender == kRemovalDialogId ? removalDialog_ : promotionDialog_;
        if (dialog && dialog->GetResult() == 1 && setup_.requests.IsConnected())
            CommunityRequests::SendCorpText(setup_.requests, sender == kRemovalDialogId ? kRemoveMember : kMakeCeo, static_cast<uint32_t>(dialogCharacterId_),
                                            static_cast<uint32_t>(shownCorpId_), "");
        dialog = nullptr;
        return true;
    }
    case kChangePasswordId:
        ChangePassword();
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

bool MyCorpWnd::OnEnterKey(int32_t sender)
{
    ListWnd* list = sender == kMembersListId ? membersList_.get() : sender == kContractorsListId ? contractorsList_.get() : nullptr;
    // Enter on a chosen row opens that character's screen, using the id that AddMember stored with
    // the row.
    if (list && list->HasSelectedRow()) {
        if (WhoListClient* client = setup_.who)
            client->OpenCharacterScreen(list->GetItemData(list->GetSelectedIndex()), 0.0f);
        else
            Brisk::LogNotHandled("WhoListClient", "OpenCharacterScreen");
        return true;
    }
    // Enter finishes the quote: once it loses the focus, OnChildFocusChanged sends it.
    if (quote_ && quote_->HasFocus()) {
        quote_->ReleaseFocus();
        return true;
    }
    return InterfaceScreen::OnEnterKey(sender);
}

// Tab moves from the new password to its repetition and nowhere else, and the key is reported as
// handled even when nothing moved.
bool MyCorpWnd::OnTabKey()
{
    if (newPassword_ && newPassword_->HasFocus() && confirmation_)
        confirmation_->SetFocus();
    return true;
}

bool MyCorpWnd::OnFocusChanged(Brisk::DrawListElement* focus)
{
    if (quote_ && focus == quote_.get()) {
        if (!isForeign_ && quoteFrame_)
            quoteFrame_->Show();
        return true;
    }
    return InterfaceScreen::OnFocusChanged(focus);
}

bool MyCorpWnd::OnChildFocusChanged(Brisk::DrawListElement* child)
{
    // The quote lost the focus: the own corporation's quote goes out, changed or not.
    if (!quote_ || child != quote_.get())
        return InterfaceScreen::OnChildFocusChanged(child);
    // Only the own corporation's quote is sent, under the player's character id and the shown
    // corporation's id.
    if (!isForeign_) {
        if (setup_.requests.IsConnected())
            CommunityRequests::SendCorpText(setup_.requests, kQuote, static_cast<uint32_t>(setup_.world.GetOwnCharacterId()), static_cast<uint32_t>(shownCorpId_),
                                            quote_->GetEditText());
        if (quoteFrame_)
            quoteFrame_->Hide();
    }
    return true;
}

void MyCorpWnd::HandleResult(int32_t code)
{
    SetDetails(CorpResults::CorpResultText(code));
    ClientCharacter* player = setup_.world.GetPlayerCharacter();
    // Both codes set the local player record to corporation 0 at once, so the next Refresh already
    // treats him as having none.
    if ((code == 8 || code == 10) && player)
        player->SetCorporation(0);
    // Code 10 also ends this screen. Its text is repeated in the chat because the details close
    // with the screen, the register opens with nothing selected, and Close comes last so that no
    // member is used after it.
    if (code == 10) {
        setup_.chat.AddLine(CorpResults::CorpResultText(code));
        OpenRegister(std::nullopt);
        Close();
    }
}

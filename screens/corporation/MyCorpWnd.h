#pragma once

#include "protocol/roles/CorporationScreens.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AreYouSureWnd;
namespace Brisk {
class SpriteRegistry;
}
class ButtonWnd;
class CorpLogoWnd;
class ListWnd;
class RichTextEdit;
class RichTextSprite;
class StretchWnd;
class TextEditWnd;
class ChatLine;
class RequestChannel;
class WhoListClient;
class WorldClient;

// What the own-corporation screen is handed by its opener: the requests to the server,
// the chat line (a disbanding), the player's records, the client's answers for the who
// list (a member's character screen; null: a log line), whether it asks the server for
// its information as it opens (not when the information message itself opens it) and
// the way to the register, with a corporation it selects once the register's list
// arrives. Without the way the register is logged as not handled and does not open.
struct MyCorpWndSetup {
    RequestChannel& requests;
    ChatLine& chat;
    WorldClient& world;
    WhoListClient* who = nullptr;
    bool askForInfo = true;
    std::function<void(std::optional<int32_t> selectCorpId)> openRegister;
    // The corporation logos' pictures (none: no logo is drawn).
    const Brisk::SpriteRegistry* sprites = nullptr;
};

// "Corporation": one corporation's name, logo, quote, summary figures, members (the
// first is the CEO) and contractors. For the player's own corporation it offers
// resigning and editing the quote, and to the CEO removing members and contractors,
// promoting another member and changing the password (typed twice into masked
// fields, checked here, wiped once sent). Another corporation's screen is read-only:
// its texts are shown with link markup removed, and a player without a corporation may
// go to the register from it ("Join Corp"). Nothing is sent without the game
// connection; a removal, promotion or resignation asks first.
class MyCorpWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Corporation";
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\MyCorp.def";
    enum Id : int32_t {
        kMembersListId = 1,
        kContractorsListId,
        kQuoteId,
        kCorpsId,
        kResignId,
        kRemoveId,
        kMakeCeoId,
        kNewPasswordId,
        kConfirmationId,
        kChangePasswordId,
        kRemovalDialogId,
        kPromotionDialogId,
    };
    static constexpr int32_t kContractorRowBase = 10000;
    static constexpr uint8_t kRemoveMember = 2;
    static constexpr uint8_t kResign = 3;
    static constexpr uint8_t kChangePassword = 4;
    static constexpr uint8_t kMakeCeo = 5;
    static constexpr uint8_t kRemoveContractor = 7;
    static constexpr uint8_t kQuote = 9;

    struct Member {
        std::string name;
        uint32_t number = 0;
        int32_t characterId = 0;
        bool highlight = false;
    };

    MyCorpWnd(int32_t corpId, const MyCorpWndSetup& setup);
    ~MyCorpWnd() override;

    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnTabKey() override;
    bool OnEnterKey(int32_t sender) override;
    bool OnCommand(int32_t sender) override;
    bool OnFocusChanged(Brisk::DrawListElement* focus) override;
    bool OnChildFocusChanged(Brisk::DrawListElement* child) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override;

    void ClearMembers();
    void AddMember(int index, const CorporationMember& member, bool contractor);
    void SetCorpInfo(const CorporationInfo& info);
    void HandleResult(int32_t code);
    void RequestCorpInfo();
    void SetLocked(bool isCeo);
    std::string GetCorpName() const;

    int32_t GetShownCorpId() const { return shownCorpId_; }
    bool IsCeo() const { return isCeo_; }
    bool IsForeign() const { return isForeign_; }
    const std::vector<Member>& GetMembers() const { return members_; }
    const std::vector<Member>& GetContractors() const { return contractors_; }
    ListWnd* GetMembersList() const { return membersList_.get(); }
    ListWnd* GetContractorsList() const { return contractorsList_.get(); }
    RichTextSprite* GetDetailsText() const { return details_.get(); }
    RichTextSprite* GetExperienceValue() const { return experienceValue_.get(); }
    RichTextSprite* GetWorthValue() const { return worthValue_.get(); }
    RichTextSprite* GetFollowersValue() const { return followersValue_.get(); }
    RichTextEdit* GetQuote() const { return quote_.get(); }
    ButtonWnd* GetRemoveButton() const { return remove_.get(); }
    ButtonWnd* GetMakeCeoButton() const { return makeCeo_.get(); }
    TextEditWnd* GetNewPasswordField() const { return newPassword_.get(); }
    TextEditWnd* GetConfirmationField() const { return confirmation_.get(); }
    AreYouSureWnd* GetOpenDialog() const { return removalDialog_ ? removalDialog_ : promotionDialog_ ? promotionDialog_ : resignDialog_; }

private:
    // The selected row's member, or null while selectedRow names no row.
    const Member* SelectedMember() const;
    void Confirm(AreYouSureWnd*& slot, int32_t id, const std::string& title, const std::string& message, int32_t characterId);
    void ConfirmResign();
    void OpenCorpList();
    void OpenRegister(std::optional<int32_t> selectCorpId);
    void ChangePassword();
    void SetDetails(const std::string& text);
    std::string RowText(int index, const Member& member, bool contractor) const;

    int32_t shownCorpId_;
    MyCorpWndSetup setup_;
    int32_t selectedRow_ = -1;
    int32_t logoIndex_ = 14;
    int32_t primaryColor_ = 0;
    int32_t secondaryColor_ = 0;
    bool isCeo_ = false;
    bool isForeign_ = false;
    bool infoShown_ = false;
    int32_t dialogCharacterId_ = 0;
    std::vector<Member> members_, contractors_;
    AreYouSureWnd* resignDialog_ = nullptr;
    AreYouSureWnd* promotionDialog_ = nullptr;
    AreYouSureWnd* removalDialog_ = nullptr;

    ChildPart<RichTextSprite> nameTitle_, membersLabel_, contractorsLabel_, experienceLabel_, experienceValue_, worthLabel_, worthValue_,
        followersLabel_, followersValue_, details_, newPasswordLabel_, confirmationLabel_;
    ChildPart<ListWnd> membersList_, contractorsList_;
    ChildPart<StretchWnd> quoteFrame_, detailsPanel_;
    ChildPart<CorpLogoWnd> logo_;
    ChildPart<RichTextEdit> quote_;
    ChildPart<ButtonWnd> corps_, resign_, remove_, makeCeo_, changePassword_;
    ChildPart<TextEditWnd> newPassword_, confirmation_;
};

#pragma once

#include "screens/corporation/CorpRegister.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Brisk {
class SpriteRegistry;
}
class ButtonWnd;
class CorpColorBox;
class CorpDetailsLogoWnd;
class CorpLogoWnd;
class DropDownListWnd;
class ListWnd;
class RichTextCheckBox;
class RichTextEdit;
class RichTextSprite;
class StretchWnd;
class TabWnd;
class TextEditWnd;
class ClientCharacter;
class PlayerStanding;
class RequestChannel;
class WindowCommands;
class WorldClient;

// What the register is handed by its opener: the requests to the server, the player's
// records, the window commands that open a corporation's own screen, the way to clear
// the keyboard focus as the register gives way to that screen (none: it stays), the
// player's standing (his team for the motto; null: none) and whether the player is the
// CEO of his corporation (the status update's flag; his Form page re-creates it; none:
// he is not).
struct CorpWndSetup {
    RequestChannel& requests;
    WorldClient& world;
    WindowCommands& screens;
    std::function<void()> clearKeyboardFocus;
    const PlayerStanding* standing = nullptr;
    std::function<bool()> isPlayerCeo;
    // The corporation logos' pictures (none: no logo is drawn).
    const Brisk::SpriteRegistry* sprites = nullptr;
};

// "Corporations": the galactic register. On the Join page the player browses every
// corporation (or only his employers), reads one's logo and motto, and joins it with
// its password; on the Form page he forms a corporation with a name, a password, a
// logo and two team colours, or, as CEO, re-creates his own. The register arrives from
// the server (through the shell's corporation answers) and is shown sorted by rank value or by
// name. Requests go only while the game connection exists; without it nothing is sent
// and no status text changes. The password is typed into a masked field, sent as typed
// (the server judges it) and wiped from the field as soon as it is sent or the page
// changes. Other players' mottos are shown with their link markup removed.
class CorpWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Corporations";
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\CorpWnd.def";
    enum Id : int32_t {
        kRegisterListId = 1,
        kEmployersListId,
        kNameId,
        kPasswordId,
        kTabsId,
        kActionId,
        kMembersId,
        kMottoId,
        kMyCorpId,
        kEmployersBoxId,
        kLogoLeftId,
        kLogoRightId,
        kPrimaryButtonId,
        kSecondaryButtonId,
        kPrimaryListId,
        kSecondaryListId,
        kSortId,
    };
    static constexpr uint8_t kJoin = 0;
    static constexpr uint8_t kForm = 1;
    static constexpr uint8_t kMotto = 8;
    static constexpr const char* kReformCaption = "Re-form";

    explicit CorpWnd(const CorpWndSetup& setup);
    ~CorpWnd() override;

    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnTabKey() override;
    bool OnEnterKey(int32_t sender) override;
    bool OnCommand(int32_t sender) override;
    bool OnTextChanged(int32_t sender) override;
    bool OnFocusChanged(Brisk::DrawListElement* focus) override;
    bool OnChildFocusChanged(Brisk::DrawListElement* child) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    void ClearCorporations() { register_.Clear(); }
    void AddCorporation(int32_t id, const std::string& name, CorpRankValue::Split value);
    void RefreshRegister(bool listChanged);
    void SetCorpDetails(int32_t corpId, int32_t logo, int32_t primary, int32_t secondary, const std::string& motto);
    void HandleResult(int32_t code);
    // The player's status was read anew (the corporation and the CEO flag among it).
    void OnPlayerStatus();
    void SetPendingSelection(int32_t corpId) { pendingSelectId_ = corpId; }
    ListWnd* ActiveList() const;
    int32_t FindCorpRow(int32_t corpId) const;
    void SelectTeamColor(int which, int32_t index);

    const CorpRegister& GetRegister() const { return register_; }
    bool IsJoinPage() const { return joinPage_; }
    bool IsPasswordEntry() const { return passwordEntry_; }
    int32_t GetSelectedCorpId() const { return selectedCorpId_; }
    int32_t GetLogoIndex() const { return logoIndex_; }
    int32_t GetPrimaryColor() const { return primaryColor_; }
    int32_t GetSecondaryColor() const { return secondaryColor_; }
    ListWnd* GetRegisterList() const { return registerList_.get(); }
    ListWnd* GetEmployersList() const { return employersList_.get(); }
    TextEditWnd* GetNameField() const { return name_.get(); }
    TextEditWnd* GetPasswordField() const { return password_.get(); }
    ButtonWnd* GetActionButton() const { return action_.get(); }
    ButtonWnd* GetLogoRightButton() const { return logoRight_.get(); }
    RichTextSprite* GetStatusText() const { return status_.get(); }
    RichTextSprite* GetDetailsTitle() const { return detailsTitle_.get(); }
    RichTextEdit* GetMotto() const { return motto_.get(); }
    TabWnd* GetTabs() const { return tabs_.get(); }
    CorpDetailsLogoWnd* GetDetailsLogo() const { return detailsLogo_.get(); }
    ButtonWnd* GetMyCorpButton() const { return myCorp_.get(); }
    DropDownListWnd* GetSortBox() const { return sort_.get(); }

private:
    bool IsPlayerCeo() const { return setup_.isPlayerCeo && setup_.isPlayerCeo(); }
    const ClientCharacter* Player() const;
    int32_t PlayerCorpId() const;
    void ShowPage(bool join);
    void RebuildLists();
    void ClearSelection();
    void ShowJoinButton(bool shown);
    void EnterPasswordMode(bool flag);
    void ShowPasswordEntry();
    void SetDetailsHidden(bool hidden);
    void ShowCorpDetails(int32_t logo, int32_t primary, int32_t secondary, const std::string& motto);
    void SetStatus(const std::string& text);
    void SetAction(const std::string& caption, bool shown);
    void SendJoin();
    void SendForm();
    void WipePassword();
    void OpenMyCorp(int32_t corpId, bool closeFirst);
    void UpdatePreview();
    bool IsOwnCorpSelected() const;

    CorpRegister register_;
    bool joinPage_ = true;
    bool passwordEntry_ = false;
    bool employersOnly_ = false;
    bool listDirty_ = false;
    bool previewActive_ = false;
    bool mottoChanged_ = false;
    int32_t selectedCorpId_ = -1;
    std::string selectedCorpName_;
    int32_t pendingSelectId_ = -1;
    int32_t logoIndex_ = 14;
    int32_t primaryColor_ = 0;
    int32_t secondaryColor_ = 0;
    std::string statusText_;

    ChildPart<StretchWnd> leftPanel_, statusPanel_;
    ChildPart<ListWnd> registerList_, employersList_, primaryList_, secondaryList_;
    ChildPart<TextEditWnd> name_, password_;
    ChildPart<RichTextSprite> nameLabel_, passwordLabel_, status_, detailsTitle_, logoCaption_, primaryLabel_, secondaryLabel_;
    ChildPart<TabWnd> tabs_;
    ChildPart<ButtonWnd> action_, members_, myCorp_, logoLeft_, logoRight_, primaryButton_, secondaryButton_;
    ChildPart<CorpDetailsLogoWnd> detailsLogo_;
    ChildPart<RichTextEdit> motto_;
    ChildPart<RichTextCheckBox> employersBox_;
    ChildPart<CorpLogoWnd> preview_;
    ChildPart<CorpColorBox> primarySwatch_, secondarySwatch_;
    ChildPart<DropDownListWnd> sort_;
    CorpWndSetup setup_;
};

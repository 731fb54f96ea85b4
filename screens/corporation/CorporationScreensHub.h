#pragma once

#include "protocol/roles/CorporationScreens.h"
#include "ui/ScreenKind.h"

class CorpWnd;
class MyCorpWnd;

// The corporation messages' way to the register and the own-corporation screen: each
// screen registers itself while it is open, and the client keeps the hub installed as
// CorporationScreens for its life (KeepInstalled; a test installs it for its scope).
// A message for a screen that is not open has no effect; a result with neither open
// becomes a chat line. The information message with its open flag opens the
// own-corporation screen through the window commands, and that screen then asks for
// nothing, since the same message fills it. The hub keeps the CEO flag that the
// player's status update carries, which the register's Form page asks and an open
// own-corporation screen follows. Main thread only.
class CorporationScreensHub : public CorporationScreens {
public:
    static constexpr int32_t kRegisterKind = NumberOf(ScreenKind::CorporationRegister);
    static constexpr int32_t kMyCorpKind = NumberOf(ScreenKind::MyCorporation);

    static CorporationScreensHub& Instance();

    void KeepInstalled(bool on);
    void SetRegister(CorpWnd* screen);
    void SetMyCorp(MyCorpWnd* screen);
    void Forget(const void* screen);
    CorpWnd* GetRegister() const { return register_; }
    MyCorpWnd* GetMyCorp() const { return myCorp_; }
    // True while the information message opens the screen it goes on to fill.
    bool IsOpeningFromMessage() const { return openingFromMessage_; }
    bool IsPlayerCeo() const { return ceoFlag_; }
    // The status update's CEO flag; a change locks or unlocks an open own-corporation
    // screen's CEO controls.
    void SetCeoFlag(bool ceo);
    // The player's status update was read whole: an open register follows it.
    void PlayerStatusRead();

    void OpenMyCorporation(int32_t id) override;
    bool IsMyCorporationOpen() const override { return myCorp_ != nullptr; }
    bool IsRegisterOpen() const override { return register_ != nullptr; }
    void ClearMembers() override;
    void AddMember(int index, const CorporationMember& member, int list) override;
    void SetCorporationInfo(const CorporationInfo& info) override;
    void HandleMyCorporationResult(uint8_t result, uint32_t value) override;
    void SetCorporationDetails(const CorporationInfo& info) override;
    void HandleRegisterResult(uint8_t result, uint32_t value) override;
    void ClearCorporations() override;
    void AddCorporation(int32_t id, const std::string& name, int64_t value) override;
    void RefreshRegister() override;
    void HandleCorporationResult(uint8_t result) override;

private:
    CorporationScreensHub() = default;
    void UpdateInstallation();

    CorpWnd* register_ = nullptr;
    MyCorpWnd* myCorp_ = nullptr;
    bool kept_ = false;
    bool openingFromMessage_ = false;
    bool ceoFlag_ = false;
};

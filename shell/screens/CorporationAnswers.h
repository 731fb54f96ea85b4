#pragma once

#include "engine/core/ServiceSlot.h"
#include "protocol/roles/CorporationScreens.h"

#include <optional>

class ChatLine;
class ScreenHost;

// The corporation messages' way to the register and the own-corporation screen, each
// found open on the screen host by its kind. A message for a screen that is not open
// changes nothing; a result with neither open becomes a chat line. The information
// message with its open flag opens the own-corporation screen, which then asks for
// nothing, since the same message fills it (its opener asks IsOpeningFromMessage). It
// keeps the CEO flag of the player's status update, which the register's Form page
// asks and an open own-corporation screen follows. The client keeps one installed as
// CorporationScreens for its life. Main thread only.
class CorporationAnswers final : public CorporationScreens {
public:
    CorporationAnswers(ScreenHost& screens, ChatLine& chat);
    CorporationAnswers(const CorporationAnswers&) = delete;
    CorporationAnswers& operator=(const CorporationAnswers&) = delete;

    // True while the information message opens the screen it goes on to fill.
    bool IsOpeningFromMessage() const { return openingFromMessage_; }
    bool IsPlayerCeo() const { return ceoFlag_; }
    // The status update's CEO flag; a change locks or unlocks an open own-corporation
    // screen's CEO controls.
    void SetCeoFlag(bool ceo);
    // The player's status update was read whole: an open register follows it.
    void PlayerStatusRead();
    // The register as the own-corporation screen opens it (no new history step),
    // selecting `selectCorpId` once its list arrives.
    void OpenRegister(std::optional<int32_t> selectCorpId);

    void OpenMyCorporation(int32_t id) override;
    bool IsMyCorporationOpen() const override;
    bool IsRegisterOpen() const override;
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
    ScreenHost& screens_;
    ChatLine& chat_;
    bool openingFromMessage_ = false;
    bool ceoFlag_ = false;
    Brisk::ScopedService<CorporationScreens> installed_;
};

#pragma once

#include "screens/port/PortScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ButtonWnd;
class ListWnd;
class PoliceBuySell;
class RichTextSprite;
class StretchWnd;
struct PoliceResult;

// The star dock's police headquarters: applying for a U.N. commission, the
// Most-Wanted list (bounties over 1,000 credits that nobody else has claimed, highest
// first), adding to a bounty, collecting one, buying an intelligence report on a
// wanted captain (commissioned players, more than 200,000 credits) and turning
// oneself in while wanted. Each action is one police request; the answers come back
// through the station messages (the shell's PortAnswers) while the screen is open.
//
// Collect, intel and a credits answer need a selected row and do nothing without one;
// an empty list has no row ids, so nothing is collected from it. The list's row ids
// grow with the list, whatever its length. Captains' names are escaped before they go
// into the rows' markup. Refusals are the message catalogue's lines in the chat bar,
// dropped (and logged as not handled) without one.
class PoliceWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Police HQ";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\police.def";
    static constexpr int32_t kApplyId = 1;
    static constexpr int32_t kCollectId = 2;
    static constexpr int32_t kTurnInId = 3;
    static constexpr int32_t kIntelId = 4;
    static constexpr int32_t kListId = 5;
    static constexpr float kIntelPrice = 200000.0f;
    static constexpr const char* kIntelPrefix = "Purchase Intel Report on";
    static constexpr const char* kIntelPriceText = "200,000";

    // One listed captain with a bounty.
    struct Bounty {
        int32_t characterId = 0;
        int32_t claimantId = 0;
        float amount = 0.0f;
        std::string name;
    };

    explicit PoliceWnd(const PortScreenSetup& setup);
    ~PoliceWnd() override;

    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    bool OnClientBroadcast(int32_t event) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override { return true; }

    void HandlePoliceAnswer(const PoliceResult& answer);
    void ShowWantedState(bool wanted);
    // The welcome text, or the given one.
    void ShowInfoText(bool welcome, const std::string& text);

    bool IsWanted() const { return wanted_; }
    float GetTurnInLoss() const { return turnInLoss_; }
    const std::vector<Bounty>& GetBounties() const { return bounties_; }
    const std::vector<int32_t>& GetRowIds() const { return rowIds_; }
    ListWnd* GetList() const { return list_; }
    PoliceBuySell* GetPanel() const { return panel_; }
    ButtonWnd* GetApplyButton() const { return apply_; }
    ButtonWnd* GetCollectButton() const { return collect_; }
    ButtonWnd* GetTurnInButton() const { return turnIn_; }
    ButtonWnd* GetIntelButton() const { return intel_; }
    RichTextSprite* GetInfoText() const { return info_; }

private:
    RequestChannel& requests_;
    ChatLine& chat_;
    WorldClient& world_;
    const LocationNames* names_;
    void FillBountyList();
    void ShowSighting(const PoliceResult& answer);
    // The selected row's character id; false without a selected row.
    bool SelectedCharacter(int32_t& characterId) const;

    std::unique_ptr<ButtonWnd> ownApply_, ownCollect_, ownTurnIn_, ownIntel_;
    std::unique_ptr<StretchWnd> ownInset_;
    std::unique_ptr<RichTextSprite> ownInfo_;
    std::unique_ptr<ListWnd> ownList_;
    std::unique_ptr<PoliceBuySell> ownPanel_;
    ButtonWnd* apply_ = nullptr;
    ButtonWnd* collect_ = nullptr;
    ButtonWnd* turnIn_ = nullptr;
    ButtonWnd* intel_ = nullptr;
    StretchWnd* inset_ = nullptr;
    RichTextSprite* info_ = nullptr;
    ListWnd* list_ = nullptr;
    PoliceBuySell* panel_ = nullptr;
    bool wanted_ = false;
    float turnInLoss_ = 0.0f;
    std::vector<int32_t> rowIds_;
    std::vector<Bounty> bounties_;
    int32_t lastList_ = -1;
    int32_t lastRow_ = -1;
};

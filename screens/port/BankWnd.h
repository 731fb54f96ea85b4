#pragma once

#include "screens/port/PortScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <memory>

class BankBuySell;
class RichTextSprite;
class StretchWnd;
class TabWnd;

// The star dock's bank: the credits on hand and in the account, a strip that chooses
// deposit or withdraw, and the amount panel that sends the request. The server
// decides; its answer (the bank result) is worded in the panel, and the figures follow
// with the client's next broadcast. The limits are BankLimits': a full account or a
// full purse gives a maximum of 0, and then nothing is sent. While open it is the
// bank of the station messages (the shell's PortAnswers); without the player's character the
// figures count as 0.
class BankWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Bank";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\bank.def";
    static constexpr int32_t kTabsId = 1;
    static constexpr int32_t kCashItem = 250;
    static constexpr const char* kPanelMessage = "You may deposit or withdraw credits from your bank account.";

    explicit BankWnd(const PortScreenSetup& setup);
    ~BankWnd() override;

    bool OnCommand(int32_t sender) override;
    bool OnClientBroadcast(int32_t event) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override;

    void HandleResult(int32_t code, int32_t value);
    void ConfigurePanel();

    bool IsDepositMode() const { return depositMode_; }
    BankBuySell* GetPanel() const { return panel_; }
    TabWnd* GetTabs() const { return tabs_; }
    RichTextSprite* GetCreditsLine() const { return credits_; }
    RichTextSprite* GetAccountLine() const { return account_; }
    RichTextSprite* GetInfoText() const { return info_; }

private:
    WorldClient& world_;
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<BankBuySell> ownPanel_;
    std::unique_ptr<RichTextSprite> ownCredits_, ownAccount_, ownInfo_;
    std::unique_ptr<StretchWnd> ownInset_;
    std::unique_ptr<TabWnd> ownTabs_;
    BankBuySell* panel_ = nullptr;
    RichTextSprite* credits_ = nullptr;
    RichTextSprite* account_ = nullptr;
    RichTextSprite* info_ = nullptr;
    StretchWnd* inset_ = nullptr;
    TabWnd* tabs_ = nullptr;
    bool depositMode_ = true;
};

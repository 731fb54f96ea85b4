/*
 * Shows the player's credits and bank balance and lets the player move money between them. The
 * constructor builds the parts, OnAttached hands them to the draw list, and Refresh then fills
 * them from the player's record. The tab strip sets depositMode_, from which ConfigurePanel gives
 * the panel its mode and maximum. The panel sends the request itself; the outcome comes back
 * through HandleResult, which changes only the message, while the figures change in Refresh.
 */
#include "screens/port/BankWnd.h"
#include "ui/WndHelpers.h"
#include "ui/ChildPart.h"

#include "engine/gfx/ColorMath.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/text/NumberFormat.h"
#include "screens/port/BankBuySell.h"
#include "screens/port/BankLimits.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/TabWnd.h"

namespace {

constexpr uint32_t kBankInfoColor = Brisk::RgbColor(176, 180, 192);
constexpr int32_t kBankWndCentred = 1;
constexpr const char* kWelcome
    = "    ~{white}~Welcome to Razir Izuvuvoz. For all your interstellar banking needs, count on DAV! This is the safest place "
      "to store your credits, and can be accessed from any major star base. The maximum bank account size is five hundred "
      "million credits.";

std::unique_ptr<RichTextSprite> BankWndLine(int32_t y, const std::string& text)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 450, .y = y, .width = 358, .height = 38, .text = text, .fontName = "Courier", .fontSize = 18, .charWidth = -1, .color = kScreenTextGrey, .alignment = kBankWndCentred });
}

}  // namespace

BankWnd::BankWnd(const PortScreenSetup& setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , world_(setup.world)
{
    // Each part is built into an owning pointer and also noted in a plain one. The plain pointer
    // is what the other methods use, because the owning one gives its part up in OnAttached.
    ownPanel_ = std::make_unique<BankBuySell>(setup.Panel());
    panel_ = ownPanel_.get();
    ownTabs_ = std::make_unique<TabWnd>(TabWndParams { .x = 95,
        .y = 90,
        .width = 240,
        .height = 38,
        .leftSkin = "BlueSwitchButtonLeft",
        .rightSkin = "BlueSwitchButtonRight",
        .leftText = "Deposit",
        .rightText = "Withdraw" });
    ownTabs_->SetID(kTabsId);
    tabs_ = ownTabs_.get();
    ownCredits_ = BankWndLine(168, "Credits");
    credits_ = ownCredits_.get();
    ownAccount_ = BankWndLine(211, "Account");
    account_ = ownAccount_.get();
    ownInset_ = std::make_unique<StretchWnd>(100, 446, 728, 122, "BluePlasmaInset", nullptr);
    inset_ = ownInset_.get();
    ownInfo_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 110, .y = 453, .width = 708, .height = 108, .fontName = "vt100", .fontSize = 16, .charWidth = -1, .color = kBankInfoColor });
    info_ = ownInfo_.get();
}

BankWnd::~BankWnd()
{
}

void BankWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownInset_);
    AttachOwned(*this, ownInfo_);
    AttachOwned(*this, ownPanel_);
    if (panel_)
        panel_->SetMessage(kPanelMessage);
    AttachOwned(*this, ownTabs_);
    AttachOwned(*this, ownCredits_);
    AttachOwned(*this, ownAccount_);
    if (info_)
        info_->SetText(kWelcome, false);
    // Comes last, so that the lines and the panel are attached before they receive their first
    // figures.
    Refresh();
}

void BankWnd::OnChildClosed(Wnd* child)
{
    // The draw list owns the attached parts, so a closing child must be dropped here or its plain
    // pointer would dangle. The generic lambda takes each pointer by reference whatever its widget
    // type, and the methods that use these pointers test them for null first.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(panel_);
    forget(credits_);
    forget(account_);
    forget(info_);
    forget(inset_);
    forget(tabs_);
    InterfaceScreen::OnChildClosed(child);
}

void BankWnd::Close()
{
    // A repeated call stops here, so the base class closes the screen only once.
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

bool BankWnd::Refresh()
{
    const ClientCharacter* player = world_.GetPlayerCharacter();
    const int32_t credits = player ? player->GetCredits() : 0;
    const int32_t balance = player ? player->GetBankBalance() : 0;
    if (credits_) {
        credits_->SetText("Credits on hand:  $ " + FormatNumber(credits), false);
        credits_->Invalidate();
    }
    if (account_) {
        account_->SetText("Credits in bank:  $ " + FormatNumber(balance), false);
        account_->Invalidate();
    }
    // The panel's maximum depends on the same two figures, so it is renewed whenever they are.
    ConfigurePanel();
    return true;
}

// Reads the player's record afresh rather than taking figures from Refresh, because a tab change
// calls it alone. With 5,000 credits and 499,998,000 in the bank, a deposit is capped at 2,000;
// with 199,999,000 on hand and 5,000 in the bank, a withdrawal is capped at 1,000. Without a
// player both maximums are 0.
void BankWnd::ConfigurePanel()
{
    if (!panel_)
        return;
    const ClientCharacter* player = world_.GetPlayerCharacter();
    const int32_t credits = player ? player->GetCredits() : 0;
    const int32_t balance = player ? player->GetBankBalance() : 0;
    if (depositMode_) {
        panel_->SetItem(BuySellItem { .sellMode = false,
            .title = std::string("Deposit"),
            .itemCode = kCashItem,
            .maximum = BankLimits::MostDeposit(credits, balance),
            .force = true });
    } else {
        panel_->SetItem(BuySellItem { .sellMode = true,
            .title = std::string("Withdraw"),
            .itemCode = kCashItem,
            .maximum = BankLimits::MostWithdrawal(credits, balance),
            .force = true });
    }
    panel_->Invalidate();
}

bool BankWnd::OnCommand(int32_t sender)
{
    if (sender == kTabsId && tabs_) {
        // The first tab is "Deposit", so the strip's selection maps directly to the mode.
        depositMode_ = tabs_->IsFirstTabSelected();
        ConfigurePanel();
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

// The event number is not looked at: any broadcast renews the figures. The result is false
// whatever was refreshed.
bool BankWnd::OnClientBroadcast(int32_t /*event*/)
{
    Refresh();
    return false;
}

void BankWnd::HandleResult(int32_t code, int32_t /*value*/)
{
    if (!panel_)
        return;
    const std::string amount = std::to_string(panel_->GetAmount());
    // Codes 0 and 2 confirm a deposit and a withdrawal, quoting the amount the panel holds now; 1
    // and 3 are the matching refusals. Any other code leaves the earlier message standing.
    switch (code) {
    case 0: panel_->SetMessage("You deposit " + amount + " credits."); break;
    case 1: panel_->SetMessage("You do not have that many credits to deposit."); break;
    case 2: panel_->SetMessage("You withdraw " + amount + " credits."); break;
    case 3: panel_->SetMessage("You do not have that many credits in your bank account."); break;
    default: break;
    }
    Invalidate();
}

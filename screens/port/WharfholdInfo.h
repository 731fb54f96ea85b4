#pragma once

#include "engine/core/LiveRef.h"
#include "screens/port/PortScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ButtonWnd;
class ChatLine;
class ClientWharfhold;
class ListWnd;
class RichTextSprite;
class TabWnd;
class WharfholdBuySell;
class ChatMessage;
class WindowCommands;

// The trading port's merchant docks: what the port buys (each resource with how short
// of it the port is) and what it sells (each resource with its supply, and the other
// goods with their stock), and the shopkeeper panel in which the player buys, sells
// and haggles. Prices, stock and every outcome are the server's: the screen shows the
// port record, sends one request per action and words the results it gets back while
// it is open (the shell's PortAnswers).
//
// A character with a reputation below -999 also gets two tab strips that turn the
// panel into a thief's: robbing the port's cash (never past 200,000,000 credits on
// hand) or stealing cargo, with four seconds of suspense before the server's outcome
// is shown; meanwhile the lists are not rebuilt and the panel sends nothing. While
// open the screen keeps a station event's text (handed on by the shell) for the
// moment the player is caught, and it keeps what the server's notices report of the
// robbery (the reputation it cost, the fine, the cash taken) to word it in the chat
// bar with the outcome; nothing is worded until both reputation figures came.
//
// Without a port record the lists stay empty. Colonists are never listed. A goods row
// with a price of 0 or less shows as not affordable and offers none. The record keeps
// the stock levels in its first table (GetPrice) and the prices in its second
// (GetStock), in the order the station message sends them.
class WharfholdInfo : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Wharf Hold";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\WharfholdInfo.def";
    static constexpr int32_t kBuyingListId = 1;
    static constexpr int32_t kSellingListId = 2;
    static constexpr int32_t kSellButtonId = 3;
    static constexpr int32_t kTradeTabsId = 4;
    static constexpr int32_t kThieveryTabsId = 5;
    static constexpr double kRobberySeconds = 4.0;
    static constexpr double kDotSeconds = 0.5;
    static constexpr int32_t kCargoRows = 8;
    static constexpr uint32_t kGrey = 0xC7C7C7;
    static constexpr uint32_t kDimmed = 0x7A7A7A;
    static constexpr uint32_t kRefillGreen = 0x00B000;
    // The message catalogue's lines for a robbery's cost.
    static constexpr int kRobbedReputationEntry = 113;
    static constexpr int kCaughtReputationEntry = 114;
    static constexpr int kRobbedCashEntry = 143;
    static constexpr int kCaughtFineEntry = 144;

    // `setup` holds the requests to the server and the player's records; `commands`
    // opens the sell screen.
    WharfholdInfo(const PortScreenSetup& setup, WindowCommands& commands, ClientWharfhold* port);
    ~WharfholdInfo() override;

    void Tick(double seconds) override;
    // Every tick: it runs the robbery.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    bool OnClientBroadcast(int32_t event) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    bool Refresh() override;

    void ShowTradeResult(int32_t code, int32_t value);
    void HandleRobberyResult(int32_t code);
    void ShowRobberyOutcome(int32_t code);
    // A station event's text, kept for the moment the player is caught (the shell's
    // TradeAnswers hands it to the open screen); always taken.
    bool SetPendingMessage(const ChatMessage& message);
    // What the server's notices tell the screen while it is open, worded in the chat
    // bar once a robbery's outcome shows: the player's reputation and how much a
    // robbery lowered it (-1: not reported), and the amounts named when caught (the
    // fine) and when the cash was taken.
    void SetReputationReport(int32_t figure, int32_t change);
    void SetCaughtAmount(const std::string& text) { caughtAmount_ = text; }
    void SetRobbedCashAmount(const std::string& text) { robbedCashAmount_ = text; }

    void SetTradeMode(bool trade);
    void SetRobMode(bool robCash);
    // The panel's rob or steal action: remembered and sent; false while a robbery runs
    // or with nothing to take.
    bool SendRobbery(int32_t itemCode, int32_t amount);

    bool HasRobOptions() const { return robOptions_; }
    bool IsTradeMode() const { return tradeMode_; }
    bool IsRobCash() const { return robCash_; }
    bool IsRobberyRunning() const { return robberyRunning_; }
    TabWnd* GetTradeTabs() const { return tradeTabs_; }
    TabWnd* GetThieveryTabs() const { return thieveryTabs_; }

    // The supply shown for a resource the port sells, and the shortage for one it
    // buys, from its stock level.
    static int32_t SupplyPercent(int32_t stockLevel);
    static int32_t ShortagePercent(int32_t stockLevel);

    ListWnd* GetBuyingList() const { return buying_; }
    ListWnd* GetSellingList() const { return selling_; }
    WharfholdBuySell* GetPanel() const { return panel_; }
    ClientWharfhold* GetPort() const { return port_.Get(); }

private:
    void ClearLists();
    void AddResourceRow(ListWnd* list, int32_t cargoIndex, int32_t percent);
    void AddSellingRow(int32_t itemCode, int32_t grade, int32_t unitPrice, int32_t stock, int32_t base);
    void PrepareSteal(int32_t cargoIndex, int32_t freeSpace, const std::string& name);
    void FinishRobbery();

    Brisk::LiveRef<ClientWharfhold> port_;
    RequestChannel& requests_;
    WorldClient& world_;
    ShipClient& ships_;
    ChatLine& chat_;
    WindowCommands& commands_;
    std::unique_ptr<ListWnd> ownBuying_, ownSelling_;
    std::unique_ptr<RichTextSprite> ownBuyingHeader_, ownSellingHeader_, ownSupply_, ownShortage_;
    std::unique_ptr<WharfholdBuySell> ownPanel_;
    std::unique_ptr<ButtonWnd> ownSell_;
    std::unique_ptr<TabWnd> ownTradeTabs_, ownThieveryTabs_;
    TabWnd* tradeTabs_ = nullptr;
    TabWnd* thieveryTabs_ = nullptr;
    ListWnd* buying_ = nullptr;
    ListWnd* selling_ = nullptr;
    RichTextSprite* buyingHeader_ = nullptr;
    RichTextSprite* sellingHeader_ = nullptr;
    RichTextSprite* supply_ = nullptr;
    RichTextSprite* shortage_ = nullptr;
    WharfholdBuySell* panel_ = nullptr;
    ButtonWnd* sell_ = nullptr;
    // The cargo index of each resource row, by list.
    std::vector<int32_t> sellingCargo_, buyingCargo_;
    int32_t lastList_ = -1;
    int32_t lastRow_ = -1;
    bool robOptions_ = false;
    bool tradeMode_ = true;
    bool robCash_ = true;
    bool robberyRunning_ = false;
    double dotTimer_ = 0.0;
    double robberyTimer_ = 0.0;
    int32_t pendingCode_ = 0;
    int32_t lastRobbedCash_ = 0;
    int32_t lastStolen_ = 0;
    std::string message_;
    std::string pendingEvent_;
    bool hasPendingEvent_ = false;
    int32_t reputationFigure_ = -1;
    int32_t reputationChange_ = -1;
    std::string caughtAmount_ = "100";
    std::string robbedCashAmount_;
};

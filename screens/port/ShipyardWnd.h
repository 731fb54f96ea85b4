#pragma once

#include "screens/trading/BuySellSetup.h"

#include "engine/core/LiveRef.h"
#include "ui/InterfaceScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class WindowCommands;
class WorldClient;

namespace Brisk {
class Bitmap;
}

class ButtonWnd;
class ClientCommodity;
class ClientWharfhold;
class ListWnd;
class RichTextSprite;
class ShipyardBuySell;
class StretchWnd;
class UseWnd;

// The star dock's shipyard: the port's ship hulls, hardware (with the shield and
// cargo-hold refills), weapons and modules in four tabbed lists of item rows, a
// description box on its inset and the shopkeeper panel that buys, whose picture is
// the hull's on the Ships tab; the "ship" and "Sell..." buttons open the ship status
// and the sell screen, the Left and Right keys step through the tabs, the Hardware tab
// opens the hardware-use bar and the others close it, and the port record keeps the
// last selection for the next opening. A hull's row price includes a full load of
// shields and holds at the port's refill prices (20 and 1,000 until the list names
// them). The server decides every purchase and its answer comes back through the
// station messages (the shell's PortAnswers) while the screen is open.
//
// A hull picture that cannot be loaded leaves the shopkeeper in the panel. A tab
// without rows clears the description and leaves the panel with nothing to buy.
//
// Hull codes past the sixteen hulls the client knows have no hull record: such a row
// is listed but offers nothing. A row with a price of 0 or less shows as not
// affordable. Replacing a mounted weapon or scanner drops the old one only after the
// purchase was accepted (ShipyardBuySell). Without a port record the lists stay empty.
// The rows are made when the screen opens; a later change of the port's goods or of the
// player's ship updates them in place, unless the goods are no longer the rows' items
// in the rows' order, when they are made again.
class ShipyardWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Shipyards";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\Shipyard.def";
    static constexpr int32_t kTabs = 4;
    static constexpr int32_t kFirstListId = 1;      // lists 1..4
    static constexpr int32_t kFirstTabButtonId = 11;  // tab buttons 11..14
    static constexpr int32_t kShipButtonId = 21;
    static constexpr int32_t kSellButtonId = 22;
    static constexpr int32_t kKnownHulls = 16;
    static constexpr uint32_t kNormal = 0xC7C7C7;
    static constexpr uint32_t kDimmed = 0x7A7A7A;
    static constexpr uint32_t kRefillGreen = 0x00B000;

    // `world` holds the player's records; `commands` opens the ship status and sell
    // screens; `hardwareBar` finds the game view's hardware-use bar, or null while there
    // is none.
    ShipyardWnd(const BuySellSetup& trading, WindowCommands& commands, ClientWharfhold* port, std::function<UseWnd*()> hardwareBar = {});
    ~ShipyardWnd() override;

    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    bool OnClientBroadcast(int32_t event) override;
    bool OnKeyDown(int32_t key) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    static std::string GetTabName(int32_t tab);
    // The list (1..4) an item goes to, or 0 when the shipyard does not show it.
    static int32_t ListOf(int32_t itemCode);

    // Full: every row made again. Otherwise the rows take their goods' prices, stock and
    // colours in place (only the row of `changed`, same code and grade, when one is
    // named); rows that no longer match the port's goods one for one are made again.
    void RebuildItemLists(bool full, const ClientCommodity* changed);
    void SelectTab(int32_t tab);
    void HandleResult(int32_t code, int32_t value);

    int32_t GetCurrentTab() const { return currentTab_; }
    ListWnd* GetList(int32_t tab) const { return tab >= 0 && tab < kTabs ? lists_[static_cast<size_t>(tab)] : nullptr; }
    ButtonWnd* GetTabButton(int32_t tab) const { return tab >= 0 && tab < kTabs ? tabButtons_[static_cast<size_t>(tab)] : nullptr; }
    ShipyardBuySell* GetPanel() const { return panel_; }
    RichTextSprite* GetDescription() const { return description_; }
    ButtonWnd* GetShipButton() const { return shipButton_; }
    ButtonWnd* GetSellButton() const { return sellButton_; }
    StretchWnd* GetInset() const { return inset_; }
    // The hull's picture while the screen is attached; null outside 0-15 or when its
    // file could not be loaded.
    Brisk::Bitmap* GetHullPicture(int32_t hull) const;

private:
    // One row as the port's goods give it.
    struct Offer;
    std::vector<Offer> PriceOffers() const;
    bool RowsMatch(const std::vector<Offer>& offers) const;
    void LoadShipPictures();
    void FreeShipPictures();

    Brisk::LiveRef<ClientWharfhold> port_;
    WorldClient& world_;
    ShipClient& ships_;
    WindowCommands& commands_;
    std::function<UseWnd*()> hardwareBar_;
    std::array<std::unique_ptr<ListWnd>, kTabs> ownLists_;
    std::array<std::unique_ptr<ButtonWnd>, kTabs> ownTabButtons_;
    std::unique_ptr<ShipyardBuySell> ownPanel_;
    std::unique_ptr<RichTextSprite> ownDescription_;
    std::unique_ptr<ButtonWnd> ownShipButton_, ownSellButton_;
    std::unique_ptr<StretchWnd> ownInset_;
    std::array<ListWnd*, kTabs> lists_ {};
    std::array<ButtonWnd*, kTabs> tabButtons_ {};
    ShipyardBuySell* panel_ = nullptr;
    RichTextSprite* description_ = nullptr;
    ButtonWnd* shipButton_ = nullptr;
    ButtonWnd* sellButton_ = nullptr;
    StretchWnd* inset_ = nullptr;
    std::array<std::unique_ptr<Brisk::Bitmap>, kKnownHulls> hullPictures_;
    // The hull whose picture the Ships tab shows.
    int32_t lastHull_ = 1;
    int32_t currentTab_ = 0;
    std::array<int32_t, kTabs> rememberedRow_ {};
    int32_t lastSelection_ = -1;
};

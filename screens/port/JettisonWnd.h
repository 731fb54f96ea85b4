#pragma once

#include "screens/trading/BuySellSetup.h"

#include "engine/core/LiveRef.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AreYouSureWnd;
class ButtonWnd;
class ClientCharacter;
class ClientShip;
class ClientWharfhold;
class JettisonBuySell;
class ListWnd;
class WindowCommands;
class WorldClient;

// One row of the jettison list: what it is, how many the ship carries (1 for an
// augment, a hold slot or a module), where it sits (cargo index, augment slot, hold
// slot or module position) and a module's level.
struct CargoItem {
    int32_t itemCode = 0;
    std::string label;
    int32_t count = 0;
    int32_t index = 0;
    int32_t commodityKind = 0;
    int32_t level = 0;
};

// Where the jettison screen opens: sell mode at a trading port's or star dock's main
// screen, the port whose prices an offer uses, whether a docked screen is up and
// whether the ship is in open space (colonists thrown out there cry out).
struct JettisonPlace {
    bool sellMode = false;
    Brisk::LiveRef<ClientWharfhold> port;
    bool dockedScreenUp = false;
    bool inOpenSpace = false;
};

// Everything the ship carries that can be thrown out or handed over: cargo, augments,
// hold slots and modules. In space the chosen amount is dropped ("Jettison"); docked
// the same list is sold to the port ("S e l l"), which prices it. Both go to the
// server as the cargo action, and the character update rebuilds the rows.
//
// A module or augment asks first; the dialog names the item, and the code, row, level
// and amount it will send are captured as it opens, so a row list rebuilt under the
// open dialog never sends another item. Dropping or selling all resources asks too.
// A command while no valid row is selected sends nothing; without the ship record the
// list is empty.
class JettisonWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Jettison";
    static constexpr const char* kSellTitle = "S e l l";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\jettison.def";
    static constexpr int32_t kListId = 1;
    static constexpr int32_t kPanelId = 2;
    static constexpr int32_t kBuyId = 3;
    static constexpr int32_t kAllResourcesId = 4;
    static constexpr int32_t kConfirmId = 5;
    static constexpr int32_t kDropSound = 51;
    static constexpr int32_t kColonistSound = 50;
    static constexpr int32_t kColonistItem = 122;
    static constexpr uint8_t kAllResourcesItem = 255;

    // `world` holds the player's records (the augments listed); `commands` opens the
    // station's trading screen again from the sell screen's "buy".
    JettisonWnd(const BuySellSetup& trading, WindowCommands& commands, ClientShip* ship, const JettisonPlace& place);
    ~JettisonWnd() override;

    bool OnCommand(int32_t sender) override;
    bool OnSelectionChanged(int32_t sender, int32_t value) override;
    bool OnClientBroadcast(int32_t event) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    bool Refresh() override;

    void RebuildCargoList(bool keepScroll);
    void RefreshSelectedItem();
    // The rows a ship and the player's augments give, in the list's order.
    static std::vector<CargoItem> BuildRows(const ClientShip* ship, const ClientCharacter* player, bool sellMode);
    // The jettison sound's level for an amount: 150 + amount, at most 180.
    static int32_t DropSoundLevel(int32_t amount);

    bool IsSellMode() const { return place_.sellMode; }
    const std::vector<CargoItem>& GetRows() const { return rows_; }
    int32_t GetSelectedIndex() const { return selected_; }
    ListWnd* GetList() const { return list_; }
    JettisonBuySell* GetPanel() const { return panel_; }
    ButtonWnd* GetBuyButton() const { return buy_; }
    ButtonWnd* GetAllResourcesButton() const { return allResources_; }
    AreYouSureWnd* GetConfirmation() const { return confirmation_; }

private:
    // What an open confirmation will send on yes.
    struct PendingAction {
        int32_t itemCode = 0;
        int32_t amount = 0;
        int32_t index = 0;
        int32_t level = 0;
    };

    void RefreshTexts(bool sellMode);
    void Confirm(const std::string& message, const PendingAction& action);
    void Send(const PendingAction& action);

    ClientShip* ship_;
    JettisonPlace place_;
    WorldClient& world_;
    WindowCommands& commands_;
    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<ListWnd> ownList_;
    std::unique_ptr<JettisonBuySell> ownPanel_;
    std::unique_ptr<ButtonWnd> ownBuy_, ownAllResources_;
    ListWnd* list_ = nullptr;
    JettisonBuySell* panel_ = nullptr;
    ButtonWnd* buy_ = nullptr;
    ButtonWnd* allResources_ = nullptr;
    AreYouSureWnd* confirmation_ = nullptr;
    PendingAction pending_;
    int32_t selected_ = -1;
    std::vector<CargoItem> rows_;
};

#pragma once

#include "engine/core/LiveRef.h"
#include "screens/colony/ColonyScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class ButtonWnd;
class ClientColony;
class ListWnd;
class RichTextSprite;
class StretchWnd;
class TabWnd;
class WeaponFactoryBuySell;

// The screen of a colony's weapons factory: which weapon the colony makes (chosen in a
// pop-up list under the production button, or stopped with "None"), each weapon's
// daily output and stock, the production status and recipe, and the panel that moves
// weapons between the ship and the colony. A democracy (government kind 2) refuses
// nukes: the advisor says so and nothing is sent. Choices and transfers show only
// through the server's next colony record. Without a colony record the lists are not
// rebuilt, the status is empty and the colony's stock counts as 0; without the
// player's ship record the ship's side counts as 0.
class WeaponFactoryWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Weapons Factory";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\weapon.def";
    static constexpr int32_t kTabsId = 1;
    // The advisor's picture: portrait 13 with its eyewear layer.
    static constexpr int32_t kAdvisorPortrait = 13;
    static constexpr int32_t kAdvisorLayers = 1 << 0;
    static constexpr int32_t kStockListId = 2;
    static constexpr int32_t kProductionListId = 3;
    static constexpr int32_t kProductionButtonId = 4;
    static constexpr int32_t kDropAllId = 5;
    static constexpr int32_t kBiodomeId = 6;
    static constexpr int32_t kRefineryId = 7;
    static constexpr int32_t kSellId = 8;
    static constexpr uint8_t kTransferAction = 3;
    static constexpr uint8_t kProduceAction = 4;
    static constexpr uint32_t kAllWeapons = 10253;
    static constexpr int32_t kShield = 9;
    static constexpr int32_t kNuke = 1;
    static constexpr int32_t kDemocracy = 2;
    static constexpr int32_t kFactoryBuilding = 8;
    static constexpr std::array<int32_t, 7> kStockCodes {1, 2, 3, 4, 7, 8, 9};
    static constexpr std::array<int32_t, 8> kProductionCodes {0, 1, 2, 3, 4, 7, 8, 9};
    static constexpr uint32_t kRefusedColor = 0x0000B0;
    static constexpr uint32_t kProducingColor = 0xC7C7C7;
    static constexpr uint32_t kIdleColor = 0x7A7A7A;
    static constexpr const char* kWelcome
        = "~{yellow}~Welcome to the weapons factory, my liege. Our weapons production depends on the number of colonists allocated "
          "to the Military Workforce, and having the necessary resources in our refinery.";
    static constexpr const char* kNukeRefusal
        = "~{orange}~Sorry my liege, but this colony is a democracy and the people will not allow us to make nukes.";
    static constexpr const char* kPanelMessage = "Select a weapon type to pick up or drop off.";

    WeaponFactoryWnd(const ColonyScreenSetup& setup, ClientColony* colony);
    ~WeaponFactoryWnd() override;

    bool OnLButtonDown(int32_t x, int32_t y) override;
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    // Rebuilds both lists, the panel, the status line and the recipe.
    void ShowRecipe(bool reset);

    // The row of a production kind: codes 0, 1, 2, 3, 4, 7, 8, 9 are rows 0 to 7 of the
    // production list, one less in the stock list; other codes -1 and -2.
    static int32_t ProductionKindToRow(int32_t kind, bool productionList);
    // "Status: ..." from the progress and the time left: minutes under three hours,
    // else whole hours with the days folded in; a missing resource says so instead.
    static std::string StatusText(int32_t percent, int32_t days, int32_t hours, int32_t minutes, bool hasResources);
    // "Each <weapon> requires: \n" and the resources one unit needs; empty when it
    // needs none.
    static std::string RecipeText(const PriceTable* prices, int32_t kind);

    bool IsDropOff() const { return dropOff_; }
    int32_t GetRememberedRow(bool productionList) const { return productionList ? productionRow_ : stockRow_; }
    WeaponFactoryBuySell* GetPanel() const { return panel_; }
    ListWnd* GetStockList() const { return stockList_; }
    ListWnd* GetProductionList() const { return productionList_; }
    ButtonWnd* GetProductionButton() const { return productionButton_; }
    TabWnd* GetTabs() const { return tabs_; }
    RichTextSprite* GetStatusLine() const { return status_; }
    RichTextSprite* GetRecipeLine() const { return recipe_; }
    RichTextSprite* GetAdvisor() const { return advisor_; }
    StretchWnd* GetAdvisorPicture() const { return picture_; }

private:
    void FillLists(bool reset);
    void UpdatePanel(bool reset, int32_t row);
    std::string GetStatusText() const;
    void ChooseProduction(int32_t row);
    int32_t CurrentKind() const;

    ColonyScreenSetup setup_;
    Brisk::LiveRef<ClientColony> colony_;
    bool dropOff_ = false;
    int32_t stockRow_ = 0;
    int32_t productionRow_ = 0;

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<WeaponFactoryBuySell> ownPanel_;
    std::unique_ptr<ListWnd> ownStockList_, ownProductionList_;
    std::unique_ptr<TabWnd> ownTabs_;
    std::unique_ptr<RichTextSprite> ownHeader_, ownProducingLabel_, ownStatus_, ownRecipe_, ownAdvisor_;
    std::unique_ptr<ButtonWnd> ownProductionButton_, ownDropAll_, ownBiodome_, ownRefinery_, ownSell_;
    std::unique_ptr<StretchWnd> ownPicture_;
    WeaponFactoryBuySell* panel_ = nullptr;
    ListWnd* stockList_ = nullptr;
    ListWnd* productionList_ = nullptr;
    TabWnd* tabs_ = nullptr;
    RichTextSprite* header_ = nullptr;
    RichTextSprite* producingLabel_ = nullptr;
    RichTextSprite* status_ = nullptr;
    RichTextSprite* recipe_ = nullptr;
    RichTextSprite* advisor_ = nullptr;
    ButtonWnd* productionButton_ = nullptr;
    ButtonWnd* dropAll_ = nullptr;
    ButtonWnd* biodome_ = nullptr;
    ButtonWnd* refinery_ = nullptr;
    ButtonWnd* sell_ = nullptr;
    StretchWnd* picture_ = nullptr;
};

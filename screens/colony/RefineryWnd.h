#pragma once

#include "engine/core/LiveRef.h"
#include "screens/colony/ColonyScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class ButtonWnd;
class CleanPollutionWnd;
class ClientColony;
class ListWnd;
class RefineryBuySell;
class RefineryItem;
class RichTextSprite;
class StretchWnd;
class TabWnd;

// The screen of a colony's refinery: the eight resources with their rates, stocks and
// the refinery's share of work on each (sliders that always add up to 100), the panel
// that moves resources between the ship and the colony or sells them on the colony's
// market, pollution cleaning (top-level refinery), and the colony's pollution,
// treasury and production notes.
//
// A share change is sent as the colony's settings, paced: the first change after
// opening leaves on the next frame, later ones at most once a second of pending time,
// however fast the sliders move; a change still pending is sent on closing. While a
// slider is held, colony records do not rewrite the rows. Shares of a colony that is
// not the player's own or corporation's are never changed or sent. Without a colony
// record nothing that needs it is shown or sent; without a game connection a pending
// change stays pending.
class RefineryWnd : public InterfaceScreen {
public:
    static constexpr const char* kBorderMap = "data\\Interface\\Defs\\refinery.def";
    static constexpr int32_t kResourceCount = 8;
    // The advisor's picture: portrait 0 with its eyewear and punk layers.
    static constexpr int32_t kAdvisorPortrait = 0;
    static constexpr int32_t kAdvisorLayers = 1 << 0 | 1 << 3;
    static constexpr int32_t kTransferTabsId = 1;
    static constexpr int32_t kModeTabsId = 2;
    static constexpr int32_t kListId = 3;
    static constexpr int32_t kDropAllId = 4;
    static constexpr int32_t kCleanId = 5;
    static constexpr int32_t kBiodomeId = 6;
    static constexpr int32_t kWeaponFactoryId = 7;
    static constexpr int32_t kSellId = 8;
    static constexpr uint8_t kTransferAction = 0;
    static constexpr uint8_t kSellAction = 6;
    static constexpr uint8_t kCleanAction = 9;
    static constexpr uint32_t kAllResources = 255;
    static constexpr int32_t kCleaningCost = 1000000;
    static constexpr int32_t kMarketDiscovery = 8;
    static constexpr int32_t kWeaponFactoryBuilding = 8;
    static constexpr double kSendSeconds = 1.0;
    static constexpr const char* kPanelMessage = "Select a resource to load or unload.";

    RefineryWnd(const ColonyScreenSetup& setup, ClientColony* colony, const std::string& title);
    ~RefineryWnd() override;

    // "Refinery", "Refinery Level 2" or "Refinery Level 3" after the colony's refinery.
    static std::string TitleFor(const ClientColony& colony);
    // The pollution line: normal up to 49%, yellow from 50%, red from 80%.
    static std::string PollutionText(int32_t percent);
    // The eight shares balanced to 100 around the moved row and the locked ones;
    // false (and the shares unchanged) when no balance exists.
    static bool BalanceShares(std::array<int, kResourceCount>& shares, const std::array<bool, kResourceCount>& locked);

    void Tick(double seconds) override;
    // Every tick: it sends the work allocation on tick time.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    void OnColonyUpdate(bool reset);
    void ShowSellResult(uint8_t code, uint32_t credits);

    bool IsDropOff() const { return dropOff_; }
    bool IsTransportMode() const { return transport_; }
    bool IsSendPending() const { return pending_; }
    bool IsBusy() const { return busy_; }
    int32_t GetSelectedRow() const { return selected_; }
    RefineryBuySell* GetPanel() const { return panel_; }
    ListWnd* GetList() const { return list_; }
    RefineryItem* GetRow(int32_t resource) const;
    TabWnd* GetTransferTabs() const { return transferTabs_; }
    TabWnd* GetModeTabs() const { return modeTabs_; }
    ButtonWnd* GetDropAll() const { return dropAll_; }
    ButtonWnd* GetClean() const { return clean_; }
    RichTextSprite* GetPollutionLine() const { return pollution_; }
    StretchWnd* GetAdvisorPicture() const { return picture_; }
    RichTextSprite* GetTreasuryLine() const { return treasury_; }
    RichTextSprite* GetInfoText() const { return info_; }
    CleanPollutionWnd* GetCleanDialog() const { return cleanDialog_; }

private:
    void FillList();
    void UpdateRows();
    void RefreshRates();
    void RefreshInfo(bool reset);
    void UpdatePanel(bool reset);
    void BalanceWork(int32_t resource);
    void SendWorkAllocation();
    void OpenCleanPollutionDialog(int32_t cost);
    void OnRowSlider(int32_t resource, int32_t flags);
    int32_t Rate(int32_t resource) const;
    bool HasMarket() const;

    ColonyScreenSetup setup_;
    Brisk::LiveRef<ClientColony> colony_;
    int32_t selected_ = -1;
    bool dropOff_ = false;
    bool transport_ = true;
    bool pending_ = false;
    bool busy_ = false;
    double sendTimer_ = kSendSeconds;
    CleanPollutionWnd* cleanDialog_ = nullptr;

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<RefineryBuySell> ownPanel_;
    std::unique_ptr<ListWnd> ownList_;
    std::unique_ptr<TabWnd> ownTransferTabs_, ownModeTabs_;
    std::unique_ptr<ButtonWnd> ownDropAll_, ownClean_, ownBiodome_, ownWeaponFactory_, ownSell_;
    std::unique_ptr<StretchWnd> ownInset_, ownPicture_;
    std::unique_ptr<RichTextSprite> ownPollution_, ownTreasury_, ownInfo_, ownHeader_;
    RefineryBuySell* panel_ = nullptr;
    ListWnd* list_ = nullptr;
    TabWnd* transferTabs_ = nullptr;
    TabWnd* modeTabs_ = nullptr;
    ButtonWnd* dropAll_ = nullptr;
    ButtonWnd* clean_ = nullptr;
    ButtonWnd* biodome_ = nullptr;
    ButtonWnd* weaponFactory_ = nullptr;
    ButtonWnd* sell_ = nullptr;
    StretchWnd* inset_ = nullptr;
    StretchWnd* picture_ = nullptr;
    RichTextSprite* pollution_ = nullptr;
    RichTextSprite* treasury_ = nullptr;
    RichTextSprite* info_ = nullptr;
    RichTextSprite* header_ = nullptr;
};

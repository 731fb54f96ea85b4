#pragma once

#include "engine/core/LiveRef.h"
#include "screens/colony/ColonyScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BiodomeBuySell;
class ButtonWnd;
class CancelUNWnd;
class ClientColony;
class ColonyBuildOrderWnd;
class ListWnd;
class RichTextSprite;
class ScrollBarWnd;
class SliderWnd;
class TabWnd;

// The management screen of one colony, opened from the colony's surface screen: its
// population, treasury, morale, government, tax rate, U.N. protection, pollution,
// discoveries, workforce allocation and build project, the controls that change them
// (written into the colony record at once and sent as the colony's settings at most
// once per second of the toolkit's clock, and once more on closing), the rush of the
// build project, and the panel that moves colonists and credits between the ship and
// the colony.
//
// Figures from the server are shown through the checked formulas; a build option,
// project or government out of the tables is left out of the lists and logged. A
// colony record that goes away (the surface screen's colony-gone event) leaves the
// screen showing zeros; nothing that needs the record is then written or sent, except
// a transfer, which goes with the panel's values.
class BiodomeWnd : public InterfaceScreen {
public:
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\biodome.def";
    static constexpr int32_t kTitleButtonId = 1;
    static constexpr int32_t kColonistTabsId = 2;
    static constexpr int32_t kTreasuryTabsId = 3;
    static constexpr int32_t kGovernmentButtonId = 4;
    static constexpr int32_t kGovernmentListId = 5;
    static constexpr int32_t kCancelProtectionId = 6;
    static constexpr int32_t kTaxButtonId = 7;
    static constexpr int32_t kTaxListId = 8;
    static constexpr int32_t kConstructionButtonId = 9;
    static constexpr int32_t kConstructionListId = 10;
    static constexpr int32_t kRushId = 11;
    static constexpr int32_t kYesId = 12;
    static constexpr int32_t kNoId = 13;
    static constexpr int32_t kDiscoveriesScrollId = 14;
    static constexpr int32_t kResearchTabsId = 15;
    static constexpr int32_t kRefineryId = 16;
    static constexpr int32_t kWeaponFactoryId = 17;
    static constexpr int32_t kSellUpgradeId = 18;
    // The four workforce sliders: construction, research, military, harvesting.
    static constexpr int32_t kFirstSliderId = 20;
    static constexpr int32_t kShareCount = 4;
    static constexpr int32_t kBuildOrderRow = 1257;
    static constexpr int32_t kEntertainment = 19;
    static constexpr int32_t kColonistsKind = 8;
    static constexpr int32_t kCreditsKind = 250;
    static constexpr int32_t kPersonalColonyMessage = 3;
    static constexpr int32_t kCorporateColonyMessage = 4;
    static constexpr int32_t kPopulationSetting = 53;
    static constexpr uint32_t kReleaseHoldMs = 5000;
    static constexpr uint32_t kTextColor = 0xC7C7C7;
    static constexpr uint32_t kInfoColor = 0xC0B4B0;

    BiodomeWnd(const ColonyScreenSetup& setup, ClientColony* colony, const std::string& title);
    ~BiodomeWnd() override;

    // "Biodome", "Biodome Level 2" or "Biodome Level 3" after the colony's upgrades.
    static std::string TitleFor(const ClientColony& colony);

    // --- window
    void Tick(double seconds) override;
    // Every tick: it sends changed settings once a second.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSliderChanged(int32_t sender, float value, int32_t flags) override;
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    bool OnScroll(int32_t sender, float position, bool vertical) override;
    bool OnClientEvent(int32_t event) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;
    // Esc with the build order open closes the order, as its close button does (which
    // sends the order the colony has).
    bool CloseTopLayer() override;

    // Every shown figure again from the colony record; `rebuildConstruction` refills
    // the project list, `resetAmount` the transfer panel's amount.
    void RefreshFromColony(bool rebuildConstruction, bool resetAmount);
    // The player's credits changed: the credits transfer is limited again.
    void OnCreditsChanged();

    // --- transfer (the panel's limits for the active strip)
    void SetupCreditsTransfer(bool resetAmount);
    void SetupColonistsTransfer(bool resetAmount);

    // --- settings
    void SendSettings();
    // The sliders' values balanced to 100 around the moved one; false when no balance
    // exists, leaving the allocation as it was.
    bool ApplySliders(int32_t movedSliderId);
    void UpdateSliders(int32_t exceptSliderId);
    void SetDropListsHidden(bool hidden);
    void FillConstructionList();
    void OpenBuildOrder();
    int32_t GetRushCost() const;
    void ShowRushConfirm(bool show);
    void ShowEntertainmentConfirm(bool show);
    void ConfirmCancelProtection();

    ClientColony* GetColony() const { return colony_.Get(); }
    const std::array<int32_t, kShareCount>& GetAllocation() const { return allocation_; }
    int32_t GetMinimumTax() const { return minimumTax_; }
    const std::vector<int32_t>& GetConstructionRows() const { return constructionRows_; }
    bool IsSettingsDirty() const { return settingsDirty_; }
    bool IsConfirmUp() const { return confirmUp_; }
    bool IsColonistsTransfer() const { return colonistsActive_; }
    bool IsEntertainmentConfirm() const { return entertainmentSwitch_; }
    BiodomeBuySell* GetPanel() const { return panel_; }
    TabWnd* GetColonistTabs() const { return colonistTabs_; }
    TabWnd* GetTreasuryTabs() const { return treasuryTabs_; }
    TabWnd* GetResearchTabs() const { return researchTabs_; }
    SliderWnd* GetSlider(int32_t share) const;
    RichTextSprite* GetShareText(int32_t share) const;
    ListWnd* GetGovernmentList() const { return governmentList_; }
    ListWnd* GetTaxList() const { return taxList_; }
    ListWnd* GetConstructionList() const { return constructionList_; }
    ButtonWnd* GetButton(int32_t id) const;
    RichTextSprite* GetPopulationText() const { return populationValue_; }
    RichTextSprite* GetTreasuryText() const { return treasuryValue_; }
    RichTextSprite* GetMoraleText() const { return moraleValue_; }
    RichTextSprite* GetRushCostText() const { return rushCost_; }
    RichTextSprite* GetConfirmText() const { return confirmText_; }
    RichTextSprite* GetDiscoveriesText() const { return discoveries_; }
    RichTextSprite* GetDiscoveriesHeader() const { return discoveriesHeader_; }
    RichTextSprite* GetTitleText() const { return titleText_; }
    RichTextSprite* GetPollutionText() const { return pollution_; }
    ScrollBarWnd* GetDiscoveriesScroll() const { return discoveriesScroll_; }
    ColonyBuildOrderWnd* GetBuildOrder() const { return buildOrder_; }
    CancelUNWnd* GetCancelDialog() const { return cancelDialog_; }

private:
    // Keeps a part made by the constructor until OnAttached hands it to the draw list,
    // and the pointer that names it, a member of this screen, which OnChildClosed clears.
    template <typename Part>
    Part* Keep(std::unique_ptr<Part> part, Part*& slot);
    RichTextSprite* AddText(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text, const std::string& font, int32_t size,
                            int32_t alignment, RichTextSprite*& slot, uint32_t color = kTextColor, int32_t shadow = 1);
    ButtonWnd* AddButton(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& label, int32_t size, int32_t insetX,
                         int32_t insetY, int32_t id, bool onPress, ButtonWnd*& slot);
    ListWnd* AddDropList(int32_t x, int32_t y, int32_t width, int32_t height, int32_t id, ListWnd*& slot);
    TabWnd* AddTabs(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& left, const std::string& right, bool firstSelected,
                    int32_t id, TabWnd*& slot);

    void FillGovernmentList();
    void FillTaxList();
    void FillDiscoveries();
    void UpdateDiscoveriesScroll();
    void UpdateTimeLeft();
    void UpdateTitle();
    void ToggleDropList(ListWnd* list);
    void PickConstruction(int32_t row);
    void AfterPick(ButtonWnd* opener);
    void ShowBuildSection(bool show);
    void RunShortcut(int32_t sender);
    void RefreshTransfer(bool resetAmount);

    ColonyScreenSetup setup_;
    Brisk::LiveRef<ClientColony> colony_;
    std::vector<std::unique_ptr<Wnd>> pending_;
    // A part the constructor made, and how its pointer (a member) is cleared.
    struct KeptPart {
        const Wnd* part;
        std::function<void()> forget;
    };
    std::vector<KeptPart> slots_;
    std::vector<int32_t> constructionRows_;
    int32_t minimumTax_ = 0;
    std::array<int32_t, kShareCount> allocation_ {};
    bool settingsDirty_ = false;
    bool slidersReleased_ = false;
    uint32_t releaseStamp_ = 0;
    bool released_ = false;
    int64_t lastSendSecond_ = -1;
    bool confirmUp_ = false;
    bool entertainmentSwitch_ = false;
    // Which strip the panel follows: the colonists' (as the screen opens) or the
    // treasury's. The strips report a click on a tab that was unlit by the other.
    bool colonistsActive_ = true;

    // The row labels (population, treasury, morale, government, tax rate).
    std::array<RichTextSprite*, 5> labels_ {};
    ButtonWnd* titleButton_ = nullptr;
    RichTextSprite* titleText_ = nullptr;
    RichTextSprite* populationValue_ = nullptr;
    RichTextSprite* populationChange_ = nullptr;
    TabWnd* colonistTabs_ = nullptr;
    RichTextSprite* treasuryValue_ = nullptr;
    RichTextSprite* treasuryChange_ = nullptr;
    TabWnd* treasuryTabs_ = nullptr;
    RichTextSprite* moraleValue_ = nullptr;
    RichTextSprite* moraleChange_ = nullptr;
    ButtonWnd* governmentButton_ = nullptr;
    ListWnd* governmentList_ = nullptr;
    ButtonWnd* cancelProtection_ = nullptr;
    RichTextSprite* protection_ = nullptr;
    ButtonWnd* taxButton_ = nullptr;
    ListWnd* taxList_ = nullptr;
    RichTextSprite* pollution_ = nullptr;
    RichTextSprite* constructionLabel_ = nullptr;
    ButtonWnd* constructionButton_ = nullptr;
    ListWnd* constructionList_ = nullptr;
    RichTextSprite* timeLeft_ = nullptr;
    RichTextSprite* rushCost_ = nullptr;
    ButtonWnd* rush_ = nullptr;
    RichTextSprite* resourcesLabel_ = nullptr;
    RichTextSprite* resources_ = nullptr;
    RichTextSprite* confirmText_ = nullptr;
    ButtonWnd* yes_ = nullptr;
    ButtonWnd* no_ = nullptr;
    RichTextSprite* allocationHeading_ = nullptr;
    std::array<RichTextSprite*, kShareCount> shareLabels_ {};
    std::array<SliderWnd*, kShareCount> sliders_ {};
    std::array<RichTextSprite*, kShareCount> shareTexts_ {};
    RichTextSprite* discoveries_ = nullptr;
    ScrollBarWnd* discoveriesScroll_ = nullptr;
    RichTextSprite* researchHeading_ = nullptr;
    RichTextSprite* discoveriesHeader_ = nullptr;
    TabWnd* researchTabs_ = nullptr;
    ButtonWnd* refinery_ = nullptr;
    ButtonWnd* weaponFactory_ = nullptr;
    ButtonWnd* sellUpgrade_ = nullptr;
    BiodomeBuySell* panel_ = nullptr;
    ColonyBuildOrderWnd* buildOrder_ = nullptr;
    CancelUNWnd* cancelDialog_ = nullptr;
};

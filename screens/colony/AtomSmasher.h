#pragma once

#include "engine/core/LiveRef.h"
#include "screens/colony/ColonyScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <memory>
#include <string>

class AtomBuySell;
class ButtonWnd;
class ClientColony;
class ListWnd;
class RichTextSprite;

// The screen of a colony's atom smasher: the player picks a resource to convert in
// the "From:" list (with the colony's stock of each), the resource to make in the
// "To:" list, the amount in the panel, and presses "Convert"; the server converts and
// answers with a result code the panel words. Converting costs uranium, half the
// amount and at least 1, which the screen shows. The stocks follow the next colony
// record. Without a colony record every stock counts as 0. While open it takes the
// conversion results (the shell's PortAnswers); a new colony record reaches it through the
// screen host as `RebuildLists`.
class AtomSmasher : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Atom Smasher";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\atomsmasher.def";
    static constexpr int32_t kFromListId = 1;
    static constexpr int32_t kToListId = 2;
    static constexpr int32_t kSellId = 3;
    static constexpr int32_t kRefineryId = 4;
    static constexpr int32_t kResourceCount = 8;
    static constexpr int32_t kAtomSmasherBuilding = 12;
    static constexpr const char* kPanelMessage = "Select the resources to convert";

    AtomSmasher(const ColonyScreenSetup& setup, ClientColony* colony);
    ~AtomSmasher() override;

    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    void RebuildLists();
    // Words a conversion result in the panel: 0 done, 1 too few resources, 8 too little
    // uranium; other codes change nothing.
    void ShowConvertResult(int32_t code);
    void UpdateUraniumCost(int32_t amount);
    // Uranium for converting `amount`: half of it, rounded down, and at least 1.
    static int32_t UraniumCost(int32_t amount);

    int32_t GetFrom() const { return from_; }
    int32_t GetTo() const { return to_; }
    ClientColony* GetColony() const { return colony_.Get(); }
    AtomBuySell* GetPanel() const { return panel_; }
    ListWnd* GetFromList() const { return fromList_; }
    ListWnd* GetToList() const { return toList_; }
    RichTextSprite* GetUraniumCostText() const { return uraniumCost_; }

private:
    int32_t Stock(int32_t resource) const;
    void SetUpPanel(bool reset);

    ColonyScreenSetup setup_;
    Brisk::LiveRef<ClientColony> colony_;
    int32_t from_ = 0;
    int32_t to_ = 0;
    int32_t lastFromRow_ = -1;
    int32_t lastToRow_ = -1;

    // Owned here until attached; from then on by the draw list.
    std::unique_ptr<ListWnd> ownFromList_, ownToList_;
    std::unique_ptr<RichTextSprite> ownFromLabel_, ownToLabel_, ownUraniumLabel_, ownUraniumCost_;
    std::unique_ptr<AtomBuySell> ownPanel_;
    std::unique_ptr<ButtonWnd> ownSell_, ownRefinery_;
    ListWnd* fromList_ = nullptr;
    ListWnd* toList_ = nullptr;
    RichTextSprite* fromLabel_ = nullptr;
    RichTextSprite* toLabel_ = nullptr;
    RichTextSprite* uraniumLabel_ = nullptr;
    RichTextSprite* uraniumCost_ = nullptr;
    AtomBuySell* panel_ = nullptr;
    ButtonWnd* sell_ = nullptr;
    ButtonWnd* refinery_ = nullptr;
};

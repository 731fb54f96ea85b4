#pragma once

#include "protocol/roles/TradeScreens.h"
#include "screens/port/PortScreenSetup.h"
#include "ui/InterfaceScreen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ButtonWnd;
class ListWnd;
class OfferBuySell;
class OfferItem;
class RichTextSprite;

// Player-to-player trade: what the player can give (left), what the player offers
// and what the other trader offers (right), an accept toggle and the amount panel.
// Every offer, withdrawal, acceptance and the closing is one trade request; the other
// side's steps arrive through the trade messages, which the shell hands to the open
// trade screen. When the other trader withdraws an offer the player's acceptance
// is withdrawn and the accept button is locked for five seconds.
//
// A kind already offered is not offered again; an amount of 0 is never offered.
// Names, planet labels and tool tips from the server or the other player are escaped
// before they go into markup.
class TradeWnd : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Trading";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\trade.def";
    static constexpr int32_t kItemListId = 1;
    static constexpr int32_t kOwnListId = 2;
    static constexpr int32_t kOtherListId = 3;
    static constexpr int32_t kAcceptId = 4;
    static constexpr float kAcceptLockSeconds = 5.0f;

    TradeWnd(const PortScreenSetup& setup, int32_t otherId, bool fullTrade, const std::string& otherName, int32_t freeBays);
    ~TradeWnd() override;

    // --- window
    void Tick(double seconds) override;
    // Every tick: it counts its accept lock down.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSelectionChanged(int32_t sender, int32_t row) override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    // --- trade messages
    // A step of the other side: an offer, a withdrawal, an acceptance, the end.
    void HandleTradeStep(const TradeOffer& offer);
    // Rebuilds the list: the fixed kinds, then these planets.
    void ShowTradeablePlanets(const std::vector<TradeablePlanet>& planets);

    // An amount from the panel: offered unless 0 or its kind is offered already.
    void OfferAmount(int32_t itemCode, int32_t amount);
    void SetAcceptLock(bool on);

    ListWnd* GetItemList() const { return itemList_; }
    ListWnd* GetOwnList() const { return ownList_; }
    ListWnd* GetOtherList() const { return otherList_; }
    ButtonWnd* GetAcceptButton() const { return accept_; }
    RichTextSprite* GetAcceptState() const { return acceptState_; }
    RichTextSprite* GetOtherHeader() const { return otherHeader_; }
    OfferBuySell* GetPanel() const { return panel_; }
    int32_t GetOtherId() const { return otherId_; }
    int32_t RowKind(int32_t row) const;

private:
    RequestChannel& requests_;
    ChatLine& chat_;
    WorldClient& world_;
    ShipClient& ships_;
    void AddItemRow(const std::string& text, int32_t kind, int32_t fontSize);
    bool HasOwnOffer(int32_t kind, int32_t value, bool anyValue) const;
    void AddMyOffer(int32_t kind, int32_t value, const std::string& text);
    void SendOffer(int32_t kind, int32_t value, const std::string& text);
    void ConfigureAmount(int32_t kind, const std::string& title, int32_t itemCode, int32_t maximum, bool reset);

    std::unique_ptr<ListWnd> ownItemList_, ownOwnList_, ownOtherList_;
    std::unique_ptr<ButtonWnd> ownAccept_;
    std::unique_ptr<RichTextSprite> ownAcceptState_, ownOwnHeader_, ownOtherHeader_;
    std::unique_ptr<OfferBuySell> ownPanel_;
    ListWnd* itemList_ = nullptr;
    ListWnd* ownList_ = nullptr;
    ListWnd* otherList_ = nullptr;
    ButtonWnd* accept_ = nullptr;
    RichTextSprite* acceptState_ = nullptr;
    RichTextSprite* ownHeader_ = nullptr;
    RichTextSprite* otherHeader_ = nullptr;
    OfferBuySell* panel_ = nullptr;
    int32_t otherId_;
    bool fullTrade_;
    std::string otherName_;
    int32_t freeBays_;
    int32_t selectedKind_ = 0;
    float acceptLock_ = -1.0f;
    int32_t firstPlanetRow_ = 0;
    std::vector<int32_t> rowKinds_;
    std::vector<uint32_t> planetIds_;
    std::vector<std::string> planetLabels_;
    std::map<int32_t, int32_t> augmentRows_;
    std::set<int32_t> offeredAugments_;
};

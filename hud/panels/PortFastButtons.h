#pragma once

#include "protocol/requests/TradeRequests.h"
#include "ui/Wnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// What a quick-action column asks of its screen.
struct FastButtonsSetup {
    // Leaves the docked screen (back to space); without it nothing leaves.
    std::function<void()> leave;
    // The item of the player's last purchase at a port; without it 114.
    std::function<int32_t()> lastPurchase;
    // The coloured three-letter name of a cargo item, for the last-resource hint.
    std::function<std::string(int32_t item)> cargoAbbreviation;
    // Whether a key is the Enter Mode action's primary or secondary key.
    std::function<bool(int32_t key)> isEnterModeKey;
    // The options screen's key-binding controls have the keyboard.
    std::function<bool()> isBindingKeys;
};

// The column of one-key shopping buttons on a trading port's main screen (F1 buys
// maximum shields, F2 buys them and leaves, ...): each button also answers its
// function key on release, and only when the key went down on this column. The
// star-dock and colony variants derive from it. Buying sends the trade request for
// as many as possible; the server says what was bought. An index outside the table
// has the label "unknown" and no action.
class PortFastButtons : public Wnd {
public:
    static constexpr int32_t kFirstKey = 112;  // F1
    static constexpr int32_t kLayer = 1275000;
    // The item "last resource" buys while the player has bought nothing yet.
    static constexpr int32_t kUnknownPurchase = 114;

    explicit PortFastButtons(const FastButtonsSetup& setup);
    ~PortFastButtons() override;

    bool OnKeyDown(int32_t key) override;
    bool OnKeyUp(int32_t key) override;
    bool OnCommand(int32_t id) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    virtual std::string GetLabel(int32_t index) const;
    virtual std::string GetTooltip(int32_t index) const;
    virtual void DoAction(int32_t index);
    virtual int32_t GetCount() const { return 7; }
    virtual int32_t GetTopY() const { return 520; }

    void UpdateAllButtons();
    ButtonWnd* GetButton(int32_t index) const;
    void SetButtonState(int32_t index, bool hidden);
    void SetButtonLabel(int32_t index, const std::string& text);

protected:
    void Buy(int32_t item) const;
    // A trade request of a kind for an amount of an item, the item first noted as the
    // player's last purchase (which the "last resource" button buys again).
    static void SendPurchase(TradeRequests::TradeKind kind, int32_t item, int32_t amount);
    void Leave() const;
    void SetSkipFirstEnterKeyUp(bool on) { skipFirstEnterKeyUp_ = on; }
    const FastButtonsSetup& Setup() const { return setup_; }

private:
    void CreateButton(int32_t index);

    FastButtonsSetup setup_;
    std::vector<ButtonWnd*> buttons_;
    bool requireKeyDown_ = true;
    int32_t lastKeyDown_ = 0;
    bool skipFirstEnterKeyUp_ = false;
    int32_t seenEnterKey_ = 0;
};

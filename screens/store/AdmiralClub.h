#pragma once

#include "screens/trading/BuySellSetup.h"

#include "net/ServiceAddresses.h"
#include "screens/store/SavedPurchaseForm.h"
#include "screens/store/StoreOffers.h"
#include "screens/store/TokenOrder.h"
#include "ui/ChildPart.h"
#include "ui/InterfaceScreen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AdmiralBuySell;
class ApplyReferralCodeWnd;
class ButtonWnd;
class HoldingsWnd;
class KeyboardFocus;
class ListWnd;
class RadioButtonGroupWnd;
class RichTextCheckBox;
class RichTextSprite;
class StretchWnd;
class TabWnd;
class TextEditWnd;

// What the store is opened with: the account (its own promotion code and the
// remembered form's file name), the folder of that file, the tournament flag, the
// support address the texts name, and the player's figures as they are when an offer
// is chosen (none: all zero).
struct AdmiralClubSetup {
    std::string accountName;
    std::string formFolder = ".";
    bool tournament = false;
    std::string supportAddress = ServiceAddresses::kSupportEmail;
    std::function<StoreFigures()> figures;
    // Whether a port's or star dock's main screen is up: port-only offers are grey
    // without it.
    std::function<bool()> docked;
    // Opens the holdings screen as a new step of the screen history and answers it
    // (null when it did not open), so the colonies are counted.
    std::function<HoldingsWnd*()> openHoldings;
    // Opens the character re-creation screen as a new step of the screen history: the
    // "Re-create Character" offer is bought on that screen, not here.
    std::function<bool()> openRecreation;
    // The wall clock in seconds (none: the system's).
    std::function<int64_t()> unixTime;
    // Called once when the store closes, for a store the front end opened because a
    // galaxy wants Tourney Points before it takes a new character: the character's
    // creation follows.
    std::function<void()> closedForCreation;
    // The keyboard, whose focus the store clears as it closes and as the promotion code
    // dialog opens (none: nothing is cleared).
    KeyboardFocus* keyboard = nullptr;
};

// The premium-token store: spending tokens on the first tab ("Spend": a list of
// offers and the quantity panel), buying tokens (or, in a tournament galaxy, Tourney
// Points) by card on the second ("Buy Tokens"). The server's answers reach it through
// the open-store pointer (`Open`), which the trade screens' role forwards to.
//
// The card form never keeps card data: the card number, expiry and security code are
// read into a buffer for the one purchase request, which is wiped once the request is
// sent, and the form's card fields are emptied then. "Remember my info" keeps only the
// name, address and card kind (SavedPurchaseForm). The purchase request is never
// logged. The action is locked from a press until the server answers or 15 seconds
// pass, so a double click or a held Enter spends or charges once; the promotion code
// a purchase is credited with is the one sent with it, and the tokens reported as
// bought are the tokens charged for.
class AdmiralClub : public InterfaceScreen {
public:
    static constexpr const char* kTitle = "Zazariz'i Veze";
    static constexpr const char* kBorderMap = "data\\Interface\\defs\\admiral.def";
    static constexpr int32_t kTabsId = 1;
    static constexpr int32_t kListId = 2;
    static constexpr int32_t kPromoButtonId = 3;
    static constexpr int32_t kPaymentId = 4;
    static constexpr int32_t kRememberId = 5;
    static constexpr double kOrderLockSeconds = 15.0;

    // `trading` is what the quantity panel is handed; its player records keep the token
    // balance.
    AdmiralClub(AdmiralClubSetup setup, const BuySellSetup& trading);
    ~AdmiralClub() override;

    // The open store; null from the moment it closes.
    static AdmiralClub* Open();

    // --- window
    void Tick(double seconds) override;
    // Every tick: it counts its order lock down.
    double NextTickDueIn() const override { return 0.0; }
    bool OnSelectionChanged(int32_t sender, int32_t index) override;
    bool OnCommand(int32_t sender) override;
    bool OnLButtonDown(int32_t x, int32_t y) override;
    // The form's focus ring: Tab moves to the next field, from the last to the first.
    bool OnTabKey() override;
    bool OnFocusChanged(Brisk::DrawListElement* focus) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;
    void Close() override;

    // The colony offers ("Corp All Planets", "Clean Pollution") are priced by the
    // colony counts, which need the whole holdings list: the holdings screen opens to
    // collect it, with a note that the back button returns here, and steps back here
    // by itself once the list is complete.
    static constexpr const char* kHoldingsNote
        = "We needed to check your holdings to get the cost of using an Zazariz'i Veze option on your colonies. You may use the back "
          "button to return to Zazariz'i Veze now.";
    static constexpr int64_t kCleanupRequestSeconds = 30;
    bool RequestHoldingsData();
    // When the cleaning offer last sent the player to the holdings screen, kept for
    // every store of the run (the store is made again on the way back).
    static void ForgetHoldingsRequest() { lastHoldingsRequest = 0; }

    void ShowTab(bool first);
    void PlaceOrder();
    void SelectPaymentKind(int32_t kind);
    // The server's answers.
    void HandlePurchaseResult(int32_t code, float balance, float amount);
    void SetPromoDollarsUsed(int32_t used);
    void HandleReferralCodeResult(int32_t code);

    bool IsOrderLocked() const { return orderLock_ > 0.0; }
    bool IsFirstTab() const { return firstTab_; }
    int32_t GetPaymentKind() const { return paymentKind_; }
    float GetTokens() const { return figures_.tokens; }
    const std::string& GetOwnCode() const { return ownCode_; }
    TabWnd* GetTabs() const { return tabs_.get(); }
    ListWnd* GetList() const { return list_.get(); }
    AdmiralBuySell* GetPanel() const { return panel_.get(); }
    RichTextSprite* GetStatus() const { return status_.get(); }
    RichTextSprite* GetPromoDollars() const { return promoValue_.get(); }
    RichTextCheckBox* GetRemember() const { return remember_.get(); }
    TextEditWnd* GetField(int32_t index) const { return fields_[static_cast<size_t>(index)].get(); }
    RadioButtonGroupWnd* GetPaymentKinds() const { return payment_.get(); }
    ButtonWnd* GetPromoButton() const { return promoButton_.get(); }
    ApplyReferralCodeWnd* GetCodeDialog() const { return codeDialog_; }
    RichTextSprite* GetPayPalText() const { return payPalText_.get(); }
    RichTextSprite* GetCvvHelp() const { return cvvHelp_.get(); }
    RichTextSprite* GetReturnPolicy() const { return returnPolicy_.get(); }
    // The tournament's About texts: title, text and bullets (null in the standard mode).
    RichTextSprite* GetAboutText(size_t index) const { return about_[index].get(); }
    // The ring entry that has the cursor (0 is the card number).
    size_t GetFocusCursor() const { return ringCursor_; }
    void OpenPromoCodeDialog();

private:
    void FillList();
    void ConfigureOffer(int32_t row);
    void PlaceSpendOrder();
    void PlaceTokenOrder();
    void SetStatus(const std::string& text);
    void ShowForm(bool shown);
    void ShowPayPalInfo(bool shown);
    void SetFocusedField(size_t index);
    void LoadSavedForm();
    void SaveForm();
    void ApplyPromoVisibility();
    std::string FieldText(int32_t index) const;
    StoreFigures Figures() const;
    bool CollectColoniesFirst(int32_t offer, const StoreFigures& figures);
    int64_t UnixTime() const;

    AdmiralClubSetup setup_;
    BuySellSetup trading_;
    SavedPurchaseForm saved_;
    StoreFigures figures_;
    // The balance the server told: the store's and the player's record's.
    void KeepTokens(float balance);
    ChildPart<TabWnd> tabs_;
    ChildPart<ListWnd> list_;
    ChildPart<AdmiralBuySell> panel_;
    ChildPart<StretchWnd> statusFrame_;
    ChildPart<RichTextSprite> status_;
    ChildPart<RichTextSprite> ownCodeCaption_, ownCodeValue_;
    ChildPart<RichTextSprite> promoCaption_, promoValue_;
    ChildPart<RichTextSprite> appliedCaption_, appliedValue_;
    ChildPart<ButtonWnd> promoButton_;
    ChildPart<StretchWnd> backdrop_;
    ChildPart<RadioButtonGroupWnd> payment_;
    ChildPart<StretchWnd> formFrame_;
    std::vector<ChildPart<RichTextSprite>> captions_;
    std::array<ChildPart<TextEditWnd>, PurchaseFields::kCount> fields_;
    ChildPart<RichTextCheckBox> remember_;
    ChildPart<RichTextSprite> returnPolicy_, cvvHelp_;
    ChildPart<StretchWnd> payPalFrame_;
    ChildPart<RichTextSprite> payPalText_;
    std::array<ChildPart<RichTextSprite>, 3> about_;
    size_t ringCursor_ = 0;
    ApplyReferralCodeWnd* codeDialog_ = nullptr;
    std::string ownCode_;
    bool firstTab_ = true;
    int32_t selectedRow_ = 0;
    int32_t paymentKind_ = -1;
    // Starts at the full allowance: "$50" shows until the server's answer.
    int32_t promoDollarsUsed_ = 0;
    bool promoApplied_ = false;
    std::string promoCode_;
    // The tokens charged for, and the bonus and code sent with, the purchase in flight.
    struct PendingOrder {
        int32_t tokens = 0;
        int32_t bonus = 0;
        bool promo = false;
    };
    std::optional<PendingOrder> pending_;
    double orderLock_ = 0.0;
    bool purchased_ = false;
    static inline int64_t lastHoldingsRequest = 0;
};

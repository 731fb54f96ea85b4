/*
 * Runs the token store, or in tournament mode the Tourney Points screen, as two tabs that share
 * one quantity panel. The constructor builds the parts, OnAttached hands them to the window, and
 * ShowTab decides which are visible. The panel's action comes back to PlaceOrder, which picks the
 * order by tab, sends it and locks further orders for a while. The answer arrives later in
 * HandlePurchaseResult, which lifts the lock and words the reply, for token purchases with the
 * help of pending_. The promo flag, code and dollars used are shared by the panel, the order and
 * the answer.
 */
#include "screens/store/AdmiralClub.h"
#include "ui/WndHelpers.h"

#include "client/dialogs/ApplyReferralCodeWnd.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/StringUtil.h"
#include "engine/gfx/ColorMath.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/text/GameText.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/TradeRequests.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/store/AdmiralBuySell.h"
#include "ui/KeyboardFocus.h"
#include "ui/WndRef.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/RadioButtonGroupWnd.h"
#include "ui/widgets/StretchWnd.h"
#include "ui/widgets/TabWnd.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

namespace {

constexpr uint32_t kDim = 0x7A7A7A;
constexpr uint32_t kClubGreen = 0x00B000;
constexpr uint32_t kStatusColor = Brisk::RgbColor(176, 180, 192);

// The open store: its purchase answers come from the server at any time, also in the
// frames after it closed, while the draw list destroys its parts.
WndRef<AdmiralClub> openStore;

std::unique_ptr<RichTextSprite> AdmiralClubText(int32_t x, int32_t y, int32_t width, int32_t height, const char* font, int32_t size, uint32_t color,
                                     const std::string& text)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = height, .text = text, .fontName = font, .fontSize = size, .charWidth = -1, .color = color});
}

// The limit caps the characters a field takes, and digits is copied to its digitsOnly flag, so the
// CVV field takes up to four digits.
struct FieldPlace {
    int32_t x, y, width, limit;
    bool digits;
};

// The form's nine fields in the focus ring's order: card number, expiry month and
// year, CVV, card holder name, street, city, state, zip.
constexpr std::array<FieldPlace, PurchaseFields::kCount> kFieldPlaces = {{{280, 192, 210, 16, true},
                                                                          {280, 227, 30, 2, true},
                                                                          {320, 227, 30, 2, true},
                                                                          {452, 227, 35, 4, true},
                                                                          {280, 262, 210, 28, false},
                                                                          {280, 297, 210, 28, false},
                                                                          {150, 332, 110, 14, false},
                                                                          {331, 332, 25, 2, false},
                                                                          {415, 332, 75, 10, false}}};

struct CaptionPlace {
    int32_t x, y, width;
    const char* text;
};

// The first entry must stay the card number's caption, because SelectPaymentKind rewrites
// captions_[0] when the player switches between credit and debit.
constexpr std::array<CaptionPlace, 9> kCaptions = {{{103, 199, 180, "Credit Card Number:"},
                                                    {103, 234, 180, "Expires Month/Year:"},
                                                    {280, 234, 75, "/"},
                                                    {362, 234, 90, "CVV Number:"},
                                                    {110, 269, 180, "Card Holder Name:"},
                                                    {117, 304, 180, "Street Address:"},
                                                    {100, 340, 50, "City:"},
                                                    {266, 340, 75, "State:"},
                                                    {356, 340, 75, "Zip:"}}};

constexpr const char* kReturnPolicy = "~{white}~RETURN POLICY: No returns or refunds on purchases. We appreciate your support.";
constexpr const char* kCvvHelp
    = "~{white}~CVV Number is the 3-digit number on the back of your card. ~{yellow}~Visa ~{white}~and ~{yellow}~Mastercard ~{white}~accepted "
      "only. Transactions occur on a secure connection. The information you provide here is used to verify this purchase and then "
      "discarded.";
constexpr const char* kAboutTitle = "About Tournament Games";
constexpr const char* kAboutText
    = "\tTournament games are more structured than the free games. There is no Zazariz'i Veze. Instead, everyone pays the same one-time "
      "cost to enter the game and create their character. The cost to join is usually 1 or 2 Tournament Points. All charges are "
      "one-time-only and we do not store billing information. Here are some reasons you might prefer to play tournament games:";
constexpr const char* kAboutBullets
    = " ~{green}~* ~{normal}~A more balanced playing field.\n\n ~{green}~* ~{normal}~A more sophisticated community.";
constexpr uint32_t kAboutColor = Brisk::RgbColor(176, 180, 192);

// The tournament text asks for the account name, since points are bought before a character
// exists. The other text asks for the galaxy and the character that receive the tokens.
std::string PayPalText(bool tournament, const std::string& address)
{
    if (tournament)
        return "\t~{white}~PayPal payments require 1 to 2 days for processing. To buy Tourney Points with PayPal, go to your PayPal account on "
               "the web and send the desired amount of your Admiral Token purchase to "
               + address
               + "\n\n\tIn the subject line of your PayPal transfer, write Wharfhold Korvane. ~{yellow}~VERY IMPORTANT:~{white}~ In the Note "
                 "section of the PayPal transfer, include your ~{yellow}~ACCOUNT USER-NAME~{white}~, and the words ~{yellow}~TOURNAMENT "
                 "POINTS~{white}~.";
    return "\t~{white}~PayPal payments require 1 to 2 days for processing. To buy Admiral Tokens with PayPal, go to your PayPal account on the "
           "web and send the desired amount of your Admiral Token purchase to the e-mail address "
           + address
           + "\n\n\tBe sure to spell the e-mail address correctly.\n\n\tIn the subject line of your PayPal transfer, write Wharfhold "
             "Korvane. ~{yellow}~VERY IMPORTANT:~{white}~ In the Note section of the PayPal transfer, include the ~{yellow}~GALAXY "
             "NAME~{white}~ (ie \"Milky Way\"), and your ~{yellow}~CHARACTER'S NAME ~{white}~in that galaxy. The galaxy name name can be "
             "found on the Rankings page.\n\n Please send in U.S. dollars (USD), not other currencies.";
}

// Accepts null, so callers can pass parts that have closed or were not built in this mode, such as
// the offer list in a tournament.
void AdmiralClubShowPart(Wnd* part, bool shown)
{
    if (part)
        part->SetHidden(!shown, true);
}

// Works on its own copy, because ToLowerAscii changes the string in place.
std::string AdmiralClubLower(std::string text)
{
    Brisk::ToLowerAscii(text);
    return text;
}

}  // namespace

// Callers must be ready for null, since the destructor empties the reference.
AdmiralClub* AdmiralClub::Open()
{
    return openStore.Get();
}

// The title is chosen from the parameter before setup is moved, and code after that must read
// setup_. Members are initialised in the order of their declaration, so setup_ has to be declared
// before saved_, which is built from it.
AdmiralClub::AdmiralClub(AdmiralClubSetup setup, const BuySellSetup& trading)
    : InterfaceScreen(setup.tournament ? "Tourney Points" : kTitle, kBorderMap, true, false)
    , setup_(std::move(setup))
    , trading_(trading)
    , saved_(setup_.formFolder, setup_.accountName)
{
    const bool tournament = setup_.tournament;
    tabs_.Reset(std::make_unique<TabWnd>(TabWndParams {.x = 93,
                                                       .y = 78,
                                                       .width = 242,
                                                       .height = 40,
                                                       .leftSkin = "BlueSwitchButtonLeft",
                                                       .rightSkin = "BlueSwitchButtonRight",
                                                       .leftText = tournament ? "About" : "Spend",
                                                       .rightText = tournament ? "Purchase" : "Buy Tokens"}));
    tabs_->SetID(kTabsId);
    // A tournament has nothing to spend tokens on, so list_ stays empty there and its users test
    // it first.
    if (!tournament) {
        ListWnd::Look look;
        look.scrollBarWidth = 16;
        list_.Reset(std::make_unique<ListWnd>(100, 146, 395, 308, look));
        list_->SetID(kListId);
    }
    // Both callbacks hold a plain pointer to the store, so the panel must not outlive it. The
    // second reads the member at the time of the call and so gives the panel the latest figure.
    panel_.Reset(std::make_unique<AdmiralBuySell>(trading_, [this] { PlaceOrder(); }, [this] { return promoDollarsUsed_; }));
    if (tournament) {
        // A step of 5 matches the five dollars a point costs. The panel starts hidden because the
        // first tournament tab only shows text.
        panel_->SetPriceStep(5);
        panel_->SetPanelHidden(true);
    }
    statusFrame_.Reset(std::make_unique<StretchWnd>(100, 487, 729, 79, "BluePlasmaInset", nullptr));
    status_.Reset(AdmiralClubText(112, 495, 705, 67, "vt100", 16, kStatusColor, ""));
    // The code is derived from the account name in lower case, so "Captain" and "CAPTAIN" give the
    // same one. It is lowered again below, as are the codes a player enters.
    ownCode_ = NumberToCode6(static_cast<uint32_t>(HashString(AdmiralClubLower(setup_.accountName).c_str())));
    ownCode_ = AdmiralClubLower(ownCode_);
    ownCodeCaption_.Reset(AdmiralClubText(93, 585, 250, 20, "vt100", 20, kClubGreen, "Your promotional code: "));
    ownCodeValue_.Reset(AdmiralClubText(322, 585, 100, 20, "vt100", 20, kStatusColor, "~{green}~" + ownCode_));
    promoButton_.Reset(std::make_unique<ButtonWnd>(
        102, 581, 196, 31, ButtonLook {.skinName = "BlueButtonLarge", .label = "Apply Promo Code!", .fontSize = 20, .fontName = "Courier"}));
    promoButton_->SetID(kPromoButtonId);
    appliedCaption_.Reset(AdmiralClubText(323, 585, 196, 20, "Courier", 20, kClubGreen, "Current code: "));
    appliedValue_.Reset(AdmiralClubText(462, 585, 70, 20, "Courier", 20, kClubGreen, "None"));
    promoCaption_.Reset(AdmiralClubText(498, 458, 196, 20, "Courier", 20, kClubGreen, "Promo Dollars left: "));
    promoValue_.Reset(AdmiralClubText(704, 458, 70, 20, "Courier", 20, kClubGreen, "$0"));
    backdrop_.Reset(std::make_unique<StretchWnd>(95, 146, 402, 338, "BluePlasma384", nullptr));
    payment_.Reset(std::make_unique<RadioButtonGroupWnd>(
        RadioButtonGroupWndParams {.x = 95, .y = 146, .width = 402, .height = 36, .labels = {"Credit", "Debit", "PayPal"}, .horizontal = true}));
    payment_->SetID(kPaymentId);
    formFrame_.Reset(std::make_unique<StretchWnd>(100, 374, 364, 100, "BluePlasmaInset", nullptr));
    for (const CaptionPlace& place : kCaptions) {
        captions_.emplace_back();
        captions_.back().Reset(AdmiralClubText(place.x, place.y, place.width, 30, "Courier", 16, kScreenTextGrey, place.text));
    }
    // A field's place in kFieldPlaces is also its PurchaseFields index, so the order of the table
    // cannot change on its own.
    for (size_t i = 0; i < fields_.size(); ++i) {
        const FieldPlace& place = kFieldPlaces[i];
        fields_[i].Reset(std::make_unique<TextEditWnd>(TextEditWndParams {
            .x = place.x, .y = place.y, .width = place.width, .height = 30, .fontName = "Courier", .fontSize = 16, .characterLimit = place.limit}));
        fields_[i]->digitsOnly = place.digits;
    }
    remember_.Reset(std::make_unique<RichTextCheckBox>(
        RichTextCheckBox::Params {.x = 680, .y = 585, .width = 300, .height = 20, .label = "Remember my info", .fontSize = 16, .boxSize = 16}));
    remember_->SetID(kRememberId);
    returnPolicy_.Reset(AdmiralClubText(112, 449, 340, 85, "vt100", 12, kScreenTextGrey, kReturnPolicy));
    cvvHelp_.Reset(AdmiralClubText(112, 382, 340, 85, "vt100", 12, kScreenTextGrey, kCvvHelp));
    payPalFrame_.Reset(std::make_unique<StretchWnd>(108, 188, 374, 280, "BluePlasmaInset", nullptr));
    payPalText_.Reset(AdmiralClubText(120, 201, 358, 260, "vt100", 13, kScreenTextGrey, PayPalText(tournament, setup_.supportAddress)));
    if (tournament) {
        about_[0].Reset(AdmiralClubText(100, 160, 500, 80, "vt100", 20, kAboutColor, kAboutTitle));
        about_[1].Reset(AdmiralClubText(145, 200, 670, 400, "Courier", 16, kAboutColor, kAboutText));
        about_[2].Reset(AdmiralClubText(205, 348, 550, 400, "Courier", 16, kAboutColor, kAboutBullets));
    }
    // The balance the player's record kept from the galaxy's last answer; later answers update it.
    if (const ClientCharacter* player = trading_.world.GetPlayerCharacter())
        figures_.tokens = player->GetTokenBalance();
    // Has to run after the fields and the check box are built, because it fills them. The payment
    // kind it sets takes effect when the second tab is shown.
    LoadSavedForm();
    // From here on Open() can find this store, so it comes last, when the parts exist.
    openStore = this;
}

AdmiralClub::~AdmiralClub()
{
    // A newer store may already have put itself into the reference, and closing the old one must
    // not remove it.
    if (openStore.Is(this))
        openStore = nullptr;
    // Empties the fields still held here, so typed card details do not stay in them. Fields that
    // closed earlier were already forgotten and are null.
    for (auto& field : fields_) {
        if (field)
            field->Clear();
    }
}

void AdmiralClub::OnAttached()
{
    TradeRequests::SendAdmiralReset();
    InterfaceScreen::OnAttached();
    // Each frame is attached before the text that lies on it: the status frame before the status,
    // the form frame before the captions and fields, the PayPal frame before its text. Keep to
    // this when adding parts.
    statusFrame_.Attach(*this);
    status_.Attach(*this);
    tabs_.Attach(*this);
    list_.Attach(*this);
    backdrop_.Attach(*this);
    panel_.Attach(*this);
    payment_.Attach(*this);
    promoButton_.Attach(*this);
    ownCodeCaption_.Attach(*this);
    ownCodeValue_.Attach(*this);
    promoValue_.Attach(*this);
    promoCaption_.Attach(*this);
    appliedValue_.Attach(*this);
    appliedCaption_.Attach(*this);
    formFrame_.Attach(*this);
    for (auto& caption : captions_)
        caption.Attach(*this);
    for (auto& field : fields_)
        field.Attach(*this);
    remember_.Attach(*this);
    returnPolicy_.Attach(*this);
    cvvHelp_.Attach(*this);
    payPalFrame_.Attach(*this);
    payPalText_.Attach(*this);
    for (auto& text : about_)
        text.Attach(*this);
    if (ownCodeCaption_)
        ownCodeCaption_->SetTooltip("Use this code to recommend the zazariz'i veze to a friend!", 0);
    if (ownCodeValue_)
        ownCodeValue_->SetTooltip("Use this code to recommend the zazariz'i veze to a friend!", 0);
    if (remember_)
        remember_->SetTooltip("This stores your card info securely on your machine so you don't have to retype it.", 0);
    // The list must be filled before ShowTab, which selects row 0 and configures its offer only if
    // there are rows.
    FillList();
    ShowTab(true);
}

void AdmiralClub::OnChildClosed(Wnd* child)
{
    // Allows the dialog to be opened again, and makes HandleReferralCodeResult ignore an answer
    // that comes after it has closed.
    if (child == codeDialog_)
        codeDialog_ = nullptr;
    // The chain stops at the first holder that recognises the child, which is enough because a
    // child belongs to one holder. The loops below carry the result on in the same way. A new part
    // needs its own Forget here, or its holder keeps pointing at a closed window.
    bool forgotten = tabs_.Forget(child) || list_.Forget(child) || panel_.Forget(child) || statusFrame_.Forget(child) || status_.Forget(child)
                     || ownCodeCaption_.Forget(child) || ownCodeValue_.Forget(child) || promoCaption_.Forget(child)
                     || promoValue_.Forget(child) || appliedCaption_.Forget(child) || appliedValue_.Forget(child)
                     || promoButton_.Forget(child) || backdrop_.Forget(child) || payment_.Forget(child) || formFrame_.Forget(child)
                     || remember_.Forget(child) || returnPolicy_.Forget(child) || cvvHelp_.Forget(child) || payPalFrame_.Forget(child)
                     || payPalText_.Forget(child);
    for (auto& text : about_)
        forgotten = forgotten || text.Forget(child);
    for (auto& caption : captions_)
        forgotten = forgotten || caption.Forget(child);
    for (auto& field : fields_)
        forgotten = forgotten || field.Forget(child);
    InterfaceScreen::OnChildClosed(child);
}

void AdmiralClub::Close()
{
    // A form field may have the keyboard, so the focus is dropped before the window closes.
    if (setup_.keyboard)
        setup_.keyboard->ClearFocus();
    InterfaceScreen::Close();
    // Taken out first: the call opens another window, and the store closes only once.
    if (std::function<void()> next = std::exchange(setup_.closedForCreation, nullptr))
        next();
}

void AdmiralClub::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    // The lock stops at zero: with 0.2 seconds left, a tick of 0.5 gives 0 and not -0.3.
    if (orderLock_ > 0.0)
        orderLock_ = std::max(orderLock_ - seconds, 0.0);
}

// Writes the balance to two places: figures_, from which Figures() takes the token count, and the
// player's record. A value that is not finite leaves both as they were.
void AdmiralClub::KeepTokens(float balance)
{
    // A value no count of tokens can be is not taken.
    if (!std::isfinite(balance))
        return;
    figures_.tokens = balance;
    // The player's record keeps the balance for the other screens (a trade offers up to it).
    if (ClientCharacter* player = trading_.world.GetPlayerCharacter())
        player->SetTokenBalance(balance);
}

StoreFigures AdmiralClub::Figures() const
{
    // The other counts are fetched anew on each call, but the token count is replaced by the one
    // kept here, which follows the server's answers. Without a callback the rest keeps its
    // defaults.
    StoreFigures figures = setup_.figures ? setup_.figures() : StoreFigures {};
    figures.tokens = figures_.tokens;
    return figures;
}

// --- the spend tab

void AdmiralClub::FillList()
{
    if (!list_)
        return;
    // Cleared first, so that filling the list again does not double the rows.
    list_->RemoveAllItems();
    // Without a callback the player counts as not docked, which dims the rows for port-only
    // offers. Those rows are still added.
    const bool docked = setup_.docked && setup_.docked();
    for (const StoreRow& row : StoreOffers::Rows(setup_.figures && setup_.figures().blitzkrieg)) {
        ListWnd::RowText look;
        look.fontSize = 18;
        look.rowHeight = 24;
        look.color = row.portOnly && !docked ? kDim : kScreenTextGrey;
        // The offer code travels as the row's data, and ConfigureOffer reads it back, so a row's
        // position and its offer code need not agree.
        list_->AddTextRow(row.caption, look, row.offer);
    }
}

void AdmiralClub::ShowTab(bool first)
{
    // Must be set before the calls below, because ApplyPromoVisibility and SelectPaymentKind read
    // it to decide what to show.
    firstTab_ = first;
    const bool tournament = setup_.tournament;
    if (panel_) {
        // The panel serves both tabs of the token store but only the second one of a tournament.
        panel_->SetPanelHidden(first && tournament);
        panel_->SetDollarPrice(!first);
    }
    AdmiralClubShowPart(remember_.get(), !first);
    AdmiralClubShowPart(list_.get(), first);
    AdmiralClubShowPart(ownCodeCaption_.get(), first);
    AdmiralClubShowPart(ownCodeValue_.get(), first);
    AdmiralClubShowPart(backdrop_.get(), !first);
    AdmiralClubShowPart(payment_.get(), !first);
    for (auto& text : about_)
        AdmiralClubShowPart(text.get(), first);
    // Passes the stored figure again to refresh the promo label and the panel's bonus for this
    // tab.
    SetPromoDollarsUsed(promoDollarsUsed_);
    if (first) {
        ShowForm(false);
        ShowPayPalInfo(false);
        // The first offer is configured by a direct call, so this does not depend on SelectItem
        // reporting the new selection.
        if (list_ && list_->GetRowCount() > 0) {
            list_->SelectItem(0, false, false);
            ConfigureOffer(0);
        }
        if (tournament) {
            SetStatus("In order to create a new character in this galaxy, you need to purchase Tourney Points. To purchase, click the "
                      "\"Purchase\" tab on the upper left of this window.");
        } else {
            const StoreFigures figures = Figures();
            char line[256];
            // The string made by FormatNumber lives until the call ends, so its c_str() stays
            // valid. A line too long for the buffer is cut and still ends with a null.
            std::snprintf(line, sizeof line, "You have ~{green}~%s~{normal}~ Admiral Tokens. You have ~{green}~%d~{normal}~ Tourney Points.",
                          FormatNumber(Brisk::SaturatingInt(figures.tokens)).c_str(), figures.tourneyPoints);
            SetStatus("Welcome to the Zazariz'i Veze! Here you can spend your Admiral Tokens to purchase warp fuel and other special "
                      "items.\n"
                      + std::string(line));
        }
    } else {
        if (panel_) {
            panel_->SetDecimalPrice(false);
            // The limits follow from the unit price. Tokens cost 0.001 dollars each, so 10000 to
            // 100000 of them come to 10 to 100 dollars; 1 to 20 points at 5 dollars come to 5 to
            // 100.
            panel_->SetItem(BuySellItem {.sellMode = false,
                                         .title = tournament ? "Tourney Points" : "Admiral Tokens",
                                         .itemCode = 0,
                                         .maximum = tournament ? 20 : 100000,
                                         .unitPrice = tournament ? 5.0f : 0.001f,
                                         .force = true,
                                         .minimum = tournament ? 1 : 10000});
            // A step of 1000 tokens at 0.001 dollars each is one whole dollar.
            if (!tournament)
                panel_->SetAmountStep(1000);
            panel_->SetMessage(tournament ? "How many Tourney Points would you like?" : "How many Admiral Tokens would you like?");
        }
        // Brings the form in line with the payment kind kept so far, which may come from the saved
        // details. The status is emptied afterwards, so a PayPal notice written by this call does
        // not stay.
        SelectPaymentKind(paymentKind_);
        SetStatus("");
    }
    Invalidate();
}

bool AdmiralClub::OnSelectionChanged(int32_t sender, int32_t index)
{
    if (list_ && sender == list_->GetID()) {
        ConfigureOffer(index);
        return true;
    }
    return InterfaceScreen::OnSelectionChanged(sender, index);
}

void AdmiralClub::ConfigureOffer(int32_t row)
{
    if (!list_ || !panel_)
        return;
    const int32_t offer = list_->GetItemData(row);
    const StoreFigures figures = Figures();
    // When the holdings screen takes over, the panel and selectedRow_ stay as they were.
    if (CollectColoniesFirst(offer, figures))
        return;
    StoreOffer configured;
    // A negative code is caught before Configure sees it. On failure selectedRow_ keeps the last
    // offer that could be configured.
    if (offer < 0 || !StoreOffers::Configure(offer, figures, configured)) {
        panel_->SetMessage("Greetings, sir. What can I do for you today?");
        return;
    }
    // Remembered so that HandlePurchaseResult can configure the same offer again with the new
    // balance.
    selectedRow_ = row;
    if (configured.wholePrice)
        panel_->SetDecimalPrice(false);
    else
        panel_->SetDecimalPrice(true);
    // itemCode carries the offer code, which PlaceSpendOrder reads back from the panel and sends.
    panel_->SetItem(BuySellItem {.sellMode = true,
                                 .title = configured.title,
                                 .itemCode = offer,
                                 .maximum = configured.maximum,
                                 .unitPrice = configured.unitPrice,
                                 .force = true,
                                 .minimum = configured.minimum});
    std::string message = configured.description;
    // The offer stays configured; the player only gets an extra note. As in FillList, a missing
    // callback counts as not docked.
    if (StoreOffers::IsPortOnly(offer) && !(setup_.docked && setup_.docked()))
        message += " ~{yellow}~This item can only be bought in ports or bases.";
    panel_->SetMessage(message);
}

int64_t AdmiralClub::UnixTime() const
{
    // Falls back to the system clock, which can be set back while the store is open;
    // CollectColoniesFirst allows for that.
    return setup_.unixTime ? setup_.unixTime() : static_cast<int64_t>(std::time(nullptr));
}

// Returns true only when the holdings screen has opened to collect the counts, and ConfigureOffer
// then stops. While counts are missing, the offer for all corporation planets asks each time, and
// the clean-up offer asks at most once per waiting time.
bool AdmiralClub::CollectColoniesFirst(int32_t offer, const StoreFigures& figures)
{
    if (!figures.coloniesMissing)
        return false;
    if (offer == StoreOffers::kCorpAllPlanets)
        return RequestHoldingsData();
    if (offer != StoreOffers::kCleanPollution)
        return false;
    // Within 30 seconds of the last collection the counts at hand serve, so a list
    // that never completes cannot send the player back and forth; a clock that went
    // back counts as within.
    const int64_t now = UnixTime();
    // With the last request at 1000, a call at 1030 is still within the limit and 1031 asks again.
    // A clock set back to 990 gives -10, which is also within.
    if (now - lastHoldingsRequest <= kCleanupRequestSeconds)
        return false;
    // Stored before the request is tried, so the wait also starts when no holdings screen can be
    // opened.
    lastHoldingsRequest = now;
    return RequestHoldingsData();
}

bool AdmiralClub::RequestHoldingsData()
{
    HoldingsWnd* holdings = setup_.openHoldings ? setup_.openHoldings() : nullptr;
    // Without the holdings screen the panel shows the counts at hand.
    if (!holdings)
        return false;
    holdings->SetDetailText(kHoldingsNote);
    // Set on the holdings screen right after it opens, so the player is brought back once its list
    // is complete. The true result tells the caller to leave the panel alone.
    holdings->ReturnWhenComplete();
    return true;
}

bool AdmiralClub::OnCommand(int32_t sender)
{
    // Each part is tested before its ID is read, because a part can close before the store does.
    // The tab control is asked for its state, since the command itself does not say which tab was
    // chosen.
    if (tabs_ && sender == tabs_->GetID()) {
        ShowTab(tabs_->IsFirstTabSelected());
        return true;
    }
    if (promoButton_ && sender == promoButton_->GetID()) {
        OpenPromoCodeDialog();
        return true;
    }
    if (payment_ && sender == payment_->GetID()) {
        SelectPaymentKind(payment_->GetSelectedIndex());
        return true;
    }
    if (remember_ && sender == remember_->GetID()) {
        // Clearing the box forgets the saved details at once; ticking it saves them
        // with the next purchase.
        if (!remember_->IsChecked())
            saved_.Remove();
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

void AdmiralClub::PlaceOrder()
{
    // A second click while an order is waiting sends nothing. The lock ends with the server's
    // answer or, if none comes, when Tick has counted it down.
    if (IsOrderLocked()) {
        Invalidate();
        return;
    }
    if (firstTab_)
        PlaceSpendOrder();
    else
        PlaceTokenOrder();
    Invalidate();
}

void AdmiralClub::PlaceSpendOrder()
{
    // The first tab of a tournament sells nothing, so there is no order to place.
    if (!panel_ || setup_.tournament)
        return;
    const int32_t amount = panel_->AmountToSend();
    if (amount <= 0)
        return;
    // Nothing is sent from here, so the order lock is not set either.
    if (panel_->GetItemCode() == StoreOffers::kRecreateCharacter) {
        // Its Create button sends the purchase with the new character, once the player
        // has chosen it.
        if (!setup_.openRecreation)
            Brisk::LogNotHandled("AdmiralClub", "openRecreation");
        else if (setup_.openRecreation())
            SetStatus("Processing your order now...");
        return;
    }
    // The item code is narrowed to eight bits, so offer codes must stay below 256; 256 itself
    // would be sent as 0. The amount is above zero here and keeps its value in the unsigned cast.
    if (!TradeRequests::SendStoreRequest(static_cast<uint8_t>(panel_->GetItemCode()), static_cast<uint32_t>(amount)))
        return;
    // Locked only after the request went out, so the player can try again at once when sending
    // failed.
    orderLock_ = kOrderLockSeconds;
    SetStatus("Processing your order now...");
}

std::string AdmiralClub::FieldText(int32_t index) const
{
    // A field that has closed reads as empty text.
    const TextEditWnd* field = fields_[static_cast<size_t>(index)].get();
    return field ? field->GetText() : std::string();
}

void AdmiralClub::PlaceTokenOrder()
{
    if (!panel_)
        return;
    const bool tournament = setup_.tournament;
    const int32_t amount = panel_->AmountToSend();
    const int32_t dollars = TokenOrder::Dollars(amount, tournament);
    // Checked before the fields are read, so a refused order leaves everything the player typed in
    // place.
    const std::string refusal = TokenOrder::Refusal(dollars, paymentKind_);
    if (!refusal.empty()) {
        SetStatus(refusal);
        return;
    }
    PurchaseFields fields;
    for (int32_t i = 0; i < PurchaseFields::kCount; ++i)
        fields.text[static_cast<size_t>(i)] = FieldText(i);
    // Nine fields become eight request texts, so an index into one array must not be used for the
    // other.
    std::array<std::string, 8> texts = TokenOrder::RequestTexts(fields);
    const bool sent = TradeRequests::SendTokenPurchase(static_cast<uint32_t>(dollars), texts, promoApplied_, promoCode_, paymentKind_);
    // The request texts contain the form's details, so these copies are wiped right after the
    // call, whether or not it succeeded.
    for (std::string& text : texts)
        WipeText(text);
    fields.WipeCard();
    // The card number, expiry date and CVV are also emptied on screen, even when sending failed,
    // and must then be typed again. Name and address stay, because SaveForm below reads them from
    // the fields.
    for (int32_t i : {PurchaseFields::kNumber, PurchaseFields::kMonth, PurchaseFields::kYear, PurchaseFields::kCvv}) {
        if (TextEditWnd* field = fields_[static_cast<size_t>(i)].get())
            field->Clear();
    }
    // No lock and no pending order are left behind, so the next attempt starts afresh.
    if (!sent) {
        fields.WipeAll();
        return;
    }
    // Keeps the tokens, the bonus and the promo flag as they were at sending, because the player
    // can change the panel or the code before the answer arrives.
    pending_ = PendingOrder {TokenOrder::Charged(dollars, tournament), panel_->GetBonusAmount(), promoApplied_};
    orderLock_ = kOrderLockSeconds;
    // An order placed with the box unticked also removes details saved by an earlier one.
    if (remember_ && remember_->IsChecked())
        SaveForm();
    else
        saved_.Remove();
    fields.WipeAll();
    SetStatus("Processing transaction...");
}

void AdmiralClub::SelectPaymentKind(int32_t kind)
{
    // The values follow the order of the labels: 0 is credit, 1 debit and 2 PayPal, with -1 for no
    // choice. Other values are ignored.
    if (kind < -1 || kind > 2)
        return;
    paymentKind_ = kind;
    // When the call comes from the payment buttons themselves, the index already matches and the
    // button is not selected a second time.
    if (payment_ && payment_->GetSelectedIndex() != kind)
        payment_->SelectButton(kind);
    // On the first tab the kind is only stored; ShowTab calls this method again when the second
    // tab opens.
    if (firstTab_)
        return;
    // With no choice made, the card form is shown as well, but it does not take the keyboard as
    // credit and debit do below.
    const bool form = kind == 0 || kind == 1 || kind == -1;
    ShowForm(form);
    ShowPayPalInfo(kind == 2);
    if (!captions_.empty() && captions_[0])
        captions_[0]->SetText(kind == 1 ? "Debit Card Number:" : "Credit Card Number:", false);
    if (kind == 2)
        SetStatus(TokenOrder::kPayPalRefusal);
    // A card form chosen starts typing at the card number.
    if (kind == 0 || kind == 1)
        SetFocusedField(0);
}

void AdmiralClub::ShowForm(bool shown)
{
    AdmiralClubShowPart(formFrame_.get(), shown);
    AdmiralClubShowPart(returnPolicy_.get(), shown);
    AdmiralClubShowPart(cvvHelp_.get(), shown);
    for (auto& caption : captions_)
        AdmiralClubShowPart(caption.get(), shown);
    for (auto& field : fields_)
        AdmiralClubShowPart(field.get(), shown);
}

void AdmiralClub::ShowPayPalInfo(bool shown)
{
    AdmiralClubShowPart(payPalFrame_.get(), shown);
    AdmiralClubShowPart(payPalText_.get(), shown);
}

void AdmiralClub::SetFocusedField(size_t index)
{
    if (index >= fields_.size())
        return;
    // The cursor moves even if the field is hidden or has closed, so the Tab key goes on from here
    // and does not get stuck.
    ringCursor_ = index;
    if (TextEditWnd* field = fields_[index].get(); field && !field->IsHidden())
        field->SetFocus();
}

bool AdmiralClub::OnTabKey()
{
    // The remainder closes the ring of nine: from the zip field, (8 + 1) % 9 gives 0, the card
    // number.
    SetFocusedField((ringCursor_ + 1) % fields_.size());
    return true;
}

bool AdmiralClub::OnLButtonDown(int32_t x, int32_t y)
{
    // The base class gets the click first, but its result counts only if no visible field was hit.
    const bool handled = InterfaceScreen::OnLButtonDown(x, y);
    for (size_t i = 0; i < fields_.size(); ++i) {
        const TextEditWnd* field = fields_[i].get();
        // Hidden fields keep their positions, which lie within the area of the offer list on the
        // spend tab, so without this test a click on an offer could put the keyboard into an
        // unseen field.
        if (field && !field->IsHidden() && field->HitTest(x, y)) {
            SetFocusedField(i);
            return true;
        }
    }
    return handled;
}

bool AdmiralClub::OnFocusChanged(Brisk::DrawListElement* focus)
{
    // Keeps the Tab order in step when a field gets the focus in some other way. Focus on nothing,
    // or on something else, leaves the cursor at the last field.
    for (size_t i = 0; i < fields_.size(); ++i)
        if (focus != nullptr && fields_[i].get() == focus)
            ringCursor_ = i;
    return false;
}

void AdmiralClub::LoadSavedForm()
{
    SavedPurchaseForm::Details details;
    // If nothing can be loaded, the fields stay empty, the box is not ticked here and the payment
    // kind keeps its value.
    if (!saved_.Load(details))
        return;
    // The pointers refer to the local details and are used only while it exists. The card number,
    // expiry date and CVV are not among the saved details, so the player types them for each
    // purchase.
    const std::pair<int32_t, const std::string*> texts[] = {{PurchaseFields::kName, &details.name},
                                                            {PurchaseFields::kStreet, &details.street},
                                                            {PurchaseFields::kCity, &details.city},
                                                            {PurchaseFields::kState, &details.state},
                                                            {PurchaseFields::kZip, &details.zip}};
    for (const auto& [index, text] : texts) {
        if (TextEditWnd* field = fields_[static_cast<size_t>(index)].get())
            field->SetEditText(*text);
    }
    // Ticked to match the details found, so the next purchase saves them again and does not remove
    // them.
    if (remember_)
        remember_->SetChecked(true);
    paymentKind_ = details.debit ? 1 : 0;
}

void AdmiralClub::SaveForm()
{
    SavedPurchaseForm::Details details;
    details.name = FieldText(PurchaseFields::kName);
    details.street = FieldText(PurchaseFields::kStreet);
    details.city = FieldText(PurchaseFields::kCity);
    details.state = FieldText(PurchaseFields::kState);
    details.zip = FieldText(PurchaseFields::kZip);
    // Only debit is told apart: a form saved with any other kind comes back as credit.
    details.debit = paymentKind_ == 1;
    saved_.Save(details);
}

// --- the server's answers

void AdmiralClub::SetStatus(const std::string& text)
{
    // The status text can close before the store does, while answers are still coming in.
    if (!status_)
        return;
    status_->SetText(text, false);
    status_->Invalidate();
}

void AdmiralClub::HandlePurchaseResult(int32_t code, float balance, float amount)
{
    // Any answer lifts the lock, a refusal included, so the player can order again.
    orderLock_ = 0.0;
    std::string message;
    // Code 4 is treated as a completed purchase of tokens or points. The other codes get their
    // wording from StoreOffers::ResultText.
    if (code == 4) {
        purchased_ = true;
        // Taken out and cleared, so a later answer cannot use it again. If no order was waiting, a
        // default one stands in and the message is still built.
        const PendingOrder order = pending_.value_or(PendingOrder {});
        pending_.reset();
        if (setup_.tournament) {
            char text[256];
            // In a tournament the balance is the number of points, at 5 dollars each, so 3 points
            // read as $15.00. A balance that is not finite is shown as 0.
            std::snprintf(text, sizeof text,
                          "You have purchased ~{yellow}~%.0f~{normal}~ Tourney Points, for $~{yellow}~%.2f~{normal}~. Press the X button to "
                          "close this window and move on to character creation.",
                          std::isfinite(balance) ? static_cast<double>(balance) : 0.0,
                          std::isfinite(balance) ? 5.0 * static_cast<double>(balance) : 0.0);
            message = text;
        } else {
            KeepTokens(balance);
            // With a promo code the token count and the bonus come from the order kept at sending.
            // Without one the count comes from the answer, where the amount is negated: -10000
            // reads as 10000 tokens.
            if (order.promo) {
                message = "You have purchased ~{yellow}~" + FormatNumber(order.tokens) + "~{normal}~ tokens. You received a bonus ~{yellow}~"
                          + FormatNumber(order.bonus) + "~{normal}~ tokens! You now have ~{green}~" + FormatNumber(Brisk::SaturatingInt(balance))
                          + "~{normal}~ tokens available.";
            } else {
                message = "You have purchased ~{yellow}~" + FormatNumber(Brisk::SaturatingInt(-amount)) + "~{normal}~ tokens. You now have ~{green}~"
                          + FormatNumber(Brisk::SaturatingInt(balance)) + "~{normal}~ tokens available.";
            }
            // The code was spent with the purchase it was sent with.
            if (order.promo)
                promoApplied_ = false;
        }
        // The card fields were emptied when the order was sent. Without the tick, name and address
        // go as well.
        if (!remember_ || !remember_->IsChecked()) {
            for (auto& field : fields_)
                if (field)
                    field->Clear();
        }
    } else {
        message = StoreOffers::ResultText(code, balance, amount, setup_.tournament, setup_.supportAddress);
        // The balance must be stored before the offer is configured again, because Figures() reads
        // it and the offer is worked out from those figures. On the second tab the panel holds the
        // token purchase, so it is left alone.
        if (firstTab_) {
            KeepTokens(balance);
            ConfigureOffer(selectedRow_);
        }
    }
    SetStatus(message);
    Invalidate();
}

void AdmiralClub::SetPromoDollarsUsed(int32_t used)
{
    // Stored as well as passed on, because the panel's callback reads the member when the amount
    // next changes.
    promoDollarsUsed_ = used;
    if (promoValue_) {
        promoValue_->SetText(std::string("$").append(std::to_string(StoreOffers::PromoDollarsLeft(used))), false);
        promoValue_->Invalidate();
    }
    if (panel_)
        panel_->UpdateBonus(used);
    if (used < StoreOffers::kPromoDollars)
        ApplyPromoVisibility();
    Invalidate();
}

void AdmiralClub::ApplyPromoVisibility()
{
    // Promo codes belong to the token purchase only, so neither the spend tab nor a tournament
    // shows these parts. The applied code and the bonus also need a code that was accepted.
    const bool second = !firstTab_ && !setup_.tournament;
    AdmiralClubShowPart(promoButton_.get(), second);
    AdmiralClubShowPart(appliedCaption_.get(), second && promoApplied_);
    AdmiralClubShowPart(appliedValue_.get(), second && promoApplied_);
    if (panel_)
        panel_->SetBonusHidden(!(second && promoApplied_));
}

void AdmiralClub::OpenPromoCodeDialog()
{
    // One dialog at a time; the pointer becomes null again when the dialog closes.
    if (codeDialog_)
        return;
    if (setup_.keyboard)
        setup_.keyboard->ClearFocus();
    // Half the dialog's width of 384 is 192, which centres it: in a store at x 0 and 1024 wide it
    // starts at 512 - 192 = 320 and ends at 704.
    auto* dialog = new ApplyReferralCodeWnd(AreYouSureWndParams {.x = GetX() + GetWidth() / 2 - 192,
                                                                 .y = GetY() + 204,
                                                                 .width = 384,
                                                                 .height = 256,
                                                                 .title = "Apply Promo Code",
                                                                 .message = "Enter the 6 digit promo code for the person who recommended The "
                                                                            "Zazariz'i Veze to you:",
                                                                 .yesText = "Apply",
                                                                 .noText = "Cancel"});
    AttachChild(dialog, kNextChildSlot, nullptr, false);
    codeDialog_ = dialog;
}

void AdmiralClub::HandleReferralCodeResult(int32_t code)
{
    // If the dialog closed before the answer came, the answer is dropped and the promo state does
    // not change.
    if (!codeDialog_)
        return;
    if (code == 1) {
        TextEditWnd* field = codeDialog_->GetCodeField();
        // The code is read from the dialog when the answer arrives, so the field must still hold
        // the text that was sent. It is lowered like the player's own code and kept for the next
        // token order.
        promoCode_ = AdmiralClubLower(field ? field->GetText() : std::string());
        if (appliedValue_)
            appliedValue_->SetText(promoCode_, false);
        codeDialog_->ShowCodeAccepted();
        promoApplied_ = true;
    } else {
        // A rejected code also withdraws one accepted earlier, so the next order goes out without
        // a promotion. The dialog is told whether the answer was 0 or some other code.
        promoApplied_ = false;
        codeDialog_->ShowCodeRejected(code != 0);
    }
}

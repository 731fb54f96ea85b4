/*
 * Runs the bar of a port: drinks and rumours from the bartender, patrons' offers, recruiting
 * colonists and a dice game. OnCommand turns button presses into lounge requests, and the replies
 * come in through HandleBarAnswer, OfferColonists, ShowRecruitResult and HandleDiceGame, which
 * change the texts and parts. The constructor builds the parts, OnAttached hands them to the
 * window, and OnChildClosed clears the plain pointers that the other methods test before use. The
 * dice game is a small state machine in view_, switched by SetGameState, while autoRolling_ mutes
 * its two text lines during a "roll all".
 */
#include "screens/bar/LoneStarWnd.h"
#include "ui/ChildPart.h"

#include "engine/core/CRand.h"
#include "engine/core/FileUtil.h"
#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/gfx/Bitmap.h"
#include "game/WorldClient.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/ClientWharfhold.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/text/NumberFormat.h"
#include "hud/panels/InfoBar.h"
#include "hud/panels/UseWnd.h"
#include "protocol/requests/TradeRequests.h"
#include "protocol/roles/PortScreens.h"
#include "protocol/roles/ShipClient.h"
#include "screens/bar/BarTexts.h"
#include "screens/bar/RecruitBuySell.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/SpriteWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace {

constexpr uint32_t kPaneColor = 0xC0B4B0;
constexpr uint32_t kLineColor = 0xC7C7C7;
// These three go first in a lounge request and say what it is about; kFold, kRoll and kNewGame go
// second when it is about the dice game.
constexpr uint8_t kDrink = 1;
constexpr uint8_t kAcceptOffer = 2;
constexpr uint8_t kDiceGame = 3;
constexpr uint32_t kFold = 0;
constexpr uint32_t kRoll = 1;
constexpr uint32_t kNewGame = 2;
constexpr int32_t kCargoColonists = 8;
constexpr int32_t kDieX = 138;
constexpr int32_t kDieStep = 44;
constexpr int32_t kDieY = 460;
constexpr int32_t kPromptX = 115;
constexpr int32_t kPromptY = 450;
// The dice start at y 460, inside the 40 pixels of a prompt placed at 450, so the prompt moves up
// while dice are on view.
constexpr int32_t kPromptRaisedY = 435;
constexpr const char* kTryPrompt = "~{normal}~Try your hand at Zod-Urod?";
// The price itself is sent as the order, so these entries must stay in step with the labels in
// kDrinkNames.
constexpr std::array<int32_t, 4> kDrinkPrices = {5, 50, 500, 5000};
constexpr std::array<const char*, 4> kDrinkNames = {"Spice Water ($5)", "Arcturan Light ($50)", "Hullbanger ($500)", "Captain's Stash ($5,000)"};
// In the order of the bet buttons. betIndex_ is the position here plus one, so a bet of 1000 is
// index 2.
constexpr std::array<int32_t, 3> kBets = {100, 1000, 10000};

std::unique_ptr<ButtonWnd> Button(int32_t x, int32_t y, int32_t width, int32_t height, const char* label, int32_t fontSize,
                                  int32_t insetX, int32_t insetY)
{
    return std::make_unique<ButtonWnd>(x, y, width, height,
        ButtonLook { .skinName = "BlueButtonLarge", .label = label, .fontSize = fontSize, .labelInsetX = insetX, .labelInsetY = insetY, .fontName = "Courier" });
}

std::unique_ptr<RichTextSprite> Line(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = height, .text = text, .fontName = "Courier", .fontSize = 16, .charWidth = -1, .color = kLineColor });
}

// Null when the picture can't be loaded; MakeDie then makes a die without a picture.
std::unique_ptr<Brisk::Bitmap> LoadShip(const char* path)
{
    auto bitmap = std::make_unique<Brisk::Bitmap>();
    if (bitmap->Load(path, Brisk::LoadOptions { .systemMemory = true }) != Brisk::Bitmap::kLoaded)
        return nullptr;
    return bitmap;
}

// Takes null, so callers can pass a part that has already closed.
void SetShown(Wnd* part, bool shown)
{
    if (part)
        part->SetHidden(!shown, true);
}

}  // namespace

// The two bars are fetched through their functions at each use and not kept, so a bar that comes
// or goes while this screen is open is no concern here. Either function may be empty, and the port
// may be null.
LoneStarWnd::LoneStarWnd(const BuySellSetup& trading, ClientWharfhold* port, std::function<InfoBar*()> creditsBar, std::function<UseWnd*()> hardwareBar)
    : InterfaceScreen(kTitle, kBorderMap, true, false)
    , world_(trading.world)
    , ships_(trading.ships)
    , port_(port)
    , creditsBar_(std::move(creditsBar))
    , hardwareBar_(std::move(hardwareBar))
{
    TradeRequests::SendLoungeListRequest();
    ownPanel_ = std::make_unique<RecruitBuySell>(trading, 94, 128, 394, 295);
    ownPanel_->SetID(kPanelId);
    ownPanel_->SetCaptions("Pick up", "Pick up");
    // The maximum stays 0 until the server's count arrives and OfferColonists replaces this item.
    ownPanel_->SetItem(BuySellItem { .sellMode = true, .title = std::string("Recruit Colonists"), .itemCode = RecruitBuySell::kColonistItem, .maximum = 0, .minimum = 1 });
    panel_ = ownPanel_.get();

    // Files a button under its id: the plain pointer in buttons_ is for use, the owning one in
    // ownButtons_ holds it until OnAttached. The slot is the id less kDrinkFirstId, so the button
    // ids must form one run that starts there.
    auto keep = [this](int32_t id, std::unique_ptr<ButtonWnd> button) {
        button->SetID(id);
        buttons_[static_cast<size_t>(id - kDrinkFirstId)] = button.get();
        ownButtons_[static_cast<size_t>(id - kDrinkFirstId)] = std::move(button);
    };
    for (int32_t i = 0; i < 4; ++i)
        keep(kDrinkFirstId + i, Button(552, 346 + 31 * i, 224, 28, kDrinkNames[static_cast<size_t>(i)], 16, 0, 5));
    keep(kTalkId, Button(567, 505, 194, 40, "Talk to patrons", 18, 0, 8));
    // Accept and Decline lie over the area of the drink buttons, which is why TalkToPatrons shows
    // one group and hides the other.
    keep(kAcceptId, Button(514, 356, 125, 38, "Accept", 18, 0, 8));
    keep(kDeclineId, Button(687, 356, 125, 38, "Decline", 18, 0, 8));
    keep(kRulesId, Button(260, 553, 70, 20, "rules", 16, 0, 1));
    keep(kBetFirstId, Button(208, 484, 72, 32, "$100", 16, 0, 6));
    keep(kBetFirstId + 1, Button(295, 484, 72, 32, "$1,000", 16, 0, 6));
    keep(kBetFirstId + 2, Button(382, 484, 72, 32, "$10,000", 16, 0, 6));
    keep(kRollAllId, Button(94, 428, 80, 20, "roll all", 16, 0, 1));
    keep(kBetSizeId, Button(408, 428, 80, 20, "bet size", 16, 0, 1));
    keep(kRollId, Button(120, 525, 72, 32, "Roll", 20, 5, 4));
    keep(kFoldId, Button(390, 525, 72, 32, "Fold", 20, 5, 4));

    ownPane_ = std::make_unique<StretchWnd>(514, 131, 300, 200, "BluePlasmaInset", nullptr);
    pane_ = ownPane_.get();
    ownBartender_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 520, .y = 142, .width = 295, .height = 195, .text = BarTexts::kGreeting, .fontName = "Courier New", .fontSize = 20, .charWidth = -1, .color = kPaneColor });
    bartender_ = ownBartender_.get();

    for (int32_t i = 0; i < kDieCount; ++i) {
        ownDieFrames_[static_cast<size_t>(i)] = std::make_unique<StretchWnd>(kDieX + kDieStep * i, kDieY, 40, 40, "BlueCheckBoxSmall", nullptr);
        dieFrames_[static_cast<size_t>(i)] = ownDieFrames_[static_cast<size_t>(i)].get();
    }
    ownPrompt_ = Line(kPromptX, kPromptY, 350, 40, kTryPrompt);
    prompt_ = ownPrompt_.get();
    ownPlayFor_ = Line(111, 490, 92, 40, "Play for:");
    playFor_ = ownPlayFor_.get();
    // The amount is a placeholder: ResetGame, called on attaching, writes the line again from
    // jackpot_.
    ownStatus_ = Line(115, 531, 350, 40, "The galactic jackpot is: $3,000,000");
    status_ = ownStatus_.get();
    ownRulesPane_ = std::make_unique<StretchWnd>(102, 432, 362, 120, "BluePlasmaInset", nullptr);
    rulesPane_ = ownRulesPane_.get();
    std::string rules;
    // Without the rules file the screen still opens, with an empty rules text.
    if (!Brisk::ReadWholeFile(kRulesFile, rules))
        rules.clear();
    ownRules_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = 108, .y = 436, .width = 350, .height = 112, .text = rules, .fontName = "Courier", .fontSize = 14, .charWidth = -1, .color = kPaneColor });
    rules_ = ownRules_.get();
    ownRulesBar_ = std::make_unique<ScrollBarWnd>(ScrollBarWnd::Params { .x = 465, .y = 433, .width = 20, .height = 120, .skins = ScrollBarWnd::BlueVertical(), .arrowSize = 20 });
    ownRulesBar_->SetID(kRulesBarId);
    rulesBar_ = ownRulesBar_.get();

    // Loaded once at full size and kept for the life of the screen; MakeDie cuts a small copy for
    // each ship die.
    avenger_ = LoadShip("data\\Ships\\avenger256.png");
    whale_ = LoadShip("data\\Ships\\galaxywhale256.png");
    barge_ = LoadShip("data\\Ships\\garbagebarge256.png");
    // -1 is the face that DieFaceName calls "Unrolled".
    dieValues_.fill(-1);
}

LoneStarWnd::~LoneStarWnd()
{
}

void LoneStarWnd::ForgetKeptState()
{
    // With no offer shown, the next OnAttached opens on the drinks; bet index 1 is the $100 bet.
    offerShown_ = false;
    betIndex_ = 1;
}

void LoneStarWnd::Close()
{
    if (IsClosed())
        return;
    InterfaceScreen::Close();
}

void LoneStarWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    AttachOwned(*this, ownPane_);
    AttachOwned(*this, ownBartender_);
    AttachOwned(*this, ownPanel_);
    for (auto& button : ownButtons_)
        AttachOwned(*this, button);
    for (auto& frame : ownDieFrames_)
        AttachOwned(*this, frame);
    AttachOwned(*this, ownPrompt_);
    AttachOwned(*this, ownPlayFor_);
    AttachOwned(*this, ownStatus_);
    AttachOwned(*this, ownRulesPane_);
    AttachOwned(*this, ownRules_);
    AttachOwned(*this, ownRulesBar_);
    // The scroll range can be set once both parts exist: it comes from the line count of the
    // loaded rules and the lines that fit the box.
    if (rules_ && rulesBar_) {
        rulesBar_->SetRange(rules_->GetLineCount(), rules_->GetVisibleLines(), 1, false);
        rules_->SetScrollFraction(0.0f);
    }
    // The parts were built without regard to which belong together, so these two calls pick the
    // first view: the bet choice for the game, and drinks or the patron's offer for the bar.
    ResetGame();
    TalkToPatrons(offerShown_);
}

// Keeps the plain pointers valid: whichever part closes, its pointer turns null here, and the
// methods that use it then do nothing or answer with an empty value. A new child kept by plain
// pointer needs its own line here.
void LoneStarWnd::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(panel_);
    forget(pane_);
    forget(rulesPane_);
    forget(bartender_);
    forget(prompt_);
    forget(playFor_);
    forget(status_);
    forget(rules_);
    forget(rulesBar_);
    for (auto& frame : dieFrames_)
        forget(frame);
    for (auto& button : buttons_)
        forget(button);
    for (auto& die : dice_)
        forget(die);
    InterfaceScreen::OnChildClosed(child);
}

// Null for an id outside the run of buttons as well as for a button that has closed.
ButtonWnd* LoneStarWnd::GetButton(int32_t id) const
{
    const int32_t at = id - kDrinkFirstId;
    return at >= 0 && at < kButtonCount ? buttons_[static_cast<size_t>(at)] : nullptr;
}

std::string LoneStarWnd::GetBartenderText() const
{
    return bartender_ ? bartender_->GetText() : std::string();
}

std::string LoneStarWnd::GetPromptText() const
{
    return prompt_ ? prompt_->GetText() : std::string();
}

std::string LoneStarWnd::GetStatusText() const
{
    return status_ ? status_->GetText() : std::string();
}

std::string LoneStarWnd::GetRulesText() const
{
    return rules_ ? rules_->GetText() : std::string();
}

// Counts the filled places, including dice that are hidden while the rules are open.
int32_t LoneStarWnd::GetShownDice() const
{
    return static_cast<int32_t>(std::count_if(dice_.begin(), dice_.end(), [](const SpriteWnd* die) { return die != nullptr; }));
}

void LoneStarWnd::SetBartender(const std::string& text)
{
    if (!bartender_)
        return;
    bartender_->SetText(text, false);
    bartender_->Invalidate();
}

// --- the bar

void LoneStarWnd::TalkToPatrons(bool show)
{
    // Cleared first and set again below when there is an offer, so the flag is right on each path.
    // The argument is a copy, which lets OnAttached pass offerShown_ itself.
    offerShown_ = false;
    if (show) {
        std::optional<std::string> offer;
        if (port_) {
            // The port's counters hold the offer: kind, parameter and destination id, in that
            // order.
            const WharfholdData& data = port_->GetData();
            BarTexts::PatronOffer input {.kind = data.barCounters[0], .parameter = data.barCounters[1], .destinationId = data.barCounters[2]};
            const ClientGalaxy* galaxy = GetClientGalaxy();
            const ClientStarSystem* destination = galaxy ? galaxy->GetStarSystem(input.destinationId) : nullptr;
            // A system on record that the player doesn't know leaves destinationKnown false, and
            // FormatPatronOffer then returns no offer.
            if (destination && destination->IsKnown()) {
                input.destinationKnown = true;
                input.systemName = destination->GetName();
                // The cast drops the fraction towards zero: 1250 becomes 12 and -1250 becomes -12.
                input.x = static_cast<int32_t>(destination->GetX() / 100.0f);
                input.y = static_cast<int32_t>(destination->GetY() / 100.0f);
                input.hops = galaxy->GetJumpCount(port_->GetStarSystemIdRaw(), input.destinationId);
            }
            offer = BarTexts::FormatPatronOffer(input);
            // Remembered for answer code 9, whose text names where the passenger wants to go. An
            // escort offer leaves the earlier ride alone.
            if (offer && input.kind == BarTexts::kPassengerOffer) {
                rideX_ = input.x;
                rideY_ = input.y;
            }
        }
        if (offer) {
            SetShown(GetButton(kAcceptId), true);
            SetShown(GetButton(kDeclineId), true);
            // Relies on the talk button's id coming right after the four drinks. Without an offer
            // none of this runs, and the buttons stay as they were.
            for (int32_t id = kDrinkFirstId; id <= kTalkId; ++id)
                SetShown(GetButton(id), false);
            offerShown_ = true;
        }
        SetBartender(offer ? *offer : std::string(BarTexts::kNoConversation));
    } else {
        // The bartender's words are left alone here; the Decline command sets the greeting itself.
        SetShown(GetButton(kAcceptId), false);
        SetShown(GetButton(kDeclineId), false);
        for (int32_t id = kDrinkFirstId; id <= kTalkId; ++id)
            SetShown(GetButton(id), true);
    }
    Invalidate();
}

void LoneStarWnd::HandleBarAnswer(const BarAnswer& answer)
{
    // Emptied first, so an answer code without a text leaves a blank line and not the words of the
    // previous answer.
    SetBartender("");
    // The random pick is drawn for each answer, though codes 2 and 3 are the ones that use it.
    BarTexts::AnswerContext context {.rideX = rideX_, .rideY = rideY_, .choice = Brisk::SharedCRand().Next() % 2};
    if (const ClientCharacter* player = world_.GetPlayerCharacter())
        context.female = player->IsFemale();
    if (const ClientGalaxy* galaxy = GetClientGalaxy()) {
        if (answer.code == 6 || answer.code == 7)
            context.planetName = galaxy->GetPlanetName(answer.system, static_cast<int>(answer.second), static_cast<int>(answer.third));
        // The id is checked against the number of systems because AnswerText words the two cases
        // differently: outside the galaxy there is no center of production, inside it a system
        // without a record is "uncharted".
        if (answer.code == 13 && answer.system >= 0 && answer.system < galaxy->GetStarSystemCount(false)) {
            context.systemInGalaxy = true;
            if (const ClientStarSystem* system = galaxy->GetStarSystem(answer.system))
                context.systemName = system->GetName();
        }
    }
    if (std::optional<std::string> text = BarTexts::AnswerText(answer, context))
        SetBartender(*text);
    // Both codes mean that an offer was taken. Zeroed counters give kind 0, which is neither a
    // passenger nor an escort, so talking to the patrons again finds nobody. The data is copied,
    // changed and set back as a whole.
    if (answer.code == 9 || answer.code == 12) {
        if (port_) {
            WharfholdData data = port_->GetData();
            data.barCounters = {};
            port_->SetData(data);
        }
        // The passenger rides in a hardware bay: the bar shows them all.
        if (answer.code == 9) {
            if (UseWnd* bays = hardwareBar_ ? hardwareBar_() : nullptr; bays && !bays->IsExpanded())
                bays->ShowAll();
        }
    }
    if (offerShown_ && answer.code >= 14)
        TalkToPatrons(false);
}

void LoneStarWnd::OfferColonists(int32_t count)
{
    if (!panel_)
        return;
    const ClientShip* ship = ships_.PlayerShip();
    // Negative free space counts as none, and so does having no ship.
    const int32_t free = ship ? std::max(ship->GetFreeCargoSpace(), 0) : 0;
    // The smaller of the two limits applies: with 30 holds free and 50 colonists willing, at most
    // 30 can be picked.
    panel_->SetItem(BuySellItem {.sellMode = true, .title = std::string("Colonists"), .itemCode = kCargoColonists, .maximum = std::min(free, count), .force = true, .minimum = 1});
    char buffer[512];
    // Nothing taken yet, or the whole last offer taken, means nobody was left behind to be
    // offended, so the plain sentence is used. Taking 10 of 50 and then being offered 35 gives the
    // other one, with 10 and 35 in it.
    if (taken_ <= 0 || taken_ == offeredLast_) {
        std::snprintf(buffer, sizeof buffer, "Because of your fame, there are %d colonists at this wharf hold willing to come with you.", count);
        // Copied out before the buffer is used again for the second sentence.
        std::string message = buffer;
        if (free < count) {
            std::snprintf(buffer, 129, " Your ship only has %d empty cargo holds to store them in right now.", free);
            message += buffer;
        }
        panel_->SetMessage(message);
    } else {
        std::snprintf(buffer, sizeof buffer,
                      "You take %d aboard. Some of the ones you didn't select get offended and leave. There are now %d colonists willing "
                      "to come with you.",
                      taken_, count);
        panel_->SetMessage(buffer);
        taken_ = 0;
    }
    panel_->Invalidate();
    // Kept for the next offer, which compares it with the number taken.
    offeredLast_ = count;
}

void LoneStarWnd::ShowRecruitResult(int32_t code)
{
    // Other codes leave the bartender's words as they are.
    if (code == 0)
        SetBartender("The bartender remarks: Looks like there aren't many willing colonists around.");
    else if (code == 1)
        SetBartender("The bartender says: Doesn't look like any more colonists want to join up today.");
    if (bartender_)
        bartender_->Invalidate();
}

// --- the dice game

void LoneStarWnd::SetPromptLine(const std::string& text)
{
    // During a "roll all" the text is dropped, not saved for later. Code that must show a line has
    // to clear autoRolling_ first, as HandleDiceGame does for the end of a game and for refusals.
    if (autoRolling_ || !prompt_)
        return;
    prompt_->SetText(text, false);
    prompt_->Invalidate();
}

void LoneStarWnd::SetStatusLine(const std::string& text)
{
    if (autoRolling_ || !status_)
        return;
    status_->SetText(text, false);
    status_->Invalidate();
}

void LoneStarWnd::ShowJackpot()
{
    SetStatusLine("The galactic jackpot is: $" + FormatNumber(jackpot_));
}

// Switches the game's view by hiding its parts and then showing those of the new state, so a part
// added to one state must also be added to the hiding above the switch.
void LoneStarWnd::SetGameState(int32_t state)
{
    // Setting the same state again must not overwrite the view to return to, since the rules
    // button goes back to previousView_.
    if (state != view_)
        previousView_ = view_;
    view_ = state;
    for (int32_t id : std::initializer_list<int32_t> {kRulesId, kBetFirstId, kBetFirstId + 1, kBetFirstId + 2, kRollAllId, kRollId, kFoldId})
        SetShown(GetButton(id), false);
    // Left alone during a "roll all", so the button doesn't vanish when one game follows another.
    // OnCommand ignores it until the game is over.
    if (!autoRolling_)
        SetShown(GetButton(kBetSizeId), false);
    for (StretchWnd* frame : dieFrames_)
        SetShown(frame, false);
    for (SpriteWnd* die : dice_)
        SetShown(die, false);
    for (Wnd* part : std::initializer_list<Wnd*> {prompt_, playFor_, status_, rules_, rulesBar_, rulesPane_})
        SetShown(part, false);
    if (prompt_)
        prompt_->MoveTo(kPromptX, kPromptY, true, false);

    switch (state) {
    case kBetChoice:
        for (int32_t id : std::initializer_list<int32_t> {kRulesId, kBetFirstId, kBetFirstId + 1, kBetFirstId + 2})
            SetShown(GetButton(id), true);
        for (Wnd* part : std::initializer_list<Wnd*> {prompt_, playFor_, status_})
            SetShown(part, true);
        ShowJackpot();
        break;
    case kRolling:
    case kGameOver:
        for (int32_t id : std::initializer_list<int32_t> {kRollAllId, kRulesId, kRollId, kFoldId})
            SetShown(GetButton(id), true);
        for (StretchWnd* frame : dieFrames_)
            SetShown(frame, true);
        for (SpriteWnd* die : dice_)
            SetShown(die, true);
        if (prompt_) {
            prompt_->MoveTo(kPromptX, kPromptRaisedY, true, false);
            prompt_->SetHidden(false, true);
        }
        SetShown(status_, true);
        // Roll and Fold double as the answers to "Play again?", and OnCommand reads them by the
        // same view_.
        if (state == kGameOver) {
            SetStatusLine("Play again?");
            if (ButtonWnd* roll = GetButton(kRollId))
                roll->SetText("Yes");
            if (ButtonWnd* fold = GetButton(kFoldId))
                fold->SetText("No");
            // A "roll all" keeps the labels the buttons had; a game played roll by roll gets its
            // own back.
            SetShown(GetButton(kBetSizeId), true);
        } else if (!autoRolling_) {
            if (ButtonWnd* roll = GetButton(kRollId))
                roll->SetText("Roll");
            if (ButtonWnd* fold = GetButton(kFoldId))
                fold->SetText("Fold");
        }
        break;
    case kRules:
        SetShown(GetButton(kRulesId), true);
        for (Wnd* part : std::initializer_list<Wnd*> {rules_, rulesBar_, rulesPane_})
            SetShown(part, true);
        break;
    default: break;
    }
    Invalidate();
}

void LoneStarWnd::ClearDice()
{
    // The slots must end up null, because ShowDice skips a place that still holds a die.
    for (SpriteWnd*& die : dice_) {
        if (die)
            die->Close();
        die = nullptr;
    }
}

void LoneStarWnd::ResetGame()
{
    // Comes before the prompt line, which it shows; after a "roll all" still under way the prompt
    // text would be dropped.
    SetGameState(kBetChoice);
    ClearDice();
    SetPromptLine(kTryPrompt);
}

void LoneStarWnd::OpenCreditsBar()
{
    // Closing first makes the toggle always leave the bar open, whatever it was.
    InfoBar* bar = creditsBar_ ? creditsBar_() : nullptr;
    if (!bar)
        return;
    bar->SetOpen(false);
    bar->Toggle();
}

void LoneStarWnd::SendGame(uint32_t action)
{
    // The bet index goes along with folds and rolls too, not just with a new game.
    TradeRequests::SendLoungeRequest(kDiceGame, action, static_cast<uint32_t>(betIndex_));
}

void LoneStarWnd::RollAll()
{
    OpenCreditsBar();
    // round_ can exceed the number of dice, since the end of a game stores its outcome code there;
    // the clamp then gives no dice left, and a full set is asked for.
    const int32_t left = kDieCount - std::clamp(round_, 0, kDieCount);
    int32_t due = left == 0 ? kDieCount : left;
    // Mutes the text lines until the server reports an end or a refusal, or the player bets, rolls
    // or folds by hand.
    autoRolling_ = true;
    // Outside a running game a new one is started first, and one roll fewer is sent after it.
    if (view_ != kRolling) {
        SendGame(kNewGame);
        ClearDice();
        due = kDieCount - 1;
    }
    // The requests go out in one go, without waiting for the answers.
    for (int32_t i = 0; i < due; ++i)
        SendGame(kRoll);
}

std::unique_ptr<SpriteWnd> LoneStarWnd::MakeDie(int32_t value, int32_t place) const
{
    // Matches the frame of the same place: place 2 is at 138 + 2 * 44 = 226.
    const int32_t x = kDieX + kDieStep * place;
    const int32_t y = kDieY + 1;
    // A ship is 36 pixels wide, set in by 2 on each side to sit centred in the 40 pixel frame; the
    // colonist icon does the same with 32 and 4.
    auto ship = [&](const std::unique_ptr<Brisk::Bitmap>& picture) -> std::unique_ptr<SpriteWnd> {
        std::unique_ptr<Brisk::Bitmap> scaled = picture ? picture->CreateResizedCopy(36, 36, true) : nullptr;
        return std::make_unique<SpriteWnd>(x + 2, y + 2, 36, 36, std::move(scaled));
    };
    auto icon = [](const char* name, int32_t left, int32_t top, int32_t size) {
        auto die = std::make_unique<SpriteWnd>();
        die->SetSpriteName(name);
        die->MoveTo(left, top, false, false);
        die->SetWidth(size);
        die->SetHeight(size);
        return die;
    };
    switch (value) {
    case 0: return icon("CashIcon", x, y, 40);
    case 1: return icon("ColonistIcon", x + 4, y + 4, 32);
    case 2: return ship(barge_);
    case 3: return ship(avenger_);
    case 4: return ship(whale_);
    // An unlisted face still yields an empty sprite, so the caller gets something to attach.
    default: return std::make_unique<SpriteWnd>(x, y, 40, 40, nullptr);
    }
}

void LoneStarWnd::ShowDice()
{
    if (view_ == kBetChoice) {
        ShowJackpot();
    } else if (view_ == kRolling && !autoRolling_) {
        // round_ counts from 1, so the latest die is at round_ - 1. In round 3 with a bet of 1000
        // the pot reads 3000; the product is taken in 64 bits and clamped, so large values can't
        // wrap.
        const int32_t last = round_ >= 1 && round_ <= kDieCount ? dieValues_[static_cast<size_t>(round_ - 1)] : -1;
        SetStatusLine(BarTexts::DieFaceName(last) + ". Roll again?");
        SetPromptLine("Round " + std::to_string(round_) + ", Pot: $" + FormatNumber(Brisk::ClampToInt(int64_t{round_} * bet_)));
    }
    // After the end of a game round_ holds an outcome code and not a count, so the full set is
    // shown there.
    const int32_t shown = view_ == kGameOver ? kDieCount : std::clamp(round_, 0, kDieCount);
    for (int32_t i = 0; i < shown; ++i) {
        // Dice already on the table stay, and just the new places are filled, which is why a new
        // game must clear them first.
        if (dice_[static_cast<size_t>(i)])
            continue;
        std::unique_ptr<SpriteWnd> die = MakeDie(dieValues_[static_cast<size_t>(i)], i);
        dice_[static_cast<size_t>(i)] = die.get();
        // The window takes the sprite over here; dice_ keeps a plain pointer that OnChildClosed
        // clears.
        AttachChild(die.release(), kNextChildSlot, nullptr, false);
    }
}

void LoneStarWnd::HandleDiceGame(const DiceGame& game)
{
    // States that set their own message turn this off, because ShowDice would write the usual
    // round or jackpot text over it.
    bool redraw = true;
    // The game's counts and amounts come as u32: read as ints they are never negative.
    const int32_t round = Brisk::CountToInt(game.values[0]);
    switch (game.state) {
    case 0:
        autoRolling_ = false;
        SetPromptLine("Game in progress");
        SetStatusLine("~{yellow}~Not enough credits!");
        redraw = false;
        break;
    case 1:
        // The first round seen outside the rolling view starts a new table, so the dice of the
        // last game go. Round 0 leaves the view as it is.
        if (round > 0 && view_ != kRolling) {
            SetGameState(kRolling);
            ClearDice();
        }
        break;
    case 2:
        SetGameState(kGameOver);
        SetPromptLine("~{yellow}~Fold. Play again?");
        // ShowDice would fill the whole row once the game is over; after a fold the places not
        // rolled stay empty.
        redraw = false;
        break;
    case 3:
        // Must come before SetGameState, whose "Play again?" would otherwise be dropped along with
        // the prompt below.
        autoRolling_ = false;
        SetGameState(kGameOver);
        // At the end of a game the first value is the outcome plus 10: 17 stands for outcome 7, "6
        // Fortunes". The third value is the amount paid.
        SetPromptLine(BarTexts::OutcomeText(round - 10, Brisk::CountToInt(game.values[2])));
        break;
    case 4:
        autoRolling_ = false;
        SetStatusLine("~{yellow}~max 15 games/min");
        redraw = false;
        break;
    case 5:
        autoRolling_ = false;
        SetStatusLine("~{yellow}~The House is broke!");
        redraw = false;
        break;
    default: break;
    }
    // Stored in each state, refusals included, and before ShowDice, which reads these fields.
    for (size_t i = 0; i < dieValues_.size(); ++i)
        dieValues_[i] = static_cast<int32_t>(game.dice[i]);
    round_ = round;
    bet_ = Brisk::CountToInt(game.values[1]);
    amount_ = Brisk::CountToInt(game.values[2]);
    jackpot_ = Brisk::CountToInt(game.values[3]);
    if (redraw)
        ShowDice();
}

bool LoneStarWnd::OnScroll(int32_t sender, float position, bool vertical)
{
    // The one bar handled here is the rules bar; its position is used directly as the scroll
    // fraction of the text.
    if (sender != kRulesBarId || !rules_)
        return InterfaceScreen::OnScroll(sender, position, vertical);
    rules_->SetScrollFraction(position);
    rules_->Invalidate();
    return true;
}

bool LoneStarWnd::OnCommand(int32_t sender)
{
    if (sender >= kDrinkFirstId && sender < kDrinkFirstId + 4) {
        TradeRequests::SendLoungeRequest(kDrink, static_cast<uint32_t>(kDrinkPrices[static_cast<size_t>(sender - kDrinkFirstId)]), 0);
        // Blank until HandleBarAnswer brings the reply.
        SetBartender("");
        return true;
    }
    if (sender >= kBetFirstId && sender < kBetFirstId + 3) {
        // The server expects the index from 1, so the $100 button sends 1 and the $10,000 button
        // 3.
        betIndex_ = sender - kBetFirstId + 1;
        OpenCreditsBar();
        autoRolling_ = false;
        SendGame(kNewGame);
        return true;
    }
    switch (sender) {
    case kTalkId:
        TalkToPatrons(true);
        return true;
    case kAcceptId:
        TradeRequests::SendLoungeRequest(kAcceptOffer, 0, 0);
        SetBartender("");
        return true;
    case kDeclineId:
        // Declining stays on the client: no request goes out and the port keeps its counters, so
        // talking to the patrons again can bring the same offer.
        TalkToPatrons(false);
        SetBartender(BarTexts::kGreeting);
        return true;
    case kRulesId:
        // One button opens and closes the rules, returning to the view that was open before.
        SetGameState(view_ == kRules ? previousView_ : kRules);
        return true;
    case kRollAllId:
        RollAll();
        return true;
    case kBetSizeId:
        if (view_ == kGameOver)
            ResetGame();
        return true;
    case kRollId: {
        uint32_t action = kRoll;
        if (view_ == kGameOver) {
            // "Yes" repeats the bet of the game just ended, as the server reported it: 1000 is
            // found at position 1 and gives index 2. An amount not in the list keeps the current
            // index.
            const auto bet = std::find(kBets.begin(), kBets.end(), bet_);
            if (bet != kBets.end())
                betIndex_ = static_cast<int32_t>(bet - kBets.begin()) + 1;
            action = kNewGame;
        }
        OpenCreditsBar();
        autoRolling_ = false;
        SendGame(action);
        return true;
    }
    case kFoldId:
        // Here the button reads "No": the game is already over, so the table goes back to the bet
        // choice without a request.
        if (view_ == kGameOver) {
            ResetGame();
            return true;
        }
        OpenCreditsBar();
        autoRolling_ = false;
        SendGame(kFold);
        return true;
    default: return InterfaceScreen::OnCommand(sender);
    }
}

/*
 * Shows a character profile, either the player's own or another player's, and lets the owner edit
 * the quote and a few settings. The constructor builds the child windows and asks the server for
 * the profile; OnAttached hands the children to the window tree and hides what does not apply.
 * Each profile packet is read into record_, and Refresh then rewrites the screen from that record
 * through the Fill methods. Tick repeats the request, so the figures keep up with the server.
 * Blitzkrieg galaxies reuse the same rows with other labels, places and counters, so a change to a
 * row has to be checked in both modes.
 */
#include "screens/player/CharacterWnd.h"

#include "engine/core/MathUtil.h"
#include "engine/core/ServiceSlot.h"
#include "hud/chat/ChatLine.h"
#include "engine/draw/Sprite.h"
#include "game/records/ClientCharacter.h"
#include "game/tables/ItemNames.h"
#include "game/text/ChatMessage.h"
#include "game/text/NumberFormat.h"
#include "protocol/requests/CommunityRequests.h"
#include "protocol/requests/RequestChannel.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/roles/RequestClient.h"
#include "screens/community/PlayerText.h"
#include "screens/community/PortraitPictureWnd.h"
#include "screens/player/ColorPickerWnd.h"
#include "screens/player/ProfileTexts.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextEdit.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/IconStack3Sprite.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

const char* const CharacterWnd::kQuoteTip = "Click to edit your quote. A quote holds at most 255 characters.";
const char* const CharacterWnd::kTrophyTip = "Click for information on achievements.";
const char* const CharacterWnd::kHiddenPoints = "<Hidden>";

namespace {

constexpr const char* kCourier = "Courier";
constexpr int32_t kLabelX = 345;
constexpr int32_t kLabelWidth = 125;
constexpr int32_t kValueX = 476;
constexpr int32_t kValueWidth = 160;
constexpr uint32_t kCreditsColor = 0x00BF00;
constexpr uint32_t kRatingColor = 0x00B0B0;
// This is the UN Commission row's place, level with the two vote buttons. It is free in Blitzkrieg
// because FillStatistics moves that row up under the wins.
constexpr int32_t kBlitzReputationY = 415;
// Used here only in the text of the wins tooltip.
constexpr int32_t kWinsForRankings = 10;
// The voter's own reputation must be above this, not equal to it: with 2 the vote is sent, with 1
// it is not.
constexpr float kVoteReputation = 1.1f;
constexpr const char* kQuoteFrameTip
    = "Click to edit, or send desired quote contents to \"update quote\" in the mailbox page.";
constexpr const char* kSpectateTip
    = "Use this button to go in or out of spectate mode. Chat command /spectate also works.";
constexpr const char* kFollowTip
    = "When in spectate mode, you may turn on or off following of this player using this button. Clicking on their ship "
      "works too.";

// One line of the figures column. The y is a design-screen position, and the height also selects
// the font size in BuildRows.
struct RowSpec {
    const char* label;
    int32_t y;
    int32_t height;
};
// Rows of height 23 use font size 20, rows of 18 size 16; their values sit a pixel
// lower in the tall rows.
constexpr RowSpec kRows[CharacterWnd::kRowCount] = {
    {"Rank:", 245, 23},        {"Experience:", 270, 23},    {"Reputation:", 295, 23},   {"Wins:", 295, 23},
    {"Credits:", 335, 18},     {"Bank:", 355, 18},          {"WarpFuel:", 375, 18},     {"Corporation:", 395, 18},
    {"UN Commission:", 415, 18}, {"Player Kills:", 455, 18}, {"NPC Kills:", 475, 18},  {"Followers:", 495, 18},
    {"Achievement:", 535, 18}, {"Last Seen:", 555, 18},
};

// Makes a text part in the screen's common style. The caller owns the result until it is passed to
// Keep.
std::unique_ptr<RichTextSprite> CharacterWndText(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text,
                                     int32_t fontSize, uint32_t color = CharacterWnd::kLabelColor,
                                     const char* font = kCourier)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams{.x = x,
        .y = y,
        .width = width,
        .height = height,
        .text = text,
        .fontName = font,
        .fontSize = fontSize,
        .charWidth = -1,
        .color = color,
        .systemMemory = true});
}

// A figure from the server: one past the int range shows as that end, no number as 0.
std::string Number(double value)
{
    return FormatNumber(Brisk::SaturatingInt(value));
}

// Accepts a null window, so callers need not test for parts that were not made.
void SetTip(Wnd* window, const std::string& text)
{
    if (window)
        window->SetTooltip(text.c_str(), 0);
}

// Attributes are numbered 0 charisma, 1 dexterity, 2 wisdom, the order used in the constructor and
// in FillAttributes. Dexterity reads the same in both kinds of galaxy.
std::string AttributeTip(int32_t attribute, bool blitzkrieg)
{
    switch (attribute) {
    case 0:
        return blitzkrieg ? "In Blitzkrieg galaxies, Charisma helps generate more credits to buy things from ports."
                          : "Charisma helps haggling, recruiting colonists, and colony morale.";
    case 1:
        return "Dexterity helps thrusting, turning, and energy generation speed.";
    default:
        return blitzkrieg ? "In Blitzkrieg galaxies, Wisdom increases your experience gain speed."
                          : "Wisdom reduces warp fuel used when warping between systems.";
    }
}

}  // namespace

// The argument is moved into setup_, so the later initialisers read setup_ and not the parameter;
// setup_ must therefore stay declared ahead of them in the class. Voting needs a Blitzkrieg
// galaxy, a known local player and a profile that is not that player's own.
CharacterWnd::CharacterWnd(CharacterWndSetup setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(std::move(setup)),
      record_(std::make_unique<ClientCharacter>()), shownId_(setup_.characterId), otherPlayer_(setup_.otherPlayer),
      voting_(setup_.blitzkrieg && setup_.player && setup_.characterId != setup_.player->GetId())
{
    portrait_ = Keep(std::make_unique<PortraitPictureWnd>(92, 77, 247, 297), 0);
    // The portrait stays hidden until Refresh has a record from the server, so no picture is shown
    // for a character not yet known.
    portrait_->Hide();
    Keep(CharacterWndText(420, 145, 50, 23, "Name:", 20), 0);
    name_ = Keep(CharacterWndText(468, 138, 367, 30, "", 28, kNameColor, "Zarovuz bold"), 0);
    Keep(CharacterWndText(405, 170, 65, 23, "Quote:", 20), 0);
    quoteFrame_ = Keep(std::make_unique<StretchWnd>(473, 172, 347, 70, "BluePlasmaInset", nullptr), 0);
    SetTip(quoteFrame_, kQuoteFrameTip);
    quote_ = Keep(std::make_unique<RichTextEdit>(RichTextEditParams{
                      .x = 473, .y = 172, .width = 342, .height = 70, .fontName = kCourier, .fontSize = 16, .color = kLabelColor,
                      .systemMemory = true}),
                  kQuoteId);
    // Another player's quote is only displayed and has its own limit; the own quote is held to the
    // length that SendQuote sends.
    quote_->SetCharacterLimit(otherPlayer_ ? kShownQuoteLimit : kQuoteLimit);
    // Editing stays off here and is switched on in OnAttached for the own profile only.
    quote_->editable = false;
    Keep(CharacterWndText(94, 376, 250, 32, "Attributes:", 16), 0);
    const char* attributeNames[3] = {"Charisma", "Dexterity", "Wisdom"};
    for (int32_t i = 0; i < 3; ++i) {
        attributeLabels_[size_t(i)] = Keep(CharacterWndText(94, 404 + 24 * i, 135, 22, attributeNames[i], 20), 0);
        // The question mark stands until the first refresh writes a value.
        attributes_[size_t(i)] = Keep(CharacterWndText(239, 404 + 24 * i, 105, 22, "?", 20), 0);
    }
    Keep(CharacterWndText(94, 496, 250, 32, "Inventory:", 16), 0);
    for (int32_t i = 0; i < 3; ++i)
        inventory_[size_t(i)] = Keep(CharacterWndText(112, 515 + 19 * i, 250, 16, "", 16), 0);
    corporation_ = Keep(std::make_unique<ButtonWnd>(597, 84, 36, 36,
                            ButtonLook{.skinName = "BlueButtonSmall", .label = "C", .fontSize = 18, .fontName = "arial"}),
                        kCorporationId);
    corporation_->Hide();
    ship_ = Keep(std::make_unique<ButtonWnd>(645, 84, 56, 36,
                     ButtonLook{.skinName = "BlueButtonSmall", .label = "ship", .fontSize = 18, .fontName = "arial"}),
                 kShipId);
    follow_ = Keep(std::make_unique<ButtonWnd>(428, 361, 100, 25,
                       ButtonLook{.skinName = "BlueButtonLarge", .label = "Follow", .fontSize = 16}),
                   kFollowId);
    follow_->SetToggle(true);
    follow_->Hide();
    voteUp_ = Keep(std::make_unique<ButtonWnd>(587, 415, 20, 20, ButtonLook{.skinName = "BlueButtonSmall", .label = "+"}), kVoteUpId);
    voteDown_ = Keep(std::make_unique<ButtonWnd>(612, 415, 20, 20, ButtonLook{.skinName = "BlueButtonSmall", .label = "-"}), kVoteDownId);
    SetTip(voteUp_, "Press to add one point to this player's reputation if you like them.");
    SetTip(voteDown_, "Press to subtract one point from this player's reputation if you dislike them.");
    // The vote buttons are created in any case and merely hidden, so voteUp_ and voteDown_ are
    // valid pointers even where voting is not offered.
    if (!voting_) {
        voteUp_->Hide();
        voteDown_->Hide();
    }
    // Unlike the other buttons this one is not created at all when the colour may not be chosen,
    // so color_ can be null.
    if (CanChooseNameColor())
        color_ = Keep(std::make_unique<ButtonWnd>(354, 144, 60, 20,
                          ButtonLook{.skinName = "BlueButtonLarge", .label = "color", .fontSize = 14}),
                      kColorId);
    BuildRows();
    BuildAwards();
    // The first request goes out at once; Tick sends the next ones.
    RequestProfile();
}

// Tells whoever set closed_ that the screen is gone. The callback runs during destruction, so it
// must not use this window any more.
CharacterWnd::~CharacterWnd()
{
    if (closed_)
        closed_();
}

// Creates a label and a value for each entry of kRows and stores both under the entry's index. The
// table must therefore keep the order of the Row values, because the Fill methods pick their rows
// by those names.
void CharacterWnd::BuildRows()
{
    for (int32_t row = 0; row < kRowCount; ++row) {
        const RowSpec& spec = kRows[row];
        // For example Rank, with height 23 at y 245, gets font size 20 and its value at y 246;
        // Bank, with height 18 at y 355, gets size 16 and its value at 355.
        const int32_t size = spec.height == 23 ? 20 : 16;
        const int32_t valueY = spec.height == 23 ? spec.y + 1 : spec.y;
        rowLabels_[size_t(row)] = Keep(CharacterWndText(kLabelX, spec.y, kLabelWidth, spec.height, spec.label, size), 0);
        rowValues_[size_t(row)] = Keep(CharacterWndText(kValueX, valueY, kValueWidth, spec.height, "", size), 0);
    }
    rowValues_[kCreditsRow]->SetColor(kCreditsColor);
    // Reputation and Wins share y 295 in the table. Outside Blitzkrieg OnAttached hides the wins;
    // in Blitzkrieg the wins keep the place, and reputation has to leave it or the two would be
    // drawn over each other.
    if (setup_.blitzkrieg) {
        // The reputation moves below the wins in the small font.
        for (RichTextSprite* part : {rowLabels_[kReputationRow], rowValues_[kReputationRow]}) {
            part->MoveTo(part->GetX(), kBlitzReputationY, false, true);
            part->SetFontSize(16);
        }
    }
}

// Finishes the set-up that needs the window tree. The children go in first, then the rows that do
// not fit this profile are hidden, and Refresh comes last to fill what remains.
void CharacterWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    // Ownership passes from waiting_ to AttachChild through release, while members such as name_
    // and quote_ keep pointing at the same objects. Clearing the emptied list means a second call
    // would attach nothing twice.
    for (std::unique_ptr<Wnd>& child : waiting_)
        AttachChild(child.release(), kNextChildSlot, nullptr, false);
    waiting_.clear();
    const bool own = !otherPlayer_;
    const auto drop = [](Wnd* part) {
        if (part)
            part->Hide();
    };
    // Credits appear on the own profile alone, in either kind of galaxy.
    if (!own)
        drop(rowLabels_[kCreditsRow]), drop(rowValues_[kCreditsRow]);
    // Bank and warp fuel need the own profile outside Blitzkrieg; in Blitzkrieg the follow button
    // takes their place.
    if (!own || setup_.blitzkrieg) {
        for (Row row : {kBankRow, kFuelRow})
            drop(rowLabels_[size_t(row)]), drop(rowValues_[size_t(row)]);
    }
    if (!setup_.blitzkrieg)
        drop(rowLabels_[kWinsRow]), drop(rowValues_[kWinsRow]);
    for (int32_t i = 0; i < 3; ++i) {
        const std::string tip = AttributeTip(i, setup_.blitzkrieg);
        SetTip(attributeLabels_[size_t(i)], tip);
        SetTip(attributes_[size_t(i)], tip);
    }
    // The frame marks the quote as being edited, so it starts hidden.
    quoteFrame_->Hide();
    if (own) {
        SetTip(quote_, kQuoteTip);
        quote_->editable = true;
    } else {
        hideAchievements_->Hide();
    }
    Refresh();
}

// Asks by id and also passes the name from the set-up. The answer arrives later through
// HandleProfilePacket; the result here tells only about the sending.
bool CharacterWnd::RequestProfile()
{
    return CommunityRequests::SendCharacterTextById(setup_.requests, static_cast<uint32_t>(shownId_), setup_.name);
}

void CharacterWnd::Tick(double seconds)
{
    InterfaceScreen::Tick(seconds);
    sinceRequest_ += seconds;
    // The count restarts from zero instead of keeping the remainder, so one long pause leads to
    // one request and not to a burst of them.
    if (sinceRequest_ > kRequestSeconds) {
        sinceRequest_ = 0.0;
        RequestProfile();
    }
}

// The record must be read before the refresh, since Refresh takes its figures from record_ and not
// from the message.
void CharacterWnd::HandleProfilePacket(PacketReader& message)
{
    record_->ReadStatusUpdate(message);
    Refresh();
}

// Rewrites the screen from record_ and can be repeated at any time. It also runs before the first
// packet, from OnAttached, when the record still holds its initial values; the WasReceived tests
// keep that state from replacing the id, showing the portrait or allowing the quote to be sent.
bool CharacterWnd::Refresh()
{
    const ClientCharacter& record = *record_;
    // Until the server's record comes the screen keeps the id it asked for.
    if (record.WasReceived())
        shownId_ = record.GetId();
    const ClientCharacter* friendOf = setup_.player;
    const bool friendly = friendOf && record.IsFriendlyWith(friendOf);
    name_->SetColor(friendly ? kFriendColor : kNameColor);
    // In Blitzkrieg the title is left off the name until the game has ended.
    const bool titled = !setup_.blitzkrieg || setup_.gameEnded;
    name_->SetText(titled ? record.GetTitledName() : record.GetName(), false);

    // Three cases: a quote with the focus is left alone so that a refresh does not wipe out
    // typing; another player's quote is rewritten each time; the own quote is filled until a
    // received record has supplied it, after which the local text stays and only the frame is
    // hidden.
    if (quote_->HasFocus()) {
        quoteFrame_->Show();
    } else if (otherPlayer_ || !quoteFilled_) {
        // The own quote is cut to what it can be sent back as.
        const std::string quote = otherPlayer_ ? PlayerText::WithoutLinks(record.GetQuote()) : record.GetQuote().substr(0, kQuoteLimit);
        quote_->ClearText();
        quote_->SetEditText(quote, false, false, false);
        quoteFilled_ = record.WasReceived();
    } else {
        quoteFrame_->Hide();
    }
    // These three rows are hidden on another player's profile, so they are filled for the own one
    // only.
    if (!otherPlayer_) {
        rowValues_[kFuelRow]->SetText(Number(record.GetWarpFuel()), false);
        rowValues_[kCreditsRow]->SetText(Number(record.GetCredits()), false);
        rowValues_[kBankRow]->SetText(Number(record.GetBankBalance()), false);
    }
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t augment = record.GetAugment(i);
        RichTextSprite* line = inventory_[size_t(i)];
        // Slots are shown counting from 1: the first reads "1. " and the item's name when filled,
        // or just "1." when its number is zero or less. An emptied slot also has its tooltip
        // cleared, or the text of the earlier item would remain.
        if (augment > 0) {
            line->SetText(std::to_string(i + 1).append(". ").append(AugmentName(augment, 0, 0)), false);
            SetTip(line, AugmentTooltipText(augment));
        } else {
            line->SetText(std::to_string(i + 1) + ".", false);
            SetTip(line, "");
        }
    }
    FillStanding();
    FillAttributes();
    FillStatistics();
    portrait_->ShowPortrait(record.GetPortrait(), record.GetPortraitLayers());
    if (record.WasReceived())
        portrait_->Show();
    FillAwards();
    if (record.GetCorporationId() > 0)
        corporation_->Show();
    else
        corporation_->Hide();
    FillFollowButton();
    // The quote goes back to the server only once it was filled from the server's record.
    refreshed_ = record.WasReceived();
    Invalidate();
    return true;
}

// Fills rank, experience, reputation and, in Blitzkrieg, the wins. There the experience row
// carries the team battle rating instead, in its own font and colour; FillStatistics changes the
// row's label to match.
void CharacterWnd::FillStanding()
{
    const ClientCharacter& record = *record_;
    RichTextSprite* experience = rowValues_[kExperienceRow];
    if (setup_.blitzkrieg) {
        std::string rating = Number(record.GetTeamBattleRating());
        if (record.IsRatingProvisional())
            rating += " (provisional)";
        experience->SetText(rating, false);
        experience->SetColor(kRatingColor);
        experience->SetFontName("vt100");
        experience->SetFontSize(12);
        // The place is worked out from the window's current corner each time, not from the part's
        // last position, so repeated refreshes do not make the value drift. Taking off kX and kY
        // turns the design position into an offset within the screen.
        experience->MoveTo(GetX() + kValueX - kX, GetY() + 275 - kY, false, true);
        rowValues_[kWinsRow]->SetText(Number(record.GetTeamBattleCounters()[0]), false);
        const std::string winsTip = "A minimum of " + std::to_string(kWinsForRankings) + " wins are required to qualify for the rankings.";
        SetTip(rowLabels_[kWinsRow], winsTip);
        SetTip(rowValues_[kWinsRow], winsTip);
        SetTip(rowValues_[kReputationRow], "Rep points are earned by playing, and gifted from other players. Minimum: "
                                               + FormatNumber(-25) + ", Maximum: " + FormatNumber(25));
    } else {
        experience->SetText(Number(record.GetExperience()), false);
    }
    rowValues_[kReputationRow]->SetText(Number(record.GetReputation()), false);
    rowValues_[kRankRow]->SetText(std::string("#").append(FormatNumber(record.GetRankingPosition())), false);
}

void CharacterWnd::FillAttributes()
{
    const ClientCharacter& record = *record_;
    for (int32_t i = 0; i < 3; ++i) {
        // Each getter reports through this flag whether a bonus is included, which adds a star: 7
        // with a bonus shows as "7*".
        bool bonus = false;
        const int32_t value = i == 0 ? record.GetCharisma(bonus, true)
                              : i == 1 ? record.GetDexterity(bonus, true)
                                       : record.GetWisdom(bonus, true);
        attributes_[size_t(i)]->SetText(std::to_string(value) + (bonus ? "*" : ""), false);
    }
}

// Fills the lower rows. Blitzkrieg takes its streak, kills and last count from the team battle
// counters 1, 2 and 3, while counter 0 holds the wins that FillStanding shows.
void CharacterWnd::FillStatistics()
{
    const ClientCharacter& record = *record_;
    const auto& counters = record.GetTeamBattleCounters();
    rowValues_[kCommissionRow]->SetText(setup_.blitzkrieg ? std::to_string(counters[1]) : record.HasUNCommission() ? "Yes" : "No",
                                        false);
    RichTextSprite* corporation = rowValues_[kCorporationRow];
    // Links are taken out of another player's corporation name before display; the own one is
    // shown as received.
    const std::string corporationName = otherPlayer_ ? PlayerText::WithoutLinks(record.GetCorporationName()) : record.GetCorporationName();
    corporation->SetText(corporationName, false);
    // This colour depends on how the local player stands to the corporation, not on the friendship
    // test used for the name, so the two can differ.
    const bool friendly = setup_.player && setup_.player->IsFriendlyCorporation(record.GetCorporationId());
    corporation->SetColor(friendly ? kFriendColor : kLabelColor);
    std::string contracts = "Not contracting";
    if (!record.GetContractCorporationNames().empty()) {
        contracts = "Contracting for:";
        for (const std::string& name : record.GetContractCorporationNames())
            contracts.append("\n\t").append(PlayerText::WithoutLinks(name));
    }
    SetTip(corporation, contracts);
    rowValues_[kPlayerKillsRow]->SetText(Number(record.GetPlayerKills()), false);
    rowValues_[kNpcKillsRow]->SetText(Number(setup_.blitzkrieg ? counters[2] : record.GetNpcKills()), false);
    if (setup_.blitzkrieg) {
        rowValues_[kFollowersRow]->SetText(Number(counters[3]), false);
    } else {
        rowValues_[kFollowersRow]->SetText(Number(record.GetFollowers()), false);
        // GetPersonalHoldings writes colonies as well as returning the controlled count, so it has
        // to run before the tooltip is made.
        int32_t colonies = 0;
        const int32_t controlled = record.GetPersonalHoldings(colonies);
        const std::string tip = ProfileTexts::FollowersTooltip(controlled, colonies, record.GetParadisesOwned());
        SetTip(rowLabels_[kFollowersRow], tip);
        SetTip(rowValues_[kFollowersRow], tip);
    }
    rowValues_[kLastSeenRow]->SetText(record.LastSeenText(), false);
    SetTip(rowValues_[kLastSeenRow], ProfileTexts::ErasureTooltip(record.GetDaysUntilErasable(), record.IsFemale()));
    if (setup_.blitzkrieg) {
        rowLabels_[kExperienceRow]->SetText("Rating:", false);
        rowLabels_[kCommissionRow]->SetText("Current Streak:", false);
        // Places the streak 22 below the wins, at 317 on the design screen (295 + 22). This clears
        // y 415 for the reputation row. The wins row itself does not move, so repeating this gives
        // the same place.
        const int32_t streakY = rowLabels_[kWinsRow]->GetY() + 22;
        rowLabels_[kCommissionRow]->MoveTo(rowLabels_[kCommissionRow]->GetX(), streakY, false, true);
        rowValues_[kCommissionRow]->MoveTo(rowValues_[kCommissionRow]->GetX(), streakY, false, true);
        rowLabels_[kNpcKillsRow]->SetText("IG Kills:", false);
        rowLabels_[kFollowersRow]->SetText(setup_.soccer ? "Goals Scored:" : "Dome Captures:", false);
    }
}

// Decides afresh on each refresh: the button is first shown and unselected, then the cases below
// select or hide it. On the own profile it switches spectating; on another's it follows that
// player and is offered only while spectating.
void CharacterWnd::FillFollowButton()
{
    // Spectating and following belong to Blitzkrieg galaxies: elsewhere the button's
    // place is the own profile's bank and warp-fuel rows.
    if (!setup_.blitzkrieg) {
        follow_->Hide();
        return;
    }
    // An unset callback counts as not spectating.
    const bool spectating = setup_.isSpectating && setup_.isSpectating();
    follow_->Show();
    follow_->SetSelected(false);
    if (!otherPlayer_) {
        follow_->SetText("Spectate");
        SetTip(follow_, kSpectateTip);
        follow_->SetSelected(spectating);
        return;
    }
    SetTip(follow_, kFollowTip);
    if (!spectating) {
        follow_->Hide();
        return;
    }
    const bool following = setup_.followedId && setup_.followedId() == shownId_;
    follow_->SetSelected(following);
    // A last-online time of zero or more hides the button, so it remains only for a negative
    // value.
    if (record_->GetSecondsSinceOnline() >= 0)
        follow_->Hide();
}

// Sends the own quote together with the hidden-stats flag. It does nothing and returns false
// before a server record was shown, on another player's profile, without a local player, or when
// the shown id is not that player's.
bool CharacterWnd::SendQuote()
{
    if (!refreshed_ || otherPlayer_ || !setup_.player || shownId_ != setup_.player->GetId())
        return false;
    return CommunityRequests::SendCharacterText(setup_.requests, quote_->GetEditText().substr(0, kQuoteLimit), record_->HasHiddenStats());
}

// A release over the own quote gives it the focus, and one elsewhere on the screen takes the focus
// away. Both cases, and a release over the trophies, still go on to the base class so that its own
// handling is kept.
bool CharacterWnd::OnLButtonUp(int32_t x, int32_t y)
{
    if (IsHidden() || !HitTest(x, y))
        return InterfaceScreen::OnLButtonUp(x, y);
    if (!otherPlayer_ && quote_->HitTest(x, y) && !quote_->IsHidden()) {
        quote_->SetFocus();
    } else if (quote_->HasFocus()) {
        quote_->ReleaseFocus();
    }
    if (GetTrophyZone().Contains(x, y))
        ShowAwardsInChat();
    return InterfaceScreen::OnLButtonUp(x, y);
}

// Enter in the quote ends the editing and is consumed, so the base class does not act on it too.
bool CharacterWnd::OnEnterKey(int32_t sender)
{
    if (sender == kQuoteId && quote_->HasFocus()) {
        quote_->ReleaseFocus();
        return true;
    }
    return InterfaceScreen::OnEnterKey(sender);
}

bool CharacterWnd::OnFocusChanged(Brisk::DrawListElement* focus)
{
    if (focus && focus == quote_ && !otherPlayer_)
        quoteFrame_->Show();
    return InterfaceScreen::OnFocusChanged(focus);
}

// A change reported here for the quote ends its editing: the text is sent and the frame hidden.
// Other children are just passed on.
bool CharacterWnd::OnChildFocusChanged(Brisk::DrawListElement* focus)
{
    if (focus && focus == quote_) {
        SendQuote();
        quoteFrame_->Hide();
    }
    return InterfaceScreen::OnChildFocusChanged(focus);
}

// The vote is +1 or -1 for the shown character. Without enough reputation, or without a local
// player, nothing is sent and a catalog message goes to the chat instead, provided a chat callback
// is set and the text is not empty.
void CharacterWnd::Vote(int32_t vote)
{
    if (setup_.player && setup_.player->GetReputation() > kVoteReputation) {
        SessionRequests::SendSpectateVote(setup_.requests, static_cast<uint32_t>(shownId_), vote);
        return;
    }
    ChatMessage message;
    message.FromCatalog(kNotEnoughReputationMessage);
    if (setup_.addChatLine && !message.Text().empty())
        setup_.addChatLine(message.Text());
}

bool CharacterWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kCorporationId:
        // Refresh hides the button for ids of zero or less; the test here keeps such an id from
        // being opened if the command comes anyway.
        if (record_->GetCorporationId() > 0) {
            if (setup_.openCorporation)
                setup_.openCorporation(record_->GetCorporationId());
            else
                Brisk::LogNotHandled("CharacterWnd", "openCorporation");
        }
        return true;
    case kShipId:
        if (setup_.openShipStatus)
            setup_.openShipStatus(shownId_);
        else
            Brisk::LogNotHandled("CharacterWnd", "openShipStatus");
        return true;
    case kFollowId:
        if (otherPlayer_) {
            // Only a player the client may inspect (staff, or a spectator of a team
            // battle) is followed, or let go.
            if (!setup_.mayInspect || !setup_.mayInspect(shownId_))
                return true;
            const bool following = setup_.followedId && setup_.followedId() == shownId_;
            // The button works as a switch: pressing it for the player already followed sends
            // 0xFFFFFFFF in place of an id to let go, otherwise the shown id is sent.
            SessionRequests::SendPlayerInfoRequest(setup_.requests, following ? 0xFFFFFFFFu : static_cast<uint32_t>(shownId_), 1);
        } else {
            setup_.chat.SendCommand("/spectate");
        }
        return true;
    case kVoteUpId:
        Vote(1);
        return true;
    case kVoteDownId:
        Vote(-1);
        return true;
    case kColorId:
        if (CanChooseNameColor())
            OpenNameColorPicker();
        return true;
    case kHideAchievementsId:
        // The new state is set before SendQuote because the flag travels in the same request as
        // the quote. SendQuote's own conditions still apply, so before the first record nothing
        // goes out.
        SetAchievementsHidden(hideAchievements_->IsChecked());
        SendQuote();
        return true;
    case kRemoveBadgeCommand:
        setup_.chat.SendCommand("/command " + std::to_string(kRemoveBadgeCommand));
        return true;
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

// Used both when the button is made and when it is pressed, as the player's gate value may have
// changed in between.
bool CharacterWnd::CanChooseNameColor() const
{
    return !otherPlayer_ && setup_.player && setup_.player->GetNameColorGate() > 0;
}

void CharacterWnd::OpenNameColorPicker()
{
    // Only one picker is open at a time; namePicker_ marks it until OnChildClosed clears it.
    if (namePicker_)
        return;
    auto picker = std::make_unique<ColorPickerWnd>(ColorPickerWnd::kBothPlanes, ColorPickerWnd::kModeNameColor,
                                                   ColorPickerLayout::Standard(GetX(), GetY()), setup_.colorClient);
    uint8_t red = 0, green = 0, blue = 0;
    if (setup_.player)
        setup_.player->GetNameColor(red, green, blue);
    // The pointer is noted before release gives the picker to the window tree, which owns it from
    // then on.
    namePicker_ = picker.get();
    AttachChild(picker.release(), kNextChildSlot, nullptr, false);
    // Black is taken as no colour chosen yet, so a random light one is offered. Each channel is 64
    // plus 0 to 127 plus 0 to 31, which gives 64 to 222 and never a very dark colour.
    if (red == 0 && green == 0 && blue == 0) {
        const auto light = [] { return 64 + (std::rand() & 127) + (std::rand() & 31); };
        namePicker_->SetRGBA(light(), light(), light(), 255);
    } else {
        namePicker_->SetRGBA(red, green, blue, 255);
    }
    namePicker_->Refresh();
}

// Drops the pointer to a closing picker, so that it does not dangle and a new one can be opened.
void CharacterWnd::OnChildClosed(Wnd* child)
{
    if (child == namePicker_)
        namePicker_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

// Looks up a button by its command id. The result is null for ids that are not buttons here, and
// for kColorId when the colour button was not made.
ButtonWnd* CharacterWnd::GetButton(ChildId id) const
{
    switch (id) {
    case kCorporationId:
        return corporation_;
    case kShipId:
        return ship_;
    case kFollowId:
        return follow_;
    case kVoteUpId:
        return voteUp_;
    case kVoteDownId:
        return voteDown_;
    case kColorId:
        return color_;
    default:
        return nullptr;
    }
}

/*
 * Builds the re-creation form, keeps three attribute values in balance and turns a press of Create
 * into a purchase and a create request. The constructor makes the child windows and parks them in
 * waiting_; OnAttached hands them to the screen, while the raw member pointers go on naming them.
 * A moved slider passes through BalanceSliders into values_, and SetSlidersAndLabels shows the
 * result. pending_ links Create, ShowText and HandleResult: it is set once both requests are sent
 * and cleared by the answer.
 */
#include "screens/player/RecreateCharWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/PointBalance.h"
#include "game/records/ClientCharacter.h"
#include "hud/Portrait.h"
#include "screens/community/PortraitPictureWnd.h"
#include "protocol/requests/SessionRequests.h"
#include "protocol/requests/TradeRequests.h"
#include "screens/player/CharacterName.h"
#include "screens/player/RecreateCharClient.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/SliderWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The figures 15 and 10 are written out in this text, so a change to kTotalPoints or kMostPoints
// has to be made here as well.
const char* const RecreateCharWnd::kIntroText
    = "~{cyan}~You now have a chance to change your character's name, attributes, and portrait. You will not lose exp, "
      "rep, creds or anything else. You have 15 stat points to distribute, with a maximum rating of 10 per stat. Click "
      "the stat's name for some further information. Click CREATE when you are sure everything looks right.";
const char* const RecreateCharWnd::kNameTakenText
    = "The name you selected is not available or too similar to an existing name. Please try another one.";

namespace {

constexpr uint32_t kRecreateCharWndLabelColor = 0xC7C7C7;
constexpr uint32_t kInfoColor = 0xC0B4B0;
constexpr const char* kLabelFont = "Zarovuz bold";
constexpr const char* kSliderTip = "Click on the name for more information.";
constexpr int32_t kRecreateCharWndPortraitX = 410;
constexpr int32_t kPortraitY = 140;
constexpr int32_t kAttributeY[3] = {200, 240, 280};
// The order is shared by kAttributeY, values_, sliders_, BaseValue, HelpText and the child ids: 0
// is charisma, 1 dexterity, 2 wisdom. Reordering one means reordering them all.
constexpr const char* kAttributeNames[3] = {"Charisma:", "Dexterity:", "Wisdom:"};
constexpr int32_t kRecreateCharWndOverlayY[5] = {140, 186, 232, 278, 324};
// The position in this list is the portrait layer that the button beside the name switches.
constexpr const char* kOverlayNames[5] = {"Eyewear", "Tattoo", "Bling", "Punk", "Attire"};
// One band for each value from 0 to 10, so this is kMostPoints plus one.
constexpr float kBands = 11.0f;

constexpr const char* kCharismaHelp
    = "~{green}~Charisma helps when haggling trades, recruiting colonists, and keeping colonists happy. Charisma is a good "
      "general stat to make your life easier in some key aspects of the game.";
constexpr const char* kBlitzCharismaHelp
    = "~{green}~In a Blitz-style galaxy charisma affects how many credits per second your ship is given.";
constexpr const char* kDexterityHelp
    = "~{green}~Dexterity increases the combat prowess of the ship you fly by increasing turning speed, energy regeneration "
      "rate, and thrusting power.";
constexpr const char* kWisdomHelp
    = "~{green}~Wisdom reduces the amount of warp fuel needed when warping between systems, which helps conserve the "
      "precious warp fuel resource. More warp fuel allows you to spend more time exploring and accomplishing things in "
      "the game.";
constexpr const char* kBlitzWisdomHelp
    = "~{green}~In a Blitzkrieg galaxy wisdom affects how much experience you earn per second from holding key colonies.";
constexpr const char* kSoccerWisdomHelp
    = "~{green}~In a Futbol galaxy wisdom affects how well your ship gains possession of the ball and keeps it.";

std::unique_ptr<RichTextSprite> RecreateCharWndLabel(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text,
                                      int32_t fontSize)
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams{.x = x,
        .y = y,
        .width = width,
        .height = height,
        .text = text,
        .fontName = kLabelFont,
        .fontSize = fontSize,
        .charWidth = -1,
        .color = kRecreateCharWndLabelColor,
        .systemMemory = true});
}

int32_t BaseValue(const ClientCharacter* character, int32_t attribute)
{
    // Without a record each attribute gets 5, which together make exactly the 15 points to
    // distribute.
    if (!character)
        return RecreateCharWnd::kDefaultPoints;
    bool bonus = false;
    switch (attribute) {
    case 0:
        return character->GetCharisma(bonus, false);
    case 1:
        return character->GetDexterity(bonus, false);
    default:
        return character->GetWisdom(bonus, false);
    }
}

}  // namespace

float RecreateCharWnd::FractionOf(int32_t value)
{
    // The half band keeps the thumb away from a band's edge, so a small rounding error cannot
    // change the value read back. For 5 this gives 5/11 + 1/22 = 0.5, and ValueOf(0.5) truncates
    // 5.5 to 5 again.
    return float(value) / kBands + 1.0f / (2.0f * kBands);
}

int32_t RecreateCharWnd::ValueOf(float fraction)
{
    // The clamp is needed at the far right: a fraction of 1.0 gives 11, one more than the highest
    // value, and becomes 10.
    return std::clamp(static_cast<int32_t>(fraction * kBands), 0, kMostPoints);
}

// Registers a new child under its id and returns a plain pointer for the members to use. The
// pointer is taken before the move, and it stays good because ownership only passes on, first to
// waiting_ and then through AttachChild. Id 0 marks parts whose commands this screen does not act
// on.
template <typename Child> Child* RecreateCharWnd::Keep(std::unique_ptr<Child> child, int32_t id)
{
    Child* raw = child.get();
    raw->SetID(id);
    waiting_.push_back(std::move(child));
    return raw;
}

RecreateCharWnd::RecreateCharWnd(const ClientCharacter* character, const RecreateCharClient& client, RequestChannel& requests)
    : InterfaceScreen(kTitle, kBorderMap, true, false), client_(client), requests_(requests), portrait_(std::make_unique<Portrait>())
{
    // Clamped one by one, because FractionOf places only 0 to 10 within the slider's track.
    for (int32_t i = 0; i < 3; ++i)
        values_[size_t(i)] = std::clamp(BaseValue(character, i), 0, kMostPoints);
    Keep(std::make_unique<StretchWnd>(93, 473, 743, 95, "BluePlasmaInset", nullptr), 0);
    info_ = Keep(std::make_unique<RichTextSprite>(RichTextSpriteParams{.x = 103,
                     .y = 483,
                     .width = 723,
                     .height = 93,
                     .text = kIntroText,
                     .fontName = "Courier",
                     .fontSize = 18,
                     .charWidth = -1,
                     .color = kInfoColor,
                     .systemMemory = true}),
                 0);
    Keep(RecreateCharWndLabel(94, 151, 102, 40, "Name:", 24), 0);
    name_ = Keep(std::make_unique<TextEditWnd>(TextEditWndParams{
                     .x = 206, .y = 132, .width = 168, .height = 40, .fontName = "Courier", .fontSize = 20, .characterLimit = kNameLimit}),
                 kNameId);
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t y = kAttributeY[i];
        names_[size_t(i)] = Keep(RecreateCharWndLabel(94, y, 102, 40, kAttributeNames[i], 24), 0);
        // Ids are counted up from kCharismaId, so the three attribute ids must stay consecutive in
        // ChildId: 2, 3 and 4.
        sliders_[size_t(i)] = Keep(std::make_unique<SliderWnd>(SliderWnd::Params{.x = 206,
                                       .y = y - 10,
                                       .width = 120,
                                       .height = 40,
                                       .thumbSkin = "SliderThumb",
                                       .trackSkin = "SliderTrack",
                                       .scaledThumb = true,
                                       .activatable = true}),
                                   kCharismaId + i);
        valueLabels_[size_t(i)] = Keep(RecreateCharWndLabel(342, y - 6, 50, 40, "0", 28), 0);
    }
    // The portrait is composed into the frame's own picture, which sits above the
    // screen's background like every other part.
    picture_ = Keep(std::make_unique<PortraitPictureWnd>(kRecreateCharWndPortraitX, kPortraitY, Portrait::kWidth, Portrait::kHeight), 0);
    Keep(RecreateCharWndLabel(458, 452, 154, 48, "Choose Portrait", 24), 0);
    previous_ = Keep(std::make_unique<ButtonWnd>(410, 445, 32, 32, "BlueLeftArrowButton32", ButtonLook::kSkinSprite, false), kPreviousId);
    next_ = Keep(std::make_unique<ButtonWnd>(628, 445, 32, 32, "BlueRightArrowButton32", ButtonLook::kSkinSprite, false), kNextId);
    for (int32_t i = 0; i < 5; ++i) {
        // The overlay ids run from 7 to 11, and kCreateId is set to kOverlay0Id + 5 to leave room
        // for them. A sixth button would collide with Create.
        overlays_[size_t(i)] = Keep(std::make_unique<ButtonWnd>(665, kRecreateCharWndOverlayY[i], 36, 36,
                                        ButtonLook{.skinName = "BlueButtonSmall", .label = "*", .fontSize = 24, .fontName = kLabelFont}),
                                    kOverlay0Id + i);
        overlays_[size_t(i)]->SetToggle(true);
        Keep(RecreateCharWndLabel(706, kRecreateCharWndOverlayY[i] + 10, 150, 36, kOverlayNames[i], 24), 0);
    }
    create_ = Keep(std::make_unique<ButtonWnd>(180, 400, 120, 42,
                       ButtonLook{.skinName = "BlueButtonLarge", .label = "Create", .fontSize = 28, .fontName = kLabelFont}),
                   kCreateId);
    // As a toggle the button can stay pressed, which is how the wait for the galaxy's answer is
    // shown.
    create_->SetToggle(true);
}

RecreateCharWnd::~RecreateCharWnd()
{
    // Covers a screen destroyed without Close; after Close the callback is already empty and does
    // not run again.
    if (closed_)
        closed_();
}

void RecreateCharWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    // release() gives up ownership as each child is attached, in the order of creation. What
    // remains in waiting_ are null pointers, which the clear drops.
    for (std::unique_ptr<Wnd>& child : waiting_)
        AttachChild(child.release(), kNextChildSlot, nullptr, false);
    waiting_.clear();
    for (int32_t i = 0; i < 3; ++i) {
        for (Wnd* part : {static_cast<Wnd*>(sliders_[size_t(i)]), static_cast<Wnd*>(names_[size_t(i)]),
                          static_cast<Wnd*>(valueLabels_[size_t(i)])})
            part->SetTooltip(kSliderTip, 0);
    }
    // -1 is no child's id, so all three sliders move to their values and the labels lose their
    // initial "0".
    SetSlidersAndLabels(-1);
    name_->SetFocus();
}

void RecreateCharWnd::RenderPortrait()
{
    picture_->ShowPortrait(portraitIndex_, portrait_->GetLayerMask());
}

void RecreateCharWnd::LoadCharacter(const ClientCharacter& character)
{
    name_->SetEditText(character.GetName());
    name_->SetCaretPos(static_cast<int32_t>(character.GetName().size()));
    // Clamped to 0 to 26, so that an index outside the known portraits still gives one that
    // StepPortrait can count on from.
    portraitIndex_ = std::clamp(character.GetPortrait(), 0, kPortraitCount - 1);
    portrait_->SetLayerMask(character.GetPortraitLayers());
    portrait_->SetPortraitIndex(portraitIndex_);
    // Each layer indexes an overlay button, so Portrait::kLayerCount must not exceed the five
    // buttons made in the constructor.
    for (int32_t i = 0; i < Portrait::kLayerCount; ++i)
        overlays_[size_t(i)]->SetSelected(portrait_->IsLayerOn(i));
    RenderPortrait();
    // The attributes are not taken from the character here; the sliders are only set again from
    // values_.
    SetSlidersAndLabels(-1);
    Invalidate();
}

// Shows values_ on the sliders and labels. The slider whose id is `moved` is left where the player
// put it, since placing it at the middle of its band would pull the thumb away during the drag.
// Its label is still updated.
void RecreateCharWnd::SetSlidersAndLabels(int32_t moved)
{
    for (int32_t i = 0; i < 3; ++i) {
        if (kCharismaId + i != moved && sliders_[size_t(i)])
            sliders_[size_t(i)]->MoveToFraction(FractionOf(values_[size_t(i)]));
        if (valueLabels_[size_t(i)])
            valueLabels_[size_t(i)]->SetText(std::to_string(values_[size_t(i)]), false);
    }
}

void RecreateCharWnd::BalanceSliders(int32_t moved)
{
    // The balancing works on copies, so a failed attempt leaves values_ as it was and the
    // following SetSlidersAndLabels can put the other sliders back.
    int values[3] = {};
    bool held[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
        SliderWnd* slider = sliders_[size_t(i)];
        values[i] = slider ? ValueOf(slider->GetValue()) : values_[size_t(i)];
        // Held values are fixed for the balancing. With charisma moved to 8 and nothing else held,
        // dexterity and wisdom must share 7; with dexterity also held at 5, wisdom has to become
        // 2.
        held[i] = kCharismaId + i == moved || (slider && slider->IsActive(true));
    }
    if (BalancePoints(values, held, kTotalPoints, 0, kMostPoints, false)) {
        for (int32_t i = 0; i < 3; ++i)
            values_[size_t(i)] = values[i];
    }
}

bool RecreateCharWnd::OnSliderChanged(int32_t sender, float position, int32_t flags)
{
    // A range test on the consecutive attribute ids; other senders go to the base screen.
    if (sender < kCharismaId || sender > kWisdomId)
        return InterfaceScreen::OnSliderChanged(sender, position, flags);
    // Balancing comes first, because the next call draws from the values_ it writes.
    BalanceSliders(sender);
    SetSlidersAndLabels(sender);
    return true;
}

std::string RecreateCharWnd::HelpText(int32_t attribute) const
{
    const bool blitz = client_.IsBlitzkriegGalaxy();
    switch (attribute) {
    case 0:
        return blitz ? kBlitzCharismaHelp : kCharismaHelp;
    case 1:
        return kDexterityHelp;
    default:
        // The soccer question is asked only within a team-battle galaxy, and only for wisdom;
        // dexterity has one text for all galaxies.
        if (!blitz)
            return kWisdomHelp;
        return client_.IsSoccerGame() ? kSoccerWisdomHelp : kBlitzWisdomHelp;
    }
}

bool RecreateCharWnd::OnLButtonDown(int32_t x, int32_t y)
{
    // The base screen handles the click first and its answer is returned unchanged, so showing the
    // help does not by itself mark the click as handled.
    const bool handled = InterfaceScreen::OnLButtonDown(x, y);
    for (int32_t i = 0; i < 3; ++i) {
        if (names_[size_t(i)] && names_[size_t(i)]->HitTest(x, y))
            ShowText(HelpText(i));
    }
    return handled;
}

void RecreateCharWnd::ShowText(const std::string& text)
{
    if (info_)
        info_->SetText(text, false);
    // Releases the Create button along with the new text, as after a refused name. While an answer
    // is awaited it stays pressed, so reading an attribute's help does not make it look unlocked.
    if (create_ && !pending_)
        create_->SetSelected(false);
}

std::string RecreateCharWnd::GetInfoText() const
{
    return info_ ? info_->GetText() : std::string();
}

void RecreateCharWnd::StepPortrait(int32_t step)
{
    // Adding the count before the remainder keeps the result from going negative: from 0 a step of
    // -1 gives 26 % 27 = 26, and from 26 a step of 1 gives 54 % 27 = 0.
    portraitIndex_ = (portraitIndex_ + step + kPortraitCount) % kPortraitCount;
    portrait_->SetPortraitIndex(portraitIndex_);
    RenderPortrait();
}

void RecreateCharWnd::Create()
{
    // One purchase per answer: a press while the galaxy has not answered buys nothing.
    if (pending_) {
        // The press may have changed the toggle's look, so it is set to pressed again.
        create_->SetSelected(true);
        return;
    }
    const std::string name = name_->GetText();
    // The check comes before any request, so a refused name costs nothing. ShowText then displays
    // the reason and releases the button.
    if (std::optional<std::string> refusal = CheckCharacterName(name)) {
        ShowText(*refusal);
        return;
    }
    // The purchase goes first, and the && keeps the create request from being sent when the
    // purchase was not. The three attributes go out in the order charisma, dexterity, wisdom.
    const bool sent = TradeRequests::SendStoreRequest(requests_, kStoreKind, 1)
                      && SessionRequests::SendCreateCharacter(requests_, name, {uint32_t(values_[0]), uint32_t(values_[1]), uint32_t(values_[2]),
                                                                     uint32_t(portraitIndex_), uint32_t(portrait_->GetLayerMask()),
                                                                     client_.GetMachineId()});
    // Without a connection nothing is waited for.
    pending_ = sent;
    create_->SetSelected(sent);
    create_->Invalidate();
}

void RecreateCharWnd::HandleResult(uint8_t code)
{
    // Must come before ShowText, which leaves the Create button pressed for as long as pending_ is
    // set.
    pending_ = false;
    if (code == kNameTaken) {
        ShowText(kNameTakenText);
    } else if (code == kNeedsTokens) {
        if (openStore_)
            openStore_();
        else
            Brisk::LogNotHandled("KVClient", "OpenAdmiralClub");
    }
}

bool RecreateCharWnd::OnCommand(int32_t sender)
{
    if (sender == kCreateId) {
        Create();
        return true;
    }
    if (sender == kPreviousId || sender == kNextId) {
        StepPortrait(sender == kNextId ? 1 : -1);
        return true;
    }
    if (sender >= kOverlay0Id && sender < kOverlay0Id + Portrait::kLayerCount) {
        const int32_t layer = sender - kOverlay0Id;
        // The portrait's layer is flipped and the button then copies it, so the portrait decides
        // and the two cannot drift apart.
        portrait_->SetLayer(layer, !portrait_->IsLayerOn(layer));
        overlays_[size_t(layer)]->SetSelected(portrait_->IsLayerOn(layer));
        RenderPortrait();
        return true;
    }
    return InterfaceScreen::OnCommand(sender);
}

void RecreateCharWnd::Close()
{
    // A second Close returns here, so the base screen's closing is not repeated.
    if (IsClosed())
        return;
    InterfaceScreen::Close();
    if (closed_) {
        // The callback is moved to a local and the member emptied before the call, so neither the
        // destructor nor a nested Close can run it twice. The explicit null is needed because a
        // moved-from std::function has no guaranteed state.
        auto closed = std::move(closed_);
        closed_ = nullptr;
        closed();
    }
}

/*
 * Runs the character-creation screen: the player sets three linked attribute sliders, a portrait
 * with its overlays and a name, and Done sends them as one create request. The constructor queues
 * the controls and loads the remembered choices; OnAttached() attaches the controls and shows
 * those choices. A slider move is balanced against the other two and ends up in values_, which the
 * labels and the request use, while portraitIndex_ and the portrait's layer mask hold the rest.
 * Tick() sends keep-alive reports meanwhile. client_ may be null, so calls through it are tested
 * first.
 */
#include "screens/player/CharCreateWnd.h"

#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/TextSprite.h"
#include "hud/Portrait.h"
#include "net/MovementReport.h"
#include "protocol/requests/SessionRequests.h"
#include "screens/player/AttributeBalance.h"
#include "screens/player/CharCreateClient.h"
#include "screens/player/CharacterName.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/SliderWnd.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

// Places on the 1024 x 768 design screen, from the window's corner.
struct CharCreateWndPlace {
    int32_t x, y, width, height;
};
constexpr CharCreateWndPlace kTourneyText{116, 558, 360, 300};
constexpr CharCreateWndPlace kInfoText{123, 592, 636, 72};
constexpr CharCreateWndPlace kNameEdit{128, 183, 214, 35};
constexpr std::array<CharCreateWndPlace, 3> kSliders{{{686, 219, 214, 10}, {686, 328, 214, 10}, {686, 437, 214, 10}}};
constexpr std::array<CharCreateWndPlace, 3> kLabels{{{865, 167, 50, 30}, {873, 271, 50, 30}, {849, 386, 50, 30}}};
constexpr CharCreateWndPlace kPreviousButton{385, 507, 26, 31};
constexpr CharCreateWndPlace kNextButton{625, 507, 26, 31};
constexpr std::array<int32_t, 5> kOverlayY{248, 312, 376, 440, 504};
// The y here is unused: each of the five boxes takes its own from kOverlayY.
constexpr CharCreateWndPlace kOverlayBox{126, 0, 38, 35};
constexpr CharCreateWndPlace kDoneButton{803, 560, 111, 66};
constexpr CharCreateWndPlace kCancelButton{780, 633, 146, 49};
constexpr int32_t kBackgroundX = 87, kBackgroundY = 72;
constexpr int32_t kPortraitX = 392, kPortraitY = 187;

// The attributes' help zones, right and bottom edges outside.
constexpr std::array<CharCreateWndPlace, 3> kHelpZones{{{731, 162, 150, 30}, {724, 266, 157, 31}, {744, 383, 120, 28}}};

constexpr const char* kTextFont = "Courier";
constexpr uint32_t kCharCreateWndTextColor = 0xC0B4B0;
constexpr const char* kValueFont = "Atomic Clock Radio";
constexpr int32_t kValueFontSize = 20;
constexpr uint32_t kCreateValueColor = 0xE0C0C0;
constexpr int32_t kEditTextX = 4, kEditTextY = 8;

const char* const kCharismaHelp =
    "~{lightgray}~Charisma helps when haggling trades, recruiting colonists, and keeping colonists happy. Charisma is a good general "
    "stat to make your life easier in some key aspects of the game.";
const char* const kBlitzCharismaHelp =
    "~{lightgray}~In ~{lightblue}~Blitzkrieg~{lightgray}~, charisma increases the credits per second your ship earns.";
const char* const kDexterityHelp =
    "~{lightgray}~Dexterity increases the combat prowess of the ship you fly by increasing turning speed, energy generation rate, and "
    "thrusting power. This is a good stat for players interested in combat action.";
const char* const kWisdomHelp =
    "~{lightgray}~Wisdom reduces the amount of warp fuel needed when warping between systems, which helps conserve the precious warp "
    "fuel resource. This is a good stat for players who have a lot of time to play.";
const char* const kSoccerWisdomHelp =
    "~{lightgray}~In ~{lightblue}~Futbol~{lightgray}~, wisdom increases your ship's ball-handling and possession skills.";
const char* const kBlitzWisdomHelp =
    "~{lightgray}~In ~{lightblue}~Blitzkrieg~{lightgray}~, wisdom increases the experience you earn per second from holding colonies.";

// Passes the client through unchanged and logs the named call when there is none, so a caller can
// test and report in one step.
CharCreateClient* CharCreateWndClient(CharCreateClient* client, const char* call)
{
    if (!client)
        Brisk::LogNotHandled("CharCreateClient", call);
    return client;
}

// The queries' answers without a client are those of a player with no connection.
bool CharCreateWndHasGameConnection(const CharCreateClient* client)
{
    return client && client->HasGameConnection();
}

// The longest text, with an 11-character number, has 53 characters, so 96 leave room to spare.
std::string TourneyText(int32_t points)
{
    char text[96];
    std::snprintf(text, sizeof text,
                  points == 1 ? "~{cyan}~Creation will use %d Tourney Point." : "~{cyan}~Creation will use %d Tourney Points.", points);
    return text;
}

bool Inside(const CharCreateWndPlace& zone, int32_t x, int32_t y)
{
    return x >= zone.x && x < zone.x + zone.width && y >= zone.y && y < zone.y + zone.height;
}

}  // namespace

const char* const CharCreateWnd::kIntroText =
    "~{lightgray}~Now it's time to create your character. Choose a portrait with the arrow buttons. Use the sliders to set your 3 "
    "character stats (charisma, dexterity, & wisdom). Click the names of the stats for more info. You have 15 stat points to "
    "distribute, with a maximum rating of 10 per stat. You may type in a custom name if you like, but the default is recommended. "
    "Click DONE when ready.";
const char* const CharCreateWnd::kCreatingText = "~{yellow}~Creating character...";

template <typename Child> Child* CharCreateWnd::Keep(std::unique_ptr<Child> child, int32_t id)
{
    Child* raw = child.get();
    raw->SetID(id);
    waiting_.push_back(std::move(child));
    return raw;
}

// Children get the window's corner added to their design place. background_ and portrait_ are not
// children: they stay out of waiting_, and the window passes its draw list and drawing calls on to
// them by hand.
CharCreateWnd::CharCreateWnd(CharCreateClient* client, const Brisk::SpriteRegistry* sprites, int32_t tourneyPoints, int32_t x, int32_t y)
    : Wnd(x, y, kWidth, kHeight, -1.0), client_(client), background_(std::make_unique<Brisk::Sprite>(true)), portrait_(std::make_unique<Portrait>())
{
    auto text = [&](const CharCreateWndPlace& place, int32_t size, uint32_t color, const std::string& initial) {
        return std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x + place.x,
            .y = y + place.y,
            .width = place.width,
            .height = place.height,
            .text = initial,
            .fontName = kTextFont,
            .fontSize = size,
            .color = color,
            .systemMemory = true });
    };
    // The texts first, then the value labels, the name and the sliders, then the buttons:
    // the order they take their depths in.
    info_ = Keep(text(kInfoText, 14, kCharCreateWndTextColor, ""), 0);
    // Without points to spend there is no text, and tourney_ is left as it was.
    if (tourneyPoints >= 1)
        tourney_ = Keep(text(kTourneyText, 18, kCharCreateWndTextColor, TourneyText(tourneyPoints)), 0);
    for (size_t i = 0; i < labels_.size(); ++i) {
        labels_[i] = Keep(std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x + kLabels[i].x,
                              .y = y + kLabels[i].y,
                              .width = kLabels[i].width,
                              .height = kLabels[i].height,
                              .text = "0",
                              .fontName = kValueFont,
                              .fontSize = kValueFontSize,
                              .color = kCreateValueColor,
                              .systemMemory = true }),
            0);
        labels_[i]->SetTooltip("Click for more info.", 0);
    }
    name_ = Keep(std::make_unique<TextEditWnd>(TextEditWndParams { .x = x + kNameEdit.x,
                     .y = y + kNameEdit.y,
                     .width = kNameEdit.width,
                     .height = kNameEdit.height,
                     .fontName = kValueFont,
                     .fontSize = kValueFontSize,
                     .textXOffset = kEditTextX,
                     .textYOffset = kEditTextY,
                     .characterLimit = kNameLimit }),
                 kNameId);
    // The ids follow on from kCharismaId in array order, which lets OnSliderChanged() turn an id
    // back into an index.
    for (size_t i = 0; i < sliders_.size(); ++i) {
        const CharCreateWndPlace& place = kSliders[i];
        sliders_[i] = Keep(std::make_unique<SliderWnd>(SliderWnd::Params { .x = x + place.x,
                               .y = y + place.y,
                               .width = place.width,
                               .height = place.height,
                               .thumbSkin = "ArcadeSliderThumb",
                               .trackSkin = "ArcadeSliderTrack",
                               .activatable = true }),
                           kCharismaId + int32_t(i));
    }
    auto button = [&](const CharCreateWndPlace& place, const char* skin, int32_t id) {
        return Keep(std::make_unique<ButtonWnd>(x + place.x, y + place.y, place.width, place.height, skin, ButtonLook::kSkinSprite, false),
                    id);
    };
    previous_ = button(kPreviousButton, "ArcadeScrollButtonLeft", kPreviousId);
    next_ = button(kNextButton, "ArcadeScrollButtonRight", kNextId);
    for (size_t i = 0; i < overlays_.size(); ++i) {
        overlays_[i] = button(CharCreateWndPlace{kOverlayBox.x, kOverlayY[i], kOverlayBox.width, kOverlayBox.height}, "ArcadeCheckboxBig",
                              kOverlay0Id + int32_t(i));
        overlays_[i]->SetToggle(true);
    }
    // Stays lit while the request waits for its answer.
    done_ = button(kDoneButton, "ArcadeButtonDone", kDoneId);
    done_->SetToggle(true);
    cancel_ = button(kCancelButton, "ArcadeButtonCancel", kCancelId);

    if (sprites)
        sprites->ApplySprite(*background_, "ArcadeBackgroundNewChar");
    background_->MoveTo(x + kBackgroundX, y + kBackgroundY, false);
    portrait_->MoveTo(x + kPortraitX, y + kPortraitY, false);
    // Has to come before the next two lines, which show the portraitIndex_ and initialMask_ it may
    // change.
    LoadChoices();
    portrait_->SetPortraitIndex(portraitIndex_);
    portrait_->SetLayerMask(initialMask_);
}

CharCreateWnd::~CharCreateWnd() = default;

// Attributes, portrait and overlay mask are checked apart, so one bad entry does not cost the
// player the others. What fails its check keeps the value it had before.
void CharCreateWnd::LoadChoices()
{
    const ClientOptions* options = client_ ? client_->GetOptions() : nullptr;
    if (!options)
        return;
    // "options.dat" may hold anything: choices that no creation could have made are
    // not offered again.
    const int32_t* saved = options->characterChoices;
    // The range is tested as well as the sum, because -5, 10 and 10 also make 15. It comes first,
    // so the addition below cannot overflow on wild numbers.
    const bool inRange = std::all_of(saved, saved + 3, [](int32_t v) { return v >= 0 && v <= AttributeBalance::kMostPoints; });
    if (inRange && saved[0] + saved[1] + saved[2] == AttributeBalance::kTotalPoints)
        values_ = {saved[0], saved[1], saved[2]};
    // The limit depends on the account, so a portrait remembered from another one may lie beyond
    // the present count.
    if (saved[3] >= 0 && saved[3] < PortraitCount())
        portraitIndex_ = saved[3];
    if (saved[4] >= 0 && saved[4] < 1 << Portrait::kLayerCount)
        initialMask_ = saved[4];
}

int32_t CharCreateWnd::PortraitCount() const
{
    return client_ && client_->IsStaffAccount() ? kStaffPortraits : kPlayerPortraits;
}

void CharCreateWnd::OnAttached()
{
    for (std::unique_ptr<Wnd>& child : waiting_)
        AttachChild(child.release(), kNextChildSlot, nullptr, false);
    waiting_.clear();

    // The saved points survive the round trip through the sliders: 5 becomes 0.5, and 0.5 times 11
    // is 5.5, read back as 5.
    SetSlidersFromValues();
    name_->SetFocus();
    BalanceSliders();
    WriteLabels();

    // AttachChild() was not called for these two, so they are given the draw list here.
    portrait_->SetDrawList(GetDrawList());
    background_->SetDrawList(GetDrawList());
    name_->GetTextSprite().SetAntialiased(true);
    name_->SetFontScaling(false);
    for (RichTextSprite* label : labels_)
        label->SetAntialiased(true);

    if (client_)
        name_->SetEditText(DefaultCharacterName(client_->GetAccountName()));
    SyncLayerCheckboxes();
    SetInfoText(kIntroText);
}

// The client is told before the base class closes the window, and the guard keeps a repeated call
// from telling it twice.
void CharCreateWnd::Close()
{
    if (IsClosed())
        return;
    ReleaseFocus();
    if (CharCreateClient* client = CharCreateWndClient(client_, "OnCharCreateWndClosed"))
        client->OnCharCreateWndClosed(this);
    Wnd::Close();
}

void CharCreateWnd::SetDrawList(Brisk::DrawList* list)
{
    Wnd::SetDrawList(list);
    background_->SetDrawList(list);
    portrait_->SetDrawList(list);
}

// The background goes first, since the portrait lies on top of it.
void CharCreateWnd::Draw(const Brisk::Rect& clip)
{
    background_->Draw(clip);
    portrait_->Draw(clip);
}

void CharCreateWnd::PostDraw()
{
    background_->PostDraw();
    portrait_->PostDraw();
}

// --- texts

void CharCreateWnd::SetInfoText(const std::string& text)
{
    info_->Clear(false);
    info_->SetText(text, false);
    info_->Invalidate();
}

std::string CharCreateWnd::GetInfoText() const
{
    return info_->GetText();
}

// Besides showing the text it puts out the Done button, which Create() leaves lit, so that the
// player can try again.
void CharCreateWnd::ShowMessage(const std::string& text)
{
    SetInfoText(text);
    if (done_)
        done_->SetSelected(false);
    Invalidate();
}

void CharCreateWnd::WriteLabels()
{
    for (size_t i = 0; i < labels_.size(); ++i)
        labels_[i]->SetText(std::to_string(values_[i]), false);
}

// x and y are in the same coordinates as the window's corner: with the window at 100, 50 a click
// at 840, 220 becomes 740, 170, which lies in the first zone. A point outside the three zones
// gives the intro text again.
std::string CharCreateWnd::HelpTextAt(int32_t x, int32_t y) const
{
    const int32_t localX = x - GetX(), localY = y - GetY();
    const bool blitz = client_ && client_->IsBlitzkriegGalaxy();
    if (Inside(kHelpZones[0], localX, localY))
        return blitz ? kBlitzCharismaHelp : kCharismaHelp;
    if (Inside(kHelpZones[1], localX, localY))
        return kDexterityHelp;
    if (Inside(kHelpZones[2], localX, localY)) {
        if (!blitz)
            return kWisdomHelp;
        // client_ needs no test here, since blitz is true only with a client.
        return client_->IsSoccerGame() ? kSoccerWisdomHelp : kBlitzWisdomHelp;
    }
    return kIntroText;
}

bool CharCreateWnd::OnLButtonDown(int32_t x, int32_t y)
{
    Wnd::OnLButtonDown(x, y);
    if (!HitTest(x, y) || IsHidden())
        return false;
    SetInfoText(HelpTextAt(x, y));
    return true;
}

// --- attributes

void CharCreateWnd::SetSlidersFromValues()
{
    for (size_t i = 0; i < sliders_.size(); ++i)
        sliders_[i]->MoveToFraction(float(values_[i]) / 10.0f);
}

// Reads the sliders, has BalanceAttributes() settle them and moves all three to the result. It
// updates values_ but not the labels, so a caller has to follow with WriteLabels().
void CharCreateWnd::BalanceSliders()
{
    std::array<float, 3> fractions{};
    std::array<bool, 3> held{};
    for (size_t i = 0; i < sliders_.size(); ++i) {
        fractions[i] = sliders_[i]->GetValue();
        held[i] = sliders_[i]->IsActive(true);
    }
    const AttributeBalance balance = BalanceAttributes(fractions, held);
    for (size_t i = 0; i < sliders_.size(); ++i)
        sliders_[i]->MoveToFraction(balance.fractions[i]);
    values_ = balance.values;
}

bool CharCreateWnd::OnSliderChanged(int32_t sender, float /*position*/, int32_t /*flags*/)
{
    if (sender < kCharismaId || sender > kWisdomId)
        return false;
    // The slider under the player's hand keeps its place while the others give way.
    SliderWnd* moved = sliders_[size_t(sender - kCharismaId)];
    // Forced active for this one balance, so that it counts as held. The mark is cleared right
    // after, or the slider would stay locked in later moves of the others.
    moved->SetForcedActive(true);
    BalanceSliders();
    moved->SetForcedActive(false);
    WriteLabels();
    return true;
}

// --- portrait

int32_t CharCreateWnd::GetLayerMask() const
{
    return portrait_->GetLayerMask();
}

// Needed once after attaching, since the mask may come from the saved choices; later presses flip
// the button and the layer together.
void CharCreateWnd::SyncLayerCheckboxes()
{
    for (size_t i = 0; i < overlays_.size(); ++i)
        overlays_[i]->SetSelected(portrait_->IsLayerOn(int32_t(i)));
}

// Wraps at both ends. With 20 portraits, a step of -1 from 0 gives -1, then 19 after adding the
// count; a step of 1 gives 21, which the second remainder brings back to 1.
void CharCreateWnd::StepPortrait(int32_t step)
{
    const int32_t count = PortraitCount();
    portraitIndex_ = ((portraitIndex_ + step) % count + count) % count;
    portrait_->SetPortraitIndex(portraitIndex_);
    portrait_->Invalidate();
}

// --- buttons

bool CharCreateWnd::OnCommand(int32_t sender)
{
    // A press without a connection sends the player back to the galaxy list. It is still carried
    // out below, so the screen has to outlive ResetPlayerState().
    if (!CharCreateWndHasGameConnection(client_)) {
        if (CharCreateClient* client = CharCreateWndClient(client_, "ResetPlayerState"))
            client->ResetPlayerState();
    }
    switch (sender) {
    case kDoneId:
        Create();
        return true;
    case kCancelId:
        Cancel();
        return true;
    case kPreviousId:
        StepPortrait(-1);
        return true;
    case kNextId:
        StepPortrait(1);
        return true;
    default:
        break;
    }
    if (sender >= kOverlay0Id && sender < kOverlay0Id + Portrait::kLayerCount) {
        const int32_t layer = sender - kOverlay0Id;
        portrait_->SetLayer(layer, !portrait_->IsLayerOn(layer));
        portrait_->Invalidate();
        return true;
    }
    return Wnd::OnCommand(sender);
}

void CharCreateWnd::Create()
{
    const std::string name = name_->GetText();
    // CheckCharacterName() returns the reason for a refusal, or nothing for a usable name. The
    // press has lit the toggle button, so a refusal has to put it out again.
    if (std::optional<std::string> refusal = CheckCharacterName(name)) {
        SetInfoText(*refusal);
        done_->SetSelected(false);
        return;
    }
    SetInfoText(kCreatingText);
    if (CharCreateWndHasGameConnection(client_)) {
        CharCreateClient* client = client_;
        const int32_t mask = portrait_->GetLayerMask();
        // The order is charisma, dexterity, wisdom, portrait, overlay mask, machine identifier.
        // The casts lose nothing from the attributes, which BalanceAttributes() keeps within 0 to
        // 10.
        SessionRequests::SendCreateCharacter(name, {uint32_t(values_[0]), uint32_t(values_[1]), uint32_t(values_[2]),
                                                    uint32_t(portraitIndex_), uint32_t(mask), client->GetMachineId()});
        client->SetCreationRequested();
        if (ClientOptions* options = client->GetOptions()) {
            // The same order as LoadChoices() reads, indexes 0 to 4. The choices are remembered as
            // the request goes out, not when it is answered.
            const int32_t choices[5] = {values_[0], values_[1], values_[2], portraitIndex_, mask};
            options->SetCharacterChoices(choices);
        }
    }
    // Set and not toggled: pressing a lit Done again would otherwise leave it dark.
    done_->SetSelected(true);
    done_->Invalidate();
}

// The order matters: Close() comes before the reset so that the client has been told this screen
// is gone, and the reset before the notice, which needs an open galaxy list to appear in. client
// is a local copy, so no member is read after Close().
void CharCreateWnd::Cancel()
{
    CharCreateClient* client = CharCreateWndClient(client_, "CancelCharacterCreation");
    if (client)
        client->SetGalaxyListConnecting(false);
    Close();
    if (client) {
        client->ResetPlayerState();
        client->ShowGalaxyListNotice("New character cancelled.");
    }
}

// --- keep-alive

void CharCreateWnd::Tick(double seconds)
{
    Wnd::Tick(seconds);
    keepAlive_ += seconds;
    if (keepAlive_ <= kKeepAliveSeconds)
        return;
    // Starts again from zero, so a long wait between ticks leads to one report and not a burst. It
    // restarts without a connection too.
    keepAlive_ = 0.0;
    if (CharCreateWndHasGameConnection(client_))
        SendKeepAlive();
}

// The sooner of the base class's need and the next keep-alive; the floor of 0 keeps an overdue
// report from giving a negative wait.
double CharCreateWnd::NextTickDueIn() const
{
    return std::min(Wnd::NextTickDueIn(), std::max(kKeepAliveSeconds - keepAlive_, 0.0));
}

// Sends two messages: a movement report whose location is the one field set here, and an activity
// word that depends on the client's answer, with "nothing" also standing for no client.
void CharCreateWnd::SendKeepAlive()
{
    MovementReport nothing;
    nothing.location = 0xFFFFFFFFu;
    SessionRequests::SendMaskedShipState(nothing);
    const CharCreateClient* client = client_;
    SessionRequests::SendClientReport(kActivityReport, client && client->IsPlayerActive() ? "ria" : "nothing");
}

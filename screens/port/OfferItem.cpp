/*
 * Builds an offer row from a background, a name and an amount, and animates them with a countdown.
 * The constructor creates the parts, OnAttached hands them to the window tree, and from then on
 * they are reached through raw pointers that OnChildClosed clears. StartBlink and StartFadeOut
 * restart the same two timers and differ only in fading_, which tells Tick which animation to run
 * and how to end it.
 */
#include "screens/port/OfferItem.h"

#include "engine/gfx/ColorMath.h"
#include "game/tables/ItemNames.h"
#include "game/text/NumberFormat.h"
#include "ui/text/RichTextMarkup.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <cmath>

namespace {

// Indexed directly by kind, so the order matters: the empty entries at 4 and 5 keep "Nukes" at 6
// and "Spice" at 21.
constexpr const char* kKindNames[] = {"Credits", "Admiral Tokens", "Contractor Status", "Duel", "", "", "Nukes", "Negotiators",
                                      "Mines", "Compound Mines", "Beacons", "Biodomes", "Flak Cannons", "Laser Cannons",
                                      "Metal Ore", "Anaerobes", "Medicine", "Organics", "Oil", "Uranium", "Equipment", "Spice"};
// Must stay the last index of kKindNames, as TradeKindName uses it as the bound for its lookup.
constexpr int32_t kOfferItemLastKind = 21;

}  // namespace

std::string OfferItem::TradeKindName(int32_t kind)
{
    if (kind < 0 || kind > kOfferItemLastKind || kind == 4 || kind == 5)
        return "Trade Item Error";
    return kKindNames[kind];
}

uint32_t OfferItem::KindColor(int32_t kind)
{
    switch (kind) {
    case 0: return Brisk::RgbColor(122, 122, 122);
    case 1: return Brisk::RgbColor(176, 176, 0);
    case 2: return Brisk::RgbColor(130, 233, 0);
    case 3: return Brisk::RgbColor(176, 0, 0);
    case 4: return Brisk::RgbColor(0, 176, 176);
    case 5: return Brisk::RgbColor(0, 176, 0);
    default: return Brisk::RgbColor(199, 199, 199);
    }
}

OfferItem::OfferItem(int32_t kind, int32_t value, const std::string& text)
    : Wnd(0, 0, kWidth, kHeight, -1.0)
    , kind_(kind)
    , value_(value)
{
    std::string label;
    if (kind == 4)
        label = RichTextMarkup::Escape(text);
    else if (kind == 2)
        label = "Contractor Status in " + RichTextMarkup::Escape(text);
    else if (kind == 5)
        label = AugmentName(value, 0, 0);
    else
        label = TradeKindName(kind);
    // A value of 0 leaves the amount blank, as a unique kind does: kind 0 with 5000 shows a
    // number, kind 2 with 5000 shows none.
    const std::string amount = !IsUniqueKind(kind) && value != 0 ? FormatNumber(value) : "";
    auto part = [&](int32_t x, int32_t width, const std::string& content) {
        return std::make_unique<RichTextSprite>(RichTextSpriteParams {
            .x = x, .y = 3, .width = width, .height = kHeight, .text = content, .fontName = "Courier", .fontSize = 20, .charWidth = -1, .color = KindColor(kind) });
    };
    ownName_ = part(10, 320, label);
    ownName_->SetSingleLine(true);
    name_ = ownName_.get();
    ownAmount_ = part(330, 100, amount);
    amount_ = ownAmount_.get();
    ownBackground_ = std::make_unique<StretchWnd>(0, 0, kWidth, kHeight, "BluePlasmaListItem2", nullptr);
    background_ = ownBackground_.get();
    if (!text.empty())
        SetTooltip(text.c_str(), 0);
    StartBlink();
}

OfferItem::~OfferItem() = default;

std::string OfferItem::GetLabel() const
{
    return name_ ? name_->GetText() : std::string();
}

void OfferItem::OnAttached()
{
    AttachChild(ownBackground_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownName_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownAmount_.release(), kNextChildSlot, nullptr, false);
}

void OfferItem::OnChildClosed(Wnd* child)
{
    // Tick and ShowParts test these pointers before use, so a closed part has to be cleared here
    // or they would reach a dead window.
    if (child == name_)
        name_ = nullptr;
    if (child == amount_)
        amount_ = nullptr;
    if (child == background_)
        background_ = nullptr;
    Wnd::OnChildClosed(child);
}

void OfferItem::StartBlink()
{
    fading_ = false;
    timer_ = kAnimationSeconds;
    blinkTimer_ = kBlinkSeconds;
}

void OfferItem::StartFadeOut()
{
    fading_ = true;
    timer_ = kAnimationSeconds;
    blinkTimer_ = kBlinkSeconds;
}

void OfferItem::ShowParts(bool shown)
{
    for (Wnd* part : {static_cast<Wnd*>(name_), static_cast<Wnd*>(amount_), static_cast<Wnd*>(background_)}) {
        if (part)
            part->SetHidden(!shown, true);
    }
}

void OfferItem::Tick(double seconds)
{
    Wnd::Tick(seconds);
    // A timer at or below 0.01 means no animation is running, so a settled row stops here.
    if (timer_ <= 0.01 || IsClosed())
        return;
    timer_ -= seconds;
    if (timer_ > 0.01) {
        if (!fading_) {
            blinkTimer_ -= seconds;
            // The counter restarts at its full 0.125 seconds, which flips the parts about eight
            // times a second; a long frame causes one flip, not several.
            if (blinkTimer_ < 0.01) {
                blinkTimer_ = kBlinkSeconds;
                partsHidden_ = !partsHidden_;
                ShowParts(!partsHidden_);
            }
        } else {
            // The brightness follows the time left: 2.5 of 5 seconds gives 128, 1.25 gives 64. The
            // elapsed time was taken off first, so a fade begins just below 256 and falls towards
            // black.
            const auto grey = static_cast<uint32_t>(static_cast<int64_t>(std::trunc(timer_ / kAnimationSeconds * 256.0)) % 256);
            const uint32_t colour = Brisk::RgbColor(uint8_t(grey), uint8_t(grey), uint8_t(grey));
            if (name_)
                name_->SetColor(colour);
            if (amount_)
                amount_->SetColor(colour);
            if (background_)
                background_->SetSpriteTint(static_cast<uint8_t>(grey), static_cast<uint8_t>(grey), static_cast<uint8_t>(grey), 0);
        }
        return;
    }
    // The blink may run out while the parts are hidden, so they are shown once more at the end.
    if (!fading_) {
        partsHidden_ = false;
        ShowParts(true);
    } else {
        // The list removes and closes its row; a row in no list closes itself.
        if (auto* list = dynamic_cast<ListWnd*>(GetParentWnd()))
            list->RemoveRow(this);
        else
            Close();
    }
}

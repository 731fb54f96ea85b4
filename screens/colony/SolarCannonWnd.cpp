/*
 * Lets the player choose how many shots the solar cannon fires per burst and how they spread, and
 * shows what the choice costs and looks like. The constructor builds the child windows into
 * parts_, and OnAttached hands them to the window; the raw pointers kept beside them are cleared
 * in OnChildClosed. A choice is written into the colony's data first, then sent, and Refresh then
 * redraws the texts, check marks and burst preview from that same data. Without a colony, nothing
 * is changed, sent or refreshed.
 */
#include "screens/colony/SolarCannonWnd.h"
#include "ui/WndHelpers.h"

#include "engine/core/MathUtil.h"
#include "engine/draw/Sprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/SurfaceLock.h"
#include "game/colony/ClientColony.h"
#include "game/colony/ColonyProduction.h"
#include "game/settings/GalaxySettingValues.h"
#include "game/text/NumberFormat.h"
#include "hud/Portrait.h"
#include "protocol/requests/ColonyRequests.h"
#include "screens/colony/BurstPreview.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ListWnd.h"
#include "ui/widgets/SpriteWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr uint32_t kStrengthColor = 0xE0C0C0;
constexpr int32_t kAdvisorPortrait = 13;
// The settings command of the colony request names no building.
constexpr uint32_t kNoBuilding = 0xFFFFFFFFu;
constexpr uint8_t kSettingsCommand = 0;
// A label's position is the solarFrequency value stored when its box is chosen, so reordering this
// table would put names on the wrong spreads.
const char* const kStyleLabels[SolarCannonWnd::kStyleCount]
    = {"Concentrated", "Narrow Spread", "Medium Spread", "Wide Spread", "Quarter Circle", "Half Circle", "Defensive", "Full Circle"};

std::unique_ptr<RichTextSprite> CannonText(int32_t x, int32_t y, int32_t width, int32_t height, const char* font, int32_t size,
                                     uint32_t color, const std::string& text = {})
{
    return std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y, .width = width, .height = height, .text = text, .fontName = font, .fontSize = size, .charWidth = -1, .color = color});
}

// Moving the unique_ptr leaves the object where it is, so the returned pointer stays good after
// parts_ takes ownership.
template <typename Part>
Part* Keep(std::vector<std::unique_ptr<Wnd>>& parts, std::unique_ptr<Part> part)
{
    Part* raw = part.get();
    parts.push_back(std::move(part));
    return raw;
}

}  // namespace

SolarCannonWnd::SolarCannonWnd(const ColonyScreenSetup& setup, ClientColony* colony)
    : GenericBuildingWnd(setup, "Solar Cannon", 9, colony)
{
    // The advisor: a portrait composed once into its own picture, shown scaled.
    portrait_ = std::make_unique<Brisk::Bitmap>();
    if (portrait_->CreateSurface(250, 300, Brisk::SurfaceOptions {.systemMemory = true})) {
        Portrait advisor;
        advisor.SetPortraitIndex(kAdvisorPortrait);
        advisor.DrawTo(portrait_->GetSurface());
    }
    // The picture gets a bare pointer to the bitmap, which portrait_ goes on owning. If the
    // surface could not be created, the window is still built, only without a drawn portrait.
    Keep(parts_, std::make_unique<StretchWnd>(104, 146, 100, 120, "", portrait_.get()));
    defence_ = Keep(parts_, CannonText(214, 155, 600, 114, "Courier", 16, kScreenTextGrey));
    strength_ = Keep(parts_, CannonText(102, 282, 312, 60, "Zarovuz bold", 24, kStrengthColor));
    Keep(parts_, CannonText(100, 321, 150, 24, "Courier", 18, kScreenTextGrey, "Shots per burst:"));
    auto button = std::make_unique<ButtonWnd>(
        251, 321, 96, 24, ButtonLook {.skinName = "BlueButtonLarge", .label = "1 per shot", .fontSize = 18, .fontName = "Courier"});
    button->SetID(kShotsButtonId);
    shotsButton_ = Keep(parts_, std::move(button));
    auto list = std::make_unique<ListWnd>(251, 345, 144, 144, ListWnd::Look {});
    list->SetID(kShotsListId);
    shotsList_ = Keep(parts_, std::move(list));
    Keep(parts_, CannonText(426, 321, 150, 24, "Courier", 18, kScreenTextGrey, "Burst Style:"));
    // Without a colony the style is -1, which equals no index in the loop, so no box starts
    // checked.
    const int32_t style = colony_ ? colony_->Data().solarFrequency : -1;
    for (int i = 0; i < kStyleCount; ++i) {
        auto box = std::make_unique<RichTextCheckBox>(RichTextCheckBox::Params {
            .x = 450, .y = 347 + 26 * i, .width = 324, .height = 24, .label = kStyleLabels[i], .fontSize = 16, .boxSize = 24, .checked = style == i});
        box->SetID(kFirstStyleId + i);
        styles_[size_t(i)] = Keep(parts_, std::move(box));
    }
    ore_ = Keep(parts_, CannonText(100, 396, 246, 200, "Courier", 16, kScreenTextGrey));
    auto preview = std::make_unique<Brisk::Bitmap>();
    preview->CreateSurface(kPreviewSize, kPreviewSize, Brisk::SurfaceOptions {.systemMemory = true, .fillAndKey = true});
    // The pointer is taken before the bitmap moves into the sprite below. From then on it is
    // borrowed, and is valid only as long as that sprite lives.
    previewBitmap_ = preview.get();
    preview_ = Keep(parts_, std::make_unique<SpriteWnd>(620, 321, kPreviewSize, kPreviewSize, std::move(preview)));
}

SolarCannonWnd::~SolarCannonWnd() = default;

void SolarCannonWnd::OnAttached()
{
    GenericBuildingWnd::OnAttached();
    // The rows run from 0 up to and including this maximum, which is why the upper bound below is
    // one less than the list's row limit.
    mostShots_ = GalaxySettingOr(kMostShotsSetting, kDefaultMostShots);
    // A maximum from the galaxy is bounded by what a list can hold.
    mostShots_ = std::clamp(mostShots_, 0, ListWnd::kMostRows - 1);
    // Each release gives up ownership to the attached child, leaving null entries that the clear
    // then drops. The raw members still point at the same windows.
    for (std::unique_ptr<Wnd>& part : parts_)
        AttachChild(part.release(), kNextChildSlot, nullptr, false);
    parts_.clear();
    if (shotsButton_)
        shotsButton_->SetTooltip("Change number of bullets fired in every burst.", 0);
    if (shotsList_) {
        const ListWnd::RowText look {.fontName = "vt100", .color = kScreenTextGrey, .fontSize = 20};
        // Row index, label and key are the same number: a maximum of 5 gives six rows, 0 to 5.
        // OnSelectionChanged relies on this when it takes the selected value as the shot count.
        for (int shots = 0; shots <= mostShots_; ++shots)
            shotsList_->AddTextRow(std::to_string(shots), look, shots);
        shotsList_->Refresh();
        shotsList_->Hide();
    }
    Refresh();
}

void SolarCannonWnd::OnChildClosed(Wnd* child)
{
    // The pointer is taken by reference and its type deduced, so one lambda can null members of
    // different widget classes. The null checks elsewhere depend on this, since a closed child
    // must not be used again.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(shotsButton_);
    forget(shotsList_);
    forget(strength_);
    forget(ore_);
    forget(defence_);
    // The sprite owns the preview bitmap, so both pointers have to go together; DrawBurstPreview
    // then stops at its first check.
    if (child == preview_) {
        preview_ = nullptr;
        previewBitmap_ = nullptr;
    }
    for (RichTextCheckBox*& box : styles_)
        forget(box);
    GenericBuildingWnd::OnChildClosed(child);
}

void SolarCannonWnd::SendSettings()
{
    // The request is given the colony itself, so callers must store the new value before calling
    // this.
    if (colony_)
        ColonyRequests::SendColonyRequest(setup_.requests, kNoBuilding, kSettingsCommand, *colony_);
}

bool SolarCannonWnd::OnCommand(int32_t sender)
{
    // Style boxes have consecutive ids, so subtracting the first gives the style: kFirstStyleId +
    // 2 stores 2, "Medium Spread".
    if (sender >= kFirstStyleId && sender < kFirstStyleId + kStyleCount) {
        if (colony_) {
            colony_->MutableData().solarFrequency = sender - kFirstStyleId;
            SendSettings();
        }
        Refresh();
        return true;
    }
    if (sender == kShotsButtonId) {
        if (shotsList_) {
            if (shotsList_->IsHidden())
                shotsList_->Show();
            else
                shotsList_->Hide();
        }
        Invalidate();
        return true;
    }
    return GenericBuildingWnd::OnCommand(sender);
}

bool SolarCannonWnd::OnSelectionChanged(int32_t sender, int32_t value)
{
    // The bounds also protect the stored shot count, since the value goes into the colony's data
    // unchanged. Returning false leaves the selection unhandled.
    if (sender != kShotsListId || value < 0 || value > mostShots_ || !colony_)
        return false;
    colony_->MutableData().solarShots = value;
    SendSettings();
    Refresh();
    if (shotsList_)
        shotsList_->Hide();
    Invalidate();
    return true;
}

void SolarCannonWnd::ClearBurstChecks()
{
    for (RichTextCheckBox* box : styles_) {
        if (box)
            box->SetChecked(false);
    }
}

bool SolarCannonWnd::Refresh()
{
    if (!colony_)
        return false;
    const ColonyData& d = colony_->Data();
    const ColonyProduction production(*colony_);
    // A strength of 10000 counts as 100%, so 2500 shows as 25%. Nothing caps the figure at 100,
    // and the conversion to int saturates.
    const int strength = Brisk::SaturatingInt(production.GetMilitaryStrength(true, true) / 10000.0f * 100.0f);
    char line[64];
    std::snprintf(line, sizeof line, "Military Strength: %d%%", strength);
    if (strength_)
        strength_->SetText(line, false);
    if (shotsButton_)
        shotsButton_->SetText(std::to_string(d.solarShots));
    // Clearing the boxes before checking one makes them act as a single choice. A style outside
    // the table is never used as an index and simply leaves them unchecked.
    ClearBurstChecks();
    if (d.solarFrequency >= 0 && d.solarFrequency < kStyleCount && styles_[size_t(d.solarFrequency)])
        styles_[size_t(d.solarFrequency)]->SetChecked(true);

    const int ore = Brisk::SaturatingInt(production.GetSolarCannonChargePerHour());
    const int stock = colony_->GetStockEntry(0);
    // Whole-number division rounds down, hence "at least" in the text: 100 holds at 30 per hour
    // give 3 hours. A rate of zero skips the division, and the -1 is worded as "many".
    const int hours = ore != 0 ? stock / ore : -1;
    const std::string hoursText = hours < 0 ? "many" : "at least " + FormatNumber(hours);
    if (ore_) {
        ore_->SetText("At this rate, the solar cannon burns " + FormatNumber(ore) + " metal ore per hour. There are "
                          + FormatNumber(stock) + " holds of ore in the refinery now, which can last for " + hoursText
                          + " hours. If metal ore supplies dwindle, we will have to start firing fewer shots with each burst.",
                      false);
    }
    if (defence_) {
        defence_->SetText(
            "The solar cannon is key to the colony's defense against invaders. We can increase its power by emitting multiple "
            "shots with every burst, and choosing how wide to spread those shots. The size of our military affects how rapidly "
            "we may repeat fire. Currently, we have "
                + FormatNumber(Brisk::SaturatingInt(production.GetMilitaryStrength(false, true)))
                + " colonists in the military workforce for a military strength of " + std::to_string(strength)
                + "%. The cannons will fire " + std::to_string(production.GetSolarShotInterval()) + " bursts per minute.",
            false);
    }
    // Drawn on each refresh, because the picture depends on military strength as well as on the
    // chosen shots and style.
    DrawBurstPreview();
    Invalidate();
    return true;
}

void SolarCannonWnd::DrawBurstPreview()
{
    if (!previewBitmap_ || !previewBitmap_->GetSurface() || !colony_)
        return;
    const ColonyProduction production(*colony_);
    // The lock lasts until the function returns, which covers the row pointer handed to the
    // drawing below.
    Brisk::SurfaceLock lock(previewBitmap_->GetSurface(), Brisk::SurfaceLock::kTarget);
    if (!lock.Ok())
        return;
    const int width = previewBitmap_->Width(), height = previewBitmap_->Height();
    // Rows may lie further apart than the visible width, so the pitch is measured between the
    // first two. A bitmap one row high has no second row to measure, and the width serves instead.
    const int pitch = height > 1 ? static_cast<int>(lock.Row(1) - lock.Row(0)) : width;
    BurstPreview::Draw(BurstPreview::Pixels {.data = lock.Row(0), .width = width, .height = height, .pitch = pitch},
                       BurstPreview::BurstInterval(production.GetMilitaryStrength(true, true)), colony_->Data().solarShots,
                       colony_->Data().solarFrequency);
    if (preview_)
        preview_->Invalidate();
}

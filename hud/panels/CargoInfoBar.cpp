/*
 * Shows the ship's cargo as a row of cells growing leftwards from a fixed right edge, and prints a
 * manifest when clicked. Rebuild takes the counts from the ship, paints one picture and makes a
 * label and a tooltip per cell; Tick calls it when dirty_ is set. Cell 0 is the free space and
 * cells 1 to kindCount_ are the kinds carried, in order of kind. Drawing, ticking and mouse
 * handling walk those same cells, so kindCount_ must match the last rebuild.
 */
#include "hud/panels/CargoInfoBar.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "game/records/ClientShip.h"
#include "game/tables/CargoNames.h"
#include "ui/Tooltip.h"
#include "ui/text/RichTextSprite.h"

#include <cstdio>

namespace {

constexpr uint32_t kLabelColor = 0xC0B4B0;

// Frame `frame` of a registry sprite, or null.
Brisk::Bitmap* RegistryFrame(const char* name, int32_t frame)
{
    const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get();
    const Brisk::Sprite* sprite = registry ? registry->GetSprite(name) : nullptr;
    return sprite ? sprite->GetFrame(frame) : nullptr;
}

void BlitKeyed(const char* name, int32_t frame, int32_t x, int32_t y, Brisk::Bitmap& target)
{
    // A missing registry, sprite or frame just leaves that part of the picture unpainted.
    if (Brisk::Bitmap* bitmap = RegistryFrame(name, frame))
        bitmap->Blit(x, y, target.GetSurface(), nullptr, true);
}

// The whole frame scaled into the rectangle.
void BlitScaled(const char* name, int32_t frame, Brisk::Rect into, Brisk::Bitmap& target)
{
    Brisk::Bitmap* bitmap = RegistryFrame(name, frame);
    if (!bitmap)
        return;
    // The source covers the full frame, so icons of different sizes fit the same cell; the clip
    // keeps the result within the target.
    const Brisk::Rect source{0, 0, bitmap->Width(), bitmap->Height()};
    const Brisk::Rect clip{0, 0, target.Width(), target.Height()};
    bitmap->BlitStretched(into, target.GetSurface(), &source, &clip, true, CargoInfoBar::kKeyColor);
}

std::string Decimal(int32_t value)
{
    // The longest value, -2147483648, takes 11 characters and the terminator, so 16 bytes suffice.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

}  // namespace

CargoInfoBar::CargoInfoBar(const CargoInfoBarSetup& setup)
    : InfoBar(setup.y, setup.rightX, false, 204), setup_(setup), pictureSprite_(std::make_unique<Brisk::Sprite>(true)),
      barY_(setup.y)
{
    // Nothing to show until the first rebuild.
    SetOpenWidth(0);
    SetX(setup.rightX);
    SetWidth(0);
    SetZ(kLayer, false);
    SetOpen(true);
}

CargoInfoBar::~CargoInfoBar()
{
    // The sprite's frame is the bitmap owned by picture_, so it is let go before either member is
    // destroyed.
    pictureSprite_->DetachFrames();
}

const RichTextSprite* CargoInfoBar::GetLabel(int32_t cell) const
{
    // The upper bound is inclusive because cell 0 comes on top of the kKinds cargo cells. A cell
    // not yet built gives null.
    return cell >= 0 && cell <= kKinds ? labels_[cell].get() : nullptr;
}

const Tooltip* CargoInfoBar::GetTip(int32_t cell) const
{
    return cell >= 0 && cell <= kKinds ? tips_[cell].get() : nullptr;
}

// Replaces the cell's label and tooltip outright, so a tooltip being shown for that cell starts
// afresh after a rebuild. The x is a screen position, not one within the picture.
void CargoInfoBar::PlaceLabel(int32_t cell, const std::string& text, const std::string& tip, int32_t x)
{
    labels_[cell] = std::make_unique<RichTextSprite>(RichTextSpriteParams{.x = x,
                                                                           .y = barY_ + 29,
                                                                           .width = 29,
                                                                           .height = 17,
                                                                           .text = text,
                                                                           .fontName = "vt100",
                                                                           .fontSize = 14,
                                                                           .color = kLabelColor,
                                                                           .keyColor = kKeyColor,
                                                                           .shadowDepth = 2,
                                                                           .systemMemory = true});
    labels_[cell]->SetZ(kLayer + 1, false);
    tips_[cell] = std::make_unique<Tooltip>(tip, this, std::nullopt, barY_ + 36);
}

void CargoInfoBar::Rebuild()
{
    const ClientShip* ship = setup_.ship;
    // Leaves before dirty_ is cleared, so a pending rebuild is tried again on later ticks until
    // the ship's data has arrived.
    if (!ship || !ship->WasReceived())
        return;
    int32_t counts[kKinds];
    kindCount_ = 0;
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        counts[kind] = ship->GetCargo(kind);
        // Adds 1 for each kind aboard: with only kinds 2 and 5 loaded, kindCount_ is 2 and they
        // take cells 1 and 2.
        kindCount_ += counts[kind] > 0;
    }
    const int32_t width = PictureWidth(kindCount_);
    // The sprite must drop the old bitmap before the next line frees it.
    pictureSprite_->DetachFrames();
    picture_ = std::make_unique<Brisk::Bitmap>();
    picture_->CreateSurface(width, kHeight, Brisk::SurfaceOptions{.systemMemory = true, .fillAndKey = true});
    pictureWidth_ = width;
    SetOpenWidth(width);

    // The picture is painted from its right end: the free-space cell first, then a cell per kind
    // further left, and the left end piece last.
    BlitKeyed("CargoInfoBarNew", 0, width - 38, 0, *picture_);
    BlitScaled("CargoIcon", 0, Brisk::Rect{width - 36, 2, width - 7, 28}, *picture_);
    const int32_t rightX = GetRightX();
    PlaceLabel(0, Decimal(ship->GetFreeCargoSpace()), "Empty holds", rightX - 36);
    int32_t cell = 0;
    for (int32_t kind = 0; kind < kKinds; ++kind) {
        if (counts[kind] <= 0)
            continue;
        // Counts only the kinds carried, so a kind that is absent leaves no gap in the row.
        ++cell;
        BlitKeyed("CargoInfoBarNew", 1, width - 38 - kCellWidth * cell, 0, *picture_);
        const Brisk::Rect into{width - 36 - kCellWidth * cell, 2, width - 9 - kCellWidth * cell, 28};
        // The first eight kinds have a frame each in the pickup sprite; those after them share the
        // colonist icon.
        if (kind <= 7)
            BlitScaled("Pickups", kind, into, *picture_);
        else
            BlitScaled("ColonistIcon", 0, into, *picture_);
        // Since the picture starts at rightX - width, this x is the same spot as the icon's left
        // edge, width - 36 - kCellWidth * cell, in screen terms.
        PlaceLabel(cell, Decimal(counts[kind]), CargoName(kind, false), rightX - kCellWidth * cell - 36);
    }
    BlitKeyed("CargoInfoBarNew", 2, 0, 0, *picture_);

    pictureSprite_->AddFrame(picture_.get(), false);
    pictureSprite_->SetFrame(0);
    pictureSprite_->SetX(rightX - width);
    pictureSprite_->SetY(barY_);
    pictureSprite_->SetZ(kLayer, false);
    SetX(rightX - width);
    // A closed bar still gets its new picture but takes no width; the open width was set above.
    SetWidth(IsOpen() ? width : 0);
    SetHeight(kHeight);
    // Placed after the position and size calls, so the tab is laid out for the new bar.
    LayOutTab();
    Invalidate();
    dirty_ = false;
}

void CargoInfoBar::Tick(double /*seconds*/)
{
    for (int32_t cell = 0; cell <= kindCount_; ++cell)
        if (tips_[cell])
            tips_[cell]->Tick();
    // However many changes marked the bar since the last tick, they cost one rebuild.
    if (dirty_)
        Rebuild();
}

void CargoInfoBar::Draw(const Brisk::Rect& clip)
{
    if (IsOpen() && picture_) {
        pictureSprite_->Draw(clip);
        // Stops at kindCount_ because cells beyond it may still hold labels from an earlier,
        // fuller load.
        for (int32_t cell = 0; cell <= kindCount_; ++cell)
            if (labels_[cell])
                labels_[cell]->Draw(clip);
    }
    // Outside the condition, so the base bar is drawn when closed or still empty too.
    InfoBar::Draw(clip);
}

void CargoInfoBar::PostDraw()
{
    InfoBar::PostDraw();
    if (!IsOpen() || !picture_)
        return;
    pictureSprite_->PostDraw();
    for (int32_t cell = 0; cell <= kindCount_; ++cell)
        if (labels_[cell])
            labels_[cell]->PostDraw();
}

bool CargoInfoBar::OnMouseMove(int32_t x, int32_t y)
{
    // The first rebuild makes tooltip 0, so without it there are no cells to point at.
    if (!tips_[0])
        return false;
    const bool inside = IsOpen() && x >= GetX() && x < GetX() + GetWidth() && y >= GetY() && y < GetY() + GetHeight();
    // The pointer may have left from whichever cell, so each current tooltip is told.
    if (!inside) {
        for (int32_t cell = 0; cell <= kindCount_; ++cell)
            if (tips_[cell])
                tips_[cell]->OnPointerLeave(x, y);
        return false;
    }
    const int32_t rightX = GetRightX();
    bool consumed = false;
    // Enters a tooltip once, not on each move, so moving within a cell does not restart one that
    // is waiting or shown. It dereferences the tooltip, so callers must make sure the cell has
    // one.
    auto follow = [&](int32_t cell, int32_t left, int32_t right) {
        Tooltip& tip = *tips_[cell];
        if (x >= left && x < right) {
            if (!tip.IsShown() && !tip.IsPending())
                tip.OnPointerEnter(x, y);
            consumed = true;
        } else if (tip.IsShown() || tip.IsPending()) {
            tip.OnPointerLeave(x, y);
        }
    };
    // With rightX = 800, cell 0 covers x from 762 to 799 and cell 1 from 731 to 761; the ranges
    // exclude their right end, so neighbours do not overlap.
    follow(0, rightX - 38, rightX);
    for (int32_t cell = 1; cell <= kindCount_; ++cell)
        if (tips_[cell])
            follow(cell, rightX - kCellWidth * (cell - 1) - 69, rightX - kCellWidth * (cell - 1) - 38);
    return consumed;
}

// The leftmost pixels of the bar do not count as a click on it.
bool CargoInfoBar::IsInsideForClick(int32_t x, int32_t y) const
{
    const int32_t px = x - 5;
    return IsOpen() && px >= GetX() && px < GetX() + GetWidth() && y >= GetY() && y < GetY() + GetHeight();
}

bool CargoInfoBar::OnLButtonDown(int32_t x, int32_t y)
{
    Wnd::OnLButtonDown(x, y);
    // A press on the bar is reported as handled, but the manifest waits for the release.
    return IsInsideForClick(x, y);
}

bool CargoInfoBar::OnLButtonUp(int32_t x, int32_t y)
{
    Wnd::OnLButtonUp(x, y);
    // Only the place of the release counts here; where the press began is not checked.
    if (IsInsideForClick(x, y))
        PrintManifest();
    return false;
}

void CargoInfoBar::PrintManifest()
{
    // Both the ship and the print callback are optional; without either a click prints nothing.
    if (!setup_.ship || !setup_.printLine)
        return;
    for (const std::string& message : ManifestMessages(*setup_.ship, setup_.newAccount))
        setup_.printLine(message);
}

std::vector<std::string> CargoInfoBar::ManifestMessages(const ClientShip& ship, bool newAccount)
{
    std::vector<std::string> messages;
    const int32_t holds = ship.GetCargoHolds();
    // Without holds a single notice replaces the manifest, so no list of zeros appears.
    if (holds <= 0) {
        messages.push_back("The ship has no cargo holds to put cargo in, captain.");
    } else {
        std::string text = "~{lightgreen}~=======> ~{green}~CARGO manifest (~{white}~" + Decimal(holds) + "~{green}~ total holds)\n";
        // Unlike the bar, the manifest lists kinds with a count of zero too, dimmed in gray.
        for (int32_t kind = 0; kind < kKinds; ++kind) {
            const int32_t count = ship.GetCargo(kind);
            if (count >= 1)
                text += "~{cyan}~" + Decimal(count) + " ~{white}~" + CargoName(kind, false);
            else
                text += "~{white}~" + Decimal(count) + " ~{gray}~" + CargoName(kind, false);
            text += "~{white}~, ";
            // Breaks the list after the fifth kind, keeping it all one message.
            if (kind == 4)
                text += "\n";
        }
        // Follows straight on the last kind's comma, so the free space ends the list.
        text += Decimal(ship.GetFreeCargoSpace()) + " ~{gray}~empty cargo holds.";
        messages.push_back(text);
    }
    // The hint is a message of its own and comes last, even for a ship without holds.
    if (newAccount)
        messages.push_back("~{gray}~To unload cargo, use the Jettison command in the Orders menu.");
    return messages;
}

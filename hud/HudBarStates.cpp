/*
 * Switches the side bars and the hardware items through callbacks that the bars plug in, and holds
 * one snapshot of their open states for a later restore. Hiding bars under a screen is tracked
 * apart from open and closed, so covering a bar does not disturb the snapshot.
 */
#include "hud/HudBarStates.h"

// Slots and record bytes differ in the middle: kCredits is slot 2 but byte 3, and kExpRep is slot
// 3 but byte 2. Index a record only through this mapping.
int32_t HudBarStates::RecordIndex(Slot slot)
{
    switch (slot) {
    case kName: return 0;
    case kLocation: return 1;
    case kExpRep: return 2;
    case kCredits: return 3;
    case kCargo: return 4;
    case kQuickButtons: return 5;
    default: return 0;
    }
}

bool HudBarStates::IsOpen(Slot slot) const
{
    const Bar& bar = bars_[slot];
    return bar.isOpen && bar.isOpen();
}

void HudBarStates::SetOpen(Slot slot, bool open)
{
    const Bar& bar = bars_[slot];
    if (bar.setOpen)
        bar.setOpen(open);
}

int32_t HudBarStates::HardwareCount() const
{
    return hardware_.visibleCount ? hardware_.visibleCount() : 0;
}

void HudBarStates::ShowHardware(int32_t count)
{
    if (hardware_.showCount)
        hardware_.showCount(count < 0 ? 0 : count);
}

void HudBarStates::SetBarsOpen(const Record& record)
{
    // The byte's sense is inverted for side bars: 0 opens, anything else closes. With only byte 2
    // set, the experience bar closes, the other five open and the hardware items are hidden.
    for (int slot = 0; slot < kSlotCount; ++slot)
        SetOpen(Slot(slot), record[size_t(RecordIndex(Slot(slot)))] == 0);
    ShowHardware(record[6] ? kAllHardware : 0);
}

void HudBarStates::ApplyScreenRecord(const Record& record)
{
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (record[size_t(RecordIndex(Slot(slot)))])
            SetOpen(Slot(slot), false);
    }
    if (record[6])
        ShowHardware(kAllHardware);
}

void HudBarStates::OpenBars(bool keepQuick, bool keepHardware)
{
    for (Slot slot : {kName, kLocation, kCredits, kExpRep})
        SetOpen(slot, true);
    if (!keepQuick)
        SetOpen(kQuickButtons, true);
    SetOpen(kCargo, true);
    if (!keepHardware)
        ShowHardware(0);
}

void HudBarStates::Save()
{
    if (saved_)
        return;
    saved_ = true;
    // A slot without a bar reads as closed and is saved that way.
    for (int slot = 0; slot < kSlotCount; ++slot)
        savedOpen_[size_t(slot)] = IsOpen(Slot(slot));
    savedHardware_ = HardwareCount();
}

void HudBarStates::SaveAndOpen(bool keepQuick, bool keepHardware)
{
    Save();
    OpenBars(keepQuick, keepHardware);
}

void HudBarStates::RestoreSaved()
{
    if (!saved_)
        return;
    // Clearing the flag first lets the next Save take a fresh snapshot.
    saved_ = false;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        // Only bars that differ from the snapshot are switched; the hardware count is shown again
        // regardless.
        if (IsOpen(Slot(slot)) != savedOpen_[size_t(slot)])
            SetOpen(Slot(slot), savedOpen_[size_t(slot)]);
    }
    ShowHardware(savedHardware_);
}

void HudBarStates::HideUnder(const Brisk::Rect& screen)
{
    for (size_t slot = 0; slot < placements_.size(); ++slot) {
        const Placement& bar = placements_[slot];
        if (!bar.extent || !bar.setHidden)
            continue;
        const bool hide = Brisk::RectsOverlap(bar.extent(), screen);
        // The callback runs only on a change, so repeated calls with a moved screen also uncover
        // bars it no longer reaches.
        if (hide != hidden_[slot]) {
            bar.setHidden(hide);
            hidden_[slot] = hide;
        }
    }
}

void HudBarStates::ShowHidden()
{
    for (size_t slot = 0; slot < placements_.size(); ++slot) {
        if (hidden_[slot] && placements_[slot].setHidden)
            placements_[slot].setHidden(false);
        hidden_[slot] = false;
    }
}

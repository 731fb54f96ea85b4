#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>
#include <functional>

// The open and closed states of the HUD's six side bars and the hardware bar's
// visible items, and the operations that switch them around the screens: a docked
// screen or a full-size screen opens the text bars and remembers how the player had
// them, and its closing puts them back. Each bar plugs in by its slot with two calls
// (its open state, and opening or closing it); a slot without a bar is skipped, so
// the operations hold before the panels exist. The saved states are kept once per
// nesting: a second screen opened over the first does not overwrite them.
class HudBarStates {
public:
    // The side bars in the order every operation walks them.
    enum Slot { kName, kLocation, kCredits, kExpRep, kCargo, kQuickButtons, kSlotCount };
    // A screen's bar record: one byte per side bar in this order (which differs from
    // the slots: experience before credits), then one for the hardware bar.
    using Record = std::array<uint8_t, 7>;
    static constexpr int32_t kAllHardware = 64;

    struct Bar {
        std::function<bool()> isOpen;
        std::function<void(bool)> setOpen;
    };
    // Where a bar and its tab stand now, and hiding it from drawing and input (its
    // open state unchanged); a bar without them is never hidden.
    struct Placement {
        std::function<Brisk::Rect()> extent;
        std::function<void(bool)> setHidden;
    };
    struct Hardware {
        std::function<int32_t()> visibleCount;
        // Shows the first `count` items (0: none; kAllHardware or more: every item).
        std::function<void(int32_t)> showCount;
    };

    void SetBar(Slot slot, Bar bar) { bars_[slot] = std::move(bar); }
    void SetPlacement(Slot slot, Placement placement) { placements_[slot] = std::move(placement); }
    void SetHardware(Hardware hardware) { hardware_ = std::move(hardware); }

    bool IsOpen(Slot slot) const;
    void SetOpen(Slot slot, bool open);
    int32_t HardwareCount() const;
    void ShowHardware(int32_t count);

    // Each side bar open where the record's byte is clear and closed where it is set;
    // a set seventh byte shows every hardware item, a clear one none.
    void SetBarsOpen(const Record& record);
    // Closes each side bar whose byte is set; a set seventh byte shows every hardware item.
    void ApplyScreenRecord(const Record& record);
    // Opens the four text bars, the quick buttons unless `keepQuick` and the cargo
    // bar; hides the hardware items unless `keepHardware`.
    void OpenBars(bool keepQuick, bool keepHardware);
    // Saves the states, only when none are saved yet.
    void Save();
    // Saves the states (only when none are saved yet), then OpenBars.
    void SaveAndOpen(bool keepQuick, bool keepHardware);
    // Puts back the saved states, once; nothing when none are saved.
    void RestoreSaved();
    bool IsSaved() const { return saved_; }
    // A full-size screen at `screen` is open: each bar that reaches into it is hidden,
    // since the heads-up list draws over the screens and the bars would cover its
    // title row and take its clicks. `ShowHidden` shows them again.
    void HideUnder(const Brisk::Rect& screen);
    void ShowHidden();
    bool IsHidden(Slot slot) const { return hidden_[slot]; }
    // The hardware count a later restore shows (the news screen's first opening raises it).
    void SetSavedHardwareCount(int32_t count) { savedHardware_ = count; }

private:
    static int32_t RecordIndex(Slot slot);

    std::array<Bar, kSlotCount> bars_;
    Hardware hardware_;
    bool saved_ = false;
    std::array<Placement, kSlotCount> placements_;
    std::array<bool, kSlotCount> hidden_{};
    std::array<bool, kSlotCount> savedOpen_{};
    int32_t savedHardware_ = 0;
};

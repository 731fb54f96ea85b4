#pragma once

#include "hud/panels/PortFastButtons.h"

#include <cstdint>
#include <functional>
#include <optional>

// What the colony's quick actions read of the ship and the colony screen.
struct ColonyFastButtonsSetup {
    FastButtonsSetup common;
    std::function<int32_t()> colonistsCarried;
    std::function<int32_t()> freeHolds;
    std::function<int32_t()> totalHolds;
    // The kind last exported from this refinery, when the screen recorded one.
    std::function<std::optional<int32_t>()> lastExportKind;
    // The pollution dialog's "Pay from galactic bank first." choice; true until changed.
    std::function<bool()> payFromBank;
    // Leaves the colony: to the planet's surface, or back to space.
    std::function<void(bool toSurface)> leaveColony;
    // Where "Grab Defenses" leaves to: the surface unless the screen remembers otherwise.
    std::function<bool()> defensesExitToSurface;
};

// The quick-action column of the colony screen: dropping and grabbing cargo,
// hardware and defences and cleaning pollution, each followed by leaving the colony
// (even when a request had nothing to do). The first release of the Enter Mode key is
// skipped.
class ColonyFastButtons : public PortFastButtons {
public:
    explicit ColonyFastButtons(const ColonyFastButtonsSetup& setup);

    std::string GetLabel(int32_t index) const override;
    std::string GetTooltip(int32_t index) const override;
    void DoAction(int32_t index) override;
    int32_t GetCount() const override { return 8; }
    int32_t GetTopY() const override { return 480; }

private:
    void DropAll() const;
    int32_t Value(const std::function<int32_t()>& read) const { return read ? read() : 0; }

    ColonyFastButtonsSetup colony_;
};

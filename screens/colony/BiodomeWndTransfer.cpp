// The biodome screen's transfer limits: which of the two strips is active, and how
// many colonists or credits the panel may move in its direction.
#include "screens/colony/BiodomeWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/colony/ClientColony.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "game/settings/GalaxySettings.h"
#include "protocol/roles/ShipClient.h"
#include "screens/colony/BiodomeBuySell.h"
#include "screens/colony/BiodomeLimits.h"
#include "ui/widgets/TabWnd.h"

namespace {

constexpr int32_t kColonistCargo = 8;

// The galaxy's population cap of a top-level biodome; without the galaxy's settings
// it counts as unlimited and the server keeps the real cap.
int32_t GalaxyPopulationSetting(const GalaxySettings* settings)
{
    return settings ? settings->GetIntValue(BiodomeWnd::kPopulationSetting) : -1;
}

}  // namespace

void BiodomeWnd::SetupCreditsTransfer(bool resetAmount)
{
    if (!panel_ || !colony_ || colonistsActive_)
        return;
    const int64_t treasury = colony_->Data().treasury;
    const ClientCharacter* player = setup_.world.GetPlayerCharacter();
    const int64_t purse = player ? player->GetCredits() : 0;
    const bool pickUp = treasuryTabs_ && treasuryTabs_->IsFirstTabSelected();
    panel_->SetItem(BuySellItem { .sellMode = !pickUp,
        .title = "Credits",
        .itemCode = kCreditsKind,
        .maximum = pickUp ? BiodomeLimits::CreditsPickUp(treasury, purse) : BiodomeLimits::CreditsDropOff(treasury, purse),
        .unitPrice = 0.0f,
        .force = true,
        .minimum = 1,
        .resetAmount = resetAmount });
}

void BiodomeWnd::SetupColonistsTransfer(bool resetAmount)
{
    if (!panel_ || !colony_ || !colonistsActive_)
        return;
    const ClientShip* ship = setup_.ships.PlayerShip();
    const int32_t population = colony_->Data().population;
    const bool pickUp = colonistTabs_ && colonistTabs_->IsFirstTabSelected();
    int32_t maximum = 0;
    if (pickUp) {
        maximum = BiodomeLimits::ColonistsPickUp(ship ? ship->GetFreeCargoSpace() : 0, population);
    } else {
        const int32_t cap = BiodomeLimits::PopulationCap(colony_->GetBiodomeLevel(), GalaxyPopulationSetting(setup_.settings));
        maximum = BiodomeLimits::ColonistsDropOff(cap, population, ship ? ship->GetCargo(kColonistCargo) : 0);
    }
    panel_->SetItem(BuySellItem { .sellMode = !pickUp,
        .title = "Colonists",
        .itemCode = kColonistsKind,
        .maximum = maximum,
        .unitPrice = 0.0f,
        .force = true,
        .minimum = 1,
        .resetAmount = resetAmount });
}

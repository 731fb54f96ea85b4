// The holdings rows' hop counts worked out again from the route table of the system
// the player is in, once a new table has come for it.
#include "screens/holdings/HoldingsWnd.h"

#include "game/colony/ClientColony.h"
#include "game/colony/ClientColonyManager.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "screens/holdings/HoldingsListItem.h"
#include "screens/holdings/HoldingsListWnd.h"
#include "screens/holdings/HoldingsRecord.h"

#include <vector>

void HoldingsWnd::RefreshHops()
{
    hopsDirty_ = false;
    if (!list_)
        return;
    const int32_t shown = setup_.shownSystem ? setup_.shownSystem() : -1;
    const ClientGalaxy* galaxy = GetClientGalaxy();
    const ClientStarSystem* here = shown >= 0 && galaxy ? galaxy->GetStarSystem(shown) : nullptr;
    ClientColonyManager* colonies = Registry();
    // Shown and filtered rows alike; copied first, as a changed row may be filed anew.
    std::vector<HoldingsRecord> records;
    for (int32_t i = 0; i < list_->GetRowCount(); ++i)
        if (auto* row = dynamic_cast<HoldingsListItem*>(list_->GetItem(i)))
            records.push_back(row->GetRecord());
    for (int32_t j = 0; j < list_->GetFilteredCount(); ++j)
        if (auto* row = dynamic_cast<HoldingsListItem*>(list_->GetItem((j + 1) * ListWnd::kFilteredIndexStep)))
            records.push_back(row->GetRecord());
    for (HoldingsRecord& record : records) {
        const int32_t hops = here ? here->GetHopCount(record.systemNumber) : -1;
        ClientColony* colony = colonies ? colonies->Find(record.planetId) : nullptr;
        if (hops >= 0) {
            record.hops = hops;
            if (colony)
                colony->MutableData().hopsAway = hops;
        } else if (colony) {
            record.hops = colony->Data().hopsAway;
        } else {
            continue;
        }
        ApplyRecord(record);
    }
}

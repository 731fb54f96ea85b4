/*
 * Gives both records one world and makes each the other's keeper.
 */
#include "space/ships/AutopilotPair.h"

AutopilotPair::AutopilotPair(AutopilotWorld* world)
{
    records_[0].SetWorld(world);
    records_[1].SetWorld(world);
    records_[0].SetKeeper(&records_[1]);
    records_[1].SetKeeper(&records_[0]);
}

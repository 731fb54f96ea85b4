#include "space/ships/AutopilotPair.h"

AutopilotPair::AutopilotPair()
{
    records_[0].SetKeeper(&records_[1]);
    records_[1].SetKeeper(&records_[0]);
}

#include "client/dialogs/ClearAllMarksWnd.h"

#include "protocol/ColonyRequests.h"

void ClearAllMarksWnd::OnYes()
{
    ColonyRequests::SendClearAllMarks(flagColor_);
}

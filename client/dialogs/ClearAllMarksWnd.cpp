/*
 * Sends the request to clear the flags of the colour given at construction.
 */
#include "client/dialogs/ClearAllMarksWnd.h"

#include "protocol/requests/ColonyRequests.h"

void ClearAllMarksWnd::OnYes()
{
    ColonyRequests::SendClearAllMarks(flagColor_);
}

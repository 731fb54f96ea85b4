/*
 * Sends the game action that ends the colony's protection when the player answers yes.
 */
#include "client/dialogs/CancelUNWnd.h"

#include "protocol/requests/ColonyRequests.h"

namespace {

constexpr uint8_t kCancelProtection = 8;

}  // namespace

void CancelUNWnd::OnYes()
{
    ColonyRequests::SendGameAction(kCancelProtection, 0, 0, false, 0);
}

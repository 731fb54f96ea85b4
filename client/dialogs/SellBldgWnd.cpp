/*
 * Sends the sale of a building for a colony looked up at answer time, and can turn the dialog into
 * a plain notice.
 */
#include "client/dialogs/SellBldgWnd.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColonyManager.h"
#include "protocol/requests/ColonyRequests.h"
#include "ui/widgets/ButtonWnd.h"

void SellBldgWnd::OnYes()
{
    const ClientColonyManager* colonies = Brisk::ServiceSlot<ClientColonyManager>::Get();
    const ClientColony* colony = colonies ? colonies->Find(colonyKey_) : nullptr;
    // Reached with null both when there is no colony manager and when the key finds nothing.
    if (!colony) {
        Brisk::LogNotHandled("ClientColonyManager", "SellBldgWnd colony");
        return;
    }
    ColonyRequests::SendColonyRequest(buildingValue_, kSellCommand, *colony);
}

void SellBldgWnd::DisableSellButton()
{
    if (ButtonWnd* yes = GetYesButton()) {
        yes->Hide();
        yes->SetDisabled(true);
    }
    if (ButtonWnd* no = GetNoButton()) {
        // Centres the button by its own width: 85 in a dialog 300 wide starts at 107.
        no->MoveTo(GetX() + (GetWidth() - no->GetWidth()) / 2, no->GetY(), true, true);
        no->SetText("OK");
    }
}

// Three of the session handlers' calls: the server's value the session keeps, the
// spectating state passed on to the who-is-online list (nothing changes while that
// list is closed or no community screens are installed), and the "Join Game?" prompt
// a spectating player is offered.
#include "space/arena/ArenaView.h"

#include "client/dialogs/YouAreSpectatingWnd.h"
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "protocol/roles/CommunityScreens.h"

namespace {

constexpr int32_t kJoinGamePromptDepth = 1;

}  // namespace

void ArenaView::SetServerValue(uint32_t value)
{
    serverValue_ = value;
}

void ArenaView::TellWhoIsOnline(uint32_t objectId, uint32_t mode)
{
    if (CommunityScreens* screens = Brisk::ServiceSlot<CommunityScreens>::Get())
        screens->ShowSpectatingState(objectId, mode);
}

void ArenaView::ShowJoinGamePrompt()
{
    if (joinGameWnd_ != nullptr)
        joinGameWnd_->Close();
    auto* dialog = new YouAreSpectatingWnd(AreYouSureWndParams{
        .x = 270,
        .y = 270,
        .width = 512,
        .height = 200,
        .title = "Join Game?",
        .message = "You are currently spectating. This means you will sit out the next game. Would you like to join the "
                   "next game by turning off spectate mode? (command /spectate also works)",
        .yesText = "Yes",
        .noText = "No"});
    // The list deletes the dialog once it closed; the session only forgets it.
    dialog->SetClosedCallback([this, dialog] {
        if (joinGameWnd_ == dialog)
            joinGameWnd_ = nullptr;
    });
    dialog->SetZ(kJoinGamePromptDepth, false);
    hudDrawList_->Add(dialog, false);
    dialog->OnAttached();
    dialog->Invalidate();
    joinGameWnd_ = dialog;
}

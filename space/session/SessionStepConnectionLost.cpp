// The reconnect prompt: the "Connection Lost" dialog in the heads-up list.
#include "space/session/SessionStep.h"

#include "client/dialogs/ConnectionLostWnd.h"
#include "engine/draw/DrawList.h"
#include "space/arena/ArenaView.h"

namespace {

// The reconnect prompt's depth in the heads-up list.
constexpr int32_t kConnectionLostDepth = 1;

}  // namespace

void SessionStep::ShowConnectionLost()
{
    if (connectionLostWnd_ != nullptr)
        return;
    auto* dialog = new ConnectionLostWnd(AreYouSureWndParams{
        .x = 290,
        .y = 290,
        .width = 512,
        .height = 200,
        .title = "Connection Lost",
        .message = "Your internet connection to the Wharfhold servers stopped working. You must be connected to play. "
                   "Try to re-connect now?",
        .yesText = "Yes",
        .noText = "No"});
    // The list deletes the dialog once it closed; the session only forgets it.
    dialog->SetClosedCallback([this] { connectionLostWnd_ = nullptr; });
    dialog->SetZ(kConnectionLostDepth, false);
    view_.GetHudDrawList().Add(dialog, false);
    dialog->OnAttached();
    connectionLostWnd_ = dialog;
}

// The view's own pop-up commands: the biodome's removal and its confirmation.
#include "space/arena/ArenaView.h"

#include "engine/draw/DrawList.h"
#include "protocol/requests/SessionRequests.h"
#include "ui/widgets/AreYouSureWnd.h"

#include <string>

namespace {

// What the parts of a taken-down auxiliary dome fetch.
constexpr int kBiodomeRemovalYield = 3000;

}  // namespace

bool ArenaView::HandleViewCommand(int32_t command)
{
    if (command != kRemoveBiodomeCommand)
        return false;
    ConfirmRemoveBiodome();
    return true;
}

Wnd* ArenaView::GetRemoveBiodomeDialog() const
{
    return removeBiodome_ && hudDrawList_->Contains(removeBiodome_) && !removeBiodome_->IsClosed() ? removeBiodome_ : nullptr;
}

void ArenaView::ConfirmRemoveBiodome()
{
    if (Wnd* open = GetRemoveBiodomeDialog())
        open->Close();
    const Brisk::Rect view = ViewRect();
    auto* dialog = new AreYouSureWnd(AreYouSureWndParams{
        .x = view.left + 64, .y = view.top + 100, .width = AreYouSureWnd::kDefaultWidth, .height = AreYouSureWnd::kDefaultHeight,
        .title = "Confirm Remove Biodome",
        .message = "Taking down this auxiliary dome and selling the parts will yield " + std::to_string(kBiodomeRemovalYield) +
                   " Admiral Tokes. Are you sure you want to remove it?",
        .yesText = "Yes", .noText = "No"});
    // The dome is the object last clicked when the menu opened; a later click does not
    // change which dome the answer removes.
    const uint32_t dome = static_cast<uint32_t>(input_.lastClickedId);
    dialog->SetYesCallback([dome] { SessionRequests::SendObjectQuery(dome); });
    dialog->SetZ(1, false);
    hudDrawList_->Add(dialog, false);
    dialog->OnAttached();
    removeBiodome_ = dialog;
}

/*
 * Shows the update's progress in a dialog and turns the player's Cancel, or the loss of the
 * window, into a quit request on the launcher's context. Status and progress calls are passed to
 * the dialog while it exists and dropped otherwise, so callers need not know whether there is one.
 * Quitting is just a flag here; the dialog loop acts on it.
 */
#include "launcher/UpdateDialog.h"

#include "engine/core/Log.h"
#include "launcher/Artwork.h"
#include "launcher/LauncherContext.h"

namespace {

Platform::DialogTemplate UpdateDialogTemplate()
{
    using Kind = Platform::DialogControlKind;
    Platform::DialogTemplate dialog;
    dialog.title = "Wharfhold: Korvane";
    dialog.width = 320;
    dialog.height = 185;
    dialog.controls = {
        {UpdateDialog::kPicture, Kind::Picture, 0, 0, 320, 186, ""},
        {UpdateDialog::kProgressBar, Kind::ProgressBar, 20, 143, 277, 14, ""},
        {UpdateDialog::kStatusText, Kind::StaticText, 21, 121, 275, 18, "Static"},
        {UpdateDialog::kCancel, Kind::PushButton, 140, 165, 50, 14, "Cancel"},
    };
    return dialog;
}

}  // namespace

Platform::PixelRect CenteredRect(const Platform::PixelRect& parent, int width, int height)
{
    // A 320 by 185 window on a 1920 by 1080 desktop at 0, 0 goes to x 800 and y 447, as 895 / 2 is
    // cut. A window larger than its parent gets a start before the parent's edge.
    return Platform::PixelRect{parent.x + (parent.width - width) / 2, parent.y + (parent.height - height) / 2, width, height};
}

void CenterWindowOnParent(Platform::Dialog& dialog)
{
    Platform::PixelRect desktop;
    // Without known desktop bounds the dialog stays where it was created.
    if (!Platform::DesktopBounds(desktop))
        return;
    Platform::PixelRect window = dialog.WindowRect();
    Platform::PixelRect centred = CenteredRect(desktop, window.width, window.height);
    dialog.Move(centred.x, centred.y);
}

bool UpdateDialog::Create(LauncherContext& context, std::string& error)
{
    if (dialog_)
        return true;
    // Set before the dialog is made, because its handlers use the pointer without a null check.
    // The context must outlive the dialog.
    context_ = &context;
    dialog_ = Platform::Dialog::Create(UpdateDialogTemplate(), *this, error);
    if (!dialog_)
        return false;
    // The artwork is sized from the control as it was really created, not from the template's
    // numbers.
    Platform::PixelRect area = dialog_->ControlRect(kPicture);
    Platform::Surface artwork(area.width, area.height);
    PaintArtwork(artwork);
    dialog_->SetPicture(kPicture, artwork);
    return true;
}

void UpdateDialog::Show()
{
    if (dialog_)
        dialog_->Show();
}

void UpdateDialog::Destroy()
{
    if (dialog_)
        dialog_->Destroy();
    dialog_.reset();
}

void UpdateDialog::SetStatusText(std::string_view text)
{
    if (dialog_)
        dialog_->SetItemText(kStatusText, text);
}

void UpdateDialog::SetProgress(int position)
{
    if (dialog_)
        dialog_->SetProgress(kProgressBar, position);
}

void UpdateDialog::ShowMessage(std::string_view caption, std::string_view text, Platform::MessageBoxIcon icon, bool ownedByDialog)
{
    // A request for an owner falls back to none while no dialog exists, so the message is still
    // shown.
    const Platform::Window* owner = ownedByDialog && dialog_ ? dialog_->GetWindow() : nullptr;
    const Platform::MessageBoxResult box = Platform::ShowMessageBox(caption, text, icon, owner);
    if (box.outcome == Platform::MessageBoxResult::Outcome::kFailed)
        Brisk::AppendLogString("debug.log", "The message box could not be shown: " + box.failure, true, true);
}

void UpdateDialog::OnInitDialog(Platform::Dialog& dialog)
{
    CenterWindowOnParent(dialog);
}

void UpdateDialog::OnCommand(Platform::Dialog&, int id)
{
    if (id == kCancel)
        context_->PostQuit();
}

void UpdateDialog::OnDestroy(Platform::Dialog&)
{
    // A second request after Cancel changes nothing, since PostQuit just sets a flag.
    context_->PostQuit();
}

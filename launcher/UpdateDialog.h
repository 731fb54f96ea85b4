#pragma once

#include <memory>
#include <string>

#include "launcher/LauncherUi.h"
#include "platform/dialogs/Dialog.h"

class LauncherContext;

// The launcher's screen: the update dialog (the artwork, the status line, the
// progress bar and Cancel) once it is created, and message boxes at any time. Status
// texts and progress go nowhere while no dialog exists.
//
// The dialog asks the launcher to quit when Cancel is clicked (or Enter pressed on
// it) and when it is destroyed; every other command, Escape's included, does
// nothing. `Create` fails (false and an error text) when the dialog's window cannot
// be made.
class UpdateDialog : public LauncherUi, private Platform::DialogHandler {
public:
    static constexpr int kProgressBar = 1001;
    static constexpr int kCancel = 1002;
    static constexpr int kStatusText = 1003;
    static constexpr int kPicture = 1004;

    // Creates the dialog unless one exists; it reports to the context.
    bool Create(LauncherContext& context, std::string& error);
    void Show();
    void Destroy();
    Platform::Dialog* GetDialog() { return dialog_.get(); }

    void SetStatusText(std::string_view text) override;
    void SetProgress(int position) override;
    void ShowMessage(std::string_view caption, std::string_view text, Platform::MessageBoxIcon icon, bool ownedByDialog) override;

private:
    void OnInitDialog(Platform::Dialog& dialog) override;
    void OnCommand(Platform::Dialog& dialog, int id) override;
    void OnDestroy(Platform::Dialog& dialog) override;

    LauncherContext* context_ = nullptr;
    std::unique_ptr<Platform::Dialog> dialog_;
};

// Where a window of the given size goes to sit in the middle of its parent; the
// halves are taken with division towards zero.
Platform::PixelRect CenteredRect(const Platform::PixelRect& parent, int width, int height);

// Moves the dialog to the middle of the desktop (it has no parent window).
void CenterWindowOnParent(Platform::Dialog& dialog);

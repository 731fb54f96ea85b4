#pragma once

#include <string>
#include <string_view>

#include "platform/system/System.h"

// What the update steps show the player: the status line and the progress bar of
// the update dialog, and message boxes. The program shows them in its dialog; a
// launcher without a dialog (before it exists, or after it went) still shows its
// message boxes. Texts are Windows-1252.
class LauncherUi {
public:
    virtual ~LauncherUi() = default;

    virtual void SetStatusText(std::string_view text) = 0;
    // 0 to 100.
    virtual void SetProgress(int position) = 0;
    // A message box with an OK button; `ownedByDialog` makes the update dialog its
    // owner, otherwise it has none.
    virtual void ShowMessage(std::string_view caption, std::string_view text, Platform::MessageBoxIcon icon, bool ownedByDialog) = 0;
};

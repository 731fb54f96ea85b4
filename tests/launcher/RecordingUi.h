/*
 * Stands in for the launcher's user interface by appending each call to a public list in the order
 * of arrival, so that tests can check texts, progress and message boxes without a display.
 */
#pragma once

#include <string>
#include <vector>

#include "launcher/LauncherUi.h"

namespace KvTest {

// Keeps what the launcher would have shown, for the tests to read.
class RecordingUi : public LauncherUi {
public:
    struct Box {
        std::string caption;
        std::string text;
        Platform::MessageBoxIcon icon;
        bool ownedByDialog;
    };

    void SetStatusText(std::string_view text) override { statusTexts.emplace_back(text); }
    void SetProgress(int position) override { progress.push_back(position); }
    void ShowMessage(std::string_view caption, std::string_view text, Platform::MessageBoxIcon icon, bool ownedByDialog) override
    {
        // The views are copied into strings, because the caller's text may be gone when a test
        // looks.
        boxes.push_back(Box{std::string(caption), std::string(text), icon, ownedByDialog});
    }

    std::vector<std::string> statusTexts;
    std::vector<int> progress;
    std::vector<Box> boxes;
};

}  // namespace KvTest

#pragma once

#include "engine/core/ServiceSlot.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/ScreenSession.h"
#include "ui/WindowCommands.h"

#include <functional>
#include <string>
#include <vector>

namespace UiTest {

// The in-space session as the dialogs and the screen frame see it: its answers set by
// the test, what it is told written down. Installed for its lifetime.
class RecordingScreenSession : public ScreenSession {
public:
    RecordingScreenSession() : installed_(*this) {}
    bool IsScreenOpen() const override { return screenOpen; }
    void GetScreenPosition(int32_t& x, int32_t& y) const override { x = screenX, y = screenY; }
    void SetScreenOpen(int32_t open) override { log.push_back("screen open " + std::to_string(open)); }
    void SetHudLayout(int32_t x, int32_t y, int32_t width, int32_t height) override
    {
        log.push_back("layout " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" + std::to_string(height));
    }
    HudRects GetHudRects() const override { return hudRects; }
    void RedrawHud() override { log.push_back("redraw hud"); }
    bool IsChatEntryFocused() const override { return chatFocused; }
    bool IsInTransition() const override { return inTransition; }
    void DeferScreenClose() override { log.push_back("defer close"); }
    bool IsBiodomeModal() const override { return biodomeModal; }

    bool screenOpen = false;
    int32_t screenX = 0, screenY = 0;
    HudRects hudRects{};
    bool chatFocused = false;
    bool inTransition = false;
    bool biodomeModal = false;
    std::vector<std::string> log;

private:
    Brisk::ScopedService<ScreenSession> installed_;
};

// The client's window-command dispatcher: every entry it is asked to open written
// down, answered with `opens` (and, when set, handed to `onOpen`).
class RecordingWindowCommands : public WindowCommands {
public:
    RecordingWindowCommands() : installed_(*this) {}
    bool HandleWindowCommand(const ScreenHistoryEntry& entry, bool push) override
    {
        opened.push_back(entry);
        pushes.push_back(push);
        if (onOpen)
            onOpen(entry);
        return opens;
    }

    bool opens = true;
    std::vector<ScreenHistoryEntry> opened;
    std::vector<bool> pushes;
    std::function<void(const ScreenHistoryEntry&)> onOpen;

private:
    Brisk::ScopedService<WindowCommands> installed_;
};

}  // namespace UiTest

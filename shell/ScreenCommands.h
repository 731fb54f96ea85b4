#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>

class Wnd;

// One step of the screen history: the window command a link or a history button runs.
struct ScreenHistoryEntry {
    int32_t command = 0;
    int32_t first = 0;
    int32_t value = 0;
    int32_t line = 0;
    int32_t position = -1;
    int32_t last = 0;
};

// What the window services ask of the full screens and the window commands the client
// runs: whether the open full screen keeps a key, its snap preview, list position and
// background, the options screen's focus notice, the encyclopedia and the window
// commands of links. The client's screen code installs it through
// `Brisk::ServiceSlot<ScreenCommands>`; while none is installed no screen keeps a key,
// has a preview, list position (-1) or background to redo, and a link's page or
// command is logged as not handled.
class ScreenCommands {
public:
    virtual ~ScreenCommands() = default;

    virtual bool WantsKey(Wnd& screen, int32_t key) const = 0;
    virtual void CloseSnapPreview(Wnd& screen) = 0;
    virtual int32_t ListPosition(const Wnd& screen) const = 0;
    virtual void RenderBackground(Wnd& screen) = 0;
    // The keyboard focus moved to `focus` (null: nowhere); the options screen shows it.
    virtual void OnFocusChanged(Wnd* focus) = 0;
    // Shows an encyclopedia page (on the open encyclopedia, else a new one), scrolled
    // to `line` when it is above 0.
    virtual void ShowPediaPage(int32_t page, int32_t line) = 0;
    virtual void HandleWindowCommand(const ScreenHistoryEntry& entry, bool withHistory) = 0;
};

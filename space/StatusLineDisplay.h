#pragma once

#include <cstdint>
#include <string>

// What the in-space session shows in the status line above the chat bar: timed
// messages (refusals, notices, course texts, the name of what the pointer rests on)
// and the mode labels stacked above the line ("Protected Space", "Spectating", ...).
// The heads-up display installs it for its life. While none is installed there is no
// line: the session writes the call to "debug.log" as not handled, and no message
// counts as a hover label.
class StatusLineDisplay {
public:
    // One message and how it shows: a minimum time during which later messages are
    // ignored, a blink of two seconds, a hold after which the line clears itself, and
    // whether it is the hover's label (which the hover clears again on its own).
    struct Message {
        std::string text;
        float seconds = 0.0f;
        bool flash = false;
        bool hold = true;
        bool hoverLabel = false;
    };
    // The mode labels' kinds.
    static constexpr int32_t kProtectedSpace = 2;
    static constexpr int32_t kSpectating = 3;
    static constexpr int32_t kEditingGalaxy = 8;

    virtual void ShowStatusMessage(const Message& message) = 0;
    // The line shows a hover label now.
    virtual bool IsHoverLabelShown() const = 0;
    // Shows a mode label (its text followed by `extra`) or takes it away.
    virtual void SetModeLabel(int32_t kind, bool show, const std::string& extra) = 0;

protected:
    ~StatusLineDisplay() = default;
};

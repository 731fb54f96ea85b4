#pragma once

#include "ui/ScreenSession.h"

#include <functional>
#include <utility>

// The screen session a screen is handed: it lives as long as whoever made it (the
// client) and reaches the session that stands at each call through the function it
// was made with, so a screen open across the end of a session never holds a dead one.
// Between sessions (and made with no function) it answers as no session does: no
// screen open at (0, 0), empty heads-up rectangles, the chat entry line not focused,
// no transition, the biodome not modal; what it is told goes nowhere.
class CurrentScreenSession final : public ScreenSession {
public:
    using Current = std::function<ScreenSession*()>;

    CurrentScreenSession() = default;
    explicit CurrentScreenSession(Current current) : current_(std::move(current)) {}

    // Whether a session stands now.
    bool HasSession() const { return Session() != nullptr; }

    bool IsScreenOpen() const override;
    void GetScreenPosition(int32_t& x, int32_t& y) const override;
    void SetScreenOpen(int32_t open) override;
    void SetHudLayout(int32_t x, int32_t y, int32_t width, int32_t height) override;
    HudRects GetHudRects() const override;
    void RedrawHud() override;
    bool IsChatEntryFocused() const override;
    bool IsInTransition() const override;
    void DeferScreenClose() override;
    bool IsBiodomeModal() const override;

private:
    ScreenSession* Session() const { return current_ ? current_() : nullptr; }

    Current current_;
};

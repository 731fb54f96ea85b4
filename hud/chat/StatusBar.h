#pragma once

#include "engine/gfx/ColorMath.h"
#include "hud/chat/ModeIndicatorText.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class RichTextSprite;

// What the status line reads from the session: whether the player's ship is cloaked
// (the "Cloaked" indicator follows it by itself) and near a planet (the line is then
// drawn in yellow). A source left empty answers false.
struct StatusBarSources {
    std::function<bool()> playerCloaked;
    std::function<bool()> closeToPlanet;
};

// The one-line message strip above the chat bar, with the mode indicators stacked
// above it. A message can claim a minimum display time (later messages are ignored
// meanwhile), hold for five seconds and then clear itself, and blink for two seconds.
// The indicators ("Cloaked", "Protected Space", the game clock, ...) are labels kept
// in kind order, the lowest kind nearest the line; each exists only while shown.
// The strip never takes the mouse. It owns its text and labels and draws them itself;
// without a font they draw nothing.
class StatusBar : public Wnd {
public:
    static constexpr int32_t kCloaked = 1;
    static constexpr int32_t kProtectedSpace = 2;
    static constexpr int32_t kSpectating = 3;
    static constexpr int32_t kHidden = 4;
    static constexpr int32_t kFollowing = 5;
    static constexpr int32_t kCheating = 6;
    static constexpr int32_t kGameClock = 7;
    static constexpr int32_t kEditingGalaxy = 8;
    static constexpr double kHoldSeconds = 5.0;
    static constexpr double kFlashSeconds = 2.0;
    static constexpr double kFlashPhaseSeconds = 0.33;
    static constexpr uint32_t kNearPlanetColor = Brisk::RgbColor(176, 176, 0);
    static constexpr uint32_t kTextColor = 0xC7C7C7;

    StatusBar(int32_t x, int32_t y, int32_t width, int32_t height, StatusBarSources sources = {});
    ~StatusBar() override;

    // --- window
    using Wnd::MoveTo;
    void Tick(double seconds) override;
    // Every tick: it times its texts, flashes and mode indicators.
    double NextTickDueIn() const override { return 0.0; }
    void PostDraw() override;
    void Draw(const Brisk::Rect& clip) override;
    void MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren) override;
    void RestoreSurfaces() override;
    bool ConsumesMouse() const override { return false; }

    // An empty text with no duration and no flags clears the line.
    void ShowMessage(const std::string& text, float duration, bool flash, bool hold, bool hoverLabel);
    void SetModeIndicator(int32_t kind, bool show, const std::string& extra, int32_t seconds);
    // The chat bar's width, which places the indicators; -1 without a chat bar.
    void SetChatBarWidth(int32_t width);

    static const char* IndicatorText(int32_t kind);
    // COLORREF (red in the low byte).
    static uint32_t IndicatorColor(int32_t kind);
    int32_t IndicatorOffset() const { return chatBarWidth_ >= 0 ? chatBarWidth_ - 404 : 362; }

    // --- state, for the session's hover logic and for tests
    std::string GetMessage() const;
    bool IsMessageShown() const;
    bool IsHoverLabel() const { return hoverLabel_; }
    const std::map<int32_t, ModeIndicatorText>& Indicators() const { return indicators_; }
    RichTextSprite& Text() const { return *text_; }

private:
    void Clear();
    void Relayout();
    bool Cloaked() const { return sources_.playerCloaked && sources_.playerCloaked(); }

    StatusBarSources sources_;
    std::unique_ptr<RichTextSprite> text_;
    std::map<int32_t, ModeIndicatorText> indicators_;
    double displayTime_ = 0.0;
    double flashTime_ = 0.0;
    double flashPhase_ = 0.0;
    double holdTime_ = -1.0;
    bool hoverLabel_ = false;
    int32_t chatBarWidth_ = -1;
};

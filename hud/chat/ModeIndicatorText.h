#pragma once

#include <cstdint>
#include <memory>
#include <string>

class RichTextSprite;

// One mode indicator above the status line ("Cloaked", "Protected Space", the game
// clock, ...): its label, its kind and, for the game clock, the seconds that remain,
// shown as minutes and seconds (each kept to 0..59) and rewritten only when the second
// changes. It owns its label.
class ModeIndicatorText {
public:
    static constexpr int32_t kGameClock = 7;

    ModeIndicatorText(std::unique_ptr<RichTextSprite> label, int32_t kind, double seconds, std::string extra);
    ~ModeIndicatorText();
    ModeIndicatorText(ModeIndicatorText&&) noexcept;
    ModeIndicatorText& operator=(ModeIndicatorText&&) noexcept;

    // Counts the clock down (never below 0) and rewrites its text; then the label's tick.
    void Update(double seconds);
    // "Game Time (<extra>): mm:ss" with the minutes padded by a blank.
    static std::string ClockText(const std::string& extra, double seconds);

    RichTextSprite& Label() const { return *label_; }
    int32_t Kind() const { return kind_; }
    double TimeLeft() const { return timeLeft_; }
    const std::string& Extra() const { return extra_; }
    void Reset(const std::string& text, double seconds, const std::string& extra);
    bool rendered = false;

private:
    std::unique_ptr<RichTextSprite> label_;
    int32_t kind_ = 0;
    double timeLeft_ = 0.0;
    int32_t lastSecond_ = -1;
    std::string extra_;
};

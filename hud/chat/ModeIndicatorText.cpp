/*
 * Keeps an indicator's label in step with its countdown. Update lowers the time and, for the game
 * clock, writes a new text when the shown second changes. Each new text clears the rendered flag,
 * which tells the owner to render the label again.
 */
#include "hud/chat/ModeIndicatorText.h"

#include "ui/text/RichTextSprite.h"

#include <algorithm>
#include <cstdio>
#include <utility>

ModeIndicatorText::ModeIndicatorText(std::unique_ptr<RichTextSprite> label, int32_t kind, double seconds, std::string extra)
    : label_(std::move(label)), kind_(kind), timeLeft_(seconds), extra_(std::move(extra))
{
}

// Defined here, where RichTextSprite is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
ModeIndicatorText::~ModeIndicatorText() = default;
ModeIndicatorText::ModeIndicatorText(ModeIndicatorText&&) noexcept = default;
ModeIndicatorText& ModeIndicatorText::operator=(ModeIndicatorText&&) noexcept = default;

std::string ModeIndicatorText::ClockText(const std::string& extra, double seconds)
{
    const int64_t whole = seconds > 0.0 ? static_cast<int64_t>(seconds) : 0;
    // 125.7 seconds give " 2:05"; 3700 seconds are 61 minutes and 40 seconds and show as "59:40".
    const int64_t minutes = std::clamp<int64_t>(whole / 60, 0, 59);
    const int64_t rest = std::clamp<int64_t>(whole % 60, 0, 59);
    char clock[16];
    std::snprintf(clock, sizeof clock, "%2d:%02d", static_cast<int>(minutes), static_cast<int>(rest));
    return "Game Time (" + extra + "): " + clock;
}

void ModeIndicatorText::Update(double seconds)
{
    if (timeLeft_ > 0.0)
        timeLeft_ = std::max(0.0, timeLeft_ - seconds);
    if (kind_ == kGameClock) {
        const int32_t second = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(timeLeft_) % 60, 0, 59));
        if (second != lastSecond_) {
            lastSecond_ = second;
            label_->SetText(ClockText(extra_, timeLeft_), false);
            rendered = false;
        }
    }
    label_->Tick(seconds);
}

void ModeIndicatorText::Reset(const std::string& text, double seconds, const std::string& extra)
{
    label_->SetText(text, false);
    timeLeft_ = seconds;
    extra_ = extra;
    // No clock second is -1, so the next Update rewrites a game clock even if its second is the
    // same as before.
    lastSecond_ = -1;
    rendered = false;
}

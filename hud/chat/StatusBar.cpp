/*
 * Shows one message line and a column of mode indicators, both timed from Tick. ShowMessage sets
 * the text and starts its display, blink and hold times; when the display and hold times have run
 * out, Tick clears the message. Indicators are kept by kind in indicators_, where SetModeIndicator
 * adds, resets or removes them. The message is rendered as soon as it changes, an indicator only
 * in the next PostDraw after its rendered flag was cleared.
 */
#include "hud/chat/StatusBar.h"

#include "engine/gfx/ColorMath.h"
#include "ui/text/RichTextSprite.h"

#include <utility>

namespace {

// Times counted down by repeated subtraction need not land on 0: 1.0 less 0.1 ten times leaves
// about 1.4e-16. Whatever is not above this value counts as run out.
constexpr double kEpsilon = 0.000001;
constexpr uint32_t kStatusMagenta = 0xFF00FF;
constexpr int32_t kTextWidth = 764;
constexpr int32_t kTextHeight = 18;
constexpr int32_t kIndicatorWidth = 400;

}  // namespace

StatusBar::StatusBar(int32_t x, int32_t y, int32_t width, int32_t height, StatusBarSources sources)
    : Wnd(x, y, width, height, -1.0), sources_(std::move(sources))
{
    text_ = std::make_unique<RichTextSprite>(RichTextSpriteParams {.x = x + 4,
                                                                   .y = y + 4,
                                                                   .width = kTextWidth,
                                                                   .height = kTextHeight,
                                                                   .fontName = "vt100",
                                                                   .fontSize = 16,
                                                                   .color = Brisk::RgbColor(176, 180, 192),
                                                                   .keyColor = kStatusMagenta,
                                                                   .systemMemory = true});
}

StatusBar::~StatusBar() = default;

const char* StatusBar::IndicatorText(int32_t kind)
{
    switch (kind) {
    case kCloaked: return "Cloaked";
    case kProtectedSpace: return "Protected Space";
    case kSpectating: return "Spectating";
    case kHidden: return "Hidden";
    case kFollowing: return "Following";
    case kCheating: return "Cheating";
    case kGameClock: return "Game Time: 20:00";
    case kEditingGalaxy: return "Editing Galaxy";
    default: return "";
    }
}

uint32_t StatusBar::IndicatorColor(int32_t kind)
{
    switch (kind) {
    case kCloaked: return Brisk::RgbColor(204, 153, 255);
    case kProtectedSpace: return Brisk::RgbColor(176, 0, 0);
    case kSpectating: return Brisk::RgbColor(176, 176, 176);
    case kHidden: return Brisk::RgbColor(0, 176, 0);
    case kFollowing: return Brisk::RgbColor(176, 176, 0);
    case kCheating: return Brisk::RgbColor(176, 0, 176);
    case kGameClock: return Brisk::RgbColor(255, 74, 0);
    case kEditingGalaxy: return Brisk::RgbColor(176, 0, 176);
    default: return Brisk::RgbColor(199, 199, 199);
    }
}

std::string StatusBar::GetMessage() const
{
    return text_->GetText();
}

bool StatusBar::IsMessageShown() const
{
    // False also in the dark part of a blink, which hides the sprite; GetMessage still gives the
    // text then.
    return !text_->IsHidden() && !text_->GetText().empty();
}

void StatusBar::ShowMessage(const std::string& text, float duration, bool flash, bool hold, bool hoverLabel)
{
    // While the present message has display time left, a new one is dropped, not queued. A message
    // shown with duration 0 can be replaced at once.
    if (displayTime_ > kEpsilon)
        return;
    // The closeToPlanet source may be empty, so it is tested before it is called.
    text_->SetColor(sources_.closeToPlanet && sources_.closeToPlanet() ? kNearPlanetColor : kTextColor);
    if (text_->GetText() != text) {
        text_->Clear(true);
        if (!text.empty())
            text_->AddText(text, 0, false, false, 1, false, true);
        text_->RenderText();
    }
    text_->SetHidden(false, false);
    if (flash)
        flashTime_ = kFlashSeconds;
    displayTime_ = duration;
    if (hold)
        holdTime_ = kHoldSeconds;
    hoverLabel_ = hoverLabel;
    text_->Invalidate();
}

void StatusBar::Clear()
{
    // Like any message, the clearing waits for a minimum time still running: a hold
    // that ends first leaves a long message (a course, a lost connection) standing.
    ShowMessage("", 0.0f, false, false, false);
}

void StatusBar::Tick(double seconds)
{
    Wnd::Tick(seconds);
    // A hold still running keeps the message past its display time, and the hold block below
    // clears it. If the hold ends first, its Clear is refused by ShowMessage and the one here does
    // the work, so the message goes when the later of the two ends. A duration of 0 never enters
    // this block.
    if (displayTime_ > kEpsilon) {
        displayTime_ -= seconds;
        if (displayTime_ <= kEpsilon && holdTime_ <= kEpsilon)
            Clear();
    }
    if (flashTime_ > kEpsilon) {
        flashTime_ -= seconds;
        flashPhase_ += seconds;
        // The phase restarts at 0 and drops any excess, so one tick flips the text at most once,
        // however long the frame was.
        if (flashPhase_ > kFlashPhaseSeconds) {
            flashPhase_ = 0.0;
            text_->SetHidden(!text_->IsHidden(), false);
            text_->Invalidate();
        }
        // Where the blink stops depends on the frames' lengths: the message stays
        // readable for the rest of its time rather than vanish with the last flip.
        if (flashTime_ <= kEpsilon && text_->IsHidden()) {
            text_->SetHidden(false, false);
            text_->Invalidate();
        }
    }
    if (holdTime_ > kEpsilon) {
        holdTime_ -= seconds;
        if (holdTime_ <= kEpsilon)
            Clear();
    }
    bool cloakSeen = false;
    for (auto it = indicators_.begin(); it != indicators_.end(); ++it) {
        if (it->first == kCloaked) {
            cloakSeen = true;
            if (!Cloaked()) {
                // This erases the element the loop stands on, which makes the iterator invalid, so
                // the method must leave at once. Indicators after it get their next update one
                // tick later.
                SetModeIndicator(kCloaked, false, "", 0);
                return;
            }
        }
        it->second.Update(seconds);
    }
    // Added after the loop, so that nothing is inserted during the walk. The cloak indicator
    // follows Cloaked(): one set by a caller while that answers false goes again at the next tick.
    if (!cloakSeen && Cloaked())
        SetModeIndicator(kCloaked, true, "", 0);
}

void StatusBar::SetModeIndicator(int32_t kind, bool show, const std::string& extra, int32_t seconds)
{
    // For the game clock this text is only a start: the first Update finds lastSecond_ at -1 and
    // replaces it with ClockText.
    std::string text = IndicatorText(kind);
    if (!extra.empty())
        text += " " + extra;
    auto it = indicators_.find(kind);
    if (it == indicators_.end()) {
        if (!show)
            return;
        auto label = std::make_unique<RichTextSprite>(RichTextSpriteParams {.x = GetX() + IndicatorOffset(),
                                                                            .y = GetY(),
                                                                            .width = kIndicatorWidth,
                                                                            .height = GetHeight(),
                                                                            .text = text,
                                                                            .fontName = "vt100",
                                                                            .fontSize = 14,
                                                                            .color = IndicatorColor(kind),
                                                                            .keyColor = kStatusMagenta,
                                                                            .systemMemory = true});
        label->SetSingleLine(true);
        indicators_.emplace(kind, ModeIndicatorText(std::move(label), kind, seconds, extra));
        Relayout();
        return;
    }
    // Must come before the erase below, which destroys the label.
    it->second.Label().Invalidate();
    if (!show) {
        indicators_.erase(it);
        Relayout();
        return;
    }
    it->second.Reset(text, seconds, extra);
}

void StatusBar::SetChatBarWidth(int32_t width)
{
    chatBarWidth_ = width;
    Relayout();
}

void StatusBar::Relayout()
{
    // A move to the present place, made for the stacking in MoveTo: it closes the gap of a removed
    // indicator and places a new one.
    MoveTo(GetX(), GetY(), true, true);
}

void StatusBar::MoveTo(int32_t x, int32_t y, bool invalidate, bool withChildren)
{
    Wnd::MoveTo(x, y, invalidate, withChildren);
    text_->MoveTo(x + 4, y, invalidate, true);
    // The first indicator is level with the bar and each next one sits higher by the height of the
    // one before: with y at 700 and labels 20 high the tops are 700, 680 and 660.
    int32_t top = y;
    for (auto& [kind, indicator] : indicators_) {
        indicator.Label().MoveTo(x + IndicatorOffset(), top, invalidate, true);
        top -= indicator.Label().GetHeight();
    }
}

void StatusBar::Draw(const Brisk::Rect& clip)
{
    text_->Draw(clip);
    for (auto& [kind, indicator] : indicators_)
        indicator.Label().Draw(clip);
}

void StatusBar::PostDraw()
{
    if (!text_->IsHidden())
        text_->PostDraw();
    for (auto& [kind, indicator] : indicators_) {
        // The flag spares rendering in every frame; a running game clock, for example, needs it
        // only when its second changes.
        if (!indicator.rendered) {
            indicator.Label().RenderText();
            indicator.rendered = true;
        }
        indicator.Label().PostDraw();
    }
}

void StatusBar::RestoreSurfaces()
{
    text_->RestoreSurfaces();
    // Only marks the labels: the next PostDraw renders their texts afresh.
    for (auto& [kind, indicator] : indicators_)
        indicator.rendered = false;
}

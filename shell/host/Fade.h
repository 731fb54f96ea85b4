#pragma once

// One timed fade of a picture, the splash window's or a captured screen: a timer
// counts down from the duration, and the picture is drawn darker (fading out) or
// lighter (fading in) as it runs. The end comes one step after the timer reached
// zero, so the last, fully faded picture is shown for one frame before the fade
// goes. A fade that is not running is inactive and steps do nothing.
class Fade {
public:
    enum class Direction { In = 0, Out = 1 };

    void Start(float duration, Direction direction);
    // Lowers the timer; true on the step the fade ends (it is then inactive).
    bool Step(float seconds);
    void Stop();

    // 0 (plain) to 255 (black); a fade whose timer stopped draws plainly.
    int DarkenLevel() const;

    bool IsActive() const { return active_; }
    float Timer() const { return timer_; }
    Direction GetDirection() const { return direction_; }
    // Whether the picture was drawn since the start (the screen fade's timer waits for it).
    bool WasDrawn() const { return drawn_; }
    void MarkDrawn() { drawn_ = true; }

private:
    float timer_ = -1.0f;
    float duration_ = 0.0f;
    Direction direction_ = Direction::In;
    bool active_ = false;
    bool drawn_ = false;
};

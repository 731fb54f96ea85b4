#pragma once

#include <string>

// What the tutorial asks of the game around it: its message window, the buttons it
// makes blink and the player's situation its "If" commands test. The tutorial's owner
// gives one; while none is given the tutorial's messages and blinking go nowhere and
// every situation reads false.
class TutorialHost {
public:
    virtual ~TutorialHost() = default;
    // Closes the window that shows now (as finished) and shows the text in a new one.
    virtual void ShowTutorialMessage(const std::string& text) = 0;
    virtual void CloseTutorialWnd(bool finished) = 0;
    virtual void FlashNextButton() = 0;
    // Opens the quick-buttons bar and switches its go-to button's blinking.
    virtual void FlashMoveButton() = 0;
    virtual bool IsInSpace() const = 0;
    virtual bool IsOnPlanet() const = 0;
    virtual bool IsGalaxyMapOpen() const = 0;
    virtual bool IsPortScreenOpen() const = 0;
};

#pragma once

class ChatEntry;
class InputRouter;

// Who holds the keyboard on this main-loop pass, for the ship's control sampling: the
// chat line (typing into it, Alt held, or a click on it less than 2 s ago), or a
// field of an open full-size screen (a screen is open and some window other than the
// chat line has the focus). While either holds it, no key flies or fires the ship.
// Without a chat bar only Alt takes the keyboard and no screen field counts; without
// the router nothing does.
struct KeyboardClaims {
    bool keyboardTaken = false;
    bool screenInputFocused = false;

    static KeyboardClaims Read(const InputRouter* router, ChatEntry* chat);
};

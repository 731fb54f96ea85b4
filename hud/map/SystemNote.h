#pragma once

#include <string>

// The player's private note on the star system the notes panel shows, kept by the
// server: the text being edited, whether the shown system's note has arrived and
// whether it was edited since. A note is saved (request 78) only when it is both
// loaded and modified, so one system's text is never saved over another's: an answer
// for another system than the one shown changes nothing, and editing waits until the
// shown system's note has arrived. A note too long for the request's string is cut
// to 255 bytes rather than dropped.
class SystemNote {
public:
    static constexpr size_t kMaxBytes = 255;
    static constexpr const char* kWaitingText = "Accessing databank...";

    int System() const { return system_; }
    const std::string& Text() const { return text_; }
    bool IsLoaded() const { return loaded_; }
    bool IsModified() const { return modified_; }
    // Whether the player may type into the note now.
    bool IsEditable() const { return system_ >= 0 && loaded_; }

    // Another system is shown: a modified note of the old one is saved first. The
    // text stays until the new system's note arrives.
    void Show(int system);
    // The server's answer for a system (its id compared as 16 bits).
    void OnAnswer(int system, const std::string& text);
    // The player typed; refused (false) until the shown system's note has arrived.
    bool Edit(const std::string& text);
    // Saves a loaded, modified note; true when a request went out.
    bool SaveIfModified();

private:
    int system_ = -1;
    std::string text_ = kWaitingText;
    bool loaded_ = false;
    bool modified_ = false;
};

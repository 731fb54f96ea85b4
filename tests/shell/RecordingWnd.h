/*
 * Each handler appends its line to the caller's log before it answers, so windows given the same
 * log leave one list in the order they were called. Moves and button events are answered by
 * position, the wheel, keys, characters and client events by the public switches, and leave and
 * focus changes with false.
 */
#pragma once

#include "ui/PointerState.h"
#include "ui/Wnd.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ShellTest {

using Log = std::vector<std::string>;

// A window that writes each event it gets into a shared log as "name event", and
// takes what its switches say: the mouse inside itself, keys, characters and client
// events.
class RecordingWnd : public Wnd {
public:
    RecordingWnd(Log& log, std::string name, int x, int y, int w, int h) : Wnd(x, y, w, h, -1.0), log_(log), name_(std::move(name)) {}

    bool OnMouseMove(int32_t x, int32_t y) override
    {
        Note("move");
        PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get();
        // A negative `cursor` or a missing pointer service leaves the pointer's picture alone.
        if (pointer && cursor >= 0 && HitTest(x, y))
            pointer->SetCursor(cursor, true, false);
        return HitTest(x, y);
    }
    // The comma operator logs first, then returns its right-hand value.
    bool OnMouseLeave(int32_t, int32_t) override { return Note("leave"), false; }
    bool OnLButtonDown(int32_t x, int32_t y) override { return Note("ldown"), HitTest(x, y); }
    bool OnLButtonUp(int32_t x, int32_t y) override { return Note("lup"), HitTest(x, y); }
    bool OnRButtonDown(int32_t x, int32_t y) override { return Note("rdown"), HitTest(x, y); }
    bool OnRButtonUp(int32_t x, int32_t y) override { return Note("rup"), HitTest(x, y); }
    bool OnMouseWheel(int32_t) override { return Note("wheel"), takesMouse; }
    bool OnKeyDown(int32_t key) override { return Note("key " + std::to_string(key)), takesKeys; }
    bool OnKeyUp(int32_t key) override { return Note("keyup " + std::to_string(key)), takesKeys; }
    // Only the low byte is logged: 65 gives "char A", and so does 321.
    bool OnChar(int32_t c) override { return Note(std::string("char ") + char(c)), takesChars; }
    bool OnClientEvent(int32_t event) override { return Note("event " + std::to_string(event)), takesEvents; }
    bool OnFocusChanged(Brisk::DrawListElement* focus) override
    {
        Note(focus ? "focus" : "unfocus");
        return false;
    }
    bool DropsFocusOnOutsideClick() const override { return dropsFocus; }

    // Read by the wheel alone, which brings no position to hit-test.
    bool takesMouse = true;
    bool takesKeys = false;
    bool takesChars = false;
    bool takesEvents = false;
    bool dropsFocus = false;
    int32_t cursor = -1;

private:
    void Note(const std::string& what) { log_.push_back(name_ + " " + what); }

    // Held by reference, so the log must outlive the window.
    Log& log_;
    std::string name_;
};

}  // namespace ShellTest

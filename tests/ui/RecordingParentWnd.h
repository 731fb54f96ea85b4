/*
 * Turns the notices a child widget sends its parent into data a test can compare. Most become one
 * line of text in log, in order of arrival; slider changes are kept as numbers, and text changes
 * only bump a counter, so typing does not bury the last line of log. A test presets the answers to
 * Enter and Tab or hangs a callback on commands and Enter, then drives the child and reads the
 * records. Nothing here clears them, so a test that reuses the parent clears log itself.
 */
#pragma once

#include "ui/Wnd.h"

#include <functional>
#include <string>
#include <vector>

namespace UiTest {

// A parent window that writes down what its children report, and answers handled.
class RecordingParentWnd : public Wnd {
public:
    RecordingParentWnd(int x = 0, int y = 0, int w = 0, int h = 0) : Wnd(x, y, w, h, -1.0) {}

    bool OnCommand(int32_t sender) override
    {
        Note("command " + std::to_string(sender));
        if (onCommand)
            onCommand(sender);
        return true;
    }
    bool OnChildDragMove(int32_t sender, int32_t x, int32_t y) override
    {
        Note("drag move " + std::to_string(sender) + " " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool OnChildDragEnd(int32_t sender, int32_t x, int32_t y) override
    {
        Note("drag end " + std::to_string(sender) + " " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool OnChildRightClick(Brisk::DrawListElement* /*child*/, int32_t x, int32_t y) override
    {
        Note("right click " + std::to_string(x) + "," + std::to_string(y));
        return true;
    }
    bool OnSliderChanged(int32_t sender, float value, int32_t flags) override
    {
        sliderNotices.push_back({sender, value, flags});
        return true;
    }
    bool OnScroll(int32_t sender, float position, bool vertical) override
    {
        // std::to_string writes six decimals, so sender 12 at 0.5 reads "scroll 12 0.500000 v".
        Note("scroll " + std::to_string(sender) + " " + std::to_string(position) + (vertical ? " v" : " h"));
        return true;
    }
    bool OnSelectionChanged(int32_t sender, int32_t index) override
    {
        Note("select " + std::to_string(sender) + " " + std::to_string(index));
        return true;
    }
    bool OnEnterKey(int32_t sender) override
    {
        Note("enter " + std::to_string(sender));
        // The line is logged first, so the callback already finds this Enter in log; takesEnter is
        // read afterwards, so the callback can still change the answer.
        if (onEnter)
            onEnter(sender);
        return takesEnter;
    }
    bool OnTabKey() override
    {
        Note("tab");
        return takesTab;
    }
    bool OnTextChanged(int32_t sender) override
    {
        ++textChanges;
        lastTextSender = sender;
        return true;
    }
    bool OnFocusChanged(Brisk::DrawListElement* /*focus*/) override
    {
        Note("focus");
        // False, unlike most notices here: the change is recorded but not claimed as handled.
        return false;
    }
    bool OnChildFocusChanged(Brisk::DrawListElement* /*focus*/) override
    {
        Note("child focus");
        return false;
    }
    void Note(const std::string& what) { log.push_back(what); }

    struct SliderNotice {
        int32_t sender;
        float value;
        int32_t flags;
    };
    std::vector<SliderNotice> sliderNotices;
    int textChanges = 0;
    int32_t lastTextSender = -1;
    bool takesEnter = true;
    bool takesTab = false;

    std::vector<std::string> log;
    // Runs at each command, while the child waits for the answer.
    std::function<void(int32_t)> onCommand;
    // Runs at each Enter, before the answer.
    std::function<void(int32_t)> onEnter;
};

}  // namespace UiTest

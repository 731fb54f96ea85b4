#pragma once

#include "ui/ScreenKind.h"

#include <cstdint>
#include <string>

// A clickable run of rich text, recorded by each render pass with the screen
// rectangle its shown text covers and handed to the window manager when clicked.
struct RichTextLink {
    static constexpr int32_t kDefaultKind = NumberOf(ScreenKind::Encyclopedia);  // encyclopedia page, or a plain value
    static constexpr int32_t kUserKind = NumberOf(ScreenKind::Character);
    static constexpr int32_t kCoordinatesKind = NumberOf(ScreenKind::GalaxyMap);

    int32_t kind = kDefaultKind;  // the window-command kind the client opens, 0..39
    int32_t value = 0;            // the page of plain and "a-b" links, 0..92
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
    int32_t x = 0, y = 0;         // coordinates of a coordinate link
    int32_t second = 0;           // the number after the dash of "a-b" and item links
    float scrollFraction = 0.0f;  // the widget's scroll position when clicked
    int32_t userId = 0;
    std::string name;
    std::string address;          // the shown text of a "url" link

    bool Contains(int32_t px, int32_t py) const { return left <= px && px < right && top <= py && py < bottom; }
};

#pragma once

#include "engine/core/Geometry.h"

#include <array>
#include <cstdint>

class ClientOptions;

// Where the session's view lies on the screen: the whole screen it draws on, the
// game field its star field is laid out for, the interface panel where full-size
// screens stand, and the four strips around that panel (with the same strips
// widened toward it) that the view keeps drawing while such a screen covers it.
//
// The session (ArenaView) owns it. Nothing here fails: without the options record
// the panel starts at the screen's corner, and a strip that falls outside the screen
// is empty.
class ViewLayout {
public:
    static constexpr int kPanelWidth = 840;
    static constexpr int kPanelHeight = 576;
    static constexpr int32_t kStripWidening = 16;

    // `view` is the game field's size; the screen is the program's screen layout.
    ViewLayout(const Brisk::Rect& view, const ClientOptions* options);

    const Brisk::Rect& GetScreenRect() const { return screenRect_; }
    const Brisk::Rect& GetPanelRect() const { return panelRect_; }
    const Brisk::Rect& GetFieldRect() const { return fieldRect_; }
    // The four strips around the panel, then the same strips widened toward it.
    const std::array<Brisk::Rect, 8>& GetHudRects() const { return hudRects_; }
    // The interface panel where a full-size screen put itself: the strips around it,
    // which the view keeps drawing while the screen is open, follow it.
    void SetHudLayout(int32_t x, int32_t y);
    // Whether an interface screen covers the view: the view then draws only in the
    // widened strips around the panel.
    void SetInterfaceScreenOpen(bool open) { interfaceScreenOpen_ = open; }
    bool IsInterfaceScreenOpen() const { return interfaceScreenOpen_; }

private:
    // The strips made again from the panel's place and the screen.
    void LayoutHudRects();

    Brisk::Rect screenRect_;
    Brisk::Rect panelRect_;
    Brisk::Rect fieldRect_;
    std::array<Brisk::Rect, 8> hudRects_{};
    bool interfaceScreenOpen_ = false;
};

#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>

namespace Brisk {
class DrawList;
}

// What a window outside any draw list asks of the window manager: the main draw list
// to invalidate or attach into, and the screen's size in game pixels. The client's
// input router (shell/) implements it and installs it through
// `Brisk::ServiceSlot<UiScreen>`. While none is installed such a window invalidates
// nothing and the screen counts as 1024 x 768.
class UiScreen {
public:
    virtual Brisk::DrawList* GetDrawList() = 0;
    virtual int32_t GetScreenWidth() const = 0;
    virtual int32_t GetScreenHeight() const = 0;

protected:
    ~UiScreen() = default;
};

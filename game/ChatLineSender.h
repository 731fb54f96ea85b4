#pragma once

#include "engine/core/ServiceSlot.h"

#include <string>

// Sends one chat line with no target over the game connection; the galaxy editor's
// commands travel this way. The game connection implements it. Without one the
// line cannot go anywhere: the caller logs it as not handled.
class ChatLineSender {
public:
    virtual ~ChatLineSender() = default;

    virtual void SendChatLine(const std::string& text) = 0;
};

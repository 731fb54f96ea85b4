#pragma once

#include "engine/core/ServiceSlot.h"

// What the toolkit reads of the client's settings. The client object implements it
// and installs it through `Brisk::ServiceSlot<UiClient>`; while none is installed the
// toolkit takes every setting as off.
class UiClient {
public:
    virtual ~UiClient() = default;

    // The word-filter option: rich text masks offensive words of added text.
    virtual bool IsWordFilterOn() const = 0;
};

#pragma once

#include "engine/core/ServiceSlot.h"

#include <cstdint>

// What the toolkit reads of the client's settings and asks of the client itself. The
// client object implements it and installs it through `Brisk::ServiceSlot<UiClient>`;
// while none is installed the toolkit takes every setting as off, the main window as
// in the foreground (edit carets blink), and an alert is logged as not handled.
class UiClient {
public:
    // The edit fields' alerts: a character refused because the field is full, and
    // the caret reaching 17/20 of the field's limit. The fields ask for each kind at
    // most once every 3 seconds.
    static constexpr int32_t kAlertFieldFull = 0;
    static constexpr int32_t kAlertNearlyFull = 1;

    virtual ~UiClient() = default;

    // The word-filter option: rich text masks offensive words of added text.
    virtual bool IsWordFilterOn() const = 0;
    // Whether the main window is the foreground window.
    virtual bool IsAppForeground() const = 0;
    // Plays the alert sound group of the kind.
    virtual void PlayAlertSound(int32_t kind) = 0;
};

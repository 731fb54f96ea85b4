#pragma once

#include "client/dialogs/RequestDialog.h"

// "Join Game?" while the player watches a team battle: yes sends "/spectate 0" over the
// game connection to join; it closes by itself after 45 seconds without an answer, and
// the heads-up display is drawn again when it goes. Without a game connection a yes
// sends nothing (logged).
class YouAreSpectatingWnd : public RequestDialog {
public:
    static constexpr double kLifetime = 45.0;

    YouAreSpectatingWnd(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& yesText, const std::string& noText,
                        const std::string& message, const std::string& title)
        : RequestDialog(x, y, width, height, yesText, noText, message, title, kLifetime)
    {
    }
    void OnYes() override;
    void Close() override;
};

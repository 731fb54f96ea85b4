#pragma once

#include "client/dialogs/RequestDialog.h"

// "Join Game?" while the player watches a team battle: yes sends "/spectate 0" over the
// game connection to join; it closes by itself after 45 seconds without an answer, and
// the heads-up display is drawn again when it goes. Without a game connection a yes
// sends nothing (logged).
class YouAreSpectatingWnd : public RequestDialog {
public:
    static constexpr double kLifetime = 45.0;

    // Its lifetime is kLifetime and it has no close button, whatever `params` say.
    explicit YouAreSpectatingWnd(const AreYouSureWndParams& params) : RequestDialog(WithLifetime(params, kLifetime, false))
    {
    }
    void OnYes() override;
    void Close() override;
};

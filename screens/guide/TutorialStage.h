#pragma once

#include "screens/guide/TutorialHost.h"
#include "space/TutorialEvents.h"

#include <functional>

namespace Brisk {
class DrawList;
}
class ChatLine;
class SessionView;
class TutorialManager;
class TutorialWnd;

// The tutorial's surroundings in the game: at most one tutorial window in the draw
// list it is given, and the situation read from the session. Made with the session
// and given to the tutorial for its life; going, it closes its window as finished and
// takes itself back from the tutorial. Without a draw list no window opens; without a
// session the player counts as nowhere. It passes the player's actions that the
// session, the heads-up display and the trading screens report (`TutorialEvents`,
// which the shell's guide answers hand it while it exists) on to the tutorial. The quick-buttons bar is the HUD's: its
// owner hands the stage the HUD's move-button blink, and while none is given, or the
// bar is gone, the blink is logged as not handled. Whether the galaxy map is open is
// asked of the function it is made with (none: never open).
class TutorialStage : public TutorialHost, public TutorialEvents {
public:
    static constexpr int32_t kWindowLayer = 800004;

    TutorialStage(TutorialManager& tutorial, Brisk::DrawList* list, const SessionView* session, ChatLine& chat,
                  std::function<bool()> galaxyMapOpen = {});
    ~TutorialStage() override;

    void ShowTutorialMessage(const std::string& text) override;
    void CloseTutorialWnd(bool finished) override;
    void FlashNextButton() override;
    void FlashMoveButton() override;
    bool IsInSpace() const override;
    bool IsOnPlanet() const override;
    bool IsGalaxyMapOpen() const override;
    bool IsPortScreenOpen() const override;

    // --- TutorialEvents
    void OnShipMoved() override;
    void OnGoto() override;
    void OnEnterMode() override;
    void OnAutopilotToSystem() override;
    void OnMoveButtonPressed() override;
    void OnResourceBought() override;
    void OnMerchantDocked() override;

    // The HUD's move-button blink; false when it could not blink.
    void SetMoveButtonFlasher(std::function<bool()> flasher) { flashMoveButton_ = std::move(flasher); }
    TutorialWnd* GetWindow() const { return window_; }

private:
    TutorialManager& tutorial_;
    Brisk::DrawList* list_;
    const SessionView* session_;
    ChatLine& chat_;
    std::function<bool()> galaxyMapOpen_;
    TutorialWnd* window_ = nullptr;
    std::function<bool()> flashMoveButton_;
};

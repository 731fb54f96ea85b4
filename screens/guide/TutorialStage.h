#pragma once

#include "screens/guide/TutorialHost.h"

namespace Brisk {
class DrawList;
}
class ArenaView;
class TutorialManager;
class TutorialWnd;

// The tutorial's surroundings in the game: at most one tutorial window in the draw
// list it is given, and the situation read from the session. Made with the session
// and given to the tutorial for its life; going, it closes its window as finished and
// takes itself back from the tutorial. Without a draw list no window opens; without a
// session the player counts as nowhere. The quick-buttons bar is the HUD's, so the
// move button's blinking is logged as not handled.
class TutorialStage : public TutorialHost {
public:
    static constexpr int32_t kWindowLayer = 800004;

    TutorialStage(TutorialManager& tutorial, Brisk::DrawList* list, const ArenaView* arena);
    ~TutorialStage() override;

    void ShowTutorialMessage(const std::string& text) override;
    void CloseTutorialWnd(bool finished) override;
    void FlashNextButton() override;
    void FlashMoveButton() override;
    bool IsInSpace() const override;
    bool IsOnPlanet() const override;
    bool IsGalaxyMapOpen() const override;
    bool IsPortScreenOpen() const override;

    TutorialWnd* GetWindow() const { return window_; }

private:
    TutorialManager& tutorial_;
    Brisk::DrawList* list_;
    const ArenaView* arena_;
    TutorialWnd* window_ = nullptr;
};

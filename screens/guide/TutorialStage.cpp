/*
 * Connects the tutorial to the game by registering itself as the manager's host. The manager asks
 * it for windows, blinking and the player's situation, and it hands player actions back to the
 * manager. It keeps a plain pointer to the open window, which the window's gone callback clears.
 * The window's callbacks hold the stage's address.
 */
#include "screens/guide/TutorialStage.h"

#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialWnd.h"
#include "space/SessionView.h"
#include "ui/widgets/ButtonWnd.h"

TutorialStage::TutorialStage(TutorialManager& tutorial, Brisk::DrawList* list, const SessionView* session, ChatLine& chat,
                             std::function<bool()> galaxyMapOpen)
    : tutorial_(tutorial), list_(list), session_(session), chat_(chat), galaxyMapOpen_(std::move(galaxyMapOpen))
{
    tutorial_.SetHost(this);
}

TutorialStage::~TutorialStage()
{
    CloseTutorialWnd(true);
    // Another host may have been set since, and that one must stay.
    if (tutorial_.GetHost() == this)
        tutorial_.SetHost(nullptr);
}

void TutorialStage::ShowTutorialMessage(const std::string& text)
{
    // The old window is closed as finished, so replacing it puts no line in the chat. This happens
    // even when there is no draw list for a new one.
    CloseTutorialWnd(true);
    if (!list_)
        return;
    auto* window = new TutorialWnd(text,
        TutorialWnd::Actions {
            .next = [this] { tutorial_.CompleteCurrent(true); },
            .close = [this] { CloseTutorialWnd(false); },
            .gone = [this](TutorialWnd* gone) {
                // The comparison keeps a late call from an older window from clearing the pointer
                // to a newer one.
                if (window_ == gone)
                    window_ = nullptr;
            },
        },
        chat_);
    window->SetZ(kWindowLayer, false);
    list_->Add(window, false);
    // The constructor only creates the buttons and the text; they are attached here, once the
    // window is in the list.
    window->OnAttached();
    window->Invalidate();
    window_ = window;
}

void TutorialStage::CloseTutorialWnd(bool finished)
{
    TutorialWnd* window = window_;
    if (!window)
        return;
    // Cleared first, because `Close` calls back into the stage. The finished mark below must also
    // precede `Close`, which reads it to decide on the chat line.
    window_ = nullptr;
    window->Invalidate();
    if (finished)
        window->SetFinished();
    window->Close();
}

void TutorialStage::FlashNextButton()
{
    if (window_ && window_->GetNextButton())
        window_->GetNextButton()->SetBlinking(true);
}

void TutorialStage::FlashMoveButton()
{
    if (!flashMoveButton_ || !flashMoveButton_())
        Brisk::LogNotHandled("QuickButtons", "FlashMoveButton");
}

void TutorialStage::OnShipMoved()
{
    // The result is ignored: an action no current command waits for has no effect.
    tutorial_.OnShipMoved();
}

void TutorialStage::OnGoto()
{
    tutorial_.OnGoto();
}

void TutorialStage::OnEnterMode()
{
    tutorial_.OnEnterMode();
}

void TutorialStage::OnAutopilotToSystem()
{
    tutorial_.OnAutopilotToSystem();
}

void TutorialStage::OnMoveButtonPressed()
{
    tutorial_.OnMoveButtonPressed();
}

void TutorialStage::OnResourceBought()
{
    tutorial_.OnResourceBought();
}

void TutorialStage::OnMerchantDocked()
{
    tutorial_.OnMerchantDocked();
}

bool TutorialStage::IsInSpace() const
{
    return session_ && session_->IsInSpace();
}

bool TutorialStage::IsOnPlanet() const
{
    return session_ && session_->IsOnSurface();
}

bool TutorialStage::IsGalaxyMapOpen() const
{
    // Calling an empty std::function throws, hence the test before the call.
    return galaxyMapOpen_ && galaxyMapOpen_();
}

bool TutorialStage::IsPortScreenOpen() const
{
    return session_ && session_->IsDockedScreenUp();
}

#include "shell/kvclient/KVClient.h"
#include "shell/session/ClientGuide.h"
#include "shell/session/GalaxyConnection.h"

#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/SpaceSpriteSet.h"
#include "shell/host/DisplayMode.h"
#include "shell/host/ScreenEffects.h"
#include "shell/startup/ClientStartup.h"

#include <algorithm>
#include "space/session/PlayerFlight.h"

void KVClient::Update(double seconds)
{
    seconds = std::min(seconds, kLongestFrame);
    startup_->Step(seconds);
    effects_->Step(float(seconds));
    if (rootDrawList_)
        rootDrawList_->Update(seconds);
    if (world_->Arena()) {
        world_->Arena()->Step().SetGameConnected(connection_->IsGameConnected());
        // The steps' control state goes once they have all run: a frame's lump of
        // steps must not send a lump of reports.
        if (stepDrain_.Run(seconds, [this](double step) { world_->Arena()->Step().FixedStep(step); }) > 0)
            world_->Arena()->Flight().ReportControls();
        world_->SendControlOutbox();
        guide_->StepTutorial(seconds);
    }
    StepConnections(seconds);
    connection_->StepAssetDownloads();
    // A burst of datagrams must not starve the drawing.
    int polled = 0;
    ClientServerUDPSocket* datagrams = connection_->Datagrams();
    while (datagrams && polled < kDatagramsPerFrame && datagrams->Poll() == UDPSocket::Received)
        ++polled;
    display_->RunRequestedToggle();
}

void KVClient::ShowFrontEnd(bool allowNewAccount, bool onlyWhenNoneOpen)
{
    if (onlyWhenNoneOpen && frontEnd_->IsFrontEndWindowOpen())
        return;
    frontEndShown_ = true;
    if (allowNewAccount && startup_->AccountAge() < ClientStartup::kNewAccountWindowAge)
        frontEnd_->OpenNewUserWnd();
    else
        frontEnd_->OpenLoginWnd();
    if (rootDrawList_)
        rootDrawList_->InvalidateAll();
}

void KVClient::Draw()
{
    // Whether something other than the root draw list paints the picture under it
    // this frame; once nothing does, the list paints its own black backdrop, so a
    // window that closes or a text that shrinks leaves nothing behind.
    bool paintedUnder = startup_->Draw();
    paintedUnder = paintedUnder || effects_->IsFading();
    effects_->DrawFades();
    frameDrawnWhole_ = paintedUnder || world_->Arena() || !rootDrawList_;
    frameLeftOut_ = false;
    worldUnchanged_ = false;
    presentedMarks_.clear();
    // Right after a screen fade starts only the fading picture shows.
    if (effects_->HoldTimer() > 0.0f || paintedUnder || !world_->Arena()) {
        worldKeyValid_ = false;
        if (effects_->HoldTimer() > 0.0f)
            return;
    }
    overAreasPermitted_ = false;
    if (world_->Arena() && !paintedUnder && LeaveOutWorldFrame()) {
        frameLeftOut_ = true;
        return;
    }
    if (world_->Arena() && !paintedUnder && onlyMarksChanged_) {
        // The screens, then the heads-up display, each clipped to the marked cells, as
        // the whole frame draws them there (a screen drawn whole would paint beyond
        // them, under heads-up windows not drawn again); the present shows that area.
        const std::vector<Brisk::Rect> marked = rootDrawList_->DirtyArea();
        rootDrawList_->DrawAllOver(marked);
        world_->Arena()->GetHudDrawList().DrawAllOver(marked);
        rootDrawList_->ClearDirty(0);
        world_->Arena()->GetHudDrawList().ClearDirty(0);
        frameDrawnWhole_ = false;
        return;
    }
    if (world_->Arena()) {
        // The session holds the world back while there is no ship to show or the
        // drawing is not enabled yet after entering the galaxy; the last front-end
        // picture (the creation screen) must not stay on the screen meanwhile. Once it
        // draws, the session paints its own backdrop.
        ArenaView& arena = *world_->Arena();
        arena.Changes().Permit(overAreasPermitted_ && !paintedUnder);
        // Kept also for a frame drawn whole in the plain form, so that the frames after
        // it may still be drawn over their areas.
        arena.Changes().KeepRecord(true);
        const int64_t framesOverAreas = arena.Changes().FramesOverAreas();
        // In space a heads-up window that changed (a caret's blink, a chat line) is drawn
        // over the world, which is drawn whole for it; with the world's key unchanged
        // everything else comes out as it stands in the back buffer, so the present
        // shows the areas marked before the drawing alone (the drawing's own marks
        // change nothing).
        if (onlyMarksShown_ && !arena.Step().IsDrawBlocked())
            presentedMarks_ = rootDrawList_->DirtyArea();
        if (arena.Step().IsDrawBlocked())
            Brisk::GetDisplayDevice().Clear();
        else
            arena.Render();
        if (arena.Changes().FramesOverAreas() != framesOverAreas) {
            // The view drew only its changed areas: the screens, then the heads-up
            // display, over those areas alone, as the whole frame orders them; the
            // present shows those areas (nothing when none changed).
            rootDrawList_->DrawAllOver(arena.Changes().Areas());
            arena.DrawHud();
            rootDrawList_->ClearDirty(0);
            arena.GetHudDrawList().ClearDirty(0);
            frameDrawnWhole_ = false;
            return;
        }
        // The screens of the root list over the world (the galaxy map, the port and
        // docked screens, the about screen), then the heads-up display over both. A
        // world frame is painted whole, so the screens are too.
        if (rootDrawList_) {
            rootDrawList_->ClearBackdrop();
            rootDrawList_->DrawAll();
        }
        world_->Arena()->DrawHud();
        // The frame shows every change marked until now, and the marks the drawing
        // itself makes (bars that switch their frames while they draw) change nothing.
        if (rootDrawList_)
            rootDrawList_->ClearDirty(0);
        world_->Arena()->GetHudDrawList().ClearDirty(0);
    } else if (rootDrawList_) {
        if (paintedUnder)
            rootDrawList_->ClearBackdrop();
        else
            rootDrawList_->SetBackdrop(0);
        rootDrawList_->Draw();
    }
}

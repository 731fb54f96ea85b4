#include "shell/kvclient/KVClient.h"
#include "shell/host/ScreenEffects.h"
#include "shell/session/WorldHost.h"

#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/PictureKey.h"
#include "engine/gfx/BackBuffer.h"
#include "hud/GameHud.h"
#include "hud/panels/Radar.h"
#include "platform/video/Surface.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "engine/gfx/SurfaceResult.h"
#include "net/ClientServerTCPSocket.h"
#include "protocol/requests/RequestChannel.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "shell/input/InputRouter.h"

#include <string>

bool KVClient::LeaveOutWorldFrame()
{
    // The key is kept also while frames are not left out, so that it always belongs to
    // the picture in the back buffer.
    Brisk::PictureKey key;
    bool told = world_->Arena()->AddFrameKey(key);
    // The radar paints the session's objects, also those beyond the view, and marks
    // no area when they move. Its content is keyed once and counts in both keys below:
    // keying it walks the whole system's radar picture.
    Brisk::PictureKey radarKey;
    bool radarTold = true;
    if (Radar* radar = hud_ ? hud_->GetRadar() : nullptr)
        radarTold = radar->AddContentKey(radarKey);
    Brisk::PictureKey effectsKey;
    effects_->AddToFrameKey(effectsKey);
    // The heads-up windows' and the screens' key: the view may draw the frame over its
    // changed areas only while every heads-up window and every screen shows what the
    // last frame drew (the radar's content and the screens' order and places
    // unchanged, no window marked, no frame-rate text, drawn after the frame over its
    // own area).
    Brisk::PictureKey hudKey;
    hudKey.Add(radarKey.Value());
    hudKey.Add(effectsKey.Value());
    const bool hudTold = radarTold;
    told = told && radarTold;
    key.Add(radarKey.Value());
    key.Add(effectsKey.Value());
    // The screens of the root list: which draw, where, in which order. A window that
    // shows or hides marks its area, so that change is repainted by the marks.
    if (rootDrawList_) {
        rootDrawList_->VisitElements([&](Brisk::DrawListElement* element) {
            const Brisk::Rect bounds = element->GetBoundingRect();
            key.AddPointer(element);
            key.Add(element->IsSkipDraw());
            key.AddRect(bounds);
            hudKey.AddPointer(element);
            hudKey.Add(element->IsSkipDraw());
            hudKey.Add(element->IsHidden());
            hudKey.AddRect(bounds);
            return true;
        });
    }
    // A window that changed marked its area in its list (the heads-up list passes its
    // marks on to the root list); the whole frame drawn then takes them all.
    Brisk::DrawList& hudList = world_->Arena()->GetHudDrawList();
    const bool marked = (rootDrawList_ && rootDrawList_->HasDirtyCells()) || hudList.HasDirtyCells();
    const Platform::Surface* back = Brisk::GetBackSurface();
    const bool backAsLeft = back != nullptr && back->Serial() == backSerial_ && back->Version() == backVersion_;
    const bool same = restingFrames_ && told && worldKeyValid_ && backAsLeft && !marked && key.Value() == worldKey_;
    // Docked the world draws nothing under the screens, so what changed is all in the
    // marked areas (a caret's blink, a chat line): only they are drawn again. The
    // frame-rate text is drawn after the frame over its own area, so it keeps frames whole.
    onlyMarksShown_ = restingFrames_ && told && worldKeyValid_ && backAsLeft && marked && key.Value() == worldKey_ && rootDrawList_ &&
                      hudList.GetLinkedList() == rootDrawList_.get() && !effects_->IsFrameRateShown();
    onlyMarksChanged_ = onlyMarksShown_ && world_->Arena()->Place().IsDockedScreenUp() && !world_->Arena()->Step().IsDrawBlocked();
    worldUnchanged_ = restingFrames_ && told && worldKeyValid_ && key.Value() == worldKey_;
    worldKey_ = key.Value();
    worldKeyValid_ = told;
    overAreasPermitted_ = restingFrames_ && hudTold && hudKeyValid_ && hudKey.Value() == hudKey_ && backAsLeft && !marked && rootDrawList_ &&
                          hudList.GetLinkedList() == rootDrawList_.get() && !effects_->IsFrameRateShown();
    hudKey_ = hudKey.Value();
    hudKeyValid_ = hudTold;
    return same;
}

int32_t KVClient::PresentFrame()
{
    Brisk::DisplayDevice& display = Brisk::GetDisplayDevice();
    if (frameLeftOut_)
        return Brisk::SurfaceResult::kOk;
    int32_t result = 0;
    if (frameDrawnWhole_ && !presentedMarks_.empty())
        result = display.PresentArea(presentedMarks_);
    else if (frameDrawnWhole_ || !rootDrawList_)
        result = display.Present();
    else
        result = display.PresentArea(rootDrawList_->LastDrawnArea());
    // What a world frame left in the back buffer, which a frame left out keeps showing.
    if (const Platform::Surface* back = Brisk::GetBackSurface()) {
        backSerial_ = back->Serial();
        backVersion_ = back->Version();
    }
    return result;
}

void KVClient::AfterDraw()
{
    world_->RunDeferredActions();
    effects_->StartRequestedFade();
}

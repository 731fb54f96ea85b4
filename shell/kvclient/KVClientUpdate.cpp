#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"

#include "client/settings/ClientOptions.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/gfx/DisplayDevice.h"
#include "engine/gfx/ScreenLayout.h"
#include "net/ClientServerTCPSocket.h"
#include "net/ClientServerUDPSocket.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "space/SpaceSpriteSet.h"

#include <algorithm>
#include "space/session/PlayerFlight.h"

namespace {

constexpr int kOpeningSoundSlot = 96;
constexpr int kOpeningSoundLevel = 188;
constexpr double kOpeningMusicPause = 60.0;
// "Music off" keeps the music paused for good (about four months).
constexpr double kMusicOffPause = 10000000.0;

}  // namespace

void KVClient::Update(double seconds)
{
    seconds = std::min(seconds, kLongestFrame);
    if (!introDone_) {
        StepIntro(seconds);
        if (loadingFinished_)
            sinceLoadingFinished_ += seconds;
        if (!intro_.IsPlaying() && !frontEndShown_ && loadingFinished_)
            ShowFrontEnd(true, true);
    }
    StepFades(float(seconds));
    if (rootDrawList_)
        rootDrawList_->Update(seconds);
    if (world_->Arena()) {
        world_->Arena()->Step().SetGameConnected(connection_->IsGameConnected());
        // The steps' control state goes once they have all run: a frame's lump of
        // steps must not send a lump of reports.
        if (stepDrain_.Run(seconds, [this](double step) { world_->Arena()->Step().FixedStep(step); }) > 0)
            world_->Arena()->Flight().ReportControls();
        world_->SendControlOutbox();
        StepTutorial(seconds);
    }
    StepConnections(seconds);
    connection_->StepAssetDownloads();
    // A burst of datagrams must not starve the drawing.
    int polled = 0;
    ClientServerUDPSocket* datagrams = connection_->Datagrams();
    while (datagrams && polled < kDatagramsPerFrame && datagrams->Poll() == UDPSocket::Received)
        ++polled;
    if (fullScreenToggleRequested_) {
        fullScreenToggleRequested_ = false;
        ToggleFullScreen();
    }
}

void KVClient::StepIntro(double seconds)
{
    if (!introStarted_) {
        StartIntro();
        return;
    }
    if (intro_.Step(seconds)) {
        if (rootDrawList_)
            rootDrawList_->InvalidateAll();
        if (loadingFinished_ && !introEndHandled_) {
            introEndHandled_ = true;
            ShowFrontEnd(true, true);
        }
    }
}

void KVClient::StartIntro()
{
    introStarted_ = true;
    OpenSplashWnd();
    intro_.Start();
    PlayOpeningSound();
}

void KVClient::PlayOpeningSound()
{
    if (!sound_)
        return;
    sound_->StartMusic();
    if (options_->musicOff) {
        sound_->PauseMusic(kMusicOffPause);
        return;
    }
    if ((Brisk::RandomNumber() & 7) == 1 && accountAge_ > kNewAccountWindowAge) {
        sound_->PauseMusic(kOpeningMusicPause);
        sound_->LoadSound(kOpeningSoundSlot, "data\\sounds\\Opening.wav", true);
        sound_->PlaySound(kOpeningSoundSlot, kOpeningSoundLevel, false, false);
    }
}

void KVClient::EndIntro()
{
    intro_.Stop();
    CloseSplashWnd();
    loading_.Release();
    introDone_ = true;
}

void KVClient::SkipIntro()
{
    introSkipped_ = true;
    if (spritesLoaded_)
        ShowFrontEnd(true, true);
}

void KVClient::LoadGameData()
{
    loading_.Load();
    loadingInProgress_ = true;
    if (sprites_ && sprites_->LoadPack(nullptr))
        OnSpritesLoaded();
    if (sound_)
        sound_->LoadAllSounds();
    // The sprite sets end the loading themselves (OnLoadingFinished) after their last image.
    if (spaceSprites_)
        spaceSprites_->LoadAll();
    else
        OnLoadingFinished();
}

void KVClient::OnSpritesLoaded()
{
    spritesLoaded_ = true;
    if (introSkipped_)
        ShowFrontEnd(true, true);
}

void KVClient::OnLoadingFinished()
{
    loadingInProgress_ = false;
    loadingFinished_ = true;
    // How long the loading picture stood, for whoever waited on it.
    LogLine("Loaded the game's data " + std::to_string(Brisk::GetTickMs()) + " ms after the start.");
    const bool waitForIntro = introOn_ && !introSkipped_;
    if (!waitForIntro && !frontEnd_->IsFrontEndWindowOpen() && !world_->Arena())
        ShowFrontEnd(true, true);
}

void KVClient::ShowFrontEnd(bool allowNewAccount, bool onlyWhenNoneOpen)
{
    if (onlyWhenNoneOpen && frontEnd_->IsFrontEndWindowOpen())
        return;
    frontEndShown_ = true;
    if (allowNewAccount && accountAge_ < kNewAccountWindowAge)
        frontEnd_->OpenNewUserWnd();
    else
        frontEnd_->OpenLoginWnd();
    if (rootDrawList_)
        rootDrawList_->InvalidateAll();
}

int KVClient::LoadingFadeLevel() const
{
    if (!loadingFinished_)
        return 0;
    return int(std::clamp(sinceLoadingFinished_ / kLoadingFadeLength * 256.0, 0.0, 255.0));
}

void KVClient::Draw()
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    // Whether something other than the root draw list paints the picture under it
    // this frame; once nothing does, the list paints its own black backdrop, so a
    // window that closes or a text that shrinks leaves nothing behind.
    bool paintedUnder = false;
    if (intro_.IsPlaying()) {
        if (introRepaintFrames_ > 0) {
            --introRepaintFrames_;
            intro_.Repaint();
        }
        intro_.Draw(nullptr, layout.width, layout.height);
        if (rootDrawList_)
            rootDrawList_->InvalidateAll();
        paintedUnder = true;
    }
    const int fade = LoadingFadeLevel();
    if (loadingInProgress_ || intro_.IsPlaying() || fade < 255) {
        loading_.Draw(nullptr, layout.width, layout.height, fade);
        paintedUnder = true;
    }
    // Once the loading screen has faded out, the intro paints its whole picture again
    // for a few frames, so no trace of the loading pictures stays on a still intro.
    const bool loadingVisible = loading_.IsLoaded() && fade < 255;
    if (loadingWasVisible_ && !loadingVisible)
        introRepaintFrames_ = kIntroRepaintFrames;
    loadingWasVisible_ = loadingVisible;
    paintedUnder = paintedUnder || splashFade_.IsActive() || screenFade_.IsActive();
    DrawFades();
    frameDrawnWhole_ = paintedUnder || world_->Arena() || !rootDrawList_;
    frameLeftOut_ = false;
    // Right after a screen fade starts only the fading picture shows.
    if (holdTimer_ > 0.0f || paintedUnder || !world_->Arena()) {
        worldKeyValid_ = false;
        if (holdTimer_ > 0.0f)
            return;
    }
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
        if (world_->Arena()->Step().IsDrawBlocked())
            Brisk::GetDisplayDevice().Clear();
        else
            world_->Arena()->Render();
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

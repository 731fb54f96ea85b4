/*
 * Answers the engine's and the toolkit's calls by passing them on: to the client's hooks, the
 * options, the loading screen, the shared system info or the sound manager. Each hook is tested
 * before it is called, because calling an empty std::function throws, and a fallback value or
 * silence takes its place. The alert sounds also keep a time per kind, which limits how often they
 * play.
 */
#include "shell/host/ClientHost.h"

#include "client/settings/ClientOptions.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "platform/system/System.h"
#include "shell/startup/LoadingScreen.h"
#include "shell/startup/SystemInfo.h"

ClientHost::ClientHost(ClientOptions& options, SoundManager* sound, LoadingScreen& loading, Hooks hooks)
    : options_(options), sound_(sound), loading_(loading), hooks_(std::move(hooks))
{
}

// Writes without asking whether the client logs, so the caller must check the logging hook first.
void ClientHost::LogLine(const std::string& line) const
{
    Brisk::AppendLogString("debug.log", line, true, true);
}

void ClientHost::ShowErrorMessage(const std::string& caption, const std::string& text)
{
    // Asked once, so both log lines follow the same answer. The message is logged before the box
    // goes up and is on file even when the box fails.
    const bool logging = hooks_.logging && hooks_.logging();
    if (logging)
        LogLine(caption + text);
    const Platform::MessageBoxResult box = Platform::ShowMessageBox(caption, text, Platform::MessageBoxIcon::Error);
    if (logging && box.outcome == Platform::MessageBoxResult::Outcome::kFailed)
        LogLine("The message box could not be shown: " + box.failure);
}

bool ClientHost::IsDownloadableAsset(const std::string& /*name*/) const
{
    // Nothing is fetched from the game server until the missing-asset list exists.
    return false;
}

bool ClientHost::UseSystemMemorySurfaces() const
{
    return !hooks_.systemMemorySurfaces || hooks_.systemMemorySurfaces();
}

Brisk::LightMapView ClientHost::GetSharedLightMap() const
{
    return hooks_.sharedLightMap ? hooks_.sharedLightMap() : Brisk::LightMapView{};
}

uint32_t ClientHost::GetStartTime() const
{
    return hooks_.startTime ? hooks_.startTime() : 0;
}

Brisk::DesktopSizeSource::Size ClientHost::GetDesktopSize() const
{
    const SystemInfo& info = GetSystemInfo();
    return Size{info.desktopCopyWidth, info.desktopCopyHeight};
}

void ClientHost::SetLoadingProgress(float progress)
{
    loading_.SetProgress(progress);
}

void ClientHost::PumpMessage()
{
    if (hooks_.pumpMessage)
        hooks_.pumpMessage();
}

void ClientHost::OnLoadingFinished()
{
    if (hooks_.loadingFinished)
        hooks_.loadingFinished();
}

void ClientHost::RequestDownload(int /*kind*/, const std::string& path)
{
    if (hooks_.requestDownload)
        hooks_.requestDownload(path);
}

bool ClientHost::IsWordFilterOn() const
{
    return options_.filterObscenities;
}

void ClientHost::PlayAlertSound(int32_t kind)
{
    // This check also guards the index below, since lastAlert_ has entries for kinds 0 and 1
    // alone.
    if (kind != kAlertFieldFull && kind != kAlertNearlyFull)
        return;
    const int64_t now = Brisk::GetUnixTime();
    int64_t& last = lastAlert_[size_t(kind)];
    // With the last alert at second 100, one at 102 is dropped and one at 103 sounds. A dropped
    // call leaves the time as it was, so repeated calls do not lengthen the wait.
    if (now - last < 3 || !sound_)
        return;
    last = now;
    if (kind == kAlertFieldFull) {
        sound_->PlaySound(42, 167, false, false);
        sound_->QueueSound(42, 160, 0.2f);
    } else {
        sound_->PlaySound(42, 155, false, false);
        sound_->QueueSound(42, 158, 0.2f);
        sound_->QueueSound(42, 158, 0.3f);
        sound_->QueueSound(42, 172, 0.4f);
    }
}

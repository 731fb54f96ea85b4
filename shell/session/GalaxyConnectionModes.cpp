// What the session messages ask of the connection beyond the log-in: the account's
// values and age, the view, staff and galaxy modes, the server-kept options, and the
// missing data files the connection asks the server for.
#include "client/settings/ClientOptions.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/StringUtil.h"
#include "protocol/messages/AssetDownload.h"
#include "protocol/requests/SessionRequests.h"
#include "shell/services/AssetDownloadQueue.h"
#include "shell/session/GalaxyConnection.h"

void GalaxyConnection::SetAccountValues(int32_t a, int32_t b, bool surfaceOverlayByRange)
{
    modes_.accountA = a;
    modes_.accountB = b;
    modes_.surfaceOverlayByRange = surfaceOverlayByRange;
}

void GalaxyConnection::SetMonthlyRankings(bool on)
{
    modes_.monthlyRankings = on;
}

// A missing hook gives -1, the same answer as an unknown first run.
int64_t GalaxyConnection::SecondsSinceFirstRun() const
{
    return hooks_.secondsSinceFirstRun ? hooks_.secondsSinceFirstRun() : -1;
}

void GalaxyConnection::SetViewModeFlag()
{
    modes_.viewModeFlag = true;
}

void GalaxyConnection::SetViewMode(int mode)
{
    modes_.viewMode = mode;
}

void GalaxyConnection::SetServerOption(bool on)
{
    // The server keeps the e-mail alert switch and hands it back at each log-in.
    options_.emailAlerts = on;
}

// Reads the client's own name string at each call, so the answer follows a changed name at once.
bool GalaxyConnection::IsStaffAccount() const
{
    for (const char* staff : kStaffAccounts) {
        if (Brisk::EqualsNoCase(userName_, staff))
            return true;
    }
    return false;
}

void GalaxyConnection::SetStaffMode(bool on)
{
    modes_.staffMode = on;
}

void GalaxyConnection::SetSecondModeOption(bool on)
{
    modes_.secondModeOption = on;
}

void GalaxyConnection::SetGalaxyFlags(bool flag, bool option)
{
    modes_.galaxyFlag = flag;
    modes_.galaxyOption = option;
}

// RecreateGameSocket does not touch this flag, so the choice carries over to the next connection.
void GalaxyConnection::UseTcpMovement()
{
    udpMovement_ = false;
}

// Takes the arrived file out of the queue so that it is not asked for again.
void GalaxyConnection::OnAssetDownloaded(const std::string& name)
{
    assetQueue_->Remove(name);
}

void GalaxyConnection::ShowErrorBox(const std::string& title, const std::string& text)
{
    if (hooks_.errorBox)
        hooks_.errorBox(title, text);
}

// Entries are stamped with Unix time, while StepAssetDownloads paces the requests by a millisecond
// clock; the two must not be mixed.
void GalaxyConnection::QueueAssetDownload(const std::string& name, int32_t value)
{
    assetQueue_->Queue(name, value, Brisk::GetUnixTime());
}

void GalaxyConnection::StepAssetDownloads()
{
    const int64_t now = assetClock_ ? assetClock_() : Brisk::GetTickMs();
    // The second test catches a clock that went back: with the last check at 100000 and now 5000,
    // the difference is negative and no check would come until 190000.
    if (now - lastAssetCheckMs_ >= AssetDownloadQueue::kCheckIntervalMs || now < lastAssetCheckMs_) {
        lastAssetCheckMs_ = now;
        assetQueue_->CheckKnown([](const std::string& name) { return Brisk::FileExists(name); }, Brisk::GetUnixTime());
    }
    // Placed after the check above, so missing sound files are looked for even while offline or
    // before the log-in; only the requests wait.
    if (!assetDownloadsOn_ || !IsGameConnected())
        return;
    const AssetDownload* download = Brisk::ServiceSlot<AssetDownload>::Get();
    // Empty when no download is installed or none has a name; Due gets it to know what is already
    // arriving.
    const std::string receiving = download ? download->Name() : std::string();
    if (const auto due = assetQueue_->Due(now, receiving))
        SessionRequests::SendLookup(due->name, uint32_t(due->value));
}

#include "launcher/LauncherApp.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Config.h"
#include "engine/core/Log.h"
#include "engine/core/StringUtil.h"
#include "launcher/LauncherContext.h"
#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "launcher/LoginTCPSocket.h"
#include "launcher/UpdateCommit.h"
#include "launcher/UpdateDialog.h"
#include "net/NetManager.h"
#include "platform/system/Clock.h"
#include "platform/files/FileSystem.h"
#include "platform/system/Process.h"

namespace {

// The longest the dialog loop waits for the connection or the window before it
// looks again.
constexpr int kWaitMs = 5;
// How long the launcher waits on the client it started before it ends.
constexpr int kClientWaitMs = 2000;

// Makes the folder of the program file the current one; the current folder after.
std::string EnterProgramFolder(const std::string& programPath)
{
    size_t slash = programPath.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        Platform::EnterFolder(programPath.substr(0, slash + 1));
    return Platform::CurrentFolder();
}

struct LoginAddress {
    std::string host = LauncherSettings::kDefaultLoginHost;
    uint16_t port = LauncherSettings::kLoginPort;
};

LoginAddress ReadLoginAddress(uint16_t defaultPort)
{
    LoginAddress address;
    address.port = defaultPort;
    Brisk::File::cfg config(LauncherSettings::kConfigFile, LauncherSettings::kConfigReaderName);
    std::string host = config.Get("LoginServer");
    if (host.size() > 1)
        address.host = host;
    int port = 0;
    if (Brisk::StringToInt(config.Get("LoginPort"), 10, port) && port > 0 && port <= 0xFFFF)
        address.port = static_cast<uint16_t>(port);
    return address;
}

// The error that ended the connect attempt; a connect still pending when the time ran
// out has timed out.
int SocketError(const LoginTCPSocket& socket)
{
    return socket.ConnectError() != 0 ? socket.ConnectError() : ETIMEDOUT;
}

// Tries until connected or the time is up, waiting a moment on the pending connect
// (or after a failed attempt) before the next.
bool ConnectWithin(LoginTCPSocket& socket, const LoginAddress& address, int64_t seconds)
{
    int64_t start = Brisk::GetUnixTime();
    while (Brisk::GetUnixTime() - start < seconds) {
        ConnectStatus status = ConnectStatus::Failed;
        if (socket.Connect(address.host, address.port, false, &status))
            return true;
        if (status == ConnectStatus::Pending)
            socket.WaitWritable(kWaitMs);
        else
            Platform::SleepMilliseconds(kWaitMs);
    }
    return false;
}

// One pass of the dialog loop after its message: receive, then wait a moment when
// nothing is waiting. False once the connection is gone and what it brought is
// handled.
bool ReceiveAndWait(LoginTCPSocket& socket, Platform::Dialog* dialog, bool tookMessage)
{
    bool open = socket.Receive() != 0;
    if (!open && !socket.HasUnparsedBytes())
        return false;
    if (tookMessage || socket.HasUnparsedBytes())
        return true;
    if (dialog)
        dialog->WaitForInput(socket.Handle(), kWaitMs);
    else
        socket.WaitReadable(kWaitMs);
    return true;
}

void RunDialogLoop(LoginTCPSocket& socket, UpdateDialog& screen, LauncherContext& context, int64_t silenceSeconds)
{
    uint64_t handled = socket.MessagesHandled();
    // Read after each receive returns, so the time an update takes to apply is never
    // counted as the server's silence.
    int64_t heardMs = Brisk::GetTickMs();
    while (!context.QuitPosted()) {
        Platform::Dialog* dialog = screen.GetDialog();
        Platform::Message message;
        bool tookMessage = dialog && dialog->TakeMessage(message);
        if (tookMessage)
            dialog->HandleMessage(message);
        if (context.QuitPosted())
            break;
        const bool open = ReceiveAndWait(socket, screen.GetDialog(), tookMessage);
        if (context.QuitPosted())
            break;
        if (!open) {
            context.Fail("Error!", LauncherTexts::kConnectionLost, Platform::MessageBoxIcon::Warning);
            break;
        }
        const int64_t now = Brisk::GetTickMs();
        if (socket.MessagesHandled() != handled) {
            handled = socket.MessagesHandled();
            heardMs = now;
        } else if (now - heardMs >= silenceSeconds * 1000) {
            context.Fail("Error!", LauncherTexts::ServerSilent(silenceSeconds), Platform::MessageBoxIcon::Warning);
            break;
        }
    }
}

// Starts the client from the launcher's folder; false when it cannot be started.
bool StartClient(const std::string& folder)
{
    pid_t pid = 0;
    int error = 0;
    if (!Platform::StartProcess(folder + "/" + LauncherSettings::kClientProgram, {}, pid, error)) {
        Brisk::DebugLine("Hello CreateProcess failed (%d)\n", error);
        std::fflush(stdout);
        return false;
    }
    int exitCode = 0;
    Platform::WaitProcess(pid, kClientWaitMs, exitCode);
    return true;
}

}  // namespace

int LauncherApp::Run()
{
    std::string folder = EnterProgramFolder(options_.programPath);
    Brisk::StartClocks();
    NetManager netManager;
    NetManager::SetInstance(&netManager);
    netManager.Startup();

    UpdateDialog screen;
    LauncherContext context(screen);
    // An update cut short is finished (or its leftovers removed) before the version is
    // read; an installation that cannot be brought to one whole version is not used.
    if (!FinishInterruptedUpdate(context)) {
        NetManager::SetInstance(nullptr);
        return 0;
    }
    context.ReadVersionFile();
    LoginAddress address = ReadLoginAddress(options_.port);

    auto socket = std::make_unique<LoginTCPSocket>(context, folder);
    if (!ConnectWithin(*socket, address, options_.connectSeconds)) {
        screen.ShowMessage("Error!", LauncherTexts::CannotConnect(SocketError(*socket)), Platform::MessageBoxIcon::Warning, false);
        socket.reset();
        NetManager::SetInstance(nullptr);
        return 1;
    }

    socket->SendVersionCheck(context.InstalledVersion(), LauncherSettings::kVersionCheckConstant);
    std::string error;
    if (!screen.Create(context, error))
        std::fprintf(stderr, "The update dialog cannot be shown: %s\n", error.c_str());
    screen.Show();
    screen.SetStatusText(LauncherTexts::kLookingForUpdates);
    screen.Show();

    RunDialogLoop(*socket, screen, context, options_.silenceSeconds);
    socket.reset();
    // The repeats still counted go into the logs before the client starts writing them.
    Brisk::FlushLogs();

    int exitCode = 0;
    if (context.StartClientAllowed() && !StartClient(folder))
        exitCode = 1;
    screen.Destroy();
    NetManager::SetInstance(nullptr);
    return exitCode;
}

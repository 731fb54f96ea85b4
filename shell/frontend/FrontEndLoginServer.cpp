// The front end's connection to the login server: a new connection object for each
// attempt (20 s to connect, 200 ms between attempts), the requests the front-end
// windows send through it (20 s for the server to answer each), the log-in resent
// until it went out, and the replies read each frame, which the connection hands to
// the front end (LoginServerEvents).
#include "shell/frontend/FrontEnd.h"

#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/WharfholdTCPSocket.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "platform/system/Process.h"
#include "shell/session/ConnectPacer.h"
#include "ui/widgets/ButtonWnd.h"

#include <algorithm>
#include <libdeflate.h>
#include <limits>

namespace {

constexpr const char* kConnectingText = "Connecting to server...";
constexpr const char* kAccountCreatedText = "New account created.";
// The client program file the build value is taken from, when the system cannot
// name the running program.
constexpr const char* kProgramFile = "KVClient";
constexpr uint64_t kLargestProgramFile = uint64_t(1) << 30;

}  // namespace

uint32_t FrontEnd::BuildValue()
{
    if (!buildValue_) {
        // An unreadable program file sends the checksum of no bytes; the login server
        // then answers as for any other build it does not know. The file is summed a
        // piece at a time as it is read, never held whole, by libdeflate's vectorised
        // Adler-32 (the same sums as zlib's, several times faster over the program's
        // megabytes at every start).
        const uint32_t none = libdeflate_adler32(1, nullptr, 0);
        uint32_t sum = none;
        const bool read = Brisk::ReadWholeFileInPieces(
            Platform::ProgramPath(kProgramFile), kLargestProgramFile, [&sum](const char* bytes, size_t size) {
                sum = libdeflate_adler32(sum, bytes, size);
            });
        buildValue_ = read ? sum : none;
    }
    return *buildValue_;
}

void FrontEnd::ConnectLoginServer()
{
    RecreateLoginSocket();
    loginConnect_.Start(kLoginConnectSeconds);
    if (loginWnd_)
        loginWnd_->SetMessage(kConnectingText);
}

void FrontEnd::ConnectLoginServerForLogin()
{
    ConnectLoginServer();
    loginResend_ = true;
    loginResendLeft_ = kLoginResendSeconds;
}

bool FrontEnd::IsLoginServerConnected() const
{
    return loginConnection_ && loginConnection_->IsConnected();
}

bool FrontEnd::SendLogin(const std::string& name, const std::string& password)
{
    if (!loginConnection_ || !loginConnection_->SendLogin(name, password, GetMachineId()))
        return false;
    loginAnswerLeft_ = kLoginAnswerSeconds;
    return true;
}

bool FrontEnd::SendNewAccount(
    const std::string& name, const std::string& password, const std::string& email, uint32_t wordA, uint32_t wordB)
{
    if (!loginConnection_ || !loginConnection_->SendNewAccount(name, password, email, wordA, wordB))
        return false;
    loginAnswerLeft_ = kLoginAnswerSeconds;
    return true;
}

bool FrontEnd::RequestGalaxyList()
{
    return loginConnection_ && loginConnection_->SendGalaxyListRefresh(WharfholdTCPSocket::kGalaxyListRequest);
}

void FrontEnd::RefreshGalaxyList()
{
    if (IsLoginServerConnected())
        RequestGalaxyList();
    else
        ConnectLoginServerForLogin();
}

void FrontEnd::StepLoginConnection(double seconds)
{
    StepLoginConnect(seconds);
    if (loginResend_) {
        loginResendLeft_ -= seconds;
        if (loginResendLeft_ <= 0.0)
            loginResend_ = false;
    }
    if (loginConnect_.IsRunning() || !IsLoginServerConnected())
        return;
    WharfholdTCPSocket* connection = loginConnection_.get();
    const uint64_t messagesBefore = connection->MessagesReceived();
    receivingLogin_ = true;
    const int received = connection->Receive();
    receivingLogin_ = false;
    if (retiredLoginConnection_) {
        retiredLoginConnection_.reset();
        return;
    }
    if (received == 0) {
        loginAnswerLeft_ = 0.0;
        connection->OnDisconnect();
        return;
    }
    if (StepLoginAnswer(seconds, messagesBefore))
        return;
    connection->Tick(seconds);
    if (loginResend_ && !connection->LoginSent()
        && connection->SendLogin(UserName(), hooks_.password ? hooks_.password() : std::string(), GetMachineId()))
        loginAnswerLeft_ = kLoginAnswerSeconds;
}

bool FrontEnd::StepLoginAnswer(double seconds, uint64_t messagesBefore)
{
    if (loginAnswerLeft_ <= 0.0)
        return false;
    if (loginConnection_->MessagesReceived() != messagesBefore) {
        loginAnswerLeft_ = 0.0;
        return false;
    }
    loginAnswerLeft_ -= seconds;
    if (loginAnswerLeft_ > 0.0)
        return false;
    // A server that took the connection and stays silent is as good as one that cannot
    // be reached: the player gets the same text and a fresh connection at the next try.
    loginAnswerLeft_ = 0.0;
    loginResend_ = false;
    ShowServerConnectFailure(loginPort_);
    RecreateLoginSocket();
    return true;
}

void FrontEnd::StepLoginConnect(double seconds)
{
    switch (loginConnect_.Advance(seconds, Brisk::GetTickMs())) {
    case ConnectPacer::Step::Idle:
        // A connection that was up and dropped is made again, except under the log-in
        // window, whose Enter connects anew and whose text stays readable meanwhile.
        if (loginConnection_ && loginWasUp_ && !loginConnection_->IsConnected() && !loginWnd_)
            ConnectLoginServer();
        return;
    case ConnectPacer::Step::Wait:
        return;
    case ConnectPacer::Step::Expired:
        ShowServerConnectFailure(loginPort_);
        RecreateLoginSocket();
        return;
    case ConnectPacer::Step::Attempt:
        break;
    }
    ConnectStatus status = ConnectStatus::Pending;
    if (ConnectPacer::TryConnect(loginConnection_.get(), loginServer_, loginPort_, status)) {
        loginConnect_.Stop();
        loginWasUp_ = true;
        if (loginWnd_)
            loginWnd_->OnLoginServerConnected();
        if (newUserWnd_)
            newUserWnd_->OnLoginServerConnected();
        if (hooks_.loginServerReached)
            hooks_.loginServerReached();
    } else if (status == ConnectStatus::Failed) {
        RecreateLoginSocket();
    }
}

void FrontEnd::DestroyLoginConnection()
{
    // A connection replaced while its own message is being handled lives on until
    // its receive pass has returned.
    if (receivingLogin_)
        retiredLoginConnection_ = std::move(loginConnection_);
    else
        loginConnection_.reset();
    loginWasUp_ = false;
    loginAnswerLeft_ = 0.0;
}

void FrontEnd::RecreateLoginSocket()
{
    DestroyLoginConnection();
    loginConnection_ = std::make_unique<WharfholdTCPSocket>(BuildValue());
}

void FrontEnd::DeleteLoginSocket()
{
    if (loginConnection_)
        loginConnection_->Close();
    DestroyLoginConnection();
}

void FrontEnd::ShowAccountCreated()
{
    CloseNewUserWnd();
    OpenLoginWnd();
    if (!loginWnd_)
        return;
    loginWnd_->SetMessage(kAccountCreatedText);
    loginWnd_->GetRememberBox()->SetSelected(true);
}

void FrontEnd::OnNewAccountCreated()
{
    if (newUserWnd_)
        newUserWnd_->OnAccountCreated();
}

void FrontEnd::OnNewAccountRefused(const std::string& text, uint32_t code)
{
    if (newUserWnd_)
        newUserWnd_->ShowRefusal(text, int32_t(code));
}

bool FrontEnd::HasLoginWorkNow() const
{
    // Connect attempts are polled every frame.
    if (loginConnect_.IsRunning())
        return true;
    // A login connection that was up and dropped is made again by the next update
    // (not under the log-in window), and a log-in waiting to be resent goes then.
    const bool loginUp = IsLoginServerConnected();
    if (loginConnection_ && loginWasUp_ && !loginUp && !loginWnd_)
        return true;
    if (loginResend_ && loginUp && !loginConnection_->LoginSent())
        return true;
    // Received bytes left to hand on.
    return loginUp && loginConnection_->MoreToReceive();
}

double FrontEnd::NextLoginDueIn() const
{
    double due = std::numeric_limits<double>::infinity();
    if (loginResend_)
        due = std::min(due, std::max(loginResendLeft_, 0.0));
    if (IsLoginServerConnected()) {
        // The wait for the server's answer runs only while the connection is up.
        if (loginAnswerLeft_ > 0.0)
            due = std::min(due, loginAnswerLeft_);
        due = std::min(due, loginConnection_->NextTickDueIn());
    }
    return due;
}

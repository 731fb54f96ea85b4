// The client object's connection to the login server: a new connection object for
// each attempt (20 s to connect, 200 ms between attempts), the requests the front-end
// windows send through it (20 s for the server to answer each), the log-in resent
// until it went out, and the replies read each frame, which the connection hands to
// the client object (LoginServerEvents).
#include "client/frontend/LoginWnd.h"
#include "client/frontend/NewUserWnd.h"
#include "client/frontend/WharfholdTCPSocket.h"
#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "platform/Process.h"
#include "shell/kvclient/KVClient.h"
#include "shell/session/GalaxyConnection.h"
#include "ui/widgets/ButtonWnd.h"

#include <libdeflate.h>

namespace {

constexpr const char* kConnectingText = "Connecting to server...";
constexpr const char* kAccountCreatedText = "New account created.";
// The client program file the build value is taken from, when the system cannot
// name the running program.
constexpr const char* kProgramFile = "KVClient";
constexpr uint64_t kLargestProgramFile = uint64_t(1) << 30;

}  // namespace

uint32_t KVClient::BuildValue()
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

void KVClient::ConnectLoginServer()
{
    RecreateLoginSocket();
    loginConnect_.Start(kLoginConnectSeconds);
    if (loginWnd_)
        loginWnd_->SetMessage(kConnectingText);
}

void KVClient::ConnectLoginServerForLogin()
{
    ConnectLoginServer();
    loginResend_ = true;
    loginResendLeft_ = kLoginResendSeconds;
}

bool KVClient::IsLoginServerConnected() const
{
    return loginConnection_ && loginConnection_->IsConnected();
}

bool KVClient::SendLogin(const std::string& name, const std::string& password)
{
    if (!loginConnection_ || !loginConnection_->SendLogin(name, password, machineId_))
        return false;
    loginAnswerLeft_ = kLoginAnswerSeconds;
    return true;
}

bool KVClient::SendNewAccount(
    const std::string& name, const std::string& password, const std::string& email, uint32_t wordA, uint32_t wordB)
{
    if (!loginConnection_ || !loginConnection_->SendNewAccount(name, password, email, wordA, wordB))
        return false;
    loginAnswerLeft_ = kLoginAnswerSeconds;
    return true;
}

bool KVClient::RequestGalaxyList()
{
    return loginConnection_ && loginConnection_->SendGalaxyListRefresh(WharfholdTCPSocket::kGalaxyListRequest);
}

void KVClient::RefreshGalaxyList()
{
    if (IsLoginServerConnected())
        RequestGalaxyList();
    else
        ConnectLoginServerForLogin();
}

GalaxyListAccount KVClient::GetListAccount() const
{
    return {.name = userName_, .record = &account_, .staff = IsStaffAccount(), .newAccount = connection_->IsNewAccount()};
}

void KVClient::StepLoginConnection(double seconds)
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
    if (loginResend_ && !connection->LoginSent() && connection->SendLogin(userName_, password_, machineId_))
        loginAnswerLeft_ = kLoginAnswerSeconds;
}

bool KVClient::StepLoginAnswer(double seconds, uint64_t messagesBefore)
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

void KVClient::StepLoginConnect(double seconds)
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
    if (GalaxyConnection::TryConnect(loginConnection_.get(), loginServer_, loginPort_, status)) {
        loginConnect_.Stop();
        loginWasUp_ = true;
        if (loginWnd_)
            loginWnd_->OnLoginServerConnected();
        if (newUserWnd_)
            newUserWnd_->OnLoginServerConnected();
        if (reconnectGalaxy_)
            ReconnectGalaxy();
    } else if (status == ConnectStatus::Failed) {
        RecreateLoginSocket();
    }
}

void KVClient::DestroyLoginConnection()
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

void KVClient::RecreateLoginSocket()
{
    DestroyLoginConnection();
    loginConnection_ = std::make_unique<WharfholdTCPSocket>(BuildValue());
}

void KVClient::DeleteLoginSocket()
{
    if (loginConnection_)
        loginConnection_->Close();
    DestroyLoginConnection();
}

void KVClient::ShowAccountCreated()
{
    CloseNewUserWnd();
    OpenLoginWnd();
    if (!loginWnd_)
        return;
    loginWnd_->SetMessage(kAccountCreatedText);
    loginWnd_->GetRememberBox()->SetSelected(true);
}

void KVClient::OnNewAccountCreated()
{
    if (newUserWnd_)
        newUserWnd_->OnAccountCreated();
}

void KVClient::OnNewAccountRefused(const std::string& text, uint32_t code)
{
    if (newUserWnd_)
        newUserWnd_->ShowRefusal(text, int32_t(code));
}

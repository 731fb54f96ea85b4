#include <arpa/inet.h>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Only a guard against a run that never says it: the sanitizer build writes the sample
// installation and starts slowly on a loaded machine (minutes, not seconds).
constexpr int kPatienceMs = 600000;

// A port on which nothing listens: bound once, then released.
uint16_t FreePort()
{
    int handle = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(handle, reinterpret_cast<sockaddr*>(&local), sizeof local);
    socklen_t size = sizeof local;
    ::getsockname(handle, reinterpret_cast<sockaddr*>(&local), &size);
    ::close(handle);
    return ntohs(local.sin_port);
}

void WriteProgram(const std::string& path, const std::string& script)
{
    KvTest::WriteFile(path, "#!/bin/sh\n" + script);
    ::chmod(path.c_str(), 0755);
}

// A build folder as scripts/start.sh expects it, with the real launcher, sample-data
// generator and update server, and a stand-in client that notes its start and runs
// until the test lets it go (or a minute has passed). The update server starts a
// second late, as a cold start on a loaded machine may, and "client.cfg" is one the
// player edited, naming a free port.
class StartScriptTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(build_ / "bin");
        fs::create_directories(build_ / "tools");
        fs::copy_file(KV_BINARY_DIR "/bin/launcher", build_ / "bin/launcher");
        fs::create_symlink(KV_BINARY_DIR "/tools/sample-data", build_ / "tools/sample-data");
        WriteProgram(build_ / "tools/update-server", "sleep 1\nexec '" KV_BINARY_DIR "/tools/update-server' \"$@\"\n");
        fs::create_symlink(KV_BINARY_DIR "/tools/game-server", build_ / "tools/game-server");
        WriteProgram(build_ / "bin/KVClient", "echo started > client-started\n"
                                               "for i in $(seq 1200); do [ -e client-stop ] && exit 0; sleep 0.05; done\n");
        port_ = FreePort();
        // The game server's datagrams go one port up; neither may be the login server's.
        do
            gamePort_ = FreePort();
        while (gamePort_ == port_ || gamePort_ + 1 == port_ || gamePort_ == 65535);
        KvTest::WriteFile(Config(), "; the player's own settings\nLoginServer=127.0.0.1\nloginport=" + std::to_string(port_) + "\n");
    }

    std::string Config() const { return build_ / "bin/client.cfg"; }

    // Starts the script, its standard error joined to its output.
    void Start()
    {
        ASSERT_TRUE(script_.Start({"/bin/sh", "-c", "KV_GAME_PORT=$2 exec \"$0\" \"$1\" 2>&1", KV_SOURCE_DIR "/scripts/start.sh", build_.Path(),
                                   std::to_string(gamePort_)},
                                  true, false));
    }

    // Reads the script's output until a line holds the text; false at its end.
    bool Says(const std::string& text)
    {
        for (auto deadline = Clock::now() + std::chrono::milliseconds(kPatienceMs); Clock::now() < deadline;) {
            std::string line = script_.ReadLine(1000);
            output_ += line + "\n";
            if (line.find(text) != std::string::npos)
                return true;
            if (line.empty() && !script_.Running())
                return false;
        }
        return false;
    }

    // The script's exit code, -1 when it did not end in time.
    int ExitCode()
    {
        int status = 0;
        if (!script_.WaitForExit(kPatienceMs, status) || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // Whether a process of this run's build folder runs `program`: one of its arguments
    // names the program and one lies in the folder (the wrapper in the folder execs the
    // real update server with the folder's login script). Asked of the processes rather
    // than of the ports: a port the test saw free may be taken since by any other
    // program on the machine.
    bool Running(const std::string& program) const
    {
        for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
            if (entry.path().filename().string().find_first_not_of("0123456789") != std::string::npos)
                continue;
            const std::string arguments = KvTest::ReadFile(entry.path() / "cmdline");
            bool names = false, inFolder = false;
            for (size_t start = 0; start < arguments.size();) {
                const size_t end = std::min(arguments.find('\0', start), arguments.size());
                const std::string argument = arguments.substr(start, end - start);
                names = names || argument.find(program) != std::string::npos;
                inFolder = inFolder || argument.rfind(build_.Path() + "/", 0) == 0;
                start = end + 1;
            }
            if (names && inFolder)
                return true;
        }
        return false;
    }

    static bool Listening(uint16_t port)
    {
        int handle = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in remote{};
        remote.sin_family = AF_INET;
        remote.sin_port = htons(port);
        remote.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool connected = ::connect(handle, reinterpret_cast<sockaddr*>(&remote), sizeof remote) == 0;
        ::close(handle);
        return connected;
    }

    KvTest::TempDir build_;
    uint16_t port_ = 0;
    uint16_t gamePort_ = 0;
    KvTest::ChildProcess script_;
    std::string output_;
};

TEST_F(StartScriptTest, WaitsForTheServerThenForTheClientAndKeepsTheSettings)
{
    std::string settings = KvTest::ReadFile(Config());
    Start();
    ASSERT_TRUE(Says("the client is running")) << output_;
    EXPECT_TRUE(KvTest::PathExists(build_ / "bin/client-started"));
    EXPECT_TRUE(Listening(port_));
    EXPECT_TRUE(Listening(gamePort_)) << "the sample galaxy's game server";
    EXPECT_TRUE(Running("update-server"));
    EXPECT_TRUE(Running("game-server"));
    // The login answers name the game server's port.
    const std::string login = KvTest::ReadFile(build_ / "bin/sample-login.script");
    EXPECT_NE(login.find("u32:" + std::to_string(gamePort_) + " "), std::string::npos);
    EXPECT_EQ(login.find("@GAME_PORT@"), std::string::npos);

    // The launcher is gone; the script stays while the client runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(script_.Running());
    KvTest::WriteFile(build_ / "bin/client-stop", "");
    EXPECT_EQ(ExitCode(), 0) << output_ << script_.ReadAll(1000);

    EXPECT_FALSE(Running("update-server")) << "the update server outlived the run";
    EXPECT_FALSE(Running("game-server")) << "the game server outlived the run";
    EXPECT_EQ(KvTest::ReadFile(Config()), settings);
    EXPECT_NE(KvTest::ReadFile(build_ / "bin/update-server.log").find("listening on port " + std::to_string(port_)), std::string::npos);
    EXPECT_NE(KvTest::ReadFile(build_ / "bin/game-server.log").find("listening on port " + std::to_string(gamePort_)), std::string::npos);
    EXPECT_TRUE(KvTest::PathExists(build_ / "bin/data"));
}

TEST_F(StartScriptTest, ACurrentSampleInstallationIsNotWrittenAgain)
{
    Start();
    ASSERT_TRUE(Says("writing the sample installation")) << output_;
    ASSERT_TRUE(Says("the client is running")) << output_;
    KvTest::WriteFile(build_ / "bin/client-stop", "");
    ASSERT_EQ(ExitCode(), 0) << output_;
    ::unlink((build_ / "bin/client-stop").c_str());
    const auto written = fs::last_write_time(build_ / "bin/data");

    KvTest::ChildProcess again;
    ASSERT_TRUE(again.Start({"/bin/sh", "-c", "KV_GAME_PORT=$2 exec \"$0\" \"$1\" 2>&1", KV_SOURCE_DIR "/scripts/start.sh", build_.Path(),
                             std::to_string(gamePort_)},
                            true, false));
    const std::string first = again.ReadLine(kPatienceMs);
    EXPECT_NE(first.find("the sample installation in " + build_ / "bin" + " is current"), std::string::npos) << first;
    KvTest::WriteFile(build_ / "bin/client-stop", "");
    int status = 0;
    ASSERT_TRUE(again.WaitForExit(kPatienceMs, status));
    EXPECT_EQ(fs::last_write_time(build_ / "bin/data"), written);
}

// A way the run can fail: what is changed in the build folder, and what the script says.
struct Failure {
    const char* name;
    void (*arrange)(const KvTest::TempDir& build);
    const char* said;
};

void PrintTo(const Failure& failure, std::ostream* out)
{
    *out << failure.name;
}

class StartScriptFailure : public StartScriptTest, public ::testing::WithParamInterface<Failure> {};

TEST_P(StartScriptFailure, EndsTheRunWithAReasonAndAnExitCode)
{
    GetParam().arrange(build_);
    Start();
    EXPECT_TRUE(Says(GetParam().said)) << output_;
    int code = ExitCode();
    EXPECT_NE(code, 0);
    EXPECT_NE(code, -1) << "the script did not end";
    EXPECT_FALSE(Running("update-server")) << "the update server outlived the run";
    EXPECT_FALSE(Running("game-server")) << "the game server outlived the run";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, StartScriptFailure,
    ::testing::Values(Failure{"NoClientProgram", [](const KvTest::TempDir& build) { ::unlink((build / "bin/KVClient").c_str()); },
                              "the launcher failed (exit code 1)"},
                      Failure{"ClientEndsAtOnce", [](const KvTest::TempDir& build) { WriteProgram(build / "bin/KVClient", "exit 3\n"); },
                              "no client is running"},
                      Failure{"ServerCannotStart",
                              [](const KvTest::TempDir& build) { WriteProgram(build / "tools/update-server", "echo broken\nexit 1\n"); },
                              "the update server did not start"},
                      Failure{"GameServerCannotStart",
                              [](const KvTest::TempDir& build) {
                                  ::unlink((build / "tools/game-server").c_str());
                                  WriteProgram(build / "tools/game-server", "echo broken\nexit 1\n");
                              },
                              "the game server did not start"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace

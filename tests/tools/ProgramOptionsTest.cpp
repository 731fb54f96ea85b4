#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace {

struct CommandLineCase {
    std::vector<std::string> argv;  // the program (under tools/) and its arguments
    int exitCode;
    std::vector<std::string> said;  // texts its output must hold
};

// Only a guard against a tool that never ends: sample-data writes a whole installation,
// which under the sanitizers on a loaded machine takes well over half a minute.
constexpr int kToolHangGuardMs = 600000;

// Runs a tool in the folder given, standard error joined to the output; the exit code
// (-1 when it did not end within the guard) and the output.

int RunTool(const std::string& folder, const std::vector<std::string>& argv, std::string& output)
{
    std::vector<std::string> command{"/bin/sh", "-c", "cd \"$0\" && exec \"$@\" 2>&1", folder,
                                     std::string(KV_BINARY_DIR) + "/tools/" + argv[0]};
    command.insert(command.end(), argv.begin() + 1, argv.end());
    KvTest::ChildProcess tool;
    if (!tool.Start(command, true, false))
        return -1;
    output = tool.ReadAll(kToolHangGuardMs);
    int status = 0;
    if (!tool.WaitForExit(kToolHangGuardMs, status) || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

TEST(ProgramOptionsTest, EachToolAnswersHelpAndRefusesWhatItDoesNotKnow)
{
    const CommandLineCase cases[] = {
        {{"sample-data", "--help"}, 0, {"usage: sample-data [--keep-config] FOLDER", "--keep-config"}},
        {{"sample-data", "-h"}, 0, {"usage: sample-data"}},
        {{"sample-data", "--bogus", "out"}, 2, {"unknown option: --bogus", "Try 'sample-data --help'"}},
        {{"sample-data"}, 2, {"no folder given"}},
        {{"sample-data", "one", "two"}, 2, {"more than one folder given: two"}},
        {{"update-server", "--help"},
         0,
         {"usage: update-server", "--port N", "--script FILE", "--current V", "--update V NAME FILE", "--chunk BYTES", "default 7000"}},
        {{"update-server", "--bogus"}, 2, {"update-server: unknown option: --bogus", "Try 'update-server --help'"}},
        {{"update-server", "--current"}, 2, {"missing value after: --current"}},
        {{"update-server", "--current", "4x"}, 2, {"not a whole number: 4x"}},
        {{"update-server", "--update", "438", "u.upd"}, 2, {"missing value after: --update"}},
        {{"update-server", "--chunk", "0"}, 2, {"not a whole number: 0"}},
        {{"update-server", "--update", "438", "u.upd", "no-such-file"}, 1, {"cannot read no-such-file"}},
        {{"update-file", "--help"}, 0, {"usage: update-file OUTPUT RECORD...", "--whole NAME FILE", "--patch NAME FILE", "--delete NAME"}},
        {{"update-file", "out.upd"}, 2, {"an output file and at least one record are needed"}},
        {{"update-file", "out.upd", "--bogus"}, 2, {"update-file: unknown record: --bogus", "Try 'update-file --help'"}},
        {{"update-file", "out.upd", "--whole", "a.txt"}, 2, {"missing value after: --whole"}},
        {{"update-file", "out.upd", "--whole", "a.txt", "no-such-file"}, 1, {"cannot read no-such-file"}},
        {{"login-server", "--help"}, 0, {"usage: login-server", "--port N", "default 7000"}},
        {{"login-server", "--port", "http"}, 2, {"not a port number: http"}},
        {{"login-server", "--port"}, 2, {"missing value after: --port"}},
        {{"game-server", "-h"}, 0, {"usage: game-server", "default 7001"}},
        {{"game-server", "--port", "70000"}, 2, {"not a port number: 70000"}},
        {{"game-server", "--script", "no-such-script"}, 1, {"cannot read no-such-script"}},
        {{"game-server", "extra"}, 2, {"unknown option: extra"}},
    };
    for (const CommandLineCase& c : cases) {
        KvTest::TempDir folder;
        std::string output;
        std::string shown = c.argv[0] + (c.argv.size() > 1 ? " " + c.argv[1] : std::string());
        EXPECT_EQ(RunTool(folder.Path(), c.argv, output), c.exitCode) << shown << "\n" << output;
        for (const std::string& text : c.said)
            EXPECT_NE(output.find(text), std::string::npos) << shown << " did not say: " << text << "\n" << output;
        // Nothing is written, least of all an installation named after the option.
        EXPECT_FALSE(KvTest::PathExists(folder / "--help") || KvTest::PathExists(folder / "-h") || KvTest::PathExists(folder / "out"))
            << shown;
    }
}

TEST(ProgramOptionsTest, SampleDataKeepsAnEditedClientConfigOnlyWhenAsked)
{
    KvTest::TempDir folder;
    const std::string edited = "LoginServer=127.0.0.1\nLoginPort=7123\n; the player's own\n";
    std::string output;

    ASSERT_EQ(RunTool(folder.Path(), {"sample-data", "."}, output), 0) << output;
    std::string fresh = KvTest::ReadFile(folder / "client.cfg");
    EXPECT_NE(fresh.find("LoginServer=127.0.0.1"), std::string::npos);

    KvTest::WriteFile(folder / "client.cfg", edited);
    KvTest::WriteFile(folder / "version.dat", "1");
    ASSERT_EQ(RunTool(folder.Path(), {"sample-data", "--keep-config", "."}, output), 0) << output;
    EXPECT_EQ(KvTest::ReadFile(folder / "client.cfg"), edited);
    // Only the settings are kept; the rest of the installation is written afresh.
    EXPECT_EQ(KvTest::ReadFile(folder / "version.dat"), "438");

    ASSERT_EQ(RunTool(folder.Path(), {"sample-data", "."}, output), 0) << output;
    EXPECT_EQ(KvTest::ReadFile(folder / "client.cfg"), fresh);

    // With nothing to keep, the option writes the sample settings.
    ::unlink((folder / "client.cfg").c_str());
    ASSERT_EQ(RunTool(folder.Path(), {"sample-data", "--keep-config", "."}, output), 0) << output;
    EXPECT_EQ(KvTest::ReadFile(folder / "client.cfg"), fresh);
}

}  // namespace

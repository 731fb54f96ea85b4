#include "launcher/LauncherApp.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

#include "launcher/LauncherTexts.h"
#include "tests/launcher/InProcessLauncher.h"
#include "tests/launcher/InstallationFixture.h"
#include "tests/launcher/PatchFixtures.h"
#include "tests/launcher/RunningServer.h"
#include "tools/update-server/UpdateFileWriter.h"
#include "tools/update-server/UpdateServer.h"

namespace {

using KvTest::ReadFile;
using KvTest::PathExists;
using TestServers::UpdateServer;

// The whole launcher in this process, under SDL's dummy video driver, against the
// local update server on loopback.
class LauncherFlowTest : public ::testing::Test {
protected:
    // Tests that wait for a time limit to pass give 1 second for it, so they need not sit through
    // the defaults.
    static int RunLauncher(const KvTest::Installation& installation, int64_t connectSeconds = 30, int64_t silenceSeconds = 60)
    {
        return KvTest::RunLauncherIn(installation, connectSeconds, silenceSeconds);
    }

    // Answers the versions in the order the server was asked about them, which shows how far the
    // launcher got: one entry for each time it asked.
    static std::vector<int32_t> Versions(UpdateServer& server)
    {
        std::vector<int32_t> versions;
        for (const UpdateServer::VersionCheck& check : server.VersionChecks()) {
            EXPECT_EQ(check.constant, 3u);
            versions.push_back(check.version);
        }
        return versions;
    }
};

// The key of an update is the version the launcher reports, so {438, ...} is what an installation
// at 438 is sent. A version that is neither current nor a key is rejected, as 438 is against a
// plan for 500.
UpdateServer::Plan PlanWith(int32_t current, std::map<int32_t, TestServers::UpdatePackage> updates = {})
{
    UpdateServer::Plan plan;
    plan.currentVersion = current;
    plan.updates = std::move(updates);
    // Small pieces, so an update of several thousand bytes does not reach the launcher in one go.
    plan.chunkSize = 1000;
    return plan;
}

TEST_F(LauncherFlowTest, AnUpToDateInstallationStartsTheClientAtOnce)
{
    KvTest::RunningServer<UpdateServer> server(PlanWith(438));
    ASSERT_TRUE(server.Listening());
    KvTest::Installation installation(server.Port(), "438");
    EXPECT_EQ(RunLauncher(installation), 0);
    // Stopped before its notes are read, so the list of version checks is complete.
    server.Stop();
    EXPECT_EQ(installation.ClientStarts(), "0:\n");
    EXPECT_EQ(ReadFile(installation / "version.dat"), "438");
    EXPECT_EQ(Versions(server.Get()), (std::vector<int32_t>{438}));
}

TEST_F(LauncherFlowTest, TwoUpdatesInARowCountTheVersionUpTwice)
{
    std::string oldContent = KvTest::PseudoRandomBytes(100000, 7);
    // Six bytes replace six, so old and new content have the same length and differ only from
    // offset 5000 on.
    std::string newContent = oldContent;
    newContent.replace(5000, 6, "CHANGE");
    std::string first = UpdateFileWriter()
                            .Patch("data\\sprites.def", KvTest::MakeXdeltaPatch(oldContent, newContent))
                            .Whole("data\\maps\\new.def", "new map")
                            .Delete("old.txt")
                            .Bytes();
    // The record made with 7 must leave no file and must not stop the update: the sound file after
    // it is still expected.
    std::string second = UpdateFileWriter().Record(7, "data\\later.bin", nullptr).Whole("data\\sounds\\new.wav", "RIFF").Bytes();
    KvTest::RunningServer<UpdateServer> server(PlanWith(440, {{438, {"update438.upd", first}}, {439, {"update439.upd", second}}}));
    ASSERT_TRUE(server.Listening());
    KvTest::Installation installation(server.Port(), "438");
    KvTest::WriteFile(installation / "data/sprites.def", oldContent);
    // Without a pack the launcher would first start the client with "-cook", and the noted starts
    // would be more than the single "0:".
    KvTest::WriteFile(installation / "data/sprites.bmm", "the sprite pack is in place");
    KvTest::WriteFile(installation / "old.txt", "x");

    EXPECT_EQ(RunLauncher(installation), 0);
    server.Stop();
    // After each update the launcher asks again with the raised version. The third check, 440,
    // matches the server's version and ends the round.
    EXPECT_EQ(Versions(server.Get()), (std::vector<int32_t>{438, 439, 440}));
    EXPECT_EQ(ReadFile(installation / "version.dat"), "440");
    EXPECT_EQ(ReadFile(installation / "data/sprites.def"), newContent);
    EXPECT_EQ(ReadFile(installation / "data/maps/new.def"), "new map");
    EXPECT_EQ(ReadFile(installation / "data/sounds/new.wav"), "RIFF");
    EXPECT_FALSE(PathExists(installation / "old.txt"));
    EXPECT_FALSE(PathExists(installation / "data/later.bin"));
    EXPECT_EQ(installation.ClientStarts(), "0:\n");
}

// An update is applied as a whole or not at all. In the first two cases a valid record comes
// before the bad one, so "data/first.def" would be there if records took effect one by one.
TEST_F(LauncherFlowTest, AnUpdateThatFailsStartsNothingAndKeepsTheVersion)
{
    std::string oldContent = KvTest::PseudoRandomBytes(100000, 7);
    // The patch is made from other random bytes than the installed file holds, so it has no
    // matching source to work on.
    std::string otherSource = KvTest::PseudoRandomBytes(100000, 8);
    std::string otherTarget = otherSource;
    otherTarget.replace(10, 4, "XXXX");
    struct Case {
        const char* what;
        std::string update;
    } cases[] = {
        {"hostile name", UpdateFileWriter().Whole("data\\first.def", "x").Whole("..\\..\\escaped.txt", "x").Bytes()},
        {"absolute name", UpdateFileWriter().Whole("data\\first.def", "x").Delete("/tmp/not-this").Bytes()},
        {"failed patch", UpdateFileWriter().Patch("data\\sprites.def", KvTest::MakeXdeltaPatch(otherSource, otherTarget)).Bytes()},
    };
    for (const Case& c : cases) {
        KvTest::RunningServer<UpdateServer> server(PlanWith(439, {{438, {"update438.upd", c.update}}}));
        ASSERT_TRUE(server.Listening());
        KvTest::Installation installation(server.Port(), "438");
        KvTest::WriteFile(installation / "data/sprites.def", oldContent);
        EXPECT_EQ(RunLauncher(installation), 0) << c.what;
        server.Stop();
        // A single check shows that the launcher neither asks again nor retries after the failure.
        EXPECT_EQ(Versions(server.Get()), (std::vector<int32_t>{438})) << c.what;
        EXPECT_EQ(ReadFile(installation / "version.dat"), "438") << c.what;
        EXPECT_EQ(ReadFile(installation / "data/sprites.def"), oldContent) << c.what;
        EXPECT_FALSE(PathExists(installation / "data/first.def")) << c.what;
        EXPECT_FALSE(PathExists(installation.Folder() + "/../escaped.txt")) << c.what;
        EXPECT_EQ(installation.ClientStarts(), "") << c.what;
    }
}

// A server that goes away in the middle of an update, or falls silent, ends the
// launcher with a text that says what happened, instead of a dialog that waits until
// the player gives up.
TEST_F(LauncherFlowTest, AServerThatGoesAwayOrFallsSilentMidUpdateEndsTheWait)
{
    std::string update = UpdateFileWriter().Whole("data\\first.def", "x").Whole("data\\second.def", std::string(5000, 'y')).Bytes();
    using Ending = TestServers::UpdatePackage::Ending;
    const struct {
        const char* what;
        Ending ending;
        std::string said;
    } cases[] = {
        {"connection closed", Ending::Close, LauncherTexts::kConnectionLost},
        {"silence", Ending::Silence, LauncherTexts::ServerSilent(1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The full size is announced but only 3000 bytes are sent, so the launcher is still
        // waiting for the rest when the ending comes.
        TestServers::UpdatePackage package{"update438.upd", update.substr(0, 3000), static_cast<uint32_t>(update.size()), c.ending};
        KvTest::RunningServer<UpdateServer> server(PlanWith(439, {{438, package}}));
        ASSERT_TRUE(server.Listening());
        KvTest::Installation installation(server.Port(), "438");
        testing::internal::CaptureStderr();
        // The silence limit of 1 second must match the 1 in the expected ServerSilent text.
        EXPECT_EQ(RunLauncher(installation, 30, 1), 0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("Error!: " + c.said), std::string::npos) << said;
        EXPECT_EQ(installation.ClientStarts(), "");
        EXPECT_EQ(ReadFile(installation / "version.dat"), "438");
        EXPECT_FALSE(PathExists(installation / "data/first.def"));
        EXPECT_EQ(KvTest::WorkFilesBelow(installation.Folder()), std::vector<std::string>{});
    }
}

// The whole program refuses a download cut short or longer than announced, as its
// connection does, and tells the player which it was.
TEST_F(LauncherFlowTest, AnUpdateOfAnotherSizeThanAnnouncedIsNotApplied)
{
    std::string update = UpdateFileWriter().Whole("data\\first.def", "x").Whole("data\\second.def", std::string(5000, 'y')).Bytes();
    const std::string size = std::to_string(update.size());
    // The two cases miss the announced size from either side: 3000 bytes sent where the full size
    // was announced, and the full update sent where 3000 was announced.
    const struct {
        const char* what;
        TestServers::UpdatePackage package;
        std::string said;
    } cases[] = {
        {"cut short", {"update438.upd", update.substr(0, 3000), static_cast<uint32_t>(update.size())},
         "Error!: The update update438.upd arrived incomplete: the server ended it after 3000 of the " + size
             + " bytes it announced. Nothing of it was installed."},
        {"longer", {"update438.upd", update, 3000u},
         "Error!: The update update438.upd is larger than the 3000 bytes the server announced for it. Nothing of it was installed."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        KvTest::RunningServer<UpdateServer> server(PlanWith(439, {{438, c.package}}));
        ASSERT_TRUE(server.Listening());
        KvTest::Installation installation(server.Port(), "438");
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunLauncher(installation), 0);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        server.Stop();
        EXPECT_EQ(Versions(server.Get()), (std::vector<int32_t>{438}));
        EXPECT_EQ(installation.ClientStarts(), "");
        EXPECT_EQ(ReadFile(installation / "version.dat"), "438");
        EXPECT_FALSE(PathExists(installation / "data/first.def"));
        // What had been downloaded must be gone as well, not just left unapplied.
        EXPECT_EQ(KvTest::WorkFilesBelow(installation.Folder()), std::vector<std::string>{});
    }
}

// The plan holds no update for 438, so the server can neither call the installation current nor
// bring it forward.
TEST_F(LauncherFlowTest, ARejectedVersionStartsNothing)
{
    KvTest::RunningServer<UpdateServer> server(PlanWith(500));
    ASSERT_TRUE(server.Listening());
    KvTest::Installation installation(server.Port(), "438");
    EXPECT_EQ(RunLauncher(installation), 0);
    EXPECT_EQ(installation.ClientStarts(), "");
    EXPECT_EQ(ReadFile(installation / "version.dat"), "438");
}

// The update succeeds and brings the installation to 439, but no sprite pack is there, so the
// launcher has the client cook one and then checks the result.
TEST_F(LauncherFlowTest, TheSpritePackMustBeGenuineAtVersion439)
{
    // The stand-in client cooks a pack that is not the genuine one.
    std::string update = UpdateFileWriter().Whole("readme.txt", "439").Bytes();
    KvTest::RunningServer<UpdateServer> server(PlanWith(439, {{438, {"update438.upd", update}}}));
    ASSERT_TRUE(server.Listening());
    KvTest::Installation installation(server.Port(), "438");
    EXPECT_EQ(RunLauncher(installation), 0);
    // The only start is the cooking one; a start of the game itself would add "0:".
    EXPECT_EQ(installation.ClientStarts(), "1:-cook\n");
    // With the version file gone, the next start counts the installation as broken instead of
    // going on with the wrong pack.
    EXPECT_FALSE(PathExists(installation / "version.dat"));
}

TEST_F(LauncherFlowTest, AMissingVersionFileOrNoServerStartsNothing)
{
    {
        // The server's version is 0, the value a failed read leaves in the context. A launcher
        // that went on regardless would be found current and would start the client.
        KvTest::RunningServer<UpdateServer> server(PlanWith(0));
        ASSERT_TRUE(server.Listening());
        KvTest::Installation installation(server.Port(), "");
        ::unlink((installation / "version.dat").c_str());
        EXPECT_EQ(RunLauncher(installation), 0);
        EXPECT_EQ(installation.ClientStarts(), "");
        EXPECT_FALSE(PathExists(installation / "version.dat"));
    }
    {
        uint16_t closedPort;
        {
            // This server only serves to find a port: once it has gone out of scope nothing
            // listens there, and connecting is refused.
            KvTest::RunningServer<UpdateServer> gone(PlanWith(0));
            closedPort = gone.Port();
        }
        KvTest::Installation installation(closedPort, "438");
        testing::internal::CaptureStderr();
        EXPECT_EQ(RunLauncher(installation, 1), 1);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(installation.ClientStarts(), "");
        // The number is the refusal's, not whatever error the system noted last.
        EXPECT_NE(said.find("Could not connect to the Wharfhold: Korvane server (Error: " + std::to_string(ECONNREFUSED) + ")"),
                  std::string::npos)
            << said;
    }
}

// The server would find 438 current and the client would start, so the empty list of checks shows
// that the journal stopped the launcher before it asked.
TEST_F(LauncherFlowTest, ADamagedUpdateJournalEndsTheStartBeforeTheServerIsAsked)
{
    KvTest::RunningServer<UpdateServer> server(PlanWith(438));
    ASSERT_TRUE(server.Listening());
    KvTest::Installation installation(server.Port(), "438");
    KvTest::WriteFile(installation / "update:kv-journal", "not a journal");
    EXPECT_EQ(RunLauncher(installation), 0);
    server.Stop();
    EXPECT_EQ(Versions(server.Get()), std::vector<int32_t>{});
    EXPECT_EQ(installation.ClientStarts(), "");
    // The damaged journal stays as it was; the launcher neither repairs nor removes it.
    EXPECT_EQ(ReadFile(installation / "update:kv-journal"), "not a journal");
}

TEST_F(LauncherFlowTest, AMissingSettingsFileIsReportedInTheLaunchersOwnWords)
{
    // RunLauncherIn passes port 1 in its options as well, so losing the file does not lead the
    // launcher to another port.
    KvTest::Installation installation(1, "438");
    ::unlink((installation / "client.cfg").c_str());
    ::testing::internal::CaptureStdout();
    // No server answers: the launcher ends as a failed connection does.
    EXPECT_EQ(RunLauncher(installation, 1), 1);
    // This message goes to standard output, unlike the error texts the other tests capture from
    // standard error.
    std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("ConfigFile::Load( client.cfg ) failed!  No such file.\n"), std::string::npos) << output;
    EXPECT_EQ(installation.ClientStarts(), "");
}

// The server finds the version current, so the missing client program is the one thing that can
// make this run fail.
TEST_F(LauncherFlowTest, AClientThatCannotStartEndsWithExitCodeOne)
{
    KvTest::RunningServer<UpdateServer> server(PlanWith(438));
    ASSERT_TRUE(server.Listening());
    KvTest::Installation installation(server.Port(), "438");
    ::unlink((installation / "KVClient").c_str());
    EXPECT_EQ(RunLauncher(installation), 1);
}

}  // namespace

#include "client/frontend/GalaxyVisitFile.h"
#include "client/frontend/RegularServer.h"
#include "client/frontend/RememberedAccounts.h"
#include "client/settings/ClientOptions.h"
#include "client/settings/KeyMap.h"
#include "tests/client/GalaxyFixtures.h"
#include "tests/support/NonRegularFiles.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace FileUnreadableSettingsTest {
namespace {

using KvTest::PathExists;
using KvTest::ReadFile;

constexpr uint32_t kMachine = 0x12345678u;

// One settings file the client reads at start and writes back later: `loadAndSave`
// does both, the way the client's run does.
struct Owner {
    const char* name;
    std::function<void()> loadAndSave;
};

std::vector<Owner> Owners()
{
    return {
        {"options.dat", [] { ClientOptions options; options.Store(); }},
        {"keymap.cfg", [] { KeyMap keys; }},  // saved by its destructor
        {"KVserver.dat",
         [] {
             RememberedAccounts accounts;
             accounts.Load("KVserver.dat", kMachine);
             accounts.Remember("Pilot", "secret");
             accounts.Save("KVserver.dat", kMachine);
         }},
        {"server.lst",
         [] {
             std::vector<std::unique_ptr<Server>> galaxies;
             galaxies.push_back(std::make_unique<RegularServer>(ClientTest::Galaxy("Andromeda", 1), 1800000000));
             if (GalaxyVisitFile::ReadVisitTimes("server.lst", galaxies, 1800000000))
                 GalaxyVisitFile::WriteVisitTimes("server.lst", galaxies);
         }},
    };
}

// What stands at a name before the client starts: a file it cannot read in one of
// the ways a player's installation may hold one.
enum class Unreadable { kFolder, kPipe, kLinkToDevZero, kTooLarge };

void Make(const std::string& path, Unreadable kind)
{
    switch (kind) {
    case Unreadable::kFolder:
        KvTest::MakeNonRegular(path, KvTest::NonRegular::kFolder);
        KvTest::WriteFile(path + "/inside", "kept");
        return;
    case Unreadable::kPipe:
        KvTest::MakeNonRegular(path, KvTest::NonRegular::kPipe);
        return;
    case Unreadable::kLinkToDevZero:
        KvTest::MakeNonRegular(path, KvTest::NonRegular::kLinkToDevZero);
        return;
    case Unreadable::kTooLarge:
        // Sparse: a size no settings file has, at no cost on the disk.
        KvTest::WriteFile(path, "x");
        ASSERT_EQ(::truncate(path.c_str(), 64 * 1024 * 1024), 0);
        return;
    }
}

// The thing made by `Make` is still what stands at `path`.
void ExpectUnchanged(const std::string& path, Unreadable kind)
{
    struct stat status;
    ASSERT_EQ(::lstat(path.c_str(), &status), 0) << path;
    switch (kind) {
    case Unreadable::kFolder:
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(ReadFile(path + "/inside"), "kept");
        return;
    case Unreadable::kPipe:
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        return;
    case Unreadable::kLinkToDevZero:
        EXPECT_TRUE(S_ISLNK(status.st_mode));
        return;
    case Unreadable::kTooLarge:
        EXPECT_TRUE(S_ISREG(status.st_mode));
        EXPECT_EQ(status.st_size, 64 * 1024 * 1024);
        return;
    }
}

const Unreadable kKinds[] = {Unreadable::kFolder, Unreadable::kPipe, Unreadable::kLinkToDevZero, Unreadable::kTooLarge};
const char* const kKindNames[] = {"a folder", "a pipe", "a link to /dev/zero", "a 64 MB file"};

TEST(UnreadableSettingsTest, AFileThatCannotBeReadIsKeptAsBadAndANewOneWritten)
{
    for (const Owner& owner : Owners()) {
        for (size_t k = 0; k < std::size(kKinds); ++k) {
            SCOPED_TRACE(std::string(owner.name) + " as " + kKindNames[k]);
            KvTest::TempDir folder(true);
            Make(owner.name, kKinds[k]);
            owner.loadAndSave();
            ExpectUnchanged(std::string(owner.name) + ".bad", kKinds[k]);
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(owner.name)))
                << "a fresh file is written in its place";
            EXPECT_NE(ReadFile("debug.log").find(std::string(owner.name) + ".bad"), std::string::npos);
        }
    }
}

TEST(UnreadableSettingsTest, AFileThatCannotEvenBeMovedAsideIsNeverWrittenOver)
{
    for (const Owner& owner : Owners()) {
        for (size_t k = 0; k < std::size(kKinds); ++k) {
            SCOPED_TRACE(std::string(owner.name) + " as " + kKindNames[k]);
            KvTest::TempDir folder(true);
            Make(owner.name, kKinds[k]);
            // A folder with something in it at the ".bad" name takes no rename.
            std::filesystem::create_directory(std::string(owner.name) + ".bad");
            KvTest::WriteFile(std::string(owner.name) + ".bad/older", "x");
            owner.loadAndSave();
            ExpectUnchanged(owner.name, kKinds[k]);
            EXPECT_NE(ReadFile("debug.log").find("could not be moved aside"), std::string::npos);
        }
    }
}

}  // namespace

}  // namespace FileUnreadableSettingsTest

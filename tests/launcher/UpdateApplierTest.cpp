/*
 * Applies update files built in memory to a small installation and checks the files, the version
 * and the boxes that result. Apply writes the update to disk and hands it to ApplyUpdateFile, and
 * ExpectFailure checks what a refused update has in common. The patches come from the real xdelta
 * program, so that program has to be installed. No version file exists at the start, and a
 * successful update counts up from zero. Several tests run more than one update in the same folder
 * and clear the boxes or restore the files in between.
 */
#include "launcher/UpdateApplier.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "launcher/LauncherContext.h"
#include "launcher/LauncherTexts.h"
#include "platform/files/Path.h"
#include "tests/launcher/InProcessLauncher.h"
#include "tests/launcher/PatchFixtures.h"
#include "tests/launcher/RecordingUi.h"
#include "tests/support/TempDir.h"
#include "tools/update-server/UpdateFileWriter.h"

namespace {

using KvTest::ReadFile;
using KvTest::WriteFile;
using KvTest::PathExists;

// A launcher folder (the current folder during the test) with an installation.
class UpdateApplierTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        context_.AllowClientStart();
        oldContent_ = KvTest::PseudoRandomBytes(200000, 1);
        newContent_ = oldContent_;
        // Eight bytes are replaced by eight, so what follows keeps its place, and 14 are added at
        // the end. A patch thus has to copy as well as insert, and the result is 200014 bytes
        // long.
        newContent_.replace(1000, 8, "PATCHED!");
        newContent_ += "and a new tail";
        WriteFile("data/sprites.def", oldContent_);
        WriteFile("old.txt", "to be deleted");
    }

    bool Apply(const UpdateFileWriter& writer)
    {
        WriteFile("update440.upd", writer.Bytes());
        return ApplyUpdateFile(context_, "update440.upd", "update440.upd");
    }

    // Looks at the last box, since a failure may show more than one: a patch program that does not
    // start is reported before the failed patch.
    void ExpectFailure(const std::string& caption, const std::string& text)
    {
        EXPECT_FALSE(context_.StartClientAllowed());
        EXPECT_TRUE(context_.QuitPosted());
        ASSERT_FALSE(ui_.boxes.empty());
        EXPECT_EQ(ui_.boxes.back().caption, caption);
        EXPECT_EQ(ui_.boxes.back().text, text);
    }

    KvTest::TempDir dir_{true};
    KvTest::RecordingUi ui_;
    LauncherContext context_{ui_};
    std::string oldContent_;
    std::string newContent_;
};

TEST_F(UpdateApplierTest, AppliesPatchesWholeFilesAndDeletionsInOrder)
{
    std::string patch = KvTest::MakeXdeltaPatch(oldContent_, newContent_);
    ASSERT_FALSE(patch.empty());
    ASSERT_LT(patch.size(), 1000u);  // a real delta, not the whole file
    UpdateFileWriter writer;
    // Besides the plain cases, the records cover a folder that does not exist yet, a record type
    // that is skipped without creating a file, the deletion of a missing file, which is no
    // failure, and a second record for the same target, where the later content wins.
    writer.Patch("data\\sprites.def", patch)
        .Whole("data\\maps\\new.def", "new map")
        .Record(7, "data\\unknown.bin", nullptr)
        .Delete("old.txt")
        .Delete("never-there.txt")
        .Whole("data\\maps\\new.def", "second version");
    EXPECT_TRUE(Apply(writer));

    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes[0].caption << ": " << ui_.boxes[0].text;
    EXPECT_TRUE(context_.StartClientAllowed());
    EXPECT_FALSE(context_.QuitPosted());
    EXPECT_EQ(ReadFile("data/sprites.def"), newContent_);
    EXPECT_EQ(ReadFile("data/maps/new.def"), "second version");
    EXPECT_FALSE(PathExists("old.txt"));
    EXPECT_FALSE(PathExists("data/unknown.bin"));
    EXPECT_EQ(KvTest::WorkFilesBelow("."), std::vector<std::string>{});
    // Without a version file the count begins at 0, so the first update makes it 1 and the empty
    // one below 2.
    EXPECT_EQ(ReadFile("version.dat"), "1");
    EXPECT_EQ(context_.InstalledVersion(), 1);
    EXPECT_EQ(ui_.statusTexts.front(), "Applying update update440.upd, please wait...");
    // The patch is the first record, yet its text is the last one shown: the five records after it
    // add none.
    EXPECT_EQ(ui_.statusTexts.back(), "Updating file data\\sprites.def, please wait...");

    // An empty update applies nothing and succeeds.
    EXPECT_TRUE(Apply(UpdateFileWriter()));
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(ReadFile("version.dat"), "2");
}

TEST_F(UpdateApplierTest, TargetsNamedLikeWorkFilesArePatchedLikeAnyOther)
{
    // "tmp" and "tmp.pat" were the patch program's own work files.
    const std::string names[] = {"tmp", "tmp.pat", "data\\sprites.def.pat", "update"};
    UpdateFileWriter writer;
    for (const std::string& name : names) {
        // The update names its targets with backslashes; NativePath gives the name under which the
        // file lies on disk.
        WriteFile(Platform::NativePath(name), oldContent_);
        writer.Patch(name, KvTest::MakeXdeltaPatch(oldContent_, newContent_));
    }
    EXPECT_TRUE(Apply(writer));
    EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes[0].caption << ": " << ui_.boxes[0].text;
    for (const std::string& name : names)
        EXPECT_EQ(ReadFile(Platform::NativePath(name)), newContent_) << name;
    // The neighbour of "data\\sprites.def.pat" must come through untouched, although the two names
    // differ by the ending alone.
    EXPECT_EQ(ReadFile("data/sprites.def"), oldContent_);
    EXPECT_EQ(KvTest::WorkFilesBelow("."), std::vector<std::string>{});
}

TEST_F(UpdateApplierTest, RecordsForOneTargetTakeEffectInTurn)
{
    // An in-between content of the same length. A patch made from it does not fit the old content,
    // so it succeeds only when the record before it has taken effect.
    std::string middle = oldContent_;
    middle.replace(50000, 6, "MIDDLE");
    struct Case {
        const char* what;
        UpdateFileWriter update;
        bool remains;  // with the new content; otherwise the file is gone
    } cases[] = {
        {"patched twice", UpdateFileWriter()
                              .Patch("data\\sprites.def", KvTest::MakeXdeltaPatch(oldContent_, middle))
                              .Patch("data\\sprites.def", KvTest::MakeXdeltaPatch(middle, newContent_)),
         true},
        {"written, then patched", UpdateFileWriter().Whole("data\\sprites.def", middle).Patch("data\\sprites.def",
                                                                                            KvTest::MakeXdeltaPatch(middle, newContent_)),
         true},
        {"written, then deleted", UpdateFileWriter().Whole("data\\sprites.def", newContent_).Delete("data\\sprites.def"), false},
        {"deleted, then written", UpdateFileWriter().Delete("data\\sprites.def").Whole("data\\sprites.def", newContent_), true},
    };
    for (Case& c : cases) {
        // Each case starts from the old content, whatever the one before it left.
        WriteFile("data/sprites.def", oldContent_);
        EXPECT_TRUE(Apply(c.update)) << c.what;
        if (c.remains)
            EXPECT_EQ(ReadFile("data/sprites.def"), newContent_) << c.what;
        else
            EXPECT_FALSE(PathExists("data/sprites.def")) << c.what;
        EXPECT_EQ(KvTest::WorkFilesBelow("."), std::vector<std::string>{}) << c.what;
    }
    EXPECT_TRUE(ui_.boxes.empty());

    // A file the update removed cannot be patched afterwards.
    WriteFile("data/sprites.def", oldContent_);
    EXPECT_FALSE(Apply(UpdateFileWriter().Delete("data\\sprites.def").Patch("data\\sprites.def",
                                                                            KvTest::MakeXdeltaPatch(oldContent_, newContent_))));
    ExpectFailure("Error 1", LauncherTexts::PatchFailed("data\\sprites.def"));
    // The deletion in front of the failed patch has not reached the disk either: the file is still
    // there with its old content.
    EXPECT_EQ(ReadFile("data/sprites.def"), oldContent_);
}

TEST_F(UpdateApplierTest, AnUpdateWithAHostileNameAppliesNothingAtAll)
{
    KvTest::TempDir outside;
    // A path that climbs out directly, an absolute path, and one that climbs out after entering a
    // folder.
    const std::string hostile[] = {"..\\..\\escaped.txt", outside / "escaped.txt", "data\\..\\..\\escaped.txt"};
    for (const std::string& name : hostile) {
        UpdateFileWriter writer;
        // The bad name comes last, behind two good records. The checks below therefore show that
        // the names are judged before the first record changes a file.
        writer.Whole("data\\first.def", "written before the bad record?").Delete("old.txt").Whole(name, "payload");
        EXPECT_FALSE(Apply(writer)) << name;
        ExpectFailure("Error!", LauncherTexts::kUpdateRefused);
        EXPECT_FALSE(PathExists("data/first.def"));
        EXPECT_TRUE(PathExists("old.txt"));
        EXPECT_FALSE(PathExists(outside / "escaped.txt"));
        EXPECT_FALSE(PathExists(dir_.Path() + "/../escaped.txt"));
    }
}

TEST_F(UpdateApplierTest, NamesWithShellCharactersAreJustNames)
{
    // Were a name handed to a shell, the command inside it would create a marker file. The five
    // names cover a separator, both forms of command substitution, a background job and a pipe.
    const std::string names[] = {"a; touch pwned1", "$(touch pwned2)", "`touch pwned3`", "x & touch pwned4", "y | touch pwned5"};
    for (const std::string& name : names)
        WriteFile(name, oldContent_);
    UpdateFileWriter writer;
    std::string patch = KvTest::MakeXdeltaPatch(oldContent_, newContent_);
    // The names go through all three kinds of record: patch, whole file and deletion. The last one
    // writes an empty file, which is valid content for a whole record.
    writer.Patch(names[0], patch).Whole(names[1], "whole").Delete(names[2]).Delete(names[3]).Whole(names[4], "");
    EXPECT_TRUE(Apply(writer));
    EXPECT_TRUE(ui_.boxes.empty());
    EXPECT_EQ(ReadFile(names[0]), newContent_);
    EXPECT_EQ(ReadFile(names[1]), "whole");
    EXPECT_FALSE(PathExists(names[2]));
    EXPECT_FALSE(PathExists(names[3]));
    EXPECT_TRUE(PathExists(names[4]));
    for (const char* marker : {"pwned1", "pwned2", "pwned3", "pwned4", "pwned5"})
        EXPECT_FALSE(PathExists(marker)) << marker;
}

TEST_F(UpdateApplierTest, AFailedPatchLeavesTheTargetAndStopsTheUpdate)
{
    // A patch made against other content: xdelta writes an output and fails its
    // checksum, so only its exit code tells.
    std::string otherSource = KvTest::PseudoRandomBytes(200000, 2);
    std::string otherTarget = otherSource;
    otherTarget.replace(500, 4, "XXXX");
    // An empty result counts as a failure too, even though the patch that leads to it is made from
    // the right source.
    struct Case {
        const char* what;
        std::string patch;
    } cases[] = {
        {"wrong source", KvTest::MakeXdeltaPatch(otherSource, otherTarget)},
        {"not a patch", "garbage"},
        {"empty result", KvTest::MakeXdeltaPatch(oldContent_, "")},
    };
    for (const Case& c : cases) {
        ui_.boxes.clear();
        UpdateFileWriter writer;
        // The deletion behind the patch shows whether the update really stopped: old.txt has to
        // survive.
        writer.Patch("data\\sprites.def", c.patch).Delete("old.txt");
        EXPECT_FALSE(Apply(writer)) << c.what;
        ExpectFailure("Error 1", LauncherTexts::PatchFailed("data\\sprites.def"));
        EXPECT_EQ(ReadFile("data/sprites.def"), oldContent_) << c.what;
        EXPECT_EQ(KvTest::WorkFilesBelow("."), std::vector<std::string>{}) << c.what;
        EXPECT_TRUE(PathExists("old.txt")) << c.what;
        // The version is not counted up for a failed update, and as the folder began without the
        // file, none may appear.
        EXPECT_FALSE(PathExists("version.dat")) << c.what;
    }
}

TEST_F(UpdateApplierTest, APatchProgramThatCannotStartFailsThePatch)
{
    // With an empty folder as the whole search path, xdelta cannot be found.
    KvTest::TempDir emptyBin;
    // Copied into a string before setenv, which may invalidate the pointer that getenv returned.
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", emptyBin.Path().c_str(), 1);
    UpdateFileWriter writer;
    writer.Patch("data\\sprites.def", KvTest::MakeXdeltaPatch(oldContent_, newContent_));
    // The result is kept and checked after PATH is restored, so that no assertion can leave the
    // test with the changed path.
    bool applied = Apply(writer);
    ::setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(applied);
    // Two boxes in this order: first that the program did not start, then that the patch failed.
    ASSERT_EQ(ui_.boxes.size(), 2u);
    EXPECT_EQ(ui_.boxes[0].caption, "Error");
    EXPECT_EQ(ui_.boxes[0].icon, Platform::MessageBoxIcon::Information);
    ExpectFailure("Error 1", LauncherTexts::PatchFailed("data\\sprites.def"));
    EXPECT_EQ(ReadFile("data/sprites.def"), oldContent_);
}

TEST_F(UpdateApplierTest, WriteAndDeleteFailuresStopTheUpdate)
{
    WriteFile("plainfile", "a file, not a folder");
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    WriteFile("folder/inside", "x");

    // A plain file stands where the target's folder would have to be, so the write fails and the
    // deletion after it is not carried out.
    EXPECT_FALSE(Apply(UpdateFileWriter().Whole("plainfile\\child.def", "x").Delete("old.txt")));
    ExpectFailure("Error", LauncherTexts::kCannotWriteFile);
    EXPECT_TRUE(PathExists("old.txt"));

    ui_.boxes.clear();
    // The target is an existing folder, which a file cannot replace.
    EXPECT_FALSE(Apply(UpdateFileWriter().Whole("folder", "a folder stays a folder")));
    EXPECT_EQ(ui_.boxes.back().caption, "Error");
    EXPECT_TRUE(PathExists("folder/inside"));

    ui_.boxes.clear();
    // The folder is not empty, so it cannot be deleted; this failure has a caption of its own,
    // "Error 2".
    EXPECT_FALSE(Apply(UpdateFileWriter().Delete("folder").Delete("old.txt")));
    EXPECT_EQ(ui_.boxes.back().caption, "Error 2");
    EXPECT_TRUE(PathExists("folder/inside"));
    EXPECT_TRUE(PathExists("old.txt"));

    ui_.boxes.clear();
    // No such update file was written. This has its own text, distinct from that of an update
    // refused for its content.
    EXPECT_FALSE(ApplyUpdateFile(context_, "missing.upd", "missing.upd"));
    ExpectFailure("Error!", LauncherTexts::kUpdateNotAccessible);
}

}  // namespace

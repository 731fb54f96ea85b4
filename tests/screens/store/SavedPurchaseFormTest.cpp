/*
 * Checks that a form of name, address and debit choice survives a trip to disk and back. One test
 * saves, loads and removes a sample; the other puts unusable content at the same name and expects
 * Load to fail and change nothing. Both also reach the file by its bare name, so the form's folder
 * "." must be the working directory.
 */
#include "screens/store/SavedPurchaseForm.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace FileSavedPurchaseFormTest {
namespace {

std::string Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

SavedPurchaseForm::Details Sample()
{
    SavedPurchaseForm::Details details;
    details.name = "Ann Halvorsen of the Long Nam";
    details.street = "1 Main St";
    details.city = "Kestrel";
    details.state = "KS";
    details.zip = "66044";
    details.debit = true;
    return details;
}

}  // namespace

TEST(SavedPurchaseFormTest, OnlyTheNameAndAddressAreKeptOwnerOnly)
{
    KvTest::TempDir dir(true);
    // Each dot, slash and space becomes one underscore, so "../" turns into "___" and the text
    // cannot lead to another folder.
    SavedPurchaseForm form(".", "../Ann Hal/vorsen");
    EXPECT_EQ(form.FileName(), "___Ann_Hal_vorsen_AdmiralsClub.dat");
    ASSERT_TRUE(form.Save(Sample()));
    struct stat info {};
    ASSERT_EQ(::stat(form.FileName().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const std::string bytes = Read(form.FileName());
    EXPECT_EQ(bytes, SavedPurchaseForm::Encode(Sample()));
    SavedPurchaseForm::Details back;
    ASSERT_TRUE(form.Load(back));
    EXPECT_EQ(back.name, "Ann Halvorsen of the Long Nam");
    EXPECT_EQ(back.zip, "66044");
    EXPECT_TRUE(back.debit);

    EXPECT_TRUE(form.Remove());
    EXPECT_NE(::access(form.FileName().c_str(), F_OK), 0);
    // Removing a file that is already gone still counts as success.
    EXPECT_TRUE(form.Remove());
}

TEST(SavedPurchaseFormTest, AFileThatCannotBeReadIsLeftExactlyAsItWas)
{
    KvTest::TempDir dir(true);
    SavedPurchaseForm form(".", "ann");
    const std::string good = SavedPurchaseForm::Encode(Sample());
    // Among these are a valid form one byte short, one byte long, and at the right length with
    // other opening letters or another fifth byte.
    const std::string bad[] = {
        "",
        "KVPF",
        good.substr(0, good.size() - 1),
        good + "x",
        "XXPF" + good.substr(4),
        std::string("KVPF\x02", 5) + good.substr(5),
        std::string(5000, 'K'),
    };
    for (const std::string& bytes : bad) {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before Load opens the file.
        std::ofstream(form.FileName(), std::ios::binary) << bytes;
        SavedPurchaseForm::Details out;
        out.name = "untouched";
        EXPECT_FALSE(form.Load(out)) << bytes.size();
        EXPECT_EQ(out.name, "untouched");
        EXPECT_EQ(Read(form.FileName()), bytes);
    }
    // A folder or a link at the name is not read and stays; a missing file is not made.
    ::unlink(form.FileName().c_str());
    SavedPurchaseForm::Details out;
    EXPECT_FALSE(form.Load(out));
    EXPECT_NE(::access(form.FileName().c_str(), F_OK), 0);
    std::ofstream("elsewhere", std::ios::binary) << good;
    // The target holds a valid form, so Load would succeed if it followed the link.
    ASSERT_EQ(::symlink("elsewhere", form.FileName().c_str()), 0);
    EXPECT_FALSE(form.Load(out));
    EXPECT_EQ(Read("elsewhere"), good);
    ::unlink(form.FileName().c_str());
    ASSERT_EQ(::mkdir(form.FileName().c_str(), 0700), 0);
    EXPECT_FALSE(form.Load(out));
    struct stat info {};
    EXPECT_EQ(::stat(form.FileName().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
}

}  // namespace FileSavedPurchaseFormTest

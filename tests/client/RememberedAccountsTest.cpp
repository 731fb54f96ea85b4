/*
 * Exercises the table of remembered accounts in memory, as encoded bytes and as a file. Most tests
 * start from the same three-entry sample, encode or save it, read it into a second table and
 * compare the two field by field. The damage tests change the encoded bytes at offsets counted
 * from the end, so they depend on the sample's exact entries and on the layout of the tail.
 */
#include "client/frontend/RememberedAccounts.h"

#include "engine/core/Random.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace FileRememberedAccountsTest {
namespace {

constexpr uint32_t kMachine = 0x12345678u;
constexpr const char* kFile = "KVserver.dat";

// Accounts written to and read from a file of the working folder, a fresh one per test.
class RememberedAccountsTest : public ::testing::Test {
protected:
    // The order matters: Pilot, Trader and Miner get indexes 0, 1 and 2, and Miner, remembered
    // last, becomes the last name. The damage test also counts on Miner being the final entry with
    // an empty password.
    RememberedAccounts Sample()
    {
        RememberedAccounts accounts;
        accounts.Remember("Pilot", "secret");
        accounts.Remember("Trader", "p4ssw0rd");
        accounts.Remember("Miner", "");
        accounts.remember = true;
        accounts.rememberClicked = true;
        return accounts;
    }
    // The fixed default seed makes the bytes repeatable; tests pass another seed or machine to
    // vary the key.
    std::string Bytes(const RememberedAccounts& accounts, uint32_t machine = kMachine, uint32_t seed = 7)
    {
        Brisk::Rand::RNG rng(seed);
        return accounts.Encode(machine, rng);
    }
    static void ExpectSame(const RememberedAccounts& a, const RememberedAccounts& b)
    {
        // The counts must agree before the loop indexes both tables. A failed ASSERT leaves only
        // this helper, and the calling test carries on.
        ASSERT_EQ(a.Count(), b.Count());
        for (int32_t i = 0; i < a.Count(); ++i) {
            EXPECT_EQ(a.Entries()[size_t(i)].name, b.Entries()[size_t(i)].name);
            EXPECT_EQ(a.Entries()[size_t(i)].password, b.Entries()[size_t(i)].password);
        }
        EXPECT_EQ(a.LastName(), b.LastName());
        EXPECT_EQ(a.remember, b.remember);
        EXPECT_EQ(a.rememberClicked, b.rememberClicked);
    }

    KvTest::TempDir dir_{true};
};

TEST_F(RememberedAccountsTest, AccountsSurviveASaveAndLoadInAnOwnerOnlyFile)
{
    const RememberedAccounts saved = Sample();
    ASSERT_TRUE(saved.Save(kFile, kMachine));
    const auto mode = std::filesystem::status(kFile).permissions();
    // An exact match, so any permission for the group or others fails the test.
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    // The temporary name must be gone once Save has succeeded.
    EXPECT_FALSE(KvTest::PathExists(std::string(kFile) + ".tmp"));

    RememberedAccounts loaded;
    EXPECT_EQ(loaded.Load(kFile, kMachine), RememberedAccounts::LoadResult::kRead);
    ExpectSame(saved, loaded);
    EXPECT_EQ(loaded.LastName(), "Miner");
    // The passwords are not on disk as typed.
    EXPECT_EQ(KvTest::ReadFile(kFile).find("p4ssw0rd"), std::string::npos);

    // Every seed gives a different filler and key; each reads back the same.
    for (uint32_t seed : {1u, 2u, 99u, 12345u, 0xFFFFFFu}) {
        RememberedAccounts again;
        EXPECT_TRUE(again.Decode(Bytes(saved, kMachine, seed), kMachine)) << seed;
        ExpectSame(saved, again);
    }
}

TEST_F(RememberedAccountsTest, AMissingFileLeavesTheTableEmpty)
{
    // Starts from a filled table, so the zero count below shows that Load clears what was there
    // before.
    RememberedAccounts accounts = Sample();
    EXPECT_EQ(accounts.Load(kFile, kMachine), RememberedAccounts::LoadResult::kMissing);
    EXPECT_EQ(accounts.Count(), 0);
    EXPECT_FALSE(accounts.remember);
    EXPECT_FALSE(KvTest::PathExists(kFile));
}

TEST_F(RememberedAccountsTest, NamesAreFoundWithoutRegardToCaseAndRememberingMovesToTheEnd)
{
    RememberedAccounts accounts = Sample();
    EXPECT_EQ(accounts.Find("PILOT"), 0);
    EXPECT_EQ(accounts.Find("trader"), 1);
    EXPECT_EQ(accounts.Find("Nobody"), -1);
    std::string name = "untouched", password = "untouched";
    // 3 and -1 lie just outside the valid indexes 0 to 2. A failed Get must leave the caller's
    // strings as they were.
    EXPECT_FALSE(accounts.Get(3, name, password));
    EXPECT_FALSE(accounts.Get(-1, name, password));
    EXPECT_EQ(name, "untouched");

    // "pilot" matches the entry at 0, which moves to the end with the new spelling and password:
    // Trader, Miner, pilot. The count stays 3.
    accounts.Remember("pilot", "new");
    ASSERT_EQ(accounts.Count(), 3);
    EXPECT_EQ(accounts.Find("Pilot"), 2);
    ASSERT_TRUE(accounts.Get(2, name, password));
    EXPECT_EQ(name, "pilot");
    EXPECT_EQ(password, "new");
    EXPECT_EQ(accounts.LastName(), "pilot");

    // Removes the middle of the story, not the end: Miner moves down to index 0 and pilot to 1.
    // The last name is emptied as well, although it was "pilot" and not the forgotten name.
    accounts.Forget("TRADER");
    EXPECT_EQ(accounts.Count(), 2);
    EXPECT_EQ(accounts.Find("Trader"), -1);
    EXPECT_EQ(accounts.Entries()[0].name, "Miner");
    EXPECT_EQ(accounts.LastName(), "");
}

TEST_F(RememberedAccountsTest, TheTableHoldsAtMost127EntriesOf63Characters)
{
    RememberedAccounts accounts;
    for (int i = 0; i < RememberedAccounts::kMostEntries; ++i)
        accounts.Remember("name" + std::to_string(i), "pw");
    // The table is full, so no entry is added, yet the last name still changes.
    accounts.Remember("one too many", "pw");
    EXPECT_EQ(accounts.Count(), RememberedAccounts::kMostEntries);
    EXPECT_EQ(accounts.Find("one too many"), -1);
    EXPECT_EQ(accounts.LastName(), "one too many");

    RememberedAccounts full;
    // Texts of 70 characters are cut rather than refused. The last name has a shorter limit of its
    // own, one byte of its field being kept for the terminator.
    full.Remember(std::string(70, 'n'), std::string(70, 'p'));
    EXPECT_EQ(full.Entries()[0].name.size(), RememberedAccounts::kMostTextLength);
    EXPECT_EQ(full.Entries()[0].password.size(), RememberedAccounts::kMostTextLength);
    EXPECT_EQ(full.LastName().size(), RememberedAccounts::kLastNameBytes - 1);

    RememberedAccounts loaded;
    EXPECT_TRUE(loaded.Decode(Bytes(accounts), kMachine));
    EXPECT_EQ(loaded.Count(), RememberedAccounts::kMostEntries);
    EXPECT_EQ(loaded.LastName(), "one too many");

    // A full table replaces nothing either.
    accounts.Remember("name0", "other");
    // With room to spare, name0 would have moved to the end with its new password. In a full table
    // it keeps both its place and its old password.
    EXPECT_EQ(accounts.Find("name0"), 0);
    EXPECT_EQ(accounts.Entries()[0].password, "pw");
}

TEST_F(RememberedAccountsTest, TheOlderFormWithoutTheMarkerIsRead)
{
    // The older form is today's without the marker byte, its key tied to no machine.
    const RememberedAccounts saved = Sample();
    const std::string old = Bytes(saved, 0).substr(1);
    KvTest::WriteFile(kFile, old);
    RememberedAccounts loaded;
    // The file was encoded for machine 0 but is loaded with kMachine, so the reader has to
    // recognize the older form by itself.
    EXPECT_EQ(loaded.Load(kFile, kMachine), RememberedAccounts::LoadResult::kRead);
    ExpectSame(saved, loaded);

    ASSERT_TRUE(loaded.Save(kFile, kMachine));
    // Saving writes today's form, marker first, so an older file is converted by its next save.
    EXPECT_EQ(KvTest::ReadFile(kFile)[0], 'W');
    RememberedAccounts again;
    EXPECT_EQ(again.Load(kFile, kMachine), RememberedAccounts::LoadResult::kRead);
    ExpectSame(saved, again);
}

TEST_F(RememberedAccountsTest, ADamagedFileKeepsTheEntriesBeforeTheDamageAndIsMovedAside)
{
    const RememberedAccounts saved = Sample();
    const std::string good = Bytes(saved);
    // The third entry ("Miner", "") starts 4 + 5 + 4 + 0 bytes before the last name.
    const size_t third = good.size() - 51 - 13;
    struct Case {
        const char* what;
        std::string bytes;
        uint32_t machine;
        int32_t kept;
    };
    std::string tooLong = good, negative = good;
    // The entry starts with its four-byte name length, low byte first. Flipping 0x40 turns the
    // length 5 into 69, above the limit of 63.
    tooLong[third] = char(tooLong[third] ^ 0x40);
    // Flips the top bit of the length's highest byte, which is the sign bit.
    negative[third + 3] = char(negative[third + 3] ^ 0x80);
    for (const Case& c : {
             // Each case gives the number of entries that should survive. The cut at third + 6
             // leaves the length and two letters of "Miner", so two entries remain. The cut 20
             // bytes from the end falls within the 51-byte tail, after all three entries.
             Case{"a name length above 63", tooLong, kMachine, 2},
             Case{"a negative name length", negative, kMachine, 2},
             Case{"cut inside the third entry", good.substr(0, third + 6), kMachine, 2},
             Case{"cut before the last name", good.substr(0, good.size() - 20), kMachine, 3},
             Case{"written on another machine", good, 0x9ABCDEF0u, 0},
             Case{"empty", "", kMachine, 0},
         }) {
        SCOPED_TRACE(c.what);
        // Removes the copy left by the previous case, so the check at the end of the loop can only
        // see this one's.
        std::filesystem::remove(std::string(kFile) + ".bad");
        KvTest::WriteFile(kFile, c.bytes);
        RememberedAccounts loaded;
        EXPECT_EQ(loaded.Load(kFile, c.machine), RememberedAccounts::LoadResult::kDamaged);
        EXPECT_EQ(loaded.Count(), c.kept);
        // With nothing kept there is no first entry to look at.
        if (c.kept > 0) {
            EXPECT_EQ(loaded.Entries()[0].password, "secret");
        }
        EXPECT_FALSE(KvTest::PathExists(kFile));
        // The damaged bytes must be moved aside unchanged, not repaired or cut.
        EXPECT_EQ(KvTest::ReadFile(std::string(kFile) + ".bad"), c.bytes);
    }
    EXPECT_NE(KvTest::ReadFile("debug.log").find(kFile), std::string::npos);
}

TEST_F(RememberedAccountsTest, TheLastNameEndsWithinItsFieldAndStopsAtItsTerminator)
{
    RememberedAccounts accounts;
    accounts.Remember(std::string(49, 'a'), "pw");
    // The name begins 51 bytes before the end, so its 49 letters reach up to the terminator, which
    // is the second byte from the end.
    std::string bytes = Bytes(accounts);
    // No terminator in the field: the name still ends within it.
    bytes[bytes.size() - 2] = 'X';
    RememberedAccounts loaded;
    EXPECT_TRUE(loaded.Decode(bytes, kMachine));
    EXPECT_EQ(loaded.LastName(), std::string(49, 'a'));

    // What follows a terminator is not part of the name.
    bytes[bytes.size() - 51 + 3] = '\0';
    // The zero was put on the fourth letter, so three remain. Decoding into the same table
    // replaces the name read before.
    EXPECT_TRUE(loaded.Decode(bytes, kMachine));
    EXPECT_EQ(loaded.LastName(), "aaa");
}

}  // namespace

}  // namespace FileRememberedAccountsTest

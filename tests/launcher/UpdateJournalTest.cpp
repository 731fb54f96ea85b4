/*
 * Covers the journal that lists an update's file changes, and what the launcher does when that
 * journal is damaged. Sample goes through Encode and Decode for the round trip and the damage
 * tests, while Header, Entry and Sealed assemble bytes by hand so that a single field can be wrong
 * under a matching checksum. The last test puts a damaged journal on disk and calls
 * FinishInterruptedUpdate to see that the files around it stay as they were.
 */
#include "launcher/UpdateJournal.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/core/ByteCursor.h"
#include "launcher/LauncherContext.h"
#include "launcher/LauncherTexts.h"
#include "launcher/UpdateCommit.h"
#include "tests/launcher/RecordingUi.h"
#include "tests/support/TempDir.h"

namespace {

using Action = UpdateJournal::Action;

// The last path holds a space and a semicolon, which must come back unchanged; paths are stored
// with a length, so no character acts as a separator.
UpdateJournal Sample()
{
    UpdateJournal journal;
    journal.version = 439;
    journal.entries = {{Action::PutInPlace, "data/sprites.def"}, {Action::Remove, "old.txt"}, {Action::PutInPlace, "a b;c"}};
    return journal;
}

// A journal's bytes with a valid checksum around any body, as a forger would write.
std::string Sealed(std::string body)
{
    // With a null buffer adler32 returns its starting value, 1. The sum covers the header and the
    // entries and is appended after it is taken, so it does not cover itself.
    uLong sum = adler32(0L, Z_NULL, 0);
    sum = adler32(sum, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    Brisk::PutU32(body, static_cast<uint32_t>(sum));
    return body;
}

// The default magic is stored low byte first as 4B 56 55 4A, which reads KVUJ.
std::string Header(uint32_t count, uint32_t magic = 0x4A55564B, uint32_t layout = 1)
{
    std::string out;
    Brisk::PutU32(out, magic);
    Brisk::PutU32(out, layout);
    Brisk::PutU32(out, 439);
    Brisk::PutU32(out, count);
    return out;
}

std::string Entry(uint8_t action, const std::string& path)
{
    std::string out;
    Brisk::PutU8(out, action);
    Brisk::PutU32(out, static_cast<uint32_t>(path.size()));
    return out + path;
}

TEST(UpdateJournalTest, ReadsBackWhatItWrote)
{
    std::string bytes = Sample().Encode();
    // magic, layout, version, count; three entries; checksum.
    EXPECT_EQ(bytes.size(), 16u + (5 + 16) + (5 + 7) + (5 + 5) + 4);
    EXPECT_EQ(bytes.substr(0, 4), "KVUJ");
    UpdateJournal read;
    std::string reason;
    ASSERT_TRUE(UpdateJournal::Decode(bytes, read, reason)) << reason;
    EXPECT_EQ(read.version, 439);
    EXPECT_EQ(read.entries, Sample().entries);
}

TEST(UpdateJournalTest, EveryCutAndEveryFlippedByteIsDamage)
{
    KvTest::TempDir dir(true);  // a path check may look at the disk
    std::string bytes = Sample().Encode();
    UpdateJournal read;
    std::string reason;
    for (size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(UpdateJournal::Decode(bytes.substr(0, length), read, reason)) << length;
    EXPECT_FALSE(UpdateJournal::Decode(bytes + "x", read, reason));
    for (size_t at = 0; at < bytes.size(); ++at) {
        std::string flipped = bytes;
        // XOR with 0x10 flips one bit, so the byte always differs from the original; the loop
        // reaches the four checksum bytes too.
        flipped[at] = static_cast<char>(flipped[at] ^ 0x10);
        EXPECT_FALSE(UpdateJournal::Decode(flipped, read, reason)) << at;
        EXPECT_TRUE(read.entries.empty());
    }
}

TEST(UpdateJournalTest, AForgedJournalWithAGoodChecksumIsStillRefused)
{
    KvTest::TempDir dir(true);
    // The path cut to 6 bytes still claims a length of 3 but keeps one letter, and the four
    // checksum bytes behind it must not be taken for the rest. The count of 0xFFFFFFFF has a
    // single entry behind it.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"another magic", Sealed(Header(0, 0x12345678))},
        {"another layout", Sealed(Header(0, 0x4A55564B, 2))},
        {"more entries than bytes", Sealed(Header(0xFFFFFFFF) + Entry(1, "a"))},
        {"unknown action", Sealed(Header(1) + Entry(3, "a"))},
        {"empty path", Sealed(Header(1) + Entry(1, ""))},
        {"path past the end", Sealed(Header(1) + Entry(1, "abc").substr(0, 6))},
        {"path too long", Sealed(Header(1) + Entry(1, std::string(1024, 'a')))},
        {"parent folder", Sealed(Header(1) + Entry(2, "../outside"))},
        {"absolute path", Sealed(Header(1) + Entry(2, "/etc/passwd"))},
        {"work file", Sealed(Header(1) + Entry(1, "update:kv-journal"))},
        {"trailing bytes", Sealed(Header(1) + Entry(1, "a") + "z")},
    };
    for (const Case& c : cases) {
        UpdateJournal read;
        std::string reason;
        EXPECT_FALSE(UpdateJournal::Decode(c.bytes, read, reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
    // The same helpers with nothing wrong are accepted, so the refusals above come from the field
    // each case changes.
    UpdateJournal read;
    std::string reason;
    EXPECT_TRUE(UpdateJournal::Decode(Sealed(Header(1) + Entry(1, "a")), read, reason)) << reason;
}

// A damaged journal is acted on in no way: no file is renamed or removed, the
// installation is reported broken and the client does not start.
TEST(UpdateJournalTest, ADamagedJournalTouchesNothingAndStopsTheStart)
{
    KvTest::TempDir dir(true);
    KvTest::WriteFile("version.dat", "438");
    KvTest::WriteFile("old.txt", "old");
    KvTest::WriteFile("data/sprites.def", "old sprites");
    KvTest::WriteFile("data/sprites.def:kv-new", "new sprites");
    KvTest::WriteFile("version.dat:kv-new", "439");
    std::string bytes = Sample().Encode();
    // Byte 20 is the high byte of the first path's length: 16 header bytes, 1 action byte, then
    // bytes 17 to 20. The length 16 turns into 0x58000010, and the checksum no longer matches.
    bytes[20] = 'X';
    KvTest::WriteFile("update:kv-journal", bytes);

    KvTest::RecordingUi ui;
    LauncherContext context(ui);
    // Allowed beforehand, so that the check below shows the failure withdrawing the permission.
    context.AllowClientStart();
    EXPECT_FALSE(FinishInterruptedUpdate(context));
    EXPECT_FALSE(context.StartClientAllowed());
    EXPECT_TRUE(context.QuitPosted());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Error!");
    EXPECT_EQ(ui.boxes[0].text, LauncherTexts::FatalError());
    EXPECT_EQ(KvTest::ReadFile("version.dat"), "438");
    EXPECT_EQ(KvTest::ReadFile("old.txt"), "old");
    EXPECT_EQ(KvTest::ReadFile("data/sprites.def"), "old sprites");
    EXPECT_TRUE(KvTest::PathExists("data/sprites.def:kv-new"));
    EXPECT_TRUE(KvTest::PathExists("update:kv-journal"));
}

}  // namespace

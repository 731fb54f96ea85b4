/*
 * Exercises the key map through its settings file: building a KeyMap reads "keymap.cfg",
 * destroying one writes it back. KeymapFile and Entries compose input files byte by byte, so a
 * test can also present wrong counts, old versions and cut data. A test therefore enters a fresh
 * TempDir first, writes its file if it wants one, and builds the map last. Where the saved file
 * matters, the map sits in an inner block that ends before the file is looked at.
 */
#include "client/settings/KeyMap.h"

#include <gtest/gtest.h>

#include <set>

#include "client/settings/KeyStateSource.h"
#include "engine/core/ByteCursor.h"
#include "tests/support/TempDir.h"

namespace {

using KvTest::PathExists;
using KvTest::ReadFile;
using KvTest::TempDir;
using KvTest::WriteFile;

// A "keymap.cfg" written entry by entry.
struct KeymapFile {
    std::string bytes;
    // The count exists in the file just for versions above 100. In a version 100 file the entries
    // follow the version directly, so count is ignored.
    KeymapFile(int32_t version, int32_t count)
    {
        Brisk::PutU32(bytes, uint32_t(version));
        if (version > 100)
            Brisk::PutU32(bytes, uint32_t(count));
    }
    // The length byte counts the terminating zero: "Fire Prime Weapon" has 17 letters and is
    // stored with length 18. A name must stay within 254 characters, or the byte wraps. An unbound
    // key of -1 is written as 0xFFFFFFFF.
    KeymapFile& Entry(const std::string& name, int32_t primary, int32_t secondary)
    {
        Brisk::PutU8(bytes, uint8_t(name.size() + 1));
        bytes += name;
        bytes.push_back('\0');
        Brisk::PutU32(bytes, uint32_t(primary));
        Brisk::PutU32(bytes, uint32_t(secondary));
        return *this;
    }
};

// The count in the header and the entries written are separate, so a file can promise more than it
// holds: Entries(101, 26, 10, 0x41) announces 26 and carries 10. Entry i is bound to key + i.
KeymapFile Entries(int32_t version, int32_t count, int entries, int32_t key)
{
    KeymapFile file(version, count);
    for (int i = 0; i < entries; ++i)
        file.Entry("Action " + std::to_string(i), key + i, -1);
    return file;
}

TEST(KeyMapTest, DefaultsAndTheFileWrittenAtExit)
{
    TempDir dir(true);
    // Starts at 8 for the version and the count, four bytes each; the loop below adds each entry's
    // length byte, name, terminating zero and two four-byte keys.
    size_t expected = 8;
    {
        KeyMap keys;
        EXPECT_EQ(keys.GetActionName(0), "Fire Prime Weapon");
        EXPECT_EQ(keys.GetPrimaryKey(2), 0xC0);
        EXPECT_EQ(keys.GetPrimaryKey(8), 0x72);
        EXPECT_EQ(keys.GetSecondaryKey(8), 0x23);
        EXPECT_EQ(keys.GetPrimaryKey(12), -1);
        EXPECT_EQ(keys.GetActionName(25), "Auto Jettison");
        for (int i = 0; i < KeyMap::kActionCount; ++i)
            expected += 1 + keys.GetActionName(i).size() + 1 + 8;
    }
    std::string bytes = ReadFile("keymap.cfg");
    ASSERT_EQ(bytes.size(), expected);
    Brisk::ByteCursor cursor(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    EXPECT_EQ(cursor.I32(), 101);
    EXPECT_EQ(cursor.I32(), 26);
    // sizeof takes in the literal's terminating zero, which matches the stored length of 18.
    EXPECT_EQ(cursor.U8(), sizeof("Fire Prime Weapon"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cursor.Bytes(18)), 18), std::string("Fire Prime Weapon", 18));
    EXPECT_EQ(cursor.I32(), 0x11);
    EXPECT_EQ(cursor.I32(), -1);
    EXPECT_FALSE(PathExists("keymap.cfg.tmp"));
}

TEST(KeyMapTest, FilesOfEachCountAndVersion)
{
    struct Case {
        const char* what;
        KeymapFile file;
        int changedUpTo;  // actions 0 .. changedUpTo - 1 take the file's keys
    };
    const Case cases[] = {
        {"count 5 changes actions 0 to 4", Entries(101, 5, 5, 0x41), 5},
        {"count 30 binds the first 26", Entries(101, 30, 30, 0x41), 26},
        {"count 0 reads nothing", Entries(101, 0, 0, 0x41), 0},
        {"count -4 reads nothing", Entries(101, -4, 0, 0x41), 0},
        {"version 100 is read but the defaults stay", Entries(100, 26, 26, 0x41), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir(true);
        WriteFile("keymap.cfg", c.file.bytes);
        KeyMap keys;
        for (int i = 0; i < KeyMap::kActionCount; ++i) {
            if (i < c.changedUpTo) {
                EXPECT_EQ(keys.GetPrimaryKey(i), 0x41 + i);
                EXPECT_EQ(keys.GetActionName(i), "Action " + std::to_string(i));
            } else {
                // An action the file did not change must still have a built-in name, and none of
                // those may start with "Action ".
                EXPECT_NE(keys.GetActionName(i).substr(0, 7), "Action ");
            }
        }
        // 0x11 is the built-in key of action 0 and the files offer 0x41, so the two sides agree
        // exactly when nothing was taken from the file.
        EXPECT_EQ(keys.GetPrimaryKey(0) == 0x11, c.changedUpTo == 0);
        // Odd counts and an old version do not count as damage, so no copy is set aside.
        EXPECT_FALSE(PathExists("keymap.cfg.bad"));
    }
}

TEST(KeyMapTest, KeyCode124IsReadAs192AndSavedSo)
{
    TempDir dir(true);
    WriteFile("keymap.cfg", KeymapFile(101, 2).Entry("Fire Prime Weapon", 124, 0x11).Entry("Fire Special", 0x09, 124).bytes);
    {
        KeyMap keys;
        EXPECT_EQ(keys.GetPrimaryKey(0), 192);
        EXPECT_EQ(keys.GetSecondaryKey(1), 192);
    }
    // Reads what the first map saved when its block ended, so 192 has to survive a save and a
    // load.
    KeyMap again;
    EXPECT_EQ(again.GetPrimaryKey(0), 192);
    std::string bytes = ReadFile("keymap.cfg");
    // 124 as a little-endian 32-bit value. The explicit length of 4 is needed because the literal
    // contains zeros.
    EXPECT_EQ(bytes.find(std::string("\x7c\0\0\0", 4)), std::string::npos);
}

TEST(KeyMapTest, CodesOutsideTheirDomainBecomeUnbound)
{
    TempDir dir(true);
    // The values sit on both sides of the limits: 0xFF1F is kept and 0xFF20 is not, and the codes
    // just below the middle and just above the right mouse button are dropped. Zero and negative
    // codes other than -1 also end as -1.
    WriteFile("keymap.cfg", KeymapFile(101, 5)
                                .Entry("a", 0x1234, 0)
                                .Entry("b", 0xFF1F, 0xFF20)
                                .Entry("c", 0xFE3F, -77)
                                .Entry("d", KeyMap::kMiddleMouseKey, KeyMap::kRightMouseKey)
                                .Entry("e", KeyMap::kMiddleMouseKey - 1, KeyMap::kRightMouseKey + 1)
                                .bytes);
    KeyMap keys;
    EXPECT_EQ(keys.GetPrimaryKey(0), -1);
    EXPECT_EQ(keys.GetSecondaryKey(0), -1);
    EXPECT_EQ(keys.GetPrimaryKey(1), 0xFF1F);
    EXPECT_EQ(keys.GetSecondaryKey(1), -1);
    EXPECT_EQ(keys.GetPrimaryKey(2), 0xFE3F);
    EXPECT_EQ(keys.GetSecondaryKey(2), -1);
    // The mouse buttons beyond the first two, as the main loop reports them, stay bound.
    EXPECT_EQ(keys.GetPrimaryKey(3), KeyMap::kMiddleMouseKey);
    EXPECT_EQ(keys.GetSecondaryKey(3), KeyMap::kRightMouseKey);
    EXPECT_EQ(keys.GetPrimaryKey(4), -1);
    EXPECT_EQ(keys.GetSecondaryKey(4), -1);
}

TEST(KeyMapTest, DamagedFileGivesDefaultsAndIsKeptAside)
{
    // Ten entries of 18 bytes after the 8-byte header make 188 bytes. Taking off 3 leaves the last
    // entry's secondary key with a single byte.
    KeymapFile cut = Entries(101, 26, 10, 0x41);
    cut.bytes.resize(cut.bytes.size() - 3);
    KeymapFile longName(101, 1);
    longName.bytes += std::string("\xff", 1) + std::string(100, 'x');  // a name running past the end
    for (const std::string& bytes : {std::string("\x65\0", 2), cut.bytes, longName.bytes}) {
        TempDir dir(true);
        WriteFile("keymap.cfg", bytes);
        {
            KeyMap keys;
            // The cut file held a whole entry binding action 0 to 0x41, yet 0x11 remains: entries
            // ahead of the damage are not kept either.
            EXPECT_EQ(keys.GetPrimaryKey(0), 0x11);
            EXPECT_EQ(keys.GetActionName(0), "Fire Prime Weapon");
            EXPECT_EQ(ReadFile("keymap.cfg.bad"), bytes);
        }
        EXPECT_TRUE(PathExists("keymap.cfg"));  // the defaults written fresh at exit
    }
}

TEST(KeyMapTest, FindUnbindAndHeld)
{
    TempDir dir(true);
    KeyMap keys;
    EXPECT_EQ(keys.FindActionForKey(0xFE04), 3);  // the second joystick's up thrusts
    EXPECT_EQ(keys.FindActionForKey(0x23), 8);
    EXPECT_EQ(keys.FindActionForKey(0x5A), KeyMap::kNoAction);

    struct HeldKeys : KeyStateSource {
        std::set<int32_t> down;
        bool IsKeyDown(int32_t key) const override { return down.count(key) != 0; }
    } window;
    // Installed after the map was built, so the map has to look the source up when asked and not
    // at construction.
    Brisk::ScopedService<KeyStateSource> installed(window);
    EXPECT_FALSE(keys.IsActionHeld(0));
    window.down.insert(0x11);
    EXPECT_TRUE(keys.IsActionHeld(0));

    keys.UnbindKey(0x11);
    EXPECT_EQ(keys.GetPrimaryKey(0), -1);
    EXPECT_FALSE(keys.IsActionHeld(0));
    EXPECT_EQ(keys.FindActionForKey(0x11), KeyMap::kNoAction);
    // Action 0 has no secondary key by default and its primary was just removed, so this code must
    // match a binding held apart from those two.
    keys.SetJoystickHeld(0xFF01, true);  // still reachable through its joystick button
    EXPECT_TRUE(keys.IsActionHeld(0));
    keys.SetJoystickHeld(0xFF01, false);

    keys.SetPrimaryKey(0, 0x01);
    // The window's set does not contain 0x01, so a true answer can come just from the mark set
    // here.
    keys.SetKeyHeld(0x01, true);  // a mouse button marked by the main loop
    EXPECT_TRUE(keys.IsActionHeld(0));
    // 40 lies beyond the 26 actions and must give false.
    EXPECT_FALSE(keys.IsActionHeld(40));
}

}  // namespace

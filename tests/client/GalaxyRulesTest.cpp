/*
 * Checks which galaxies a viewer gets to see, which are restricted, and in what order the list
 * shows them. Galaxies are built from fixture records and judged against a viewer who shares their
 * fixed current time, so ages and limits can be placed to the second. The hiding rule feeds the
 * sorting rule: a galaxy that would be hidden is put last whatever its other values. The tables
 * therefore keep the remaining fields harmless while one rule is tried.
 */
#include "client/frontend/GalaxyRules.h"
#include "client/frontend/RegularServer.h"
#include "tests/client/GalaxyFixtures.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace FileGalaxyRulesTest {
namespace {

using ClientTest::Galaxy;

constexpr int64_t kNow = 1800000000;
constexpr int32_t kDay = 86400;
constexpr int32_t kMonth = 30 * kDay;

// The usual viewer, with an account 400 days old and the other fields at their defaults. Tests
// change single fields from here, so a differing result comes from that change.
GalaxyRules::Viewer OldAccount()
{
    GalaxyRules::Viewer viewer;
    viewer.now = kNow;
    viewer.accountCreationTime = kNow - 400 * kDay;
    return viewer;
}

struct HiddenCase {
    const char* what;
    std::string name;
    std::string status;
    int32_t length;
    int32_t age;
    int32_t access;
    bool newAccount;
    bool staff;
    bool teacher;
    bool hidden;
};

TEST(GalaxyRulesTest, WhichGalaxiesAreHidden)
{
    // Seconds from a galaxy's end to its restart, 48 hours here. The cases use it to place ages on
    // either side of the moment two hours before the restart.
    const int32_t rebang = 172800;
    const int32_t longRebang = 172801;  // lengths of 75 days or more
    // Borders are tried in pairs. A third of 30 days is 864000 seconds: that age is shown and
    // 864001 is hidden. For the 75-day row the restart is 7200 seconds away, which hides it; with
    // the shorter wait only 7199 would remain and it would be shown. An age of 365 days shows a
    // galaxy again although it is far past a third of 400 days. The restricted rows use a length
    // of 3600 and an age of 60, so only the access value can hide them.
    const std::vector<HiddenCase> cases = {
        {"a status other than -- is never hidden", "Andromeda", "", kMonth, 20 * kDay, 1000, false, false, false, false},
        {"a short galaxy is never hidden", "Andromeda", "--", 86399, 20 * kDay, 1000, false, false, false, false},
        {"a long galaxy past a third of its length", "Andromeda", "--", kMonth, kMonth / 3 + 1, 1000, false, false, false, true},
        {"exactly a third is still shown", "Andromeda", "--", kMonth, kMonth / 3, 1000, false, false, false, false},
        {"a day-long galaxy counts as long", "Andromeda", "--", kDay, kDay / 3 + 1, 1000, false, false, false, true},
        {"ended, up to two hours before the restart", "Andromeda", "--", kMonth, kMonth + rebang - 7200, 1000, false, false, false, true},
        {"ended, within two hours of the restart", "Andromeda", "--", kMonth, kMonth + rebang - 7199, 1000, false, false, false, false},
        {"75 days restart a second later", "Andromeda", "--", 75 * kDay, 75 * kDay + longRebang - 7200, 1000, false, false, false, true},
        {"a year old", "Andromeda", "--", 400 * kDay, 365 * kDay, 1000, false, false, false, false},
        {"unlimited, 90 days old", "Andromeda", "--", -1, 90 * kDay, 1000, false, false, false, true},
        {"unlimited, younger than 90 days", "Andromeda", "--", -1, 90 * kDay - 1, 1000, false, false, false, false},
        {"unlimited, a year old", "Andromeda", "--", -1, 365 * kDay, 1000, false, false, false, false},
        {"a new account sees beginner galaxies", "Andromeda", "--", kMonth, 20 * kDay, 199, true, false, false, false},
        {"a new account sees Settlers galaxies", "New Settlers", "--", kMonth, 20 * kDay, 1000, true, false, false, false},
        {"a new account sees Pax galaxies", "Pax Prime", "--", kMonth, 20 * kDay, 1000, true, false, false, false},
        {"a new account, other galaxies", "Andromeda", "--", kMonth, 20 * kDay, 1000, true, false, false, true},
        {"an old account and a beginner galaxy", "Pax Prime", "--", kMonth, 20 * kDay, 100, false, false, false, true},
        {"restricted to younger accounts", "Andromeda", "--", 3600, 60, -30, false, false, false, true},
        {"restricted, but staff", "Andromeda", "--", 3600, 60, -30, false, true, false, false},
        {"restricted, but a teacher", "Andromeda", "--", 3600, 60, -30, false, false, true, false},
        {"access -1 restricts nothing", "Andromeda", "--", 3600, 60, -1, false, false, false, false},
    };
    for (const HiddenCase& c : cases) {
        GalaxyRecord record = Galaxy(c.name, 1, c.status, c.length, c.age);
        record.accessValue = c.access;
        const RegularServer galaxy(record, kNow);
        GalaxyRules::Viewer viewer = OldAccount();
        viewer.newAccount = c.newAccount;
        viewer.staff = c.staff;
        viewer.teacher = c.teacher;
        EXPECT_EQ(GalaxyRules::IsHiddenGalaxy(galaxy, viewer), c.hidden) << c.what;
    }
}

TEST(GalaxyRulesTest, RestrictedGalaxiesNeedTheMarkAndAnOldAccount)
{
    // Only an hour long and a minute old, so neither its length nor its age plays a part. The
    // status and the access value decide.
    GalaxyRecord record = Galaxy("Andromeda", 1, "--", 3600, 60);
    record.accessValue = -10;
    GalaxyRules::Viewer viewer = OldAccount();
    EXPECT_TRUE(GalaxyRules::IsRestricted(RegularServer(record, kNow), viewer));
    // The limit is below zero, so even an account made a moment ago is past it.
    viewer.accountCreationTime = kNow;
    EXPECT_TRUE(GalaxyRules::IsRestricted(RegularServer(record, kNow), viewer));
    viewer.staff = true;
    EXPECT_FALSE(GalaxyRules::IsRestricted(RegularServer(record, kNow), viewer));
    // A fresh viewer drops the staff flag set above. Without this the next check would pass
    // because of the flag and say nothing about the status.
    viewer = OldAccount();
    record.statusText = "Up";
    EXPECT_FALSE(GalaxyRules::IsRestricted(RegularServer(record, kNow), viewer));
    record.statusText = "--";
    record.accessValue = -1;
    EXPECT_FALSE(GalaxyRules::IsRestricted(RegularServer(record, kNow), viewer));
    // The most negative access value does not overflow the limit.
    record.accessValue = INT32_MIN;
    // The positive counterpart, 2147483648, is one more than a signed 32-bit number can hold, so
    // the limit has to be worked out in a wider type.
    EXPECT_TRUE(GalaxyRules::IsRestricted(RegularServer(record, kNow), viewer));
}

std::vector<std::string> Names(const std::vector<std::unique_ptr<Server>>& galaxies)
{
    std::vector<std::string> names;
    for (const auto& galaxy : galaxies)
        names.push_back(galaxy->name);
    return names;
}

TEST(GalaxyRulesTest, SortsShownGalaxiesByVisitThenStatusThenId)
{
    struct Entry {
        const char* name;
        int32_t id;
        const char* status;
        int32_t visit;
        int32_t age;
    };
    // Visits of 500 and 100 come first, the latest leading. Among those never visited, the long
    // status puts id 40 behind ids 30 and 20, and the higher id goes before the lower. The first
    // entry has the latest visit of them all, but at 20 days it is past a third of its 30 and
    // still ends up last.
    const std::vector<Entry> entries = {
        {"Hidden", 50, "--", 900, 20 * kDay},  // hidden-class: last, whatever its visit time
        {"Old", 10, "Up", 100, 3600},
        {"LongStatus", 40, "Crowded", 0, 3600},
        {"ShortLowId", 20, "--", 0, 3600},
        {"Recent", 5, "Up", 500, 3600},
        {"ShortHighId", 30, "", 0, 3600},
    };
    std::vector<std::unique_ptr<Server>> galaxies;
    for (const Entry& e : entries) {
        // Kept as the concrete type until the visit time is set, then moved into the list, which
        // owns it from there on.
        auto galaxy = std::make_unique<RegularServer>(Galaxy(e.name, e.id, e.status, kMonth, e.age), kNow);
        galaxy->lastVisitTime = e.visit;
        galaxies.push_back(std::move(galaxy));
    }
    GalaxyRules::Sort(galaxies, OldAccount());
    EXPECT_EQ(Names(galaxies), (std::vector<std::string>{"Recent", "Old", "ShortHighId", "ShortLowId", "LongStatus", "Hidden"}));
}

TEST(GalaxyRulesTest, EqualGalaxiesKeepTheirOrder)
{
    std::vector<std::unique_ptr<Server>> galaxies;
    // Id, status and visit time are the same for the three, so no rule separates them and only a
    // stable sort keeps the order they came in.
    for (const char* name : {"First", "Second", "Third"})
        galaxies.push_back(std::make_unique<RegularServer>(Galaxy(name, 7), kNow));
    GalaxyRules::Sort(galaxies, OldAccount());
    EXPECT_EQ(Names(galaxies), (std::vector<std::string>{"First", "Second", "Third"}));
}

}  // namespace

}  // namespace FileGalaxyRulesTest

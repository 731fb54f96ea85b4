/*
 * Checks that the chat settings in ClientOptions outlive a Serialize and Parse. Each table entry
 * pairs a change with a predicate that recognises it, and the loop applies one change to a copy of
 * the defaults, then parses its serialized form into a second copy. The fuel-message mode is
 * afterwards stepped through one full cycle to compare the texts it returns.
 */
#include "client/settings/ClientOptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Every chat setting survives a save and a load, each changed alone from its default.
TEST(ChatSettingsTest, EachSettingRoundTrips)
{
    struct Case {
        const char* name;
        std::function<void(ClientOptions&)> change;
        std::function<bool(const ClientOptions&)> changed;
    };
    // The fuel entry cycles twice because mode 2 is the second step from the default.
    const std::vector<Case> cases = {
        {"filter obscenities", [](ClientOptions& o) { o.filterObscenities = false; }, [](const ClientOptions& o) { return !o.filterObscenities; }},
        {"receive shouts", [](ClientOptions& o) { o.receiveShouts = false; }, [](const ClientOptions& o) { return !o.receiveShouts; }},
        {"chat keeps focus", [](ClientOptions& o) { o.chatKeepsFocus = false; }, [](const ClientOptions& o) { return !o.chatKeepsFocus; }},
        {"time stamps", [](ClientOptions& o) { o.chatTimeStamps = true; }, [](const ClientOptions& o) { return o.chatTimeStamps; }},
        {"solid background", [](ClientOptions& o) { o.chatBarFlag = true; }, [](const ClientOptions& o) { return o.chatBarFlag; }},
        {"bigger text", [](ClientOptions& o) { o.biggerChatText = true; }, [](const ClientOptions& o) { return o.biggerChatText; }},
        {"save chat log", [](ClientOptions& o) { o.saveChatLog = true; }, [](const ClientOptions& o) { return o.saveChatLog; }},
        {"go-to mode", [](ClientOptions& o) { o.gotoModeAlwaysOn = false; }, [](const ClientOptions& o) { return !o.gotoModeAlwaysOn; }},
        {"fuel messages", [](ClientOptions& o) { o.CycleFuelMessages(); o.CycleFuelMessages(); },
         [](const ClientOptions& o) { return o.fuelMessageMode == 2; }},
        {"bar height", [](ClientOptions& o) { o.chatBarHeight = 300; }, [](const ClientOptions& o) { return o.chatBarHeight == 300; }},
        {"bar width", [](ClientOptions& o) { o.chatBarWidth = 512; }, [](const ClientOptions& o) { return o.chatBarWidth == 512; }},
    };
    ClientOptions defaults;
    defaults.ResetToDefaults(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientOptions written = defaults;
        // The predicate must fail on the defaults, or a change equal to the default would pass
        // without proving anything.
        EXPECT_FALSE(c.changed(written));
        c.change(written);
        // Starting from the defaults, not from the written copy, means the change can only arrive
        // through Parse.
        ClientOptions read = defaults;
        ASSERT_TRUE(read.Parse(written.Serialize()));
        EXPECT_TRUE(c.changed(read));
        // Comparing the whole output also catches a neighbouring setting that the load disturbed.
        EXPECT_EQ(read.Serialize(), written.Serialize());
    }
    // The fuel-message mode's texts, in its cycle.
    ClientOptions cycling = defaults;
    EXPECT_EQ(cycling.CycleFuelMessages(), "Fuel messages set to off.");
    EXPECT_EQ(cycling.CycleFuelMessages(), "Fuel messages set to on.");
    EXPECT_EQ(cycling.CycleFuelMessages(), "Fuel messages set to default behavior.");
}

}  // namespace

/*
 * Checks that the host has openers for four station screens and that it refuses their window
 * commands when no ship is docked. A refused command must leave the root draw list and the screen
 * history as they were.
 */
#include "engine/core/ServiceSlot.h"
#include "engine/draw/DrawList.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"

#include <gtest/gtest.h>

namespace FilePortOpenersTest {

using PortOpenersTest = ShellTest::ClientFixture;

// The station screens open only while the ship is docked at a port with a station.
TEST_F(PortOpenersTest, TheStationScreensHaveOpenersThatNeedADockedShip)
{
    ScreenHost& commands = client_->Screens();
    for (int32_t kind : {1, 11, 12, 13})
        EXPECT_TRUE(commands.HasOpener(ScreenKindFromNumber(kind).value())) << kind;
    for (int32_t kind : {1, 11, 12, 13}) {
        ScreenHistoryEntry entry;
        entry.kind = kind;
        const size_t rootElements = client_->RootDrawList()->Elements().size();
        EXPECT_FALSE(commands.HandleWindowCommand(entry, true)) << kind;
        EXPECT_EQ(client_->RootDrawList()->Elements().size(), rootElements);
    }
    // The commands pass true, yet after four refusals the global history is still empty, so a
    // screen that did not open leaves no entry to go back to.
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 0u);
}

}  // namespace FilePortOpenersTest

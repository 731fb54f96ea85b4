#include "engine/draw/DrawList.h"
#include "shell/KVClient.h"
#include "shell/WindowCommandDispatcher.h"
#include "tests/shell/ClientFixture.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"

#include <gtest/gtest.h>

namespace FileColonyOpenersTest {

using ColonyOpenersTest = ShellTest::ClientFixture;

// The colony building screens open for the colony of the body the ship is at: with no
// session there is none, and nothing opens or enters the history.
TEST_F(ColonyOpenersTest, TheBuildingScreensHaveOpenersThatNeedAColony)
{
    WindowCommandDispatcher& commands = client_->WindowCommands();
    for (int32_t kind : {19, 20, 25}) {
        EXPECT_TRUE(commands.HasOpener(kind)) << kind;
        ScreenHistoryEntry entry;
        entry.kind = kind;
        const size_t rootElements = client_->RootDrawList()->Elements().size();
        EXPECT_FALSE(commands.HandleWindowCommand(entry, true)) << kind;
        EXPECT_EQ(client_->RootDrawList()->Elements().size(), rootElements);
    }
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 0u);
}

}  // namespace FileColonyOpenersTest

#include "engine/draw/DrawList.h"
#include "screens/colony/ColonyWnd.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "tests/shell/fixtures/ClientFixture.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenHistoryEntry.h"

#include <gtest/gtest.h>

namespace FileColonyOpenersTest {

using ColonyOpenersTest = ShellTest::ClientFixture;

// The colony's building screens open over the colony screen (solar cannon, radio, the
// other special buildings) or for the colony of the body the ship is at (refinery,
// weapons factory, atom smasher): without either, each kind has its opener but opens
// nothing and records no history.
TEST_F(ColonyOpenersTest, TheBuildingScreensOpenOnlyWithAColony)
{
    ScreenHost& commands = client_->Screens();
    for (int32_t kind : {NumberOf(ScreenKind::SolarCannon), NumberOf(ScreenKind::Radio), NumberOf(ScreenKind::GenericBuilding), 19, 20, 25}) {
        EXPECT_TRUE(commands.HasOpener(ScreenKindFromNumber(kind).value())) << kind;
        ScreenHistoryEntry entry;
        entry.kind = kind;
        entry.argument = 15;
        const size_t rootElements = client_->RootDrawList()->Elements().size();
        EXPECT_FALSE(commands.HandleWindowCommand(entry, true)) << kind;
        EXPECT_EQ(client_->RootDrawList()->Elements().size(), rootElements);
    }
    EXPECT_EQ(GlobalScreenHistory().GetSize(), 0u);
}

}  // namespace FileColonyOpenersTest

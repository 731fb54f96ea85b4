/*
 * Checks the Earth screen's two views, the picture and the recruiting panel, and the requests they
 * send. A click on the picture shows the panel, whose maximum comes from the ship's free holds,
 * and Done leads back to the picture. Trade and exit requests are recorded in channel_, while
 * recruit results are handed straight to the window without a message handler.
 */
#include "screens/port/EarthWnd.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientPlanet.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/records/ClientCharacter.h"
#include "game/records/ClientShip.h"
#include "net/PacketReader.h"
#include "protocol/roles/ShipClient.h"
#include "screens/port/ColonistWnd.h"
#include "tests/game/PacketFixture.h"
#include "tests/game/RecordingWorld.h"
#include "tests/game/ShipFixtures.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortScreenFixture.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/widgets/ButtonWnd.h"

#include <gtest/gtest.h>
#include <vector>

namespace FileEarthWndTest {
namespace {

using namespace PortTest;

// Earth of star system 5 over a 1024 x 768 window under SDL's dummy driver.
class EarthWndTest : public PortScreenFixture<UiTest::WindowFixture> {
protected:
    EarthWndTest()
        : PortScreenFixture({{"BluePlasma384", 1, 32, 32},
                             {"BluePlasmaInset", 1, 16, 16},
                             {"BlueButtonLarge", 4, 8, 8},
                             {"BlueButtonSmall", 4, 8, 8},
                             {"BlueButtonHuge", 4, 8, 8},
                             {"ExitTriangle", 4, 128, 58},
                             {"BlueXButton36", 4, 18, 18},
                             {"ColonistIcon", 1, 32, 32}})
    {
    }

    // The window covers the full 1024 x 768 area, so click coordinates in the tests are also
    // positions inside it.
    EarthWnd* Open(bool earthClosed = false) { return Attach(new EarthWnd(BuySellSetup {channel_, world_, ship_, &skins_.Registry()}, &planet_, 0, 0, 1024, 768, earthClosed)); }

    // The player's ship with 105 free holds.
    RecordShip ship_;
    // Declared before planet_, which is built with its address.
    ClientStarSystem system_ {nullptr, 5};
    ClientPlanet planet_ {&system_, 2, 0};
};

}  // namespace

TEST_F(EarthWndTest, AClickOnThePictureOpensTheRecruitingPanelAndColonistsFillTheFreeHolds)
{
    EarthWnd* earth = Open();
    ASSERT_TRUE(earth->IsPictureView());
    EXPECT_TRUE(earth->GetPanel()->IsHidden());
    // The band above the picture area does nothing.
    Click(400, earth->GetPictureArea().top - 2);
    EXPECT_TRUE(earth->IsPictureView());

    Click(400, 300);
    ASSERT_FALSE(earth->IsPictureView());
    ColonistWnd* panel = earth->GetPanel();
    EXPECT_FALSE(panel->IsHidden());
    EXPECT_FALSE(earth->GetDoneButton()->IsHidden());
    EXPECT_EQ(panel->GetTitleText(), "Pick Up Colonists");
    EXPECT_EQ(panel->GetActionCaption(), "Recruit");
    EXPECT_EQ(panel->GetMessage(), ColonistWnd::kWelcome);
    // With Earth open the limit is the free space, all 105 holds.
    EXPECT_EQ(panel->GetMaximum(), 105);
    panel->OnCommand(BuySellWnd::kMaxId);
    panel->OnCommand(BuySellWnd::kActionId);
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Trade(0, ColonistWnd::kColonistItem, 105));

    // A result of 29 is taken and shown as the war news. 30 is not one of this window's results,
    // so it returns false and leaves the code to the caller.
    EXPECT_TRUE(earth->HandleRecruitResult(29));
    EXPECT_EQ(panel->GetMessage(), ColonistWnd::kWarNews);
    EXPECT_FALSE(earth->HandleRecruitResult(30));

    earth->OnCommand(EarthWnd::kDoneId);
    EXPECT_TRUE(earth->IsPictureView());
    // Done hides the panel and does not delete it, so the pointer fetched earlier can still be
    // read here.
    EXPECT_TRUE(panel->IsHidden());

    earth->OnCommand(EarthWnd::kExitId);
    ASSERT_EQ(channel_.frames.size(), 2u);
    // The 5 is the number given to system_; leaving names the star system the planet belongs to.
    EXPECT_EQ(channel_.frames[1], Frame(6, {B({0}), U32(5), U32(0xFFFFFFFF), B({0})}));
}

// While the galaxy keeps Earth closed nobody leaves: the panel says why and offers
// none of the free holds.
TEST_F(EarthWndTest, AClosedEarthOffersNoColonists)
{
    EarthWnd* earth = Open(true);
    Click(400, 300);
    ASSERT_FALSE(earth->IsPictureView());
    EXPECT_EQ(earth->GetPanel()->GetMessage(), ColonistWnd::kWarNews);
    // The ship still has its 105 free holds, so the 0 comes from the closed flag alone. The
    // message is the same text that result 29 brings while Earth is open.
    EXPECT_EQ(earth->GetPanel()->GetMaximum(), 0);
}

}  // namespace FileEarthWndTest

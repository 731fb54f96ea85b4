#include "screens/colony/BuildOrders.h"
#include "screens/colony/ColonyBuildOrderWnd.h"

#include "game/colony/ClientColony.h"
#include "screens/colony/ReorderListWnd.h"
#include "tests/protocol/RecordingRequests.h"
#include "tests/screens/port/PortTestBytes.h"
#include "tests/ui/UiTestServices.h"
#include "tests/ui/WindowFixture.h"
#include "ui/text/RichTextSprite.h"

#include <gtest/gtest.h>

namespace FileBuildOrdersTest {
namespace {

using namespace PortTest;
using BuildOrders::Order;

constexpr int kOceanic = 1;
constexpr int kMountain = 2;

uint32_t Bits(std::initializer_list<int> kinds)
{
    uint32_t bits = 0;
    for (int kind : kinds)
        bits |= 1u << kind;
    return bits;
}

// The build-order window over a colony record in a real window under SDL's dummy driver.
class BuildOrderWndTest : public UiTest::WindowFixture {
protected:
    BuildOrderWndTest() : WindowFixture(1024, 768)
    {
        colony_.MutableData().planetTypeFallback = kMountain;
        colony_.MutableData().buildings = Bits({0, 3});
        BuildOrders::SavedOrder() = BuildOrders::DefaultOrder();
    }
    ~BuildOrderWndTest() override { BuildOrders::SavedOrder() = BuildOrders::DefaultOrder(); }

    ColonyBuildOrderWnd* Open()
    {
        auto* wnd = new ColonyBuildOrderWnd(&colony_, 256, 108, 420, 448);
        manager_.List().Add(wnd, false);
        wnd->OnAttached();
        return wnd;
    }

    UiTest::RecordingUiSounds sounds_;
    UiTest::RecordingUiClient uiClient_;
    UiTest::RecordingGraphicsHost host_;
    ProtocolTest::RecordingChannel channel_;
    ClientColony colony_;
};

}  // namespace

TEST(BuildOrdersTest, AColonyListsWhatItCanStillBuildInItsOrder)
{
    struct Case {
        Order order;
        uint32_t buildings;
        int planetType;
        Order listed;
    };
    const Case cases[] = {
        // No order of its own: the default's buildable kinds, the Mountain's own special only.
        {{}, Bits({0, 3}), kMountain, {4, 9, 6, 1, 5, 8, 2, 12, 7, 19}},
        {{19, 7, 12, 11, 3, 200, 7}, Bits({3}), kMountain, {19, 7, 12}},
        {{5, 0, 1}, Bits({0, 3, 5}), kOceanic, {1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildOrders::ListedKinds(c.order, c.buildings, c.planetType), c.listed);
}

TEST(BuildOrdersTest, MergingAndNormalisingKeepOneSpecialBuildingThePlanetsOwn)
{
    EXPECT_EQ(BuildOrders::MergeOrder({9, 6}, {6, 1, 9, 8}), (Order {9, 6, 1, 8}));
    EXPECT_EQ(BuildOrders::MergeOrder({}, {6, 1}), (Order {6, 1}));
    // The Atom Smasher first becomes an Oceanic colony's Deep Sea Explorer; later specials go.
    Order order {0, 12, 9, 10, 11, 18, 19};
    BuildOrders::NormalizeBuildOrder(order, kOceanic);
    EXPECT_EQ(order, (Order {0, 11, 9, 19}));
    // A planet type with no special building keeps none.
    order = {12, 4};
    BuildOrders::NormalizeBuildOrder(order, 40);
    EXPECT_EQ(order, (Order {4}));
}

TEST_F(BuildOrderWndTest, UpAndDownRewriteTheColonysOrderAndCloseSendsIt)
{
    ColonyBuildOrderWnd* wnd = Open();
    ASSERT_NE(wnd->GetList(), nullptr);
    EXPECT_EQ(wnd->GetList()->RowKeys(), (Order {4, 9, 6, 1, 5, 8, 2, 12, 7, 19}));
    EXPECT_TRUE(colony_.Data().buildQueue.empty());

    // Up on the first row changes nothing but still writes the list into the colony.
    wnd->GetList()->SelectItem(0, false, false);
    wnd->OnCommand(ColonyBuildOrderWnd::kUpId);
    EXPECT_EQ(colony_.Data().buildQueue, (Order {4, 9, 6, 1, 5, 8, 2, 12, 7, 19}));
    wnd->OnCommand(ColonyBuildOrderWnd::kDownId);
    EXPECT_EQ(colony_.Data().buildQueue, (Order {9, 4, 6, 1, 5, 8, 2, 12, 7, 19}));
    EXPECT_EQ(wnd->GetList()->GetSelectedIndex(), 1);
    wnd->GetList()->SelectItem(9, false, false);
    wnd->OnCommand(ColonyBuildOrderWnd::kDownId);
    EXPECT_EQ(colony_.Data().buildQueue.back(), 19);

    EXPECT_TRUE(channel_.frames.empty());
    wnd->OnCommand(ColonyBuildOrderWnd::kCloseId);
    EXPECT_TRUE(wnd->IsClosed());
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(60, {B({10}), U32(0), U32(0), B({0}), U32(0), B({10, 9, 4, 6, 1, 5, 8, 2, 12, 7, 19})}));
}

TEST_F(BuildOrderWndTest, SaveRemembersTheListAndLoadMergesItBack)
{
    colony_.MutableData().buildings = Bits({0, 3, 4, 6, 9});
    ColonyBuildOrderWnd* wnd = Open();
    EXPECT_EQ(wnd->GetList()->RowKeys(), (Order {1, 5, 8, 2, 12, 7, 19}));
    wnd->OnCommand(ColonyBuildOrderWnd::kSaveId);
    // Kinds already built are not saved.
    EXPECT_EQ(BuildOrders::SavedOrder(), (Order {1, 5, 8, 2, 12, 7, 19}));
    EXPECT_EQ(wnd->GetHelp()->GetText(), "Order saved.");
    ASSERT_EQ(channel_.frames.size(), 1u);
    EXPECT_EQ(channel_.frames[0], Frame(60, {B({11}), U32(0), U32(0), B({0}), U32(0), B({7, 1, 5, 8, 2, 12, 7, 19})}));

    BuildOrders::SavedOrder() = {13, 19, 7};
    wnd->OnCommand(ColonyBuildOrderWnd::kLoadId);
    EXPECT_EQ(wnd->GetHelp()->GetText(), "The saved order has been loaded.");
    // The saved Heater Core becomes the Mountain's Atom Smasher and the list's own
    // Atom Smasher after it is dropped.
    EXPECT_EQ(colony_.Data().buildQueue, (Order {12, 19, 7, 1, 5, 8, 2}));
    EXPECT_EQ(wnd->GetList()->RowKeys(), (Order {12, 19, 7, 1, 5, 8, 2}));
}

}  // namespace FileBuildOrdersTest

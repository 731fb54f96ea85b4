// The square and circle the objects may be in, and how far a pick reaches, in open
// space and on a surface, asked of the real session's place.
#include "space/arena/ArenaView.h"

#include "tests/space/ConnectedSessionFixture.h"

#include <gtest/gtest.h>

namespace {

using WorldPlaceArenaTest = SpaceTest::ConnectedSessionFixture;

}  // namespace

TEST_F(WorldPlaceArenaTest, TheArenaByPlace)
{
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    view->Place().GetArenaBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, -5000.0f);
    EXPECT_EQ(maxY, 5000.0f);
    EXPECT_FLOAT_EQ(view->Place().GetPickRange(), 10000.0f);
    EXPECT_TRUE(view->Place().IsInsideArena(3000.0f, 3000.0f));
    EXPECT_FALSE(view->Place().IsInsideArena(4000.0f, 4000.0f)) << "inside the square, outside the system's circle";
    view->Place().SetOnSurface(true);
    view->Place().GetArenaBounds(minX, minY, maxX, maxY);
    EXPECT_EQ(minX, 0.0f);
    EXPECT_EQ(maxX, 8192.0f);
    EXPECT_FLOAT_EQ(view->Place().GetPickRange(), 11585.237f);
    EXPECT_TRUE(view->Place().IsInsideArena(8000.0f, 8000.0f));
    EXPECT_FALSE(view->Place().IsInsideArena(-1.0f, 10.0f));
}

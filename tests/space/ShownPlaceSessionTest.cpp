// Entering places as the session's place shows them: open space with its cached
// bodies, a surface without its record, the location bar's text and the planet
// type names the colony texts take.
#include "space/session/ShownPlaceSession.h"

#include "engine/core/ServiceSlot.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/LocationId.h"
#include "space/GCachedObj.h"
#include "space/arena/ArenaView.h"
#include "space/session/SessionStep.h"
#include "tests/space/ConnectedSessionFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A body of a system that counts its destruction.
class CachedBody : public GCachedObj {
public:
    // The star takes planet index -1 in its location and the planet takes 0, both in the given
    // system.
    CachedBody(bool star, int32_t id, int32_t systemId, int* deaths) : deaths_(deaths)
    {
        SetObjectKind(star ? ObjectKind::Star : ObjectKind::Planet);
        SetId(id);
        MutableState().location = uint32_t(MakeLocation(systemId, star ? -1 : 0, -1, -1, false));
    }
    // The count is written through a pointer, so the int must outlive the body, including a body
    // that sits in a cache.
    ~CachedBody() override { ++*deaths_; }

private:
    int* deaths_;
};

using ShownPlaceSessionTest = SpaceTest::ConnectedSessionFixture;

}  // namespace

// The mark is part of the stored text and can shrink the font. A name of 29 characters becomes 34
// with " (UN)" and keeps size 16; one of 30 becomes 35 and drops to 14.
TEST_F(ShownPlaceSessionTest, LocationTextsInProtectedSpaceAreMarked)
{
    struct Case {
        std::string text;
        bool inUN;
        std::string shown;
        int32_t fontSize;
    };
    const std::string longName(30, 'x');
    const Case cases[] = {
        {"Sol", true, "Sol (UN)", 16},
        {longName, true, longName + " (UN)", 14},
        {std::string(29, 'y'), true, std::string(29, 'y') + " (UN)", 16},
        {"Rigel", false, "Rigel", 16},
    };
    for (const Case& c : cases) {
        view->PlaceSession().SetLocationText(c.text, c.inUN);
        EXPECT_EQ(view->PlaceSession().GetLocationText(), c.shown);
        EXPECT_EQ(view->PlaceSession().IsInUNSpace(), c.inUN);
        // The size is compared for protected places alone, so the 16 in the Rigel row is not
        // checked.
        if (c.inUN)
            EXPECT_EQ(view->PlaceSession().GetLocationFontSize(), c.fontSize) << c.text.size();
    }
}

TEST_F(ShownPlaceSessionTest, EnteringOpenSpaceKeepsAWarpAndReusesTheCachedBodies)
{
    // Bare systems with ids and no records are enough here, because the cache is keyed by the
    // system id.
    ClientStarSystem first(nullptr, 4);
    ClientStarSystem second(nullptr, 9);
    int deaths = 0;
    view->PlaceSession().EnterStarSystem(&first);
    EXPECT_EQ(view->Place().GetStarSystemId(), 4);
    EXPECT_TRUE(view->Place().IsInSpace());
    EXPECT_EQ(view->Place().GetLocationId(), uint32_t(MakeLocation(4, -1, -1, -1, false)));
    // The world takes over these bodies: the test never deletes them, and their deaths are counted
    // when the session goes.
    auto* star = new CachedBody(true, 100, 4, &deaths);
    view->World().AddObject(star);
    // The star is registered apart from AddObject, so the return trip has to restore this pointer
    // as well as the object.
    view->World().SetStarObject(star);
    view->World().AddObject(new CachedBody(false, 101, 4, &deaths));

    // Leaving for another system keeps the bodies; coming back puts them back.
    view->PlaceSession().ClearObjects(true);
    view->PlaceSession().EnterStarSystem(&second);
    // Entering the second system leaves the first one's bodies in the cache under id 4.
    ASSERT_NE(view->World().Caches().FindSystemCache(4), nullptr);
    view->PlaceSession().ClearObjects(true);
    view->PlaceSession().EnterStarSystem(&first);
    EXPECT_EQ(view->World().Caches().FindSystemCache(4), nullptr) << "the entry is used up";
    // No body was destroyed on the round trip, and the checks below find the very same star, not a
    // rebuilt one.
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(view->World().FindObjectById(100, false, false), star);
    EXPECT_EQ(view->World().StarObject(), star);
    EXPECT_NE(view->World().FindObjectById(101, false, false), nullptr);
    EXPECT_FALSE(star->IsRegistered());

    struct Case {
        int32_t before;
        int32_t after;
    };
    // Travel states 3 and 5 survive the entry; 1, 4 and 6 fall back to 0.
    for (const Case c : {Case{3, 3}, Case{5, 5}, Case{1, 0}, Case{4, 0}, Case{6, 0}}) {
        view->Step().SetTravelState(c.before);
        view->PlaceSession().EnterStarSystem(nullptr);
        EXPECT_EQ(view->Step().GetTravelState(), c.after) << c.before;
    }
    // With the shown system cleared first, a null argument has nothing to fall back on and the id
    // stays -1.
    view->Place().SetStarSystem(nullptr);
    view->PlaceSession().EnterStarSystem(nullptr);
    EXPECT_EQ(view->Place().GetStarSystemId(), -1) << "no system given and none shown: nothing";
    // The bodies go with the session, each once, while their counter lives.
    view.reset();
    // Two bodies were made, so a count of 2 means that neither leaked and neither was deleted
    // twice.
    EXPECT_EQ(deaths, 2);
}

// The system has an id but no planet list, so planet 1 cannot be found. The landing must then
// change nothing: the view stays in open space with planet index -1.
TEST_F(ShownPlaceSessionTest, ASurfaceWithoutItsBodyRecordLeavesTheViewAsItWas)
{
    ClientStarSystem system(nullptr, 2);
    view->PlaceSession().EnterStarSystem(&system);
    view->PlaceSession().EnterSurface(&system, 1, 255, 0);
    EXPECT_FALSE(view->Place().HasSurfaceLocation());
    EXPECT_TRUE(view->Place().IsInSpace());
    EXPECT_EQ(view->Place().GetPlanetIndex(), -1);
}

// The second argument asks for the plain name without the colour mark in front. Numbers with no
// type, such as 11 and -1, give "unknown type" in both forms.
TEST(ShownPlaceSessionNamesTest, PlanetTypes)
{
    EXPECT_EQ(ShownPlaceSession::GetPlanetTypeName(3, false), "~{white}~arctic");
    EXPECT_EQ(ShownPlaceSession::GetPlanetTypeName(3, true), "arctic");
    EXPECT_EQ(ShownPlaceSession::GetPlanetTypeName(8, false), "~{pink}~Intergalactic paradise");
    EXPECT_EQ(ShownPlaceSession::GetPlanetTypeName(11, false), "~{white}~unknown type");
    EXPECT_EQ(ShownPlaceSession::GetPlanetTypeName(-1, true), "unknown type");
}

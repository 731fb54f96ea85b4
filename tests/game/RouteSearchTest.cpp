/*
 * Exercises the route search between star systems on small hand-built galaxies and on a large
 * random one. Each test creates a table of systems and fills them by writing system records into
 * packets and reading them back, so the links take the same path as a received message. A search
 * then returns the list of system ids from start to destination, which the tests compare with an
 * expected list, with the jump count or with distances from a separate breadth-first search.
 */
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientPathSearchClass.h"
#include "game/galaxy/ClientStarSystem.h"
#include "net/PacketReader.h"
#include "tests/game/WorldWriters.h"

#include <gtest/gtest.h>

#include <queue>
#include <random>
#include <vector>

namespace {

using WorldTest::SystemSpec;

// The slot must already exist through CreateStarSystems, as the returned pointer is used
// unchecked. A failed ASSERT leaves only this helper, so the calling test goes on after it.
void Describe(ClientGalaxy& galaxy, int id, std::vector<int> links)
{
    SystemSpec spec;
    spec.id = id;
    spec.links = std::move(links);
    spec.name = "S" + std::to_string(id);
    BuildPacket packet(12, PacketForm::Plain);
    WorldTest::WriteSystemRecord(packet, spec);
    const auto bytes = WorldTest::BodyBytes(packet);
    PacketReader reader(bytes.data(), bytes.size());
    ASSERT_TRUE(galaxy.GetStarSystem(id)->ReadFromPacket(reader));
}

// The result holds both ends of the route, and an empty list means that there is none. A new
// search object is built for each call, so no search state passes between queries.
std::vector<int> Route(const ClientGalaxy& galaxy, int from, int to, bool restricted = false)
{
    ClientPathSearchClass search(restricted);
    return search.Search(galaxy, from, to).Items();
}

TEST(RouteSearchTest, EarlierLinksWinAmongEquallyShortRoutes)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(4);
    // The routes through 1 and through 2 both take two jumps. Listing 2 first shows that the order
    // of links settles the tie, not the lower id.
    Describe(galaxy, 0, {2, 1});
    Describe(galaxy, 1, {0, 3});
    Describe(galaxy, 2, {0, 3});
    Describe(galaxy, 3, {1, 2});
    EXPECT_EQ(Route(galaxy, 0, 3), (std::vector<int> {0, 2, 3}));
    // A start that is also the destination gives a list of one system, not an empty one.
    EXPECT_EQ(Route(galaxy, 2, 2), (std::vector<int> {2}));
    EXPECT_EQ(galaxy.GetJumpCount(0, 3), 2);
}

TEST(RouteSearchTest, IdsOutsideTheRangeGiveNoRoute)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(3);
    Describe(galaxy, 0, {1});
    Describe(galaxy, 1, {0});
    // The bad id stands once at each end, because start and destination both need the range check.
    // With three slots the valid ids are 0 to 2.
    for (auto [from, to] : {std::pair {2000, 0}, {0, 2000}, {-1, 1}, {1, -1}, {0, 5}})
        EXPECT_TRUE(Route(galaxy, from, to).empty()) << from << " -> " << to;
    // System 2 has no link path: no route, and the jump count says so.
    EXPECT_TRUE(Route(galaxy, 0, 2).empty());
    EXPECT_EQ(galaxy.GetJumpCount(0, 2), -1);
}

TEST(RouteSearchTest, LinksToMissingOrRemovedSystemsAreSkipped)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(4);
    // Link ids far beyond the table, and one to a system removed later.
    Describe(galaxy, 0, {1999, 65535, 1, 2});
    // Systems 1 and 2 both lead to 3, so a route is left when 1 is gone.
    Describe(galaxy, 1, {3});
    Describe(galaxy, 2, {3});
    Describe(galaxy, 3, {});
    // System 0 still lists 1 ahead of 2 after the removal, so the search has to pass over a link
    // whose target no longer exists.
    galaxy.RemoveStarSystem(1);
    EXPECT_EQ(Route(galaxy, 0, 3), (std::vector<int> {0, 2, 3}));
}

TEST(RouteSearchTest, RestrictedSearchEntersOnlySystemsWithPlanets)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(4);
    Describe(galaxy, 0, {1, 2});
    Describe(galaxy, 1, {3});
    Describe(galaxy, 2, {3});
    Describe(galaxy, 3, {});
    // System 3 still has no planets, and the destination must meet the condition too, so no route
    // is found. The start is exempt: system 0 has none either.
    galaxy.GetStarSystem(2)->SetPlanetsLoaded(true);
    EXPECT_TRUE(Route(galaxy, 0, 3, true).empty());
    galaxy.GetStarSystem(3)->SetPlanetsLoaded(true);
    EXPECT_EQ(Route(galaxy, 0, 3, true), (std::vector<int> {0, 2, 3}));
    EXPECT_EQ(Route(galaxy, 0, 3, false), (std::vector<int> {0, 1, 3}));
}

TEST(RouteSearchTest, CachedHopCountsAnswerFirstAndLargeOnesFallBack)
{
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(3);
    Describe(galaxy, 0, {1});
    Describe(galaxy, 1, {2});
    Describe(galaxy, 2, {});
    BuildPacket packet(120, PacketForm::Plain);
    // The table is a count followed by one 32-bit entry per system in id order, with the jumps in
    // the low 16 bits and the next system in the high 16 bits.
    packet.AddU32(3);
    packet.AddU32(0);
    packet.AddU32(1u << 16 | 7);      // system 1: 7 jumps, next 1
    packet.AddU32(0xFFFFu << 16 | 50000);  // system 2: not cached
    const auto bytes = WorldTest::BodyBytes(packet);
    PacketReader reader(bytes.data(), bytes.size());
    ASSERT_TRUE(galaxy.GetStarSystem(0)->ReadRouteTable(reader));
    // The links make this one jump, so an answer of 7 can only come from the table.
    EXPECT_EQ(galaxy.GetJumpCount(0, 1), 7);
    // The stored 50000 is not taken as a count; the answer is found over the links 0 -> 1 -> 2.
    EXPECT_EQ(galaxy.GetJumpCount(0, 2), 2);
    EXPECT_EQ(galaxy.GetStarSystem(0)->GetHopCount(5), -1);
    EXPECT_EQ(galaxy.GetStarSystem(0)->GetNextHop(1), 1);
    // The route table leads 0 -> 1, then system 1 has no table: no route.
    EXPECT_EQ(galaxy.GetStarSystem(0)->BuildRouteTo(0).Items(), (std::vector<int> {0}));
    // The first step already lands on the destination, so system 1 needs no table. The stored
    // count of 7 does not affect the length of the route.
    EXPECT_EQ(galaxy.GetStarSystem(0)->BuildRouteTo(1).Items(), (std::vector<int> {0, 1}));
    EXPECT_TRUE(galaxy.GetStarSystem(0)->BuildRouteTo(2).Items().empty());
}

// Hop counts by a plain breadth-first search over the same links.
std::vector<int> Distances(const std::vector<std::vector<int>>& links, int from)
{
    // -1 marks a system as not yet visited, and it stays for those that cannot be reached.
    std::vector<int> distance(links.size(), -1);
    std::queue<int> queue;
    distance[static_cast<size_t>(from)] = 0;
    queue.push(from);
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop();
        for (int next : links[static_cast<size_t>(at)])
            if (distance[static_cast<size_t>(next)] < 0) {
                distance[static_cast<size_t>(next)] = distance[static_cast<size_t>(at)] + 1;
                queue.push(next);
            }
    }
    return distance;
}

TEST(RouteSearchTest, RandomGalaxyRoutesAreShortestAndFollowLinks)
{
    constexpr int kSystems = 2000;
    // The fixed seed builds the same graph on every run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<std::vector<int>> links(kSystems);
    for (int i = 1; i < kSystems; ++i) {
        // A sparse graph with a few unreachable systems: most join an earlier one.
        if (random() % 50 == 0)
            continue;
        const int other = static_cast<int>(random() % static_cast<unsigned>(i));
        links[static_cast<size_t>(i)].push_back(other);
        links[static_cast<size_t>(other)].push_back(i);
    }
    for (int extra = 0; extra < 800; ++extra) {
        const int a = static_cast<int>(random() % kSystems), b = static_cast<int>(random() % kSystems);
        // The record stores the number of links in one byte, so the limit stops these extra links
        // from driving a list past 255.
        if (a != b && links[static_cast<size_t>(a)].size() < 250 && links[static_cast<size_t>(b)].size() < 250) {
            links[static_cast<size_t>(a)].push_back(b);
            links[static_cast<size_t>(b)].push_back(a);
        }
    }
    ClientGalaxy galaxy;
    galaxy.CreateStarSystems(kSystems);
    for (int i = 0; i < kSystems; ++i)
        Describe(galaxy, i, links[static_cast<size_t>(i)]);

    for (int from : {0, 17, 999, 1999}) {
        const std::vector<int> distance = Distances(links, from);
        for (int to = 0; to < kSystems; to += 7) {
            const std::vector<int> route = Route(galaxy, from, to);
            // An empty route gives 0 - 1 = -1, the same value Distances leaves for an unreachable
            // system, so one comparison covers both cases.
            ASSERT_EQ(static_cast<int>(route.size()) - 1, distance[static_cast<size_t>(to)]) << from << " -> " << to;
            if (route.empty())
                continue;
            EXPECT_EQ(route.front(), from);
            EXPECT_EQ(route.back(), to);
            for (size_t i = 1; i < route.size(); ++i)
                EXPECT_GE(galaxy.GetStarSystem(route[i - 1])->FindLink(route[i]), 0);
        }
    }
}

}  // namespace

#pragma once

#include <cstdint>
#include <vector>

// The colony build orders as lists of building kinds: the default order, the
// player's remembered one, which kinds a colony's list shows, the merge of a saved
// order into a list and the rule that keeps one special building, the planet type's
// own. Pure functions but the remembered order, which lives for the process (main
// thread only). Kinds outside 0..19 from the server are never listed.
namespace BuildOrders {

using Order = std::vector<uint8_t>;

const Order& DefaultOrder();
// The remembered order: the default until the player saves one (or the server says).
Order& SavedOrder();

// Whether a colony's build list shows the kind: 0 to 19 but not the biodome, not yet
// built, and of the special buildings only the planet type's own.
bool IsListed(int kind, uint32_t buildings, int planetType);
// The kinds a colony's list shows, in the colony's order (the default while it has none).
Order ListedKinds(const Order& colonyOrder, uint32_t buildings, int planetType);
// Every entry of `order`, then the row keys whose kind it lacks, in row order.
Order MergeOrder(const Order& order, const Order& rowKeys);
// The first special building becomes the planet type's own; later ones are dropped.
void NormalizeBuildOrder(Order& order, int planetType);

}  // namespace BuildOrders

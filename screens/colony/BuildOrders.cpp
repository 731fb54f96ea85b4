/*
 * Decides which building kinds a colony's list shows and in what order, working on vectors of
 * byte-sized kinds. ListedKinds filters an order through IsListed, while MergeOrder and then
 * NormalizeBuildOrder prepare a remembered order for a particular colony. SavedOrder hands out a
 * reference to shared state, so a write through it is seen by later callers.
 */
#include "screens/colony/BuildOrders.h"

#include "game/colony/ColonyBuildings.h"

#include <algorithm>

namespace BuildOrders {

namespace {

constexpr int kBiodome = 3;
constexpr int kLastKind = 19;

}  // namespace

const Order& DefaultOrder()
{
    static const Order kOrder = [] {
        Order order;
        for (int kind : DefaultBuildingOrder())
            order.push_back(static_cast<uint8_t>(kind));
        return order;
    }();
    return kOrder;
}

Order& SavedOrder()
{
    // A copy made at the first call, so saving an order leaves the default intact.
    static Order saved = DefaultOrder();
    return saved;
}

bool IsListed(int kind, uint32_t buildings, int planetType)
{
    if (kind < 0 || kind > kLastKind || kind == kBiodome || TestBit(buildings, kind))
        return false;
    return !IsPlanetBuilding(kind) || kind == PlanetSpecialBuilding(planetType);
}

Order ListedKinds(const Order& colonyOrder, uint32_t buildings, int planetType)
{
    const Order& source = colonyOrder.empty() ? DefaultOrder() : colonyOrder;
    Order listed;
    for (uint8_t kind : source) {
        // The first occurrence wins: 4, 7, 4 is listed as 4, 7.
        if (IsListed(kind, buildings, planetType) && std::find(listed.begin(), listed.end(), kind) == listed.end())
            listed.push_back(kind);
    }
    return listed;
}

// An order of 2, 5 with row keys 5, 9 gives 2, 5, 9.
Order MergeOrder(const Order& order, const Order& rowKeys)
{
    Order merged = order;
    for (uint8_t key : rowKeys) {
        if (std::find(order.begin(), order.end(), key) == order.end())
            merged.push_back(key);
    }
    return merged;
}

void NormalizeBuildOrder(Order& order, int planetType)
{
    const int own = PlanetSpecialBuilding(planetType);
    bool replaced = false;
    Order result;
    for (uint8_t kind : order) {
        if (!IsPlanetBuilding(kind))
            result.push_back(kind);
        else if (!replaced) {
            // A planet type without a special building keeps none.
            if (IsPlanetBuilding(own))
                result.push_back(static_cast<uint8_t>(own));
            // Set even when nothing was inserted, so later special buildings are dropped in either
            // case.
            replaced = true;
        }
    }
    order = std::move(result);
}

}  // namespace BuildOrders

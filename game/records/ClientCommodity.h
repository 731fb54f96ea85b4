#pragma once

#include <cstdint>

// One offer of a station: an item code with its grade, the price here, the amount
// offered, the item's base price and the purchase limit. Offers are equal when code
// and grade are. A base price of -1 is looked up in the client's price table; without
// one installed it stays -1 and the lookup is logged as not handled.
class ClientCommodity {
public:
    ClientCommodity() = default;
    ClientCommodity(int id, int grade, int price, int amount, int basePrice, int limit);
    virtual ~ClientCommodity() = default;
    ClientCommodity(const ClientCommodity&) = default;
    ClientCommodity& operator=(const ClientCommodity&) = default;

    virtual bool Less(const ClientCommodity& other) const;
    virtual bool Equals(const ClientCommodity& other) const;
    virtual bool NotEquals(const ClientCommodity& other) const { return !Equals(other); }

    int id = 0;
    uint8_t grade = 0;
    int price = 0;
    int amount = 0;
    int basePrice = -1;
    int limit = 0;
};

/*
 * Builds a station offer, filling in a missing base price from the installed price table, and
 * orders offers by item code, then grade; price, amount and limit play no part.
 */
#include "game/records/ClientCommodity.h"

#include "engine/core/ServiceSlot.h"
#include "game/tables/PriceTable.h"

ClientCommodity::ClientCommodity(int id, int grade, int price, int amount, int basePrice, int limit)
    : id(id)
    , grade(static_cast<uint8_t>(grade))
    , price(price)
    , amount(amount)
    , basePrice(basePrice)
    , limit(limit)
{
    if (basePrice != -1)
        return;
    if (const PriceTable* prices = Brisk::ServiceSlot<const PriceTable>::Get())
        this->basePrice = prices->BasePrice(id, grade);
    else
        Brisk::LogNotHandled("PriceTable", "BasePrice");
}

bool ClientCommodity::Less(const ClientCommodity& other) const
{
    return id != other.id ? id < other.id : grade < other.grade;
}

bool ClientCommodity::Equals(const ClientCommodity& other) const
{
    return id == other.id && grade == other.grade;
}

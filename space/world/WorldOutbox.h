#pragma once

#include "space/world/OutboxCarrier.h"
#include "space/world/WorldRecords.h"

#include <cstddef>
#include <vector>

class GObj;

// What the objects of a world asked for and nobody carried out yet: effects, the
// blast reports for the server, the looping sounds to end, in the order they were
// posted (order matters: the effects take pooled effects and random numbers in turn).
// Plain data that names no object by pointer (a record keeps what it needs of its
// object), but for a removal and a launched shot's shooter, which the world's
// ForgetObject empties as the object is destroyed, so nothing dangles. The world drains it.
class WorldOutbox {
public:
    void Post(WorldRecord record) { records_.push_back(std::move(record)); }
    bool Empty() const { return records_.empty(); }
    size_t Size() const { return records_.size(); }
    const std::vector<WorldRecord>& Records() const { return records_; }
    // Forgets the records waiting.
    void Clear() { records_.clear(); }
    // Hands every record to `carrier` in the order posted, those posted meanwhile
    // too, and leaves the outbox empty; a drain asked for during one is that one.
    void DrainInto(OutboxCarrier& carrier);
    // Carries out the records of one kind through `carrier` (in order) and leaves the
    // others waiting.
    template <typename Record>
    void DrainKindInto(OutboxCarrier& carrier);
    // An object being destroyed: the records that name it name nothing.
    void ForgetObject(const GObj& object);
    // The records of one kind, in order (for readers that look at one kind).
    template <typename Record>
    std::vector<Record> Of() const
    {
        std::vector<Record> found;
        for (const WorldRecord& record : records_)
            if (const Record* r = std::get_if<Record>(&record))
                found.push_back(*r);
        return found;
    }

private:
    static void Forget(std::vector<WorldRecord>& records, const GObj& object);

    std::vector<WorldRecord> records_;
    // The records being carried out; kept to reuse its storage.
    std::vector<WorldRecord> carrying_;
    bool draining_ = false;
};

template <typename Record>
void WorldOutbox::DrainKindInto(OutboxCarrier& carrier)
{
    std::vector<WorldRecord> kind;
    std::erase_if(records_, [&kind](WorldRecord& record) {
        if (!std::holds_alternative<Record>(record))
            return false;
        kind.push_back(std::move(record));
        return true;
    });
    for (const WorldRecord& record : kind)
        carrier.CarryOut(record);
}

/*
 * Passes the posted requests to a carrier in order and blanks the pointers in them when an object
 * dies. Two buffers make this work: new posts go into one while the other is walked.
 */
#include "space/world/WorldOutbox.h"

#include "space/GObj.h"
#include "space/world/OutboxCarrier.h"

ObjectMotion ObjectMotion::Of(const GObj& object)
{
    return ObjectMotion{.position = object.GetPosition(),
                        .velocity = object.GetVelocity(),
                        .direction = object.State().direction,
                        .acceleration = object.GetAcceleration(0)};
}

void WorldOutbox::DrainInto(OutboxCarrier& carrier)
{
    // A nested call returns at once; the outer loop runs until records_ is empty and so picks up
    // what was posted meanwhile.
    if (draining_)
        return;
    draining_ = true;
    while (!records_.empty()) {
        carrying_.clear();
        carrying_.swap(records_);
        // Carrying one out may post more (into records_), never add to carrying_.
        for (const WorldRecord& record : carrying_)
            carrier.CarryOut(record);
    }
    carrying_.clear();
    draining_ = false;
}

void WorldOutbox::ForgetObject(const GObj& object)
{
    Forget(records_, object);
    Forget(carrying_, object);
}

void WorldOutbox::Forget(std::vector<WorldRecord>& records, const GObj& object)
{
    // In place, never resized: a drain may be walking `carrying_`.
    for (WorldRecord& record : records) {
        // The record itself stays in its place, so the carrier can still receive a removal whose
        // object is null.
        if (auto* removal = std::get_if<RemovalRecord>(&record); removal && removal->object == &object)
            removal->object = nullptr;
        if (auto* launch = std::get_if<ShotLaunch>(&record); launch && launch->shooter == &object)
            launch->shooter = nullptr;
    }
}

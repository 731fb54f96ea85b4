#pragma once

#include "engine/core/ServiceSlot.h"

// The installed implementation of a role, or null after logging that `call` went
// unhandled: what every handler does with a subsystem that is not there yet.
template <typename Role>
Role* Reach(const char* role, const char* call)
{
    Role* installed = Brisk::ServiceSlot<Role>::Get();
    if (!installed)
        Brisk::LogNotHandled(role, call);
    return installed;
}

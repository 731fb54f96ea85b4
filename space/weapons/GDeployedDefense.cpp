/*
 * Answers ownership and alliance from a list of member ids; ids of zero or below never match, even
 * when stored.
 */
#include "space/weapons/GDeployedDefense.h"

#include <algorithm>

GDeployedDefense::GDeployedDefense()
{
    SetObjectKind(ObjectKind::DeployedDefense);
    SetAge(State().session != nullptr ? kSessionStartAge : 0.0f);
}

bool GDeployedDefense::IsOwnedBy(int32_t id) const
{
    return id > 0 && std::find(memberIds_.begin(), memberIds_.end(), id) != memberIds_.end();
}

bool GDeployedDefense::IsAlliedWith(const GObj* other) const
{
    if (other == nullptr)
        return false;
    for (int32_t id : memberIds_)
        if (id > 0 && other->IsOwnedBy(id))
            return true;
    return false;
}

void GDeployedDefense::SetMemberIds(const std::vector<int32_t>& ids)
{
    // The smaller size keeps the end of the range inside ids: 300 ids leave the first 256, 10
    // leave all.
    memberIds_.assign(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(std::min(ids.size(), kMaxMembers)));
}

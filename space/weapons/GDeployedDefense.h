#pragma once

#include "space/GObj.h"

#include <cstdint>
#include <vector>

// The base of the stationary objects players and colonies place (turrets, aliens,
// mines, biodomes): it keeps the ids of the players the defence belongs to, which the
// server's events fill. A defence made while a session exists starts old enough to be
// picked up again at once. The list is bounded (kMaxMembers); ids beyond are dropped.
class GDeployedDefense : public GObj {
public:
    static constexpr size_t kMaxMembers = 256;
    static constexpr float kSessionStartAge = 8.0f;

    GDeployedDefense();

    // An id above 0 that is in the list.
    bool IsOwnedBy(int32_t id) const override;
    // The other object is owned by one of the list's positive ids.
    bool IsAlliedWith(const GObj* other) const override;

    void SetMemberIds(const std::vector<int32_t>& ids);
    const std::vector<int32_t>& GetMemberIds() const { return memberIds_; }

private:
    std::vector<int32_t> memberIds_;
};

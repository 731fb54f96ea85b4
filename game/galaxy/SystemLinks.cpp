/*
 * spilled_ says which store holds the list: inline_ with count_ for up to six ids, or spill_ for
 * more, with count_ held at 0.
 */
#include "game/galaxy/SystemLinks.h"

#include <algorithm>
#include <memory>
#include <vector>

void SystemLinks::AssignAny(const uint16_t* ids, size_t count)
{
    if (count <= InlineCount) {
        std::copy(ids, ids + count, inline_.begin());
        count_ = static_cast<uint32_t>(count);
        spilled_ = false;
        // A longer list later reuses the memory.
        if (spill_)
            spill_->clear();
        return;
    }
    if (!spill_)
        spill_ = std::make_unique<std::vector<int>>();
    spill_->assign(ids, ids + count);
    // Set only after the copy, so a failed allocation leaves an inline list in view.
    spilled_ = true;
    count_ = 0;
}

void SystemLinks::Remove(int id)
{
    // A spilled list stays spilled even when removals leave six ids or fewer.
    if (spilled_) {
        if (auto it = std::find(spill_->begin(), spill_->end(), id); it != spill_->end())
            spill_->erase(it);
        return;
    }
    const auto end = inline_.begin() + static_cast<std::ptrdiff_t>(count_);
    if (auto it = std::find(inline_.begin(), end, id); it != end) {
        std::copy(it + 1, end, it);
        --count_;
    }
}

void SystemLinks::Clear()
{
    if (spill_)
        spill_->clear();
    spilled_ = false;
    count_ = 0;
}

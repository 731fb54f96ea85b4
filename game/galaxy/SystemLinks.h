#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

// The warp links of one star system: the ids of the systems it links to, in the order
// the server sent them. Most systems have a handful, so up to InlineCount live in the
// record itself and only a longer list takes an allocation of its own; every system
// of a galaxy read at log-in made one list each before. A removal keeps the order of
// the rest. Replacing the list fails only as allocation fails (std::bad_alloc, the
// list unchanged).
class SystemLinks {
public:
    static constexpr size_t InlineCount = 6;

    std::span<const int> View() const
    {
        return spilled_ ? std::span<const int>(*spill_) : std::span<const int>(inline_.data(), count_);
    }
    // Replaces the list by `count` ids; inline for a short list in a record that never
    // held a longer one, as every system record of a log-in sets one.
    void Assign(const uint16_t* ids, size_t count)
    {
        if (count <= InlineCount && !spill_) {
            for (size_t i = 0; i < count; ++i)
                inline_[i] = ids[i];
            count_ = static_cast<uint32_t>(count);
            spilled_ = false;
            return;
        }
        AssignAny(ids, count);
    }
    // Takes out the first link to `id`, if any.
    void Remove(int id);
    void Clear();

private:
    // Assign for any list, the longer list's memory kept for the next.
    void AssignAny(const uint16_t* ids, size_t count);

    std::array<int, InlineCount> inline_ {};
    uint32_t count_ = 0;
    bool spilled_ = false;
    // Made with the first longer list and kept, so a later one reuses its memory; held
    // by pointer so that the many records without one stay small.
    std::unique_ptr<std::vector<int>> spill_;
};

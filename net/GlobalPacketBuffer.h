#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// One block of the pool that outgoing packets take their buffer from, so that the
// one-request-per-action traffic of the game does not allocate. A block is either
// free or held by exactly one live packet.
class GlobalPacketBuffer {
public:
    static constexpr size_t kSize = 64000;

    GlobalPacketBuffer()
        : data_(new uint8_t[kSize])
    {
    }

    uint8_t* Data() { return data_.get(); }
    bool IsFree() const { return free_; }
    void SetFree(bool free) { free_ = free; }

private:
    std::unique_ptr<uint8_t[]> data_;
    bool free_ = true;
};

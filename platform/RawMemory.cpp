#include "platform/RawMemory.h"

#include <cstdlib>
#include <new>
#include <utility>

namespace Platform {

RawMemory::RawMemory(std::size_t bytes, Start start)
    : size_(bytes)
{
    if (bytes == 0)
        return;
    // calloc skips the clearing where the heap hands out fresh pages, which are zeros.
    data_ = static_cast<uint8_t*>(start == Start::kZeros ? std::calloc(bytes, 1) : std::malloc(bytes));
    if (!data_)
        throw std::bad_alloc();
}

RawMemory::~RawMemory()
{
    std::free(data_);
}

RawMemory::RawMemory(RawMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0))
{
}

RawMemory& RawMemory::operator=(RawMemory&& other) noexcept
{
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

}  // namespace Platform

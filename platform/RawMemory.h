#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// A block of heap memory for pictures and whole-file images, either cleared or left
// as it comes for a caller that writes every byte at once (a file read into it, a
// picture filled with one colour or copied in): such memory is then written once,
// not cleared first and written again. When the heap has no room the constructor
// throws std::bad_alloc, as a vector would.
class RawMemory {
public:
    enum class Start { kZeros, kUnwritten };

    RawMemory() = default;
    RawMemory(std::size_t bytes, Start start);
    ~RawMemory();
    RawMemory(RawMemory&& other) noexcept;
    RawMemory& operator=(RawMemory&& other) noexcept;
    RawMemory(const RawMemory&) = delete;
    RawMemory& operator=(const RawMemory&) = delete;

    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

private:
    uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace Platform

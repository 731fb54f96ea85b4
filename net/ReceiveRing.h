#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The store of received bytes not yet cut into messages, so that a burst of
// traffic is taken off the socket at once and worked off over several frames. New
// bytes go behind the unparsed ones; when they do not fit behind, the unparsed
// bytes move to the front first. Append refuses a block only when the unparsed
// bytes and the block together exceed the capacity.
class ReceiveRing {
public:
    static constexpr size_t kClientCapacity = 0x1000000;
    static constexpr size_t kLauncherCapacity = 0x40000;

    explicit ReceiveRing(size_t capacity);

    // False (nothing appended) when the block does not fit.
    bool Append(const uint8_t* data, size_t n);
    uint8_t* Unparsed() { return buffer_.get() + read_; }
    size_t UnparsedSize() const { return end_ - read_; }
    void Consume(size_t n) { read_ += n; }
    // The capacity minus the unparsed bytes.
    size_t FreeSpace() const { return capacity_ - UnparsedSize(); }
    size_t Capacity() const { return capacity_; }

private:
    std::unique_ptr<uint8_t[]> buffer_;
    size_t capacity_;
    size_t read_ = 0;
    size_t end_ = 0;
};

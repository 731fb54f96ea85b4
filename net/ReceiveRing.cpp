/*
 * Appends received bytes to a flat buffer, sliding the unparsed ones to the front only when
 * needed.
 */
#include "net/ReceiveRing.h"

#include <cstring>

ReceiveRing::ReceiveRing(size_t capacity)
    : buffer_(new uint8_t[capacity])
    , capacity_(capacity)
{
}

bool ReceiveRing::Append(const uint8_t* data, size_t n)
{
    if (read_ >= end_)
        read_ = end_ = 0;
    // With capacity 10, read_ 6 and end_ 9, a block of 4 fits only after the move.
    if (n > capacity_ - end_) {
        size_t unparsed = UnparsedSize();
        if (n > capacity_ - unparsed)
            return false;
        std::memmove(buffer_.get(), buffer_.get() + read_, unparsed);
        read_ = 0;
        end_ = unparsed;
    }
    if (n > 0)
        std::memcpy(buffer_.get() + end_, data, n);
    end_ += n;
    return true;
}

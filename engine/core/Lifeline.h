#pragma once

#include <memory>

namespace Brisk {

// What a record carries for the objects that point at it from outside and may outlive
// it (a screen at the station record that a server message can free, a desk at the
// screen the draw list destroys): a `LiveRef` taken from the record answers null from
// the moment the record is destroyed, so a stale address is never followed, even when
// a new record takes the same address. Nothing is allocated until the first ref is
// taken, so a record no one refers to costs one empty pointer. A copy is another
// record: it gets a lifeline of its own, and the refs stay with the original. Main
// thread only.
class Lifeline {
public:
    Lifeline() = default;
    Lifeline(const Lifeline&) noexcept {}
    Lifeline& operator=(const Lifeline&) noexcept { return *this; }
    ~Lifeline() = default;

    // What a ref keeps: it expires as this lifeline ends with its record.
    std::weak_ptr<const void> Watch() const;

private:
    mutable std::shared_ptr<const void> mark_;
};

}  // namespace Brisk

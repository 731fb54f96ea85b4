#pragma once

#include "engine/core/Lifeline.h"

#include <cstddef>
#include <memory>

namespace Brisk {

// A pointer to a record that something else owns and may destroy at any time (the
// galaxy's records, which server messages replace; a window, which its draw list
// destroys): `Get` answers the record while it lives and null from the moment it is
// destroyed. The record names its lifeline through `GetLifeline()`. Each use asks
// again, so a holder keeps the ref, never the address it answered. Main thread only.
template <typename Record>
class LiveRef {
public:
    LiveRef() = default;
    LiveRef(std::nullptr_t) {}
    LiveRef(Record* record)
        : record_(record)
    {
        if (record)
            mark_ = record->GetLifeline().Watch();
    }

    Record* Get() const { return record_ && !mark_.expired() ? record_ : nullptr; }
    Record* operator->() const { return Get(); }
    Record& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Whether the ref names this live record; a record gone matches nothing but null.
    bool Is(const Record* record) const { return Get() == record; }

private:
    Record* record_ = nullptr;
    std::weak_ptr<const void> mark_;
};

}  // namespace Brisk

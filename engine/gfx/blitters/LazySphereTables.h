#pragma once

#include "engine/gfx/blitters/SphereTables.h"

#include <functional>
#include <mutex>
#include <optional>

namespace Brisk {

// The sphere blits' tables, made by their first reader instead of when installed:
// they are pure arithmetic (about a millisecond of it), and a start that draws no
// planet never pays for them. `make` runs once, on the thread that reads first, while
// any other reader waits for it; every reader then gets the same tables, refused whole
// or not as SphereTables decides. The owner installs this with
// ServiceSlot<LazySphereTables>; `make` must stay callable for its lifetime. Should
// `make` fail by throwing (out of memory), nothing is kept and the next read tries again.
class LazySphereTables {
public:
    explicit LazySphereTables(std::function<SphereTables()> make) : make_(std::move(make)) {}
    LazySphereTables(const LazySphereTables&) = delete;
    LazySphereTables& operator=(const LazySphereTables&) = delete;

    const SphereTables& Get() const
    {
        std::call_once(once_, [this] { tables_.emplace(make_()); });
        return *tables_;
    }

private:
    std::function<SphereTables()> make_;
    mutable std::once_flag once_;
    mutable std::optional<SphereTables> tables_;
};

}  // namespace Brisk

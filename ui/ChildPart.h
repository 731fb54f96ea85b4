#pragma once

#include "ui/Wnd.h"

#include <cstdint>
#include <memory>
#include <utility>

// One child window of a composite window, built with its parent and attached later:
// the parent owns the part until Attach hands it to the draw list, which owns it from
// then on. The pointer stays usable until the part's closing notice, which the parent
// passes to Forget. A part never attached is freed with its parent.
template <typename Part>
class ChildPart {
public:
    ChildPart() = default;
    explicit ChildPart(std::unique_ptr<Part> part) { Reset(std::move(part)); }

    void Reset(std::unique_ptr<Part> part)
    {
        own_ = std::move(part);
        part_ = own_.get();
    }
    Part* get() const { return part_; }
    Part* operator->() const { return part_; }
    explicit operator bool() const { return part_ != nullptr; }

    // Attaches the part under `parent` the first time; later calls do nothing.
    void Attach(Wnd& parent, int32_t zOffset = Wnd::kNextChildSlot)
    {
        if (own_)
            parent.AttachChild(own_.release(), zOffset, nullptr, false);
    }
    // Drops the pointer when `child` is this part; true then.
    bool Forget(const Wnd* child)
    {
        if (!part_ || part_ != child)
            return false;
        part_ = nullptr;
        return true;
    }

private:
    std::unique_ptr<Part> own_;
    Part* part_ = nullptr;
};

// Hands a part its owner built to the owner's draw list, which owns it from then on,
// and answers it; an empty pointer (a part handed over already) attaches nothing.
template <typename Part>
Part* AttachOwned(Wnd& owner, std::unique_ptr<Part>& part, int32_t zOffset = Wnd::kNextChildSlot)
{
    Part* raw = part.release();
    if (raw)
        owner.AttachChild(raw, zOffset, nullptr, false);
    return raw;
}

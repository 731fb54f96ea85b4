#pragma once

#include "game/galaxy/ClientPlanet.h"

#include <cstddef>
#include <memory>
#include <new>
#include <utility>

class ClientStarSystem;

// Room for up to N planet or moon records of one star system, filled from the front
// and left unwritten until a body is made in a slot: a system has room for ten
// planets and each planet for five moons, most use a handful, and clearing the whole
// room first cost more than reading the bodies. A body once made keeps its slot and
// its address until the row ends (other objects point at it), and the row ends its
// bodies last to first. Slots past the made ones answer null; making past N is the
// caller's fault and answers null, changing nothing. Main thread only.
template <int N>
class BodyRow {
public:
    static constexpr int Capacity = N;

    // Leaves the room unwritten on purpose.
    BodyRow() {}
    ~BodyRow()
    {
        for (int i = made_; i-- > 0;)
            std::destroy_at(Slot(i));
    }
    BodyRow(const BodyRow&) = delete;
    BodyRow& operator=(const BodyRow&) = delete;

    int Made() const { return made_; }
    // The body in slot i, or null when none was made there.
    ClientPlanet* At(int i) const { return (i >= 0 && i < made_) ? Slot(i) : nullptr; }
    // Makes the body of the next free slot with ClientPlanet's constructor arguments
    // (a system, planet and moon index, the cannons' aim level and perhaps its first
    // record).
    template <typename... Args>
    ClientPlanet* MakeNext(Args&&... args)
    {
        if (made_ >= N)
            return nullptr;
        ClientPlanet* body = std::construct_at(Slot(made_), std::forward<Args>(args)...);
        ++made_;
        return body;
    }

    // Lets go of the made bodies without ending them, for an owner that knows their
    // ending does nothing (none holds a side record): ending a galaxy then need not
    // read every body again.
    void ForgetBodies() { made_ = 0; }

private:
    ClientPlanet* Slot(int i) const
    {
        return std::launder(reinterpret_cast<ClientPlanet*>(room_ + static_cast<size_t>(i) * sizeof(ClientPlanet)));
    }

    int made_ = 0;
    alignas(ClientPlanet) mutable std::byte room_[static_cast<size_t>(N) * sizeof(ClientPlanet)];
};

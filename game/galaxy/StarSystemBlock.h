#pragma once

#include <cstddef>
#include <memory>

class ClientGalaxy;
class ClientStarSystem;
class MoonRowPool;
class StationPool;

// Storage for the star systems a galaxy header makes all at once: one allocation
// instead of one per system, since every log-in makes hundreds of them and ends them
// again at the next. A system is made and ended in place; it keeps its address until
// it is ended, as the session and the map point at it. The storage is given up or
// reused only once every system in it has ended, so a system kept past the others
// (the featured one) stays valid. Making fails only as allocation fails
// (std::bad_alloc, nothing changed). Main thread only.
class StarSystemBlock {
public:
    StarSystemBlock() = default;
    ~StarSystemBlock();
    StarSystemBlock(const StarSystemBlock&) = delete;
    StarSystemBlock& operator=(const StarSystemBlock&) = delete;

    // Room for `count` systems; false (and no room) while a system of the block lives.
    bool Reserve(size_t count);
    // Makes the system at `index`, below the reserved count, which must be free; its
    // moon rows come from `moonRows` and its station from `stations`.
    ClientStarSystem* Make(size_t index, ClientGalaxy* galaxy, int id, MoonRowPool* moonRows, StationPool* stations);
    // Ends a system made by Make.
    void End(ClientStarSystem* system);
    size_t LiveCount() const { return live_; }

private:
    void Release();

    std::allocator<ClientStarSystem> allocator_;
    ClientStarSystem* slots_ = nullptr;
    size_t capacity_ = 0;
    size_t live_ = 0;
};

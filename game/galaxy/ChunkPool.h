#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

// Storage for many records of one kind that are made and ended in bursts (a galaxy's
// moon rows and stations at every log-in), carved from chunks of PerChunk records
// instead of one allocation each. A record keeps its address until it is ended, and
// an ended record's room is reused by the next one made. Once every record has ended
// the pool can start over: it keeps its chunks and carves them again from the first,
// in the order a fresh pool would, so the next burst writes into memory it has just
// used. The chunks are freed with the pool, so the pool must outlive every record it
// made. Making fails only as allocation fails (std::bad_alloc, the pool as it was).
// Main thread only.
template <class T, std::size_t PerChunk>
class ChunkPool {
public:
    static constexpr std::size_t RecordsPerChunk = PerChunk;

    ChunkPool() = default;
    ~ChunkPool()
    {
        for (T* chunk : chunks_)
            allocator_.deallocate(chunk, PerChunk);
    }
    ChunkPool(const ChunkPool&) = delete;
    ChunkPool& operator=(const ChunkPool&) = delete;

    // A record made with its default constructor.
    T* Make()
    {
        void* room = nullptr;
        if (freeRooms_) {
            room = freeRooms_;
            freeRooms_ = freeRooms_->next;
        } else {
            if (carveAt_ == carveEnd_) {
                if (nextChunk_ == chunks_.size()) {
                    // Room in the list first, so a failed allocation leaves the pool as it was.
                    chunks_.reserve(chunks_.size() + 1);
                    chunks_.push_back(allocator_.allocate(PerChunk));
                }
                carveAt_ = chunks_[nextChunk_];
                carveEnd_ = carveAt_ + PerChunk;
                ++nextChunk_;
            }
            room = carveAt_;
            ++carveAt_;
        }
        ++live_;
        return ::new (room) T();
    }
    // Ends a record made by Make.
    void End(T* record)
    {
        std::destroy_at(record);
        freeRooms_ = ::new (static_cast<void*>(record)) FreeRoom{freeRooms_};
        --live_;
    }
    // Counts a record made by Make as ended without touching it, for an owner that knows
    // its ending does nothing and that has the pool restart before its room is needed:
    // until then the room is neither ended nor made again.
    void LetGo(T* record)
    {
        static_cast<void>(record);
        --live_;
    }
    // With no record live, forgets the ended records' rooms and carves the kept chunks
    // again from the first; false, and nothing changed, while a record lives.
    bool Restart()
    {
        if (live_ != 0)
            return false;
        freeRooms_ = nullptr;
        carveAt_ = nullptr;
        carveEnd_ = nullptr;
        nextChunk_ = 0;
        return true;
    }
    std::size_t LiveCount() const { return live_; }
    std::size_t ChunkCount() const { return chunks_.size(); }

private:
    // An ended record's room while it waits to be reused.
    struct FreeRoom {
        FreeRoom* next;
    };
    static_assert(sizeof(T) >= sizeof(FreeRoom) && alignof(T) >= alignof(FreeRoom));

    std::allocator<T> allocator_;
    std::vector<T*> chunks_;
    // The chunk being carved, [carveAt_, carveEnd_), and the index of the next one.
    T* carveAt_ = nullptr;
    T* carveEnd_ = nullptr;
    std::size_t nextChunk_ = 0;
    FreeRoom* freeRooms_ = nullptr;
    std::size_t live_ = 0;
};

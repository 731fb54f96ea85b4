#pragma once

#include "net/GlobalPacketBuffer.h"

#include <array>

// The socket layer's process-wide part: start-up and clean-up, and the pool of ten
// packet buffers. One instance exists per program (the client object derives from
// it; the launcher keeps a global one) and is made known with SetInstance, through
// which packets find the pool. Without an instance packets use heap buffers.
//
// The pool is not guarded, so it serves only the thread that installed it: the
// instance is per thread, and a packet built on any other thread (a local test
// server stepped beside the program, say) finds none and takes a heap buffer. A
// block therefore never outlives its pool on another thread, and no two threads
// ever take blocks from one pool.
class NetManager {
public:
    static constexpr int kPoolSize = 10;

    NetManager() = default;
    virtual ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    // POSIX sockets need no library start-up or clean-up; both are kept so that the
    // programs' start and exit read as the same steps on every system. Answers 0.
    virtual int Startup();
    virtual void Cleanup();

    // The calling thread's instance, or null.
    static NetManager* Instance();
    // Installs (or, with null, removes) the calling thread's instance.
    static void SetInstance(NetManager* manager);

    // Takes the first free pool block in index order: its index, or -1 when all
    // ten are held. ReleaseBuffer gives a block back.
    int AcquireBuffer();
    void ReleaseBuffer(int index);
    uint8_t* BufferData(int index) { return pool_[index].Data(); }

private:
    std::array<GlobalPacketBuffer, kPoolSize> pool_;
};

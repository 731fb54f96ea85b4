#include "platform/system/RawMemory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <utility>

namespace Platform {

namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

// Blocks from this size on get a mapping of their own. No picture the game makes is
// that large (a 1600 x 900 view is 5.8 MB); what is, is sparse, such as a
// connection's 16 MB receive ring, touched only as far as a burst reaches: inside the
// heap its first touch would bring in a whole huge page. Then how much free memory
// at the heap's end is kept before it is given back, and how far the heap grows
// beyond a request at once.
constexpr int kPictureMmapThreshold = 8 << 20;
constexpr int kPictureTrimThreshold = 64 << 20;
constexpr int kPictureTopPad = 16 << 20;

std::atomic<std::uintptr_t> rawMemoryAdvisedStart{0};
std::atomic<std::uintptr_t> rawMemoryAdvisedEnd{0};
// Set once the start's pictures are made (GiveBackFreedMemory), until the heap is kept
// for pictures again.
std::atomic<bool> hugePageAdviceWithdrawn{false};

// Advises the heap's whole 2 MB stretches grown since the last call for huge pages.
// The heap only grows at its end, so one remembered end is enough; a heap that
// shrank below it starts again from its new end.
void AdviseHeapGrowthForHugePages()
{
    if (hugePageAdviceWithdrawn.load(std::memory_order_relaxed))
        return;
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    if (heapEnd == static_cast<std::uintptr_t>(-1))
        return;
    std::uintptr_t advised = rawMemoryAdvisedEnd.load(std::memory_order_relaxed);
    if (advised == 0 || heapEnd < advised) {
        // Only stretches grown from here on: the memory below may be in use already.
        rawMemoryAdvisedEnd.store(heapEnd, std::memory_order_relaxed);
        return;
    }
    const std::uintptr_t from = (advised + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t to = heapEnd & ~(kHugePageBytes - 1);
    if (to <= from)
        return;
    if (!rawMemoryAdvisedEnd.compare_exchange_strong(advised, to, std::memory_order_relaxed))
        return;  // another thread advised this growth
    std::uintptr_t start = rawMemoryAdvisedStart.load(std::memory_order_relaxed);
    if (start == 0 || start > from)
        rawMemoryAdvisedStart.store(from, std::memory_order_relaxed);
    // Advice only: a refusal leaves the pages as they would have been.
    ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

}  // namespace

RawMemory::RawMemory(std::size_t bytes, Start start)
    : size_(bytes)
{
    if (bytes == 0)
        return;
    // calloc skips the clearing where the heap hands out fresh pages, which are zeros.
    data_ = static_cast<uint8_t*>(start == Start::kZeros ? std::calloc(bytes, 1) : std::malloc(bytes));
    if (!data_)
        throw std::bad_alloc();
    AdviseHeapGrowthForHugePages();
}

RawMemory::~RawMemory()
{
    std::free(data_);
}

RawMemory::RawMemory(RawMemory&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0))
{
}

RawMemory& RawMemory::operator=(RawMemory&& other) noexcept
{
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

void RawMemory::KeepHeapForPictures()
{
    // glibc's defaults map each block of 128 KB and more on its own and give it back
    // when freed, and trim the heap's end above 128 KB, raising both only as blocks
    // are freed: the first starts' pictures would each fault their pages in afresh.
    ::mallopt(M_MMAP_THRESHOLD, kPictureMmapThreshold);
    ::mallopt(M_TRIM_THRESHOLD, kPictureTrimThreshold);
    ::mallopt(M_TOP_PAD, kPictureTopPad);
    // After the advice was taken back, only growth from here on is advised again: what
    // grew in between is in use.
    if (hugePageAdviceWithdrawn.exchange(false, std::memory_order_relaxed))
        rawMemoryAdvisedEnd.store(0, std::memory_order_relaxed);
    AdviseHeapGrowthForHugePages();
}

void RawMemory::GiveBackFreedMemory()
{
    // The system's collector fills a huge-page stretch in whole once one of its pages
    // is touched: the free gaps and the untouched ends of large blocks (a connection's
    // receive ring) would become resident for nothing. The advice is taken back over
    // what was advised and not given to later growth; pages already huge stay so.
    hugePageAdviceWithdrawn.store(true, std::memory_order_relaxed);
    const std::uintptr_t start = rawMemoryAdvisedStart.load(std::memory_order_relaxed);
    const std::uintptr_t end = rawMemoryAdvisedEnd.load(std::memory_order_relaxed);
    if (start != 0 && start < end)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_NOHUGEPAGE);
    ::malloc_trim(0);
}

std::uintptr_t RawMemory::HugePageAdvisedEnd()
{
    return rawMemoryAdvisedEnd.load(std::memory_order_relaxed);
}

}  // namespace Platform

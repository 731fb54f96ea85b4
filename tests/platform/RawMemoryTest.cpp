#include "platform/system/RawMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

using Platform::RawMemory;

// The sanitizer whose own allocator takes the heap's place in this build, or null.
// Its allocator keeps freed blocks in quarantine or hands them back to the system, so
// the heap's reuse of freed pictures cannot be seen through it.
#if defined(__has_feature)
#define KV_HAS_FEATURE(x) __has_feature(x)
#else
#define KV_HAS_FEATURE(x) 0
#endif
#if defined(__SANITIZE_ADDRESS__) || KV_HAS_FEATURE(address_sanitizer)
constexpr const char* kSanitizerAllocator = "AddressSanitizer";
#elif defined(__SANITIZE_THREAD__) || KV_HAS_FEATURE(thread_sanitizer)
constexpr const char* kSanitizerAllocator = "ThreadSanitizer";
#else
constexpr const char* kSanitizerAllocator = nullptr;
#endif
#undef KV_HAS_FEATURE

uint8_t RawMemoryPattern(std::size_t block, std::size_t offset)
{
    return static_cast<uint8_t>(block * 31 + offset * 7 + (offset >> 12));
}

long RawMemoryMinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Blocks of every size, made while the heap grows past whole 2 MB stretches that are
// advised for huge pages in between: cleared blocks read zeros, and what was written
// into every block is still there once all of them exist, as with plain heap memory.
TEST(RawMemoryTest, BlocksKeepTheirBytesWhileTheHeapGrowsUnderHugePageAdvice)
{
    RawMemory::KeepHeapForPictures();
    const std::size_t sizes[] = {1, 4096, 300 * 1024, 3 << 20, 700 * 1024, 9 << 20, 5000, 2 << 20};
    std::vector<RawMemory> blocks;
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const RawMemory::Start start = i % 2 == 0 ? RawMemory::Start::kZeros : RawMemory::Start::kUnwritten;
        RawMemory& block = blocks.emplace_back(sizes[i], start);
        ASSERT_EQ(block.Size(), sizes[i]);
        ASSERT_NE(block.Data(), nullptr);
        if (start == RawMemory::Start::kZeros) {
            std::size_t nonZero = 0;
            for (std::size_t at = 0; at < block.Size(); ++at)
                nonZero += block.Data()[at] != 0;
            EXPECT_EQ(nonZero, 0u) << "block of " << sizes[i] << " bytes";
        }
        for (std::size_t at = 0; at < block.Size(); ++at)
            block.Data()[at] = RawMemoryPattern(i, at);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        std::size_t wrong = 0;
        for (std::size_t at = 0; at < blocks[i].Size(); ++at)
            wrong += blocks[i].Data()[at] != RawMemoryPattern(i, at);
        EXPECT_EQ(wrong, 0u) << "block of " << sizes[i] << " bytes";
    }
    // The advice covers only whole stretches the heap has grown to.
    const std::uintptr_t advisedEnd = RawMemory::HugePageAdvisedEnd();
    EXPECT_LE(advisedEnd, reinterpret_cast<std::uintptr_t>(::sbrk(0)));
}

// A picture's memory freed and made again comes back from the heap, so a later start
// faults none of its pages in again (glibc's defaults map such a block afresh).
TEST(RawMemoryTest, FreedLargeBlocksAreReusedWithoutNewPages)
{
    if (kSanitizerAllocator)
        GTEST_SKIP() << kSanitizerAllocator << "'s own allocator takes the heap's place: what it does with freed blocks "
                     << "says nothing of the heap's reuse, which only a build without it can show";
    RawMemory::KeepHeapForPictures();
    constexpr std::size_t kBytes = 6 << 20;
    {
        RawMemory block(kBytes, RawMemory::Start::kUnwritten);
        for (std::size_t at = 0; at < kBytes; at += 4096)
            block.Data()[at] = 1;
    }
    const long before = RawMemoryMinorFaults();
    {
        RawMemory block(kBytes, RawMemory::Start::kUnwritten);
        for (std::size_t at = 0; at < kBytes; at += 4096)
            block.Data()[at] = 2;
    }
    // 1,536 pages without reuse; a few for the test's own bookkeeping.
    EXPECT_LT(RawMemoryMinorFaults() - before, 64);
}

long RawMemoryResidentPages()
{
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident;
}

// A freed picture the heap kept resident is given back to the system, and the blocks
// still in use keep every byte.
TEST(RawMemoryTest, FreedMemoryGivenBackLeavesTheBlocksInUseWhole)
{
    RawMemory::KeepHeapForPictures();
    // Pictures' blocks: each below the size that gets a mapping of its own.
    constexpr std::size_t kKeptBytes = 1 << 20, kFreedBytes = 6 << 20, kFreedBlocks = 3;
    RawMemory kept(kKeptBytes, RawMemory::Start::kUnwritten);
    for (std::size_t at = 0; at < kKeptBytes; ++at)
        kept.Data()[at] = RawMemoryPattern(5, at);
    long withFreed = 0;
    {
        std::vector<RawMemory> freed;
        for (std::size_t block = 0; block < kFreedBlocks; ++block) {
            RawMemory& made = freed.emplace_back(kFreedBytes, RawMemory::Start::kUnwritten);
            for (std::size_t at = 0; at < kFreedBytes; at += 4096)
                made.Data()[at] = 1;
        }
        withFreed = RawMemoryResidentPages();
    }
    RawMemory::GiveBackFreedMemory();
    std::size_t wrong = 0;
    for (std::size_t at = 0; at < kKeptBytes; ++at)
        wrong += kept.Data()[at] != RawMemoryPattern(5, at);
    EXPECT_EQ(wrong, 0u);
    if (kSanitizerAllocator)
        GTEST_SKIP() << kSanitizerAllocator << "'s own allocator takes the heap's place: what the heap gives back "
                     << "only a build without it can show";
    // 4,608 pages freed; most of them are no longer resident.
    EXPECT_LT(RawMemoryResidentPages(), withFreed - 3000);
}

// The kernel's flags for the mapping that holds `address` ("hg": advised for huge
// pages, "nh": advised against them), from /proc/self/smaps.
std::string MappingFlagsAt(std::uintptr_t address)
{
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(' ') != std::string::npos &&
            std::isxdigit(static_cast<unsigned char>(line[0]))) {
            inside = address >= from && address < to;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0)
            return line.substr(8) + " ";
    }
    return "";
}

bool HasFlag(const std::string& flags, const char* flag)
{
    return flags.find(std::string(" ") + flag + " ") != std::string::npos;
}

// The start's heap growth is advised for huge pages; once the pictures are made the
// advice is taken back over all of it, and the heap's later growth gets none, until
// the heap is kept for pictures again. The heap is grown here by hand, as a build
// whose allocator is not the heap's (a sanitizer's) never grows it.
TEST(RawMemoryTest, HugePageAdviceIsTakenBackOnceThePicturesAreMade)
{
    constexpr std::intptr_t kGrowth = 6 << 20;
    constexpr std::uintptr_t kHuge = std::uintptr_t{2} << 20;
    RawMemory::KeepHeapForPictures();
    auto grow = [] {
        void* before = ::sbrk(kGrowth);
        EXPECT_NE(before, reinterpret_cast<void*>(-1));
        // A block made notes the growth, as a picture made after it would.
        RawMemory noted(64, RawMemory::Start::kZeros);
        // A whole stretch inside what was grown.
        return (reinterpret_cast<std::uintptr_t>(before) + kHuge - 1) & ~(kHuge - 1);
    };

    const std::uintptr_t start = grow();
    EXPECT_TRUE(HasFlag(MappingFlagsAt(start), "hg")) << MappingFlagsAt(start);

    RawMemory::GiveBackFreedMemory();
    EXPECT_TRUE(HasFlag(MappingFlagsAt(start), "nh")) << MappingFlagsAt(start);
    EXPECT_FALSE(HasFlag(MappingFlagsAt(start), "hg")) << MappingFlagsAt(start);
    const std::uintptr_t later = grow();
    EXPECT_FALSE(HasFlag(MappingFlagsAt(later), "hg")) << MappingFlagsAt(later);

    // A new start advises its growth again.
    RawMemory::KeepHeapForPictures();
    const std::uintptr_t again = grow();
    EXPECT_TRUE(HasFlag(MappingFlagsAt(again), "hg")) << MappingFlagsAt(again);
}

}  // namespace

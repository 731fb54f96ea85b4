#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform {

// A block of heap memory for pictures and whole-file images, either cleared or left
// as it comes for a caller that writes every byte at once (a file read into it, a
// picture filled with one colour or copied in): such memory is then written once,
// not cleared first and written again. When the heap has no room the constructor
// throws std::bad_alloc, as a vector would.
//
// The start of the program makes tens of megabytes of pictures, and on a virtual
// machine the first touch of each 4 KB page is dear. `KeepHeapForPictures` (called
// once by the program's start) lets large blocks come from the heap instead of
// mappings of their own, keeps freed memory in the heap for the next pictures, and
// lets the heap grow in large steps; every block made here then asks the system to
// back the heap's new 2 MB stretches with huge pages, so a stretch costs one fault
// instead of 512. That advice only changes how pages are supplied, never their
// contents; where the system refuses it (no huge pages, another allocator) memory
// is handed out as before. What the heap keeps so stays resident for nothing once the
// start's pictures are made and the windows before the game are gone:
// `GiveBackFreedMemory` returns the free pages to the system then, and takes the
// huge-page advice back (a huge page is resident whole once any byte of it is
// touched, and the system's collector fills advised stretches in), so the game's own
// small and sparse blocks are backed by pages as they are touched.
class RawMemory {
public:
    enum class Start { kZeros, kUnwritten };

    RawMemory() = default;
    RawMemory(std::size_t bytes, Start start);
    ~RawMemory();
    RawMemory(RawMemory&& other) noexcept;
    RawMemory& operator=(RawMemory&& other) noexcept;
    RawMemory(const RawMemory&) = delete;
    RawMemory& operator=(const RawMemory&) = delete;

    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    std::size_t Size() const { return size_; }

    // Sets the heap's thresholds for a program that makes and frees many large
    // pictures; safe to call more than once, from the main thread before others run.
    static void KeepHeapForPictures();
    // The end of the heap's part already advised for huge pages (0 before any).
    static std::uintptr_t HugePageAdvisedEnd();
    // Returns the heap's free pages to the system (their contents are dropped; every
    // block in use keeps its bytes) and ends the huge-page advice until the heap is
    // kept for pictures again. A few milliseconds: for a moment such as entering the
    // game, not for every frame.
    static void GiveBackFreedMemory();

private:
    uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace Platform

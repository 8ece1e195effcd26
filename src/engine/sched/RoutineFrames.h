#pragma once
#include <cstddef>
#include <cstdint>

namespace engine {

// Where the frames of timed routines live. A routine's coroutine frame is taken from a free
// list of its size class and given back when the routine ends, so that a battle that keeps
// starting the same routines (a delayed rest after every shot, a coin's landing) allocates
// nothing once it has run a while (a dry class is refilled eight blocks at a time). Frames larger
// than the biggest class use the heap directly.
// Single-threaded, like the frame loop.
struct RoutineFrames {
    static void* allocate(std::size_t size);
    static void release(void* p, std::size_t size);

    // Blocks made so far (never given back to the heap) and blocks in use now.
    static std::size_t blocksMade();
    static std::size_t blocksInUse();

    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 32;  // up to 2 KiB
};

}  // namespace engine

#include "engine/sched/RoutineFrames.h"

#include <new>

namespace engine {
namespace {

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    FreeBlock* head[RoutineFrames::kClasses] = {};
    std::size_t made = 0;
    std::size_t inUse = 0;
};

Pools& pools() {
    static Pools p;
    return p;
}

// 0 for sizes that do not fit a class.
std::size_t classOf(std::size_t size) {
    std::size_t c = (size + RoutineFrames::kGranule - 1) / RoutineFrames::kGranule;
    return c >= 1 && c <= RoutineFrames::kClasses ? c : 0;
}

}  // namespace

void* RoutineFrames::allocate(std::size_t size) {
    Pools& p = pools();
    std::size_t c = classOf(size);
    if (c == 0) return ::operator new(size);
    ++p.inUse;
    if (FreeBlock* b = p.head[c - 1]) {
        p.head[c - 1] = b->next;
        return b;
    }
    // Dry: make a few at once, so that a battle reaching a new peak of routines of one size asks
    // the heap once per eight rather than once per routine.
    constexpr std::size_t kBatch = 8;
    auto* slab = static_cast<char*>(::operator new(c* kGranule* kBatch));
    for (std::size_t i = 1; i < kBatch; ++i) {
        auto* b = reinterpret_cast<FreeBlock*>(slab + i * c * kGranule);
        b->next = p.head[c - 1];
        p.head[c - 1] = b;
    }
    p.made += kBatch;
    return slab;
}

void RoutineFrames::release(void* ptr, std::size_t size) {
    if (!ptr) return;
    Pools& p = pools();
    std::size_t c = classOf(size);
    if (c == 0) {
        ::operator delete(ptr);
        return;
    }
    --p.inUse;
    auto* b = static_cast<FreeBlock*>(ptr);
    b->next = p.head[c - 1];
    p.head[c - 1] = b;
}

std::size_t RoutineFrames::blocksMade() { return pools().made; }
std::size_t RoutineFrames::blocksInUse() { return pools().inUse; }

}  // namespace engine

/*
 * Replaces the global operator new and delete so that each allocation adds one to a single atomic
 * counter before it reaches malloc or aligned_alloc. The throwing forms turn a null result into
 * std::bad_alloc, while the nothrow forms hand it back. Frees are not counted, so the total only
 * grows and a reader takes the difference of two readings.
 */
#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> g_allocs{0};

void* counted(std::size_t size) {
    // Relaxed order is enough: only the total matters, and nothing else is published through it.
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which the throwing forms would report as out of memory.
    if (size == 0) size = 1;
    return std::malloc(size);
}

void* countedAligned(std::size_t size, std::align_val_t align) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    std::size_t a = static_cast<std::size_t>(align);
    if (a < sizeof(void*)) a = sizeof(void*);
    // aligned_alloc wants a multiple of the alignment.
    std::size_t rounded = (size + a - 1) / a * a;
    // With a = 16, a size of 20 rounds to 35 / 16 * 16 = 32, but a size of 0 gives 0, so it takes
    // one full unit.
    if (rounded == 0) rounded = a;
    return std::aligned_alloc(a, rounded);
}
}  // namespace

namespace bench {
uint64_t allocCount() { return g_allocs.load(std::memory_order_relaxed); }
}  // namespace bench

void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new(std::size_t size, std::align_val_t al) {
    if (void* p = countedAligned(size, al)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t al) {
    if (void* p = countedAligned(size, al)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return countedAligned(size, al);
}
void* operator new[](std::size_t size, std::align_val_t al, const std::nothrow_t&) noexcept {
    return countedAligned(size, al);
}

// Every form can end in free, since it accepts blocks from malloc and aligned_alloc alike.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }

#pragma once
#include <cstdint>

// Heap allocations made by this process so far, counted by the replaced global operator new in
// alloc_counter.cpp (one definition for the whole benchmark binary; include this to read it).
namespace bench {
uint64_t allocationCount();
}  // namespace bench

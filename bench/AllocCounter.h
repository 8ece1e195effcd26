#pragma once
#include <cstdint>

// Counts heap allocations made through the global operator new (every form, aligned ones too),
// replaced once for the whole benchmark binary in AllocCounter.cpp; include this to read it.
// Box2D's own allocator uses malloc and is not counted; its block allocator stops asking for
// memory once a world has warmed up.
namespace bench {

// Allocations since the program started.
uint64_t allocCount();
inline uint64_t allocationCount() { return allocCount(); }

// Allocations made while an instance lives (read it with count()).
class AllocScope {
  public:
    AllocScope() : start_(allocCount()) {}
    uint64_t count() const { return allocCount() - start_; }

  private:
    uint64_t start_;
};

}  // namespace bench

#pragma once
#if __has_include(<coroutine>)
#include <coroutine>
#else
// The WebAssembly toolchain's libc++ 13 has only the pre-standard header; the compiler takes
// either (built there with -fcoroutines-ts).
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace std
#endif
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/sched/RoutineFrames.h"

namespace engine {

class Scheduler;

// A timed routine: a C++20 coroutine that a component starts with startCoroutine and that waits
// in game time with `co_await WaitForSeconds{s}` or `co_await NextFrame{}`. It belongs to its
// component and is destroyed, never resumed again, when the component's object is deactivated.
struct Routine {
    struct promise_type {
        Scheduler* scheduler = nullptr;
        uint32_t slot = 0;
        // Coroutine frames come from recycled blocks, so that starting a routine allocates
        // nothing once the same kinds of routines have run before.
        static void* operator new(std::size_t size) { return RoutineFrames::allocate(size); }
        static void operator delete(void* p, std::size_t size) { RoutineFrames::release(p, size); }
        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }
    std::coroutine_handle<promise_type> release() { return std::exchange(handle, {}); }

    std::coroutine_handle<promise_type> handle;
};

// Waits this many seconds of game time. Zero or less waits until the next frame.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine

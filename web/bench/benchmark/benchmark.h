/*
 * A range-for over a State drives the timing: begin() starts the clock, each loop test asks
 * keepRunning(), and the first refusal stops the clock. BENCHMARK fills the registry during static
 * initialization, so main finds the entries ready. Each run needs a new State, since the count and
 * the stopped flag are never reset.
 */
#pragma once
// The few pieces of Google Benchmark's interface that bench/battle_bench.cpp uses, so that the
// same battle benchmarks compile for WebAssembly and run under node (web/bench/main.cpp): the
// browser's frame is then compared with the desktop's on the very same frames. Timing is wall
// time over all iterations, as the desktop reports it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchmark {

enum TimeUnit { kNanosecond, kMicrosecond, kMillisecond, kSecond };

class Counter {
  public:
    Counter(double v = 0.0) : value_(v) {}
    operator double() const { return value_; }

  private:
    double value_;
};

class State {
  public:
    // The attribute keeps an unused loop variable from drawing a warning.
    struct __attribute__((unused)) Value {};
    class Iterator {
      public:
        Iterator(State* s) : state_(s) {}
        Value operator*() const { return {}; }
        Iterator& operator++() {
            ++state_->done_;
            return *this;
        }
        // The operand is ignored. With 3 wanted, the tests at done_ 0, 1 and 2 pass and the one at
        // 3 ends the loop.
        bool operator!=(const Iterator&) const { return state_->keepRunning(); }

      private:
        State* state_;
    };

    explicit State(int64_t iterations) : wanted_(iterations) {}
    Iterator begin() {
        start_ = std::chrono::steady_clock::now();
        return Iterator(this);
    }
    Iterator end() { return Iterator(this); }

    int64_t iterations() const { return done_; }
    // This does not leave the loop body; a non-empty message makes the next loop test fail.
    void SkipWithError(const char* message) {
        error_ = message;
        stop();
    }

    std::map<std::string, Counter> counters;
    double seconds() const { return seconds_; }
    const std::string& error() const { return error_; }

  private:
    bool keepRunning() {
        if (done_ < wanted_ && error_.empty()) return true;
        stop();
        return false;
    }
    void stop() {
        // Only the first call takes the time, so the loop test after SkipWithError cannot lengthen
        // it.
        if (stopped_) return;
        stopped_ = true;
        seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

    int64_t wanted_;
    int64_t done_ = 0;
    bool stopped_ = false;
    double seconds_ = 0.0;
    std::string error_;
    std::chrono::steady_clock::time_point start_;
};

struct Benchmark {
    std::string name;
    std::function<void(State&)> run;
    int64_t iterations = 1;
    TimeUnit unit = kMicrosecond;
    Benchmark* Iterations(int64_t n) {
        iterations = n;
        return this;
    }
    Benchmark* Unit(TimeUnit u) {
        unit = u;
        return this;
    }
};

inline std::vector<Benchmark*>& registry() {
    // Built on first use, so registrations from any source file find it constructed.
    static std::vector<Benchmark*> all;
    return all;
}
inline Benchmark* registerBenchmark(const char* name, void (*fn)(State&)) {
    auto* b = new Benchmark{name, fn};
    registry().push_back(b);
    return b;
}

}  // namespace benchmark

#define BENCHMARK_CONCAT_(a, b) a##b
#define BENCHMARK_CONCAT(a, b) BENCHMARK_CONCAT_(a, b)
// Ends without a semicolon, so ->Iterations(n)->Unit(u) can follow.
#define BENCHMARK(fn)                                                                        \
    [[maybe_unused]] static ::benchmark::Benchmark* BENCHMARK_CONCAT(bench_reg_, __LINE__) = \
        ::benchmark::registerBenchmark(#fn, fn)

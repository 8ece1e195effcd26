#include "app/StartupTrace.h"

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace app::startupTrace {
namespace {

// The process's start in seconds of CLOCK_MONOTONIC's boot-time base (field 22 of
// /proc/self/stat, in clock ticks); 0 when it cannot be read.
double processStart() {
    std::ifstream in("/proc/self/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');  // the command name may hold spaces
    if (close == std::string::npos) return 0;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i)
        if (i == 22) return double(std::strtoull(field.c_str(), nullptr, 10)) / double(sysconf(_SC_CLK_TCK));
    return 0;
}

double now() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct State {
    bool on = std::getenv("BOWDUEL_PROFILE") != nullptr;
    double start = on ? processStart() : 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

bool enabled() { return state().on; }

void mark(const char* what) { mark(what, nullptr); }

void mark(const char* what, const char* detail) {
    State& s = state();
    if (!s.on) return;
    std::fprintf(stderr, "[profile] %7.1f ms %s%s%s\n", (now() - s.start) * 1000.0, what, detail ? " " : "",
                 detail ? detail : "");
}

}  // namespace app::startupTrace

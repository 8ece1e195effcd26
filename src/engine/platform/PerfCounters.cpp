/*
 * Measures machine load and available memory by rereading two text files on each call. The
 * constructor takes a first CPU sample, and processorLoad compares each new sample with last_, so
 * its result covers the time between calls. An unreadable file gives empty text, which both
 * parsers turn into nullopt.
 */
#include "engine/platform/PerfCounters.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace engine {

namespace {
std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    if (in) ss << in.rdbuf();
    return ss.str();
}
}  // namespace

ProcPerfCounters::ProcPerfCounters(std::string statPath, std::string meminfoPath)
    : statPath_(std::move(statPath)), meminfoPath_(std::move(meminfoPath)) {
    last_ = parseStat(readAll(statPath_));
}

std::optional<ProcPerfCounters::CpuSample> ProcPerfCounters::parseStat(const std::string& text) {
    std::istringstream in(text);
    std::string label;
    if (!(in >> label) || label != "cpu") return std::nullopt;
    // user nice system idle iowait irq softirq steal; guest time is already in user and nice.
    uint64_t v[8] = {};
    int n = 0;
    while (n < 8 && in >> v[n]) ++n;
    if (n < 4) return std::nullopt;
    CpuSample s;
    for (int i = 0; i < n; ++i) s.total += v[i];
    // Idle and iowait count as not busy: "cpu 100 0 50 800 50" gives total 1000 and busy 150.
    s.busy = s.total - v[3] - (n > 4 ? v[4] : 0);
    return s;
}

std::optional<float> ProcPerfCounters::parseMemAvailableMB(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemAvailable:", 0) != 0) continue;
        std::istringstream fields(line.substr(13));
        uint64_t kb = 0;
        if (!(fields >> kb)) return std::nullopt;
        return float(double(kb) / 1024.0);
    }
    return std::nullopt;
}

float ProcPerfCounters::processorLoad() {
    auto now = parseStat(readAll(statPath_));
    if (!now) return load_;
    // Counters only grow; a reset (or the first sample) gives no delta to measure.
    if (last_ && now->total > last_->total && now->busy >= last_->busy) {
        double busy = double(now->busy - last_->busy);
        double total = double(now->total - last_->total);
        // From busy 150 of 1000 to busy 200 of 1200, the load is 100 * 50 / 200 = 25.
        load_ = float(100.0 * busy / total);
        if (load_ > 100.f) load_ = 100.f;
    }
    // Updated even when no load was computed, so after a counter reset the next call measures from
    // the new baseline.
    last_ = now;
    return load_;
}

float ProcPerfCounters::freeMemoryMB() {
    auto mb = parseMemAvailableMB(readAll(meminfoPath_));
    return mb ? *mb : 0.f;
}

}  // namespace engine

#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// System performance counters for the diagnostic overlay.
class PerfCounters {
  public:
    virtual ~PerfCounters() = default;
    // Processor load of the whole machine in percent (0..100) since the previous call.
    virtual float processorLoad() = 0;
    // Memory available to new programs, in MB.
    virtual float freeMemoryMB() = 0;
};

// Linux: load from the deltas of /proc/stat's first line, free memory from /proc/meminfo's
// MemAvailable. The paths can point elsewhere for tests.
class ProcPerfCounters : public PerfCounters {
  public:
    explicit ProcPerfCounters(std::string statPath = "/proc/stat", std::string meminfoPath = "/proc/meminfo");
    float processorLoad() override;
    float freeMemoryMB() override;

    struct CpuSample {
        uint64_t busy = 0;
        uint64_t total = 0;
    };
    static std::optional<CpuSample> parseStat(const std::string& text);
    static std::optional<float> parseMemAvailableMB(const std::string& text);

  private:
    std::string statPath_, meminfoPath_;
    std::optional<CpuSample> last_;
    float load_ = 0.f;
};

class FakePerfCounters : public PerfCounters {
  public:
    float processorLoad() override { return load; }
    float freeMemoryMB() override { return freeMB; }
    float load = 0.f;
    float freeMB = 1024.f;
};

}  // namespace engine

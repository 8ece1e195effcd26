/*
 * Checks the processor and memory readings taken from proc-style text, and the rule for which
 * links may be opened. The parsers are fed fixed text first; the load is then measured over a file
 * that the test rewrites between readings, and last on the real machine.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/PerfCounters.h"
#include "engine/platform/UrlOpener.h"

using namespace engine;
namespace fs = std::filesystem;

TEST(PerfCounters, ParsesTheProcessorLine) {
    auto s = ProcPerfCounters::parseStat("cpu  100 5 50 800 20 3 2 0 0 0\ncpu0 50 2 25 400 10 1 1 0 0 0\n");
    ASSERT_TRUE(s);
    // 100 + 5 + 50 + 800 + 20 + 3 + 2 = 980; the cpu0 line is not added on top. Without the 800
    // idle and 20 iowait, 160 are left as busy.
    EXPECT_EQ(s->total, 980u);
    EXPECT_EQ(s->busy, 160u);  // idle and iowait are not load
    EXPECT_FALSE(ProcPerfCounters::parseStat(""));
    EXPECT_FALSE(ProcPerfCounters::parseStat("intr 1 2 3"));
    // A processor line with too few fields gives no value rather than a partial sum.
    EXPECT_FALSE(ProcPerfCounters::parseStat("cpu 1 2"));
}

TEST(PerfCounters, ParsesAvailableMemory) {
    auto mb = ProcPerfCounters::parseMemAvailableMB(
        "MemTotal:       16318412 kB\nMemFree:          512000 kB\nMemAvailable:    2097152 kB\n");
    ASSERT_TRUE(mb);
    // The file counts in kB: 2097152 / 1024 = 2048.
    EXPECT_FLOAT_EQ(*mb, 2048.f);
    EXPECT_FALSE(ProcPerfCounters::parseMemAvailableMB("MemTotal: 100 kB\n"));
}

TEST(PerfCounters, LoadIsTheShareOfBusyTimeBetweenReadings) {
    fs::path dir = fs::path(::testing::TempDir()) / ("bowduel_perf_" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto stat = dir / "stat";
    auto write = [&](const char* text) { std::ofstream(stat, std::ios::trunc) << text; };
    write("cpu 100 0 0 900 0 0 0 0\n");
    // The constructor takes the first reading, so the stat file must be written before it. The
    // first load is then (200 - 100) busy of (1200 - 1000) total, 50 percent.
    ProcPerfCounters perf(stat.string(), (dir / "meminfo").string());
    write("cpu 175 0 25 1000 0 0 0 0\n");  // 100 busy of 200
    EXPECT_FLOAT_EQ(perf.processorLoad(), 50.f);
    write("cpu 175 0 25 1100 0 0 0 0\n");  // all idle
    EXPECT_FLOAT_EQ(perf.processorLoad(), 0.f);
    // No time passed, or an unreadable file: the last value stays.
    EXPECT_FLOAT_EQ(perf.processorLoad(), 0.f);
    fs::remove(stat);
    EXPECT_FLOAT_EQ(perf.processorLoad(), 0.f);
    // The meminfo file was never created, so there is no earlier value to keep and the answer is
    // 0.
    EXPECT_FLOAT_EQ(perf.freeMemoryMB(), 0.f);
    fs::remove_all(dir);
}

TEST(PerfCounters, ReadsThisMachine) {
    ProcPerfCounters perf;
    // Built without paths, the counters read the system's own files.
    EXPECT_GT(perf.freeMemoryMB(), 0.f);
    float load = perf.processorLoad();
    EXPECT_GE(load, 0.f);
    EXPECT_LE(load, 100.f);
}

TEST(UrlOpener, OnlyWellFormedLinksGoOut) {
    struct Case {
        const char* url;
        bool ok;
    };
    // A scheme must start with a letter, which rules out "1http", "://x" and the leading dash,
    // although all three contain a colon. The mailto link shows that "//" is not required. White
    // space refuses a link wherever it stands.
    const Case cases[] = {
        {"market://details?id=com.example.bowduel", true},
        {"https://example.com/a?b=c&d=e", true},
        {"mailto:someone@example.com", true},
        {"", false},
        {"no-scheme", false},
        {"://x", false},
        {"1http://x", false},
        {"https://x y", false},
        {"https://x\nrm -rf ~", false},
        {"-o/tmp/x:1", false},
    };
    for (const auto& c : cases) EXPECT_EQ(UrlOpener::looksValid(c.url), c.ok) << c.url;
}

TEST(UrlOpener, RecordingOpenerKeepsWhatWasAsked) {
    Log::setQuiet(true);
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.open("market://details?id=x"));
    EXPECT_FALSE(opener.open("bad link"));
    Log::setQuiet(false);
    // The refused link must not be recorded: opened lists only what was accepted.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"market://details?id=x"}));
}

// Every input kept for a fuzz target, the hand-written seeds and the regression inputs among
// them, run through that target's checks in the ordinary build: the promises the fuzzers hold
// the readers to are kept on every build, with any compiler, not only while fuzzing. A broken
// promise stops the program (the targets trap); the last input named on stderr is the one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FuzzTargets.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

class FuzzCorpus : public ::testing::TestWithParam<FuzzTarget> {};

TEST_P(FuzzCorpus, EveryKeptInputKeepsTheReadersPromises) {
    const FuzzTarget& t = GetParam();
    const fs::path dir = fs::path(BOWDUEL_FUZZ_CORPUS) / t.name;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    std::vector<fs::path> inputs;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file()) inputs.push_back(e.path());
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << dir << " holds no inputs";
    engine::Log::setQuiet(true);
    for (const fs::path& p : inputs) {
        std::ifstream in(p, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "input %s\n", p.c_str());
        t.run(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    }
    engine::Log::setQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(kFuzzTargets),
                         [](const ::testing::TestParamInfo<FuzzTarget>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace

// The runner plays a battle from recorded input and writes its event stream.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/GameExe.h"
#include "support/ShotScript.h"

namespace fs = std::filesystem;

namespace {

using testsupport::slurp;

struct BattleRunner : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = testsupport::scratchDir("bowduel_battle_");
        // Thirty shots from the middle of the field, dragged back and down (in 64ths of a world
        // unit, so that every position is a whole logical pixel).
        const testsupport::ShotScript script{
            {{-4.f, -1.f}, {-3.5f, -2.f}, {-269 / 64.f, -0.5f}, {-2.f, -1.5f}, {-243 / 64.f, -115 / 64.f}},
            /*shots*/ 30,
            /*firstFrame*/ 150,
            /*framesApart*/ 95};
        std::ofstream(dir / "input.jsonl") << script.text();
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(const std::string& args) const { return testsupport::runGame(dir, args, "", 120).exitCode; }
};

}  // namespace

TEST_F(BattleRunner, ReplayedBattleWritesTheSameEventsByteForByte) {
    for (const char* mode : {"adventure --level 2", "survival"}) {
        for (const char* out : {"a.jsonl", "b.jsonl"}) {
            fs::remove(dir / "prefs.sqlite");
            std::string args = std::string("--headless --battle ") + mode +
                               " --seed 9 --replay input.jsonl --prefs prefs.sqlite --events " + out;
            ASSERT_EQ(run(args), 0) << slurp(dir / "err.txt");
        }
        std::string a = slurp(dir / "a.jsonl"), b = slurp(dir / "b.jsonl");
        EXPECT_EQ(a, b) << mode;
        // One JSON object per line, each with its frame, time and name.
        std::istringstream lines(a);
        std::string line;
        int n = 0, shots = 0;
        while (std::getline(lines, line)) {
            auto j = nlohmann::json::parse(line);
            ASSERT_TRUE(j.contains("frame") && j.contains("t") && j.contains("event")) << line;
            shots += j["event"] == "shot";
            ++n;
        }
        EXPECT_GT(n, 10) << mode;
        EXPECT_GT(shots, 5) << mode;
    }
}

TEST_F(BattleRunner, AnUnwritableEventsFileIsRefused) {
    EXPECT_EQ(run("--headless --battle survival --frames 10 --prefs prefs.sqlite --events "
                  "/nonexistent/dir/x.jsonl"),
              2);
    EXPECT_NE(slurp(dir / "err.txt").find("cannot write the battle events"), std::string::npos);
}

// The balance sweep through the real executable: game processes started side by side, a CSV
// a spreadsheet loads, a picture, slices that join into the whole, and bad arguments refused.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

struct BalanceRun : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_balance_"); }
    void TearDown() override { fs::remove_all(dir); }
    testsupport::GameRun run(const std::string& args) const {
        return testsupport::runGame(dir, args, "", 240);
    }
    std::vector<std::string> lines(const fs::path& p) const {
        std::istringstream in(testsupport::slurp(p));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
};

TEST_F(BalanceRun, WritesOneRowPerLevelAndSkillAndAPicture) {
    auto r = run("balance --levels 1-2 --runs 2 --skill 0.5,0.9 --jobs 2 --out rep");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto csv = lines(dir / "rep/balance.csv");
    ASSERT_EQ(csv.size(), 5u);
    EXPECT_EQ(csv[0],
              "mode,level,skill,runs,wins,win_rate,mean_seconds,p90_seconds,hp_left,coins,shots,hit_rate,"
              "head_shots,"
              "continues,kills,timeouts");
    const char* cells[] = {"adventure,1,0.50,2,", "adventure,1,0.90,2,", "adventure,2,0.50,2,",
                           "adventure,2,0.90,2,"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(csv[size_t(i + 1)].rfind(cells[i], 0), 0u) << csv[size_t(i + 1)];
        EXPECT_EQ(std::count(csv[size_t(i + 1)].begin(), csv[size_t(i + 1)].end(), ','), 15);
    }
    SDL_Surface* png = IMG_Load((dir / "rep/balance.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    SDL_FreeSurface(png);
    // The work files of the runs are gone.
    EXPECT_FALSE(fs::exists(dir / "rep/.runs"));
}

TEST_F(BalanceRun, SlicesJoinIntoTheWholeSweep) {
    ASSERT_EQ(run("balance --levels 1-3 --runs 2 --skill 0.8 --jobs 3 --out whole").exitCode, 0);
    ASSERT_EQ(run("balance --levels 1-3 --runs 2 --skill 0.8 --jobs 1 --shard 1/2 --out a").exitCode, 0);
    ASSERT_EQ(run("balance --levels 1-3 --runs 2 --skill 0.8 --jobs 2 --shard 2/2 --out b").exitCode, 0);
    const std::string a = testsupport::slurp(dir / "a/balance.csv"),
                      b = testsupport::slurp(dir / "b/balance.csv");
    EXPECT_EQ(b.find("mode,"), std::string::npos);  // the later slice has no header
    EXPECT_EQ(a + b, testsupport::slurp(dir / "whole/balance.csv"));
}

TEST_F(BalanceRun, BadArgumentsAreOneLineAndExitTwo) {
    for (const char* args :
         {"--levels 1-2", "--levels 0 --out o", "--levels 5-3 --out o", "--levels x --out o",
          "--skill 1.5 --out o", "--skill 0.5,,0.6 --out o", "--shard 3/2 --out o", "--shard 1 --out o",
          "--runs 0 --out o", "--jobs 0 --out o", "--frobnicate --out o"}) {
        auto r = run(std::string("balance ") + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir / "o")) << args;
    }
}

}  // namespace

// The balance sweep through the real executable: game processes started side by side, a CSV
// a spreadsheet loads, a picture, slices that join into the whole, and bad arguments refused.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
              "continues,kills,timeouts,kit");
    const char* cells[] = {"adventure,1,0.50,2,", "adventure,1,0.90,2,", "adventure,2,0.50,2,",
                           "adventure,2,0.90,2,"};
    for (int i = 0; i < 4; ++i) {
        const std::string& row = csv[size_t(i + 1)];
        EXPECT_EQ(row.rfind(cells[i], 0), 0u) << row;
        EXPECT_EQ(std::count(row.begin(), row.end(), ','), 16);
        // Without --kit, levels are played with a fresh profile.
        EXPECT_EQ(row.substr(row.size() - 6), ",start") << row;
    }
    SDL_Surface* png = IMG_Load((dir / "rep/balance.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    SDL_FreeSurface(png);
    // The work files of the runs are gone.
    EXPECT_FALSE(fs::exists(dir / "rep/.runs"));
}

// The best kit reaches the battle through the profile the sweep writes into each run's own store:
// the hero that comes out of it has far more hit points than a fresh profile's hero ever has, and
// the player's own store (under HOME) is never made or touched.
TEST_F(BalanceRun, KitsPlayTheirOwnProfilesAndLeaveThePlayersStoreAlone) {
    const fs::path home = dir / "home";
    fs::create_directories(home);
    const std::string env =
        "env HOME='" + home.string() + "' XDG_DATA_HOME='" + (home / "data").string() + "'";
    auto r = testsupport::runGame(
        dir, "balance --levels 1 --runs 2 --skill 0.9 --survival --kit start,best --jobs 4 --out rep", env,
        240);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto csv = lines(dir / "rep/balance.csv");
    ASSERT_EQ(csv.size(), 5u);
    struct Row {
        std::string mode, kit;
        double hpLeft, seconds;
    };
    std::vector<Row> rows;
    for (size_t i = 1; i < csv.size(); ++i) {
        std::vector<std::string> f;
        std::stringstream ss(csv[i]);
        for (std::string c; std::getline(ss, c, ',');) f.push_back(c);
        ASSERT_EQ(f.size(), 17u) << csv[i];
        rows.push_back({f[0], f[16], std::stod(f[8]), std::stod(f[6])});
    }
    // Report order: the level with each kit, then survival kit by kit.
    const char* expect[][2] = {
        {"adventure", "start"}, {"adventure", "best"}, {"survival", "start"}, {"survival", "best"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(rows[i].mode, expect[i][0]) << i;
        EXPECT_EQ(rows[i].kit, expect[i][1]) << i;
    }
    // Level 1 at skill 0.9 leaves the hero nearly whole: a fresh profile's 500 hit points at most,
    // the best kit's hero (thousands) far more.
    EXPECT_LE(rows[0].hpLeft, 500.0);
    EXPECT_GT(rows[1].hpLeft, 2000.0);
    // ...and it lasts much longer in survival.
    EXPECT_GT(rows[3].seconds, 2 * rows[2].seconds);
    std::vector<fs::path> made;
    for (auto& e : fs::recursive_directory_iterator(home)) made.push_back(e.path());
    EXPECT_TRUE(made.empty()) << made.front();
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

// Runs forked from the sweep play exactly what runs started as programs of their own play, the
// kits' stores included.
TEST_F(BalanceRun, ForkedRunsPlayWhatStartedProgramsPlay) {
    const std::string sweep =
        "balance --levels 1-2 --runs 2 --skill 0.6 --survival --kit start,best --jobs 2 ";
    ASSERT_EQ(run(sweep + "--out forked").exitCode, 0);
    auto started = testsupport::runGame(dir, sweep + "--out started", "env BOWDUEL_SWEEP_EXEC=1", 240);
    ASSERT_EQ(started.exitCode, 0) << started.err;
    EXPECT_EQ(testsupport::slurp(dir / "forked/balance.csv"),
              testsupport::slurp(dir / "started/balance.csv"));
}

// The picture of a report joined from slices, drawn again from its CSV, is the whole sweep's.
TEST_F(BalanceRun, RedrawMakesTheWholeSweepsPictureFromTheJoinedSlices) {
    const std::string sweep = "balance --levels 1-2 --runs 2 --skill 0.7 --survival --kit best ";
    ASSERT_EQ(run(sweep + "--jobs 3 --out whole").exitCode, 0);
    ASSERT_EQ(run(sweep + "--jobs 2 --shard 1/2 --out a").exitCode, 0);
    ASSERT_EQ(run(sweep + "--jobs 2 --shard 2/2 --out b").exitCode, 0);
    fs::create_directories(dir / "joined");
    {
        std::ofstream f(dir / "joined/balance.csv");
        f << testsupport::slurp(dir / "a/balance.csv") << testsupport::slurp(dir / "b/balance.csv");
    }
    auto r = run(sweep + "--redraw --out joined");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(testsupport::slurp(dir / "joined/balance.png"), testsupport::slurp(dir / "whole/balance.png"));
    EXPECT_FALSE(fs::exists(dir / "joined/.runs"));  // nothing was played

    // No report to draw from: one line naming the file, and nothing written.
    fs::create_directories(dir / "empty");
    r = run(sweep + "--redraw --out empty");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("empty/balance.csv"), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(dir / "empty/balance.png"));
}

// A report cut off anywhere in its last row (a sweep killed as it wrote, a slice copied short) is
// refused by name and line, not drawn as if whole: cut in its last field, a row still has all
// its columns.
TEST_F(BalanceRun, RedrawRefusesAReportCutShort) {
    const std::string sweep = "balance --levels 1 --runs 1 --skill 0.7,0.9 ";
    ASSERT_EQ(run(sweep + "--jobs 2 --out whole").exitCode, 0);
    const std::string whole = testsupport::slurp(dir / "whole/balance.csv");
    const size_t lastRow = whole.rfind('\n', whole.size() - 2) + 1;
    ASSERT_EQ(std::count(whole.begin(), whole.end(), '\n'), 3) << whole;
    // The end of line only, inside the kit's name, in the middle of the row.
    for (size_t cut : {size_t(1), size_t(3), (whole.size() - lastRow) / 2}) {
        const fs::path out = dir / ("cut" + std::to_string(cut));
        fs::create_directories(out);
        std::ofstream(out / "balance.csv", std::ios::binary) << whole.substr(0, whole.size() - cut);
        auto r = run(sweep + "--redraw --out " + out.filename().string());
        EXPECT_EQ(r.exitCode, 1) << cut;
        EXPECT_NE(r.err.find(out.filename().string() + "/balance.csv:3: the row stops short"),
                  std::string::npos)
            << cut << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_FALSE(fs::exists(out / "balance.png")) << cut;
        EXPECT_FALSE(fs::exists(out / "balance.png.part")) << cut;
    }
    // The whole report still draws.
    fs::create_directories(dir / "copy");
    fs::copy_file(dir / "whole/balance.csv", dir / "copy/balance.csv");
    EXPECT_EQ(run(sweep + "--redraw --out copy").exitCode, 0);
}

TEST_F(BalanceRun, BadArgumentsAreOneLineAndExitTwo) {
    for (const char* args :
         {"--levels 1-2", "--levels 0 --out o", "--levels 5-3 --out o", "--levels x --out o",
          "--skill 1.5 --out o", "--skill 0.5,,0.6 --out o", "--shard 3/2 --out o", "--shard 1 --out o",
          "--runs 0 --out o", "--jobs 0 --out o", "--frobnicate --out o", "--kit worst --out o",
          "--kit start,,best --out o", "--kit \"\" --out o", "--prefs p.sqlite --out o",
          "--levels 51 --out o", "--levels 1,49-60 --out o"}) {
        auto r = run(std::string("balance ") + args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir / "o")) << args;
    }
}

}  // namespace

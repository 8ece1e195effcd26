// The campaign through the real executable: simulated players' days of sessions, each a game
// process on its own store, read into a CSV whose books balance, the same for any number of jobs,
// in slices that join with cat; and the autoplayer that gives up on a screen it cannot use.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    for (std::string c; std::getline(ss, c, ',');) f.push_back(c);
    if (!line.empty() && line.back() == ',') f.push_back("");
    return f;
}

struct CampaignRun : ::testing::Test {
    fs::path dir;
    void SetUp() override { dir = testsupport::scratchDir("bowduel_campaign_"); }
    void TearDown() override { fs::remove_all(dir); }
    testsupport::GameRun run(const std::string& args) const {
        return testsupport::runGame(dir, args, "", 600);
    }
    std::vector<std::string> lines(const fs::path& p) const {
        std::istringstream in(testsupport::slurp(p));
        std::vector<std::string> out;
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    // The shipped assets with a copy of the content tables to change (DIR/assets).
    fs::path ownContent() const {
        const fs::path assets = dir / "assets";
        fs::remove_all(assets);
        fs::create_directories(assets);
        for (const char* d : {"sprites", "sounds", "i18n", "layouts"})
            fs::create_directory_symlink(fs::path(BOWDUEL_ASSET_DIR) / d, assets / d);
        fs::copy(fs::path(BOWDUEL_ASSET_DIR) / "content", assets / "content", fs::copy_options::recursive);
        return assets;
    }
    // The shipped assets with the mode buttons laid out off the field, where no player can press them.
    fs::path unreachableModes() const {
        const fs::path assets = dir / "assets";
        fs::create_directories(assets);
        for (const char* d : {"sprites", "sounds", "i18n", "content"})
            fs::create_directory_symlink(fs::path(BOWDUEL_ASSET_DIR) / d, assets / d);
        fs::copy(fs::path(BOWDUEL_ASSET_DIR) / "layouts", assets / "layouts", fs::copy_options::recursive);
        auto home = nlohmann::json::parse(testsupport::slurp(assets / "layouts" / "home.json"));
        for (auto& r : home["rects"])
            if (r["name"] == "Mode0" || r["name"] == "Mode1") r["pos"][0] = -99999;
        std::ofstream(assets / "layouts" / "home.json") << home.dump(1);
        return assets;
    }
};

std::vector<nlohmann::json> eventLines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::istringstream in(testsupport::slurp(file));
    for (std::string l; std::getline(in, l);) out.push_back(nlohmann::json::parse(l));
    return out;
}

constexpr const char* kShort =
    "campaign --days 2 --sessions 1 --minutes 0.5 --runs 2 --skill 0.6 --policy video";

// Two players' two days: a row per run and day whose money adds up to the stored balances, a
// row per level, a picture; the same files with two jobs; two slices that join into the whole.
TEST_F(CampaignRun, WritesBalancedBooksTheSameForAnyJobsAndInSlicesThatJoin) {
    auto one = run(std::string(kShort) + " --jobs 1 --out one");
    ASSERT_EQ(one.exitCode, 0) << one.err;
    auto csv = lines(dir / "one/campaign.csv");
    ASSERT_EQ(csv.size(), 5u) << one.err;
    const auto header = split(csv[0]);
    ASSERT_EQ(header.size(), 37u);
    auto column = [&](const char* name) {
        return size_t(std::find(header.begin(), header.end(), name) - header.begin());
    };
    const char* expected[][3] = {{"1", "1", "2027-01-04"},
                                 {"1", "2", "2027-01-05"},
                                 {"2", "1", "2027-01-04"},
                                 {"2", "2", "2027-01-05"}};
    for (size_t i = 1; i < csv.size(); ++i) {
        const auto f = split(csv[i]);
        ASSERT_EQ(f.size(), header.size()) << csv[i];
        EXPECT_EQ(f[0], "video");
        EXPECT_EQ(f[1], expected[i - 1][0]);
        EXPECT_EQ(f[2], expected[i - 1][1]);
        EXPECT_EQ(f[3], expected[i - 1][2]);
        // The books balance: what the events say came in and went out is what the store shows.
        EXPECT_EQ(f[column("coin_gap")], "0") << csv[i];
        EXPECT_EQ(f[column("gem_gap")], "0") << csv[i];
        // Every day pays its gift, and the battle pays.
        EXPECT_GT(std::stoll(f[column("coins_in_gift")]), 0) << csv[i];
        EXPECT_GT(std::stoll(f[column("coins_in_battle")]), 0) << csv[i];
        EXPECT_GE(std::stoi(f[column("attempts")]), 1) << csv[i];
    }
    // The first day of a fresh player wins level 1, at the first attempt or later.
    EXPECT_EQ(split(csv[1])[column("first_won")].rfind("1:", 0), 0u) << csv[1];
    auto levels = lines(dir / "one/levels.csv");
    ASSERT_EQ(levels.size(), 51u);
    EXPECT_EQ(levels[0], "level,runs,won,day_median,day_p10,day_p90,attempts_median,attempts_mean");
    EXPECT_EQ(levels[1].rfind("1,2,2,1.0,", 0), 0u) << levels[1];
    SDL_Surface* png = IMG_Load((dir / "one/campaign.png").string().c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 1280);
    EXPECT_EQ(png->h, 720);
    SDL_FreeSurface(png);
    EXPECT_FALSE(fs::exists(dir / "one/.runs"));

    auto two = run(std::string(kShort) + " --jobs 2 --out two");
    ASSERT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(testsupport::slurp(dir / "two/campaign.csv"), testsupport::slurp(dir / "one/campaign.csv"));
    EXPECT_EQ(testsupport::slurp(dir / "two/levels.csv"), testsupport::slurp(dir / "one/levels.csv"));
    // Sessions started as programs of their own, not forked from the campaign: the same days.
    auto started = testsupport::runGame(dir, std::string(kShort) + " --jobs 2 --out started",
                                        "env BOWDUEL_SWEEP_EXEC=1", 600);
    ASSERT_EQ(started.exitCode, 0) << started.err;
    EXPECT_EQ(testsupport::slurp(dir / "started/campaign.csv"), testsupport::slurp(dir / "one/campaign.csv"));

    for (const char* s : {"1/2", "2/2"}) {
        auto part = run(std::string(kShort) + " --jobs 2 --shard " + s + " --out part" + s[0]);
        ASSERT_EQ(part.exitCode, 0) << part.err;
    }
    fs::create_directories(dir / "joined");
    std::ofstream(dir / "joined/campaign.csv")
        << testsupport::slurp(dir / "part1/campaign.csv") + testsupport::slurp(dir / "part2/campaign.csv");
    EXPECT_EQ(testsupport::slurp(dir / "joined/campaign.csv"), testsupport::slurp(dir / "one/campaign.csv"));
    // The joined slices make the same levels and picture as the whole.
    auto redraw = run(std::string(kShort) + " --out joined --redraw");
    ASSERT_EQ(redraw.exitCode, 0) << redraw.err;
    EXPECT_EQ(testsupport::slurp(dir / "joined/levels.csv"), testsupport::slurp(dir / "one/levels.csv"));
    EXPECT_EQ(testsupport::slurp(dir / "joined/campaign.png"), testsupport::slurp(dir / "one/campaign.png"));
}

// A campaign.csv cut off in its last row is refused by name and line: cut in the levels first won,
// the last field, the row would still have every column and lose levels won.
TEST_F(CampaignRun, RedrawRefusesAReportCutShort) {
    ASSERT_EQ(run(std::string(kShort) + " --jobs 2 --out whole").exitCode, 0);
    const std::string whole = testsupport::slurp(dir / "whole/campaign.csv");
    const size_t firstRowEnd = whole.find('\n', whole.find('\n') + 1);
    ASSERT_NE(firstRowEnd, std::string::npos);
    // Day 1 of run 1 wins level 1: its first_won ends the row ("1:N").
    ASSERT_EQ(whole.rfind(',', firstRowEnd), whole.rfind(",1:", firstRowEnd)) << whole;
    struct Cut {
        std::string text;
        int line;
    };
    const Cut cuts[] = {{whole.substr(0, whole.size() - 1), 5},   // the end of line only
                        {whole.substr(0, firstRowEnd - 1), 2},    // inside the levels first won
                        {whole.substr(0, firstRowEnd - 20), 2}};  // among the figures
    for (const Cut& c : cuts) {
        fs::create_directories(dir / "cut");
        std::ofstream(dir / "cut/campaign.csv", std::ios::binary | std::ios::trunc) << c.text;
        auto r = run(std::string(kShort) + " --out cut --redraw");
        EXPECT_EQ(r.exitCode, 1) << c.line;
        EXPECT_NE(r.err.find("cut/campaign.csv:" + std::to_string(c.line) + ": the row stops short"),
                  std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(dir / "cut/levels.csv"));
        EXPECT_FALSE(fs::exists(dir / "cut/campaign.png"));
    }
}

// Each policy's day, its purchases and stakes included, adds up.
TEST_F(CampaignRun, EveryPolicysBooksBalance) {
    for (const char* policy : {"thrifty", "spender"}) {
        const std::string out = std::string("p_") + policy;
        auto r = run(std::string("campaign --days 1 --sessions 1 --minutes 0.5 --runs 1 --policy ") + policy +
                     " --out " + out);
        ASSERT_EQ(r.exitCode, 0) << policy << ": " << r.err;
        auto csv = lines(dir / out / "campaign.csv");
        ASSERT_EQ(csv.size(), 2u);
        const auto f = split(csv[1]);
        EXPECT_EQ(f[0], policy);
        EXPECT_EQ(f[34], "0") << csv[1];  // coin_gap
        EXPECT_EQ(f[35], "0") << csv[1];  // gem_gap
    }
}

// The spender's first Home visit from a purse that cannot buy the next bow (800 coins): the gems
// that make up what the coins lack are exchanged on the exchange page, just enough, and the bow is
// bought; too few gems, or gems that a gem-priced next hero needs, are kept.
TEST_F(CampaignRun, TheSpenderExchangesJustTheGemsItsNextPurchaseLacks) {
    struct Case {
        int gem;
        bool ownsThreeHeroes;  // the next hero is then Thorn, at 30 gems
        bool exchanges;
    };
    for (Case c :
         {Case{5, false, true}, Case{1, false, false}, Case{31, true, false}, Case{40, true, true}}) {
        const std::string what = "gem " + std::to_string(c.gem) + (c.ownsThreeHeroes ? ", three heroes" : "");
        const fs::path assets = ownContent();
        auto profile = nlohmann::json::parse(testsupport::slurp(assets / "content" / "profile.json"));
        profile["coin"] = 400;
        profile["gem"] = c.gem;
        if (c.ownsThreeHeroes)
            for (int id : {1, 2})
                profile["heroUnlocks"].push_back({{"id", id}, {"levelDame", 0}, {"levelHp", 0}});
        std::ofstream(assets / "content" / "profile.json") << profile.dump(1);
        fs::remove(dir / "p.sqlite");
        // The first Home visit and the way into the battle.
        auto r =
            run("--headless --assets assets --prefs p.sqlite --seed 3 --date 2027-01-04 08:00 --autoplay 0.6 "
                "--autoplay-policy spender --autoplay-minutes 1 --frames 1600 --events ev.jsonl");
        ASSERT_EQ(r.exitCode, 0) << what << ": " << r.err;
        const nlohmann::json* exchange = nullptr;
        const nlohmann::json* bow = nullptr;
        int coinBefore = -1, gemAfterHeroes = -1;
        const auto events = eventLines(dir / "ev.jsonl");
        for (const auto& e : events) {
            if (e["event"] == "scene" && e["name"] == "GamePlay") break;
            if (e["event"] == "exchange" && !exchange) exchange = &e;
            if (e["event"] == "purchase" && e["shop"] == "weapon") bow = &e;
            if (e["event"] == "purchase" && e["shop"] == "hero") gemAfterHeroes = e["gem"];
            if (!exchange && e.contains("coin")) coinBefore = e["coin"];
        }
        ASSERT_GE(coinBefore, 0) << what;
        // What the gifts and the wheel left in the purse decides; the case is made for one side.
        ASSERT_LT(coinBefore, 800) << what << ": the purse already buys the bow";
        const int lacking = (800 - coinBefore + 99) / 100, spare = c.gem - (c.ownsThreeHeroes ? 30 : 0);
        ASSERT_EQ(lacking <= spare, c.exchanges)
            << what << ": " << lacking << " gems lacking, " << spare << " spare";
        if (!c.exchanges) {
            EXPECT_EQ(exchange, nullptr) << what << ": " << exchange->dump();
            EXPECT_EQ(bow, nullptr) << what;
            // The next hero's 30 gems bought it.
            if (c.ownsThreeHeroes) {
                EXPECT_EQ(gemAfterHeroes, c.gem - 30) << what;
            }
            continue;
        }
        ASSERT_NE(exchange, nullptr) << what;
        const int gems = (*exchange)["gems"], coins = (*exchange)["coins"];
        EXPECT_EQ(gems, lacking) << what;  // just what the coins lack
        EXPECT_EQ(coins, gems * 100) << what;
        EXPECT_EQ((*exchange)["coin"], coinBefore + coins) << what;
        ASSERT_NE(bow, nullptr) << what;
        EXPECT_EQ((*bow)["paid"], 800) << what;
        if (c.ownsThreeHeroes) {
            EXPECT_EQ(gemAfterHeroes, c.gem - gems - 30) << what;
        }
    }
}

// A first level that neither side can win (the enemies cannot die nor hurt): the session's last
// attempt is left for Home three minutes after the session's time, and the session ends there
// instead of running on until the campaign stops it as a fault.
TEST_F(CampaignRun, AnAttemptThatWillNotEndIsLeftForHome) {
    const fs::path assets = ownContent();
    auto missions = nlohmann::json::parse(testsupport::slurp(assets / "content" / "missions.json"));
    for (auto& turn : missions["missions"][0]["EnemyTurns"])
        for (auto& e : turn["enemyMissions"]) {
            e["hp"] = 1000000;
            e["dame"] = 0;
        }
    std::ofstream(assets / "content" / "missions.json") << missions.dump(1);
    auto r =
        run("--headless --assets assets --prefs p.sqlite --seed 7 --date 2027-01-04 08:00 --autoplay 0.6 "
            "--autoplay-policy thrifty --autoplay-minutes 0.5 --frames 30000 --events ev.jsonl");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto events = eventLines(dir / "ev.jsonl");
    double inBattle = -1, leftAt = -1;
    for (const auto& e : events) {
        if (e["event"] == "win" || e["event"] == "lose") ADD_FAILURE() << e.dump();
        if (e["event"] != "scene") continue;
        if (e["name"] == "GamePlay") inBattle = e["t"];
        if (e["name"] == "Home" && inBattle >= 0) leftAt = e["t"];
    }
    ASSERT_GE(inBattle, 0) << r.err;
    // 30 s of session and 180 s more, then the way Home (an advert may stand on it).
    EXPECT_GE(leftAt, 210.0);
    EXPECT_LT(leftAt, 240.0);
    // Then the errands of the last visit, and the session ends.
    EXPECT_LT(double(events.back()["t"]), leftAt + 30.0);
}

// Mode buttons no player can reach: the autoplayer says which control it waited for on which
// screen, in one line, and the game exits 1 ten seconds of game time later instead of waiting
// for ever; a campaign stopped so names the day.
TEST_F(CampaignRun, TheAutoplayerGivesUpOnAControlThatNeverAppears) {
    const fs::path assets = unreachableModes();
    // Ten seconds and a little (the menu takes a second to look at): it gives up.
    auto r = run("--headless --prefs p.sqlite --autoplay 0.5 --frames 700 --assets " + assets.string());
    EXPECT_EQ(r.exitCode, 1) << r.err;
    std::vector<std::string> said;
    std::istringstream err(r.err);
    for (std::string l; std::getline(err, l);)
        if (l.rfind("bowduel:", 0) == 0) said.push_back(l);
    ASSERT_EQ(said.size(), 1u) << r.err;
    EXPECT_EQ(said[0],
              "bowduel: the autoplayer gave up on the Home screen: btnAdventure did not appear in 10 s");
    // Nine seconds: it is still waiting.
    auto early = run("--headless --prefs p.sqlite --autoplay 0.5 --frames 540 --assets " + assets.string());
    EXPECT_EQ(early.exitCode, 0) << early.err;
    EXPECT_EQ(early.err.find("gave up"), std::string::npos) << early.err;

    auto c =
        run("campaign --days 2 --sessions 1 --minutes 0.5 --runs 1 --out camp --assets " + assets.string());
    EXPECT_EQ(c.exitCode, 1) << c.err;
    EXPECT_NE(
        c.err.find("bowduel campaign: run 1 stopped on day 1 (2027-01-04), session 1: the autoplayer gave up "
                   "on the Home screen: btnAdventure did not appear in 10 s"),
        std::string::npos)
        << c.err;
}

TEST_F(CampaignRun, RefusesBadArguments) {
    for (const char* args :
         {"campaign --policy lavish --out x", "campaign --shard 3/2 --out x",
          "campaign --start-date 2027-02-30 --out x", "campaign --days 0 --out x", "campaign"}) {
        auto r = run(args);
        EXPECT_EQ(r.exitCode, 2) << args << ": " << r.err;
        EXPECT_FALSE(fs::exists(dir / "x")) << args;
    }
}

}  // namespace

// The home screens through the real executable, headless: from the launch scene to Home, a hero
// bought and equipped in the shop, the battle started with it from the mode button, back Home
// from the battle, and the purchase still there after a restart; then ten round trips between
// Home and the battle (the sanitizer build checks that they leak nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

struct Widget {
    std::string name, text;
    float x = 0, y = 0, w = 0, h = 0;
    bool interactable = false;
};

struct HomeRun : ::testing::Test {
    fs::path dir;
    std::vector<nlohmann::json> log;
    int frame = 45;  // the launch bar has handed over to Home by then

    void SetUp() override {
        dir = testsupport::scratchDir("bowduel_home_");
        // The shipped game, with a starting purse that can buy a hero.
        const fs::path assets = dir / "assets";
        fs::create_directories(assets);
        for (const char* d : {"sprites", "sounds", "i18n", "layouts"})
            fs::create_directory_symlink(fs::path(BOWDUEL_ASSET_DIR) / d, assets / d);
        fs::copy(fs::path(BOWDUEL_ASSET_DIR) / "content", assets / "content", fs::copy_options::recursive);
        auto profile = nlohmann::json::parse(testsupport::slurp(assets / "content" / "profile.json"));
        profile["coin"] = 5000;
        std::ofstream(assets / "content" / "profile.json") << profile.dump(1);
        // Short adverts, so the interstitial on the way home closes by itself soon.
        std::ofstream(dir / "settings.json")
            << R"({"ads": {"networkA": {"advertSeconds": 0.3}, "networkB": {"advertSeconds": 0.3},
                           "closeAfterEndSeconds": 0.1}})";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string common(const std::string& prefs) const {
        return "--headless --assets assets --settings settings.json --prefs " + prefs + " --seed 3 ";
    }
    void writeLog() const {
        std::ofstream out(dir / "input.jsonl");
        for (const auto& e : log) out << e.dump() << "\n";
    }
    // The widgets on screen at `frame` with the input so far.
    std::vector<Widget> tree(const std::string& prefs = "tree.sqlite") {
        fs::remove(dir / prefs);
        writeLog();
        std::string args = common(prefs) + "--frames " + std::to_string(frame) + " --ui-tree tree.jsonl";
        if (!log.empty()) args += " --replay input.jsonl";
        auto r = testsupport::runGame(dir, args, "", 120);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::vector<Widget> out;
        std::istringstream lines(testsupport::slurp(dir / "tree.jsonl"));
        for (std::string line; std::getline(lines, line);) {
            auto j = nlohmann::json::parse(line);
            out.push_back({j["name"], j["text"], j["x"], j["y"], j["w"], j["h"], j["interactable"]});
        }
        return out;
    }
    // Clicks the k-th interactable widget of that name, then lets `wait` frames pass.
    bool click(const std::string& name, int k = 0, int wait = 30) {
        std::string seen;
        for (const Widget& w : tree()) {
            if (w.interactable) seen += " " + w.name;
            if (w.name != name || !w.interactable || k-- > 0) continue;
            const int x = int(w.x + w.w / 2), y = int(w.y + w.h / 2);
            log.push_back({{"frame", frame}, {"event", "down"}, {"x", x}, {"y", y}});
            log.push_back({{"frame", frame + 2}, {"event", "up"}, {"x", x}, {"y", y}});
            frame += wait;
            return true;
        }
        ADD_FAILURE() << "no " << name << " on screen at frame " << frame << "; there are:" << seen;
        return false;
    }
    std::vector<nlohmann::json> events(const fs::path& file) const {
        std::vector<nlohmann::json> out;
        std::istringstream lines(testsupport::slurp(file));
        for (std::string line; std::getline(lines, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

}  // namespace

TEST_F(HomeRun, BuyAHeroPlayWithItAndFindItAgainAfterARestart) {
    ASSERT_TRUE(click("btnHero"));
    ASSERT_TRUE(click("HeroCell", 1));  // Kael, 1500 coins
    ASSERT_TRUE(click("BtnBuy"));
    ASSERT_TRUE(click("BtnOk", 0, 50));  // "Do you want to use this Hero now?"; it closes in 0.5 s
    ASSERT_TRUE(click("BtnBack"));
    ASSERT_TRUE(click("btnAdventure", 0, 60));
    ASSERT_TRUE(click("btnHome", 0, 120));
    writeLog();
    auto r = testsupport::runGame(dir,
                                  common("play.sqlite") + "--frames " + std::to_string(frame) +
                                      " --replay input.jsonl --events ev.jsonl",
                                  "", 120);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> scenes;
    int heroInBattle = -1;
    bool bought = false, equipped = false;
    for (const auto& e : events(dir / "ev.jsonl")) {
        if (e["event"] == "scene") {
            scenes.push_back(e["name"]);
            if (e["name"] == "GamePlay") heroInBattle = e["hero"];
        }
        if (e["event"] == "purchase" && e["shop"] == "hero" && e["id"] == 1) {
            bought = true;
            EXPECT_EQ(e["paid"], 1500);
            EXPECT_EQ(e["coin"], 3500);
        }
        if (e["event"] == "equip" && e["shop"] == "hero" && e["id"] == 1) equipped = true;
    }
    EXPECT_TRUE(bought);
    EXPECT_TRUE(equipped);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Launch", "Home", "GamePlay", "Home"}));
    EXPECT_EQ(heroInBattle, 1);

    // A restart on the same store: the coins spent and the hero owned and equipped.
    auto again =
        testsupport::runGame(dir, common("play.sqlite") + "--frames 45 --ui-tree after.jsonl", "", 60);
    ASSERT_EQ(again.exitCode, 0) << again.err;
    const std::string after = testsupport::slurp(dir / "after.jsonl");
    EXPECT_NE(after.find("\"text\":\"3.5K\""), std::string::npos) << after;
}

TEST_F(HomeRun, TenRoundTripsBetweenHomeAndTheBattle) {
    // Where the two buttons are (the battle's Home button is found once the battle is up).
    std::vector<Widget> home = tree();
    ASSERT_TRUE(click("btnAdventure", 0, 60));
    std::vector<Widget> battle = tree();
    auto centre = [](const std::vector<Widget>& ws, const std::string& name, int& x, int& y) {
        for (const Widget& w : ws)
            if (w.name == name && w.interactable) {
                x = int(w.x + w.w / 2);
                y = int(w.y + w.h / 2);
                return true;
            }
        return false;
    };
    int ax = 0, ay = 0, hx = 0, hy = 0;
    ASSERT_TRUE(centre(home, "btnAdventure", ax, ay));
    ASSERT_TRUE(centre(battle, "btnHome", hx, hy));
    log.clear();
    frame = 45;
    for (int trip = 0; trip < 10; ++trip) {
        log.push_back({{"frame", frame}, {"event", "down"}, {"x", ax}, {"y", ay}});
        log.push_back({{"frame", frame + 2}, {"event", "up"}, {"x", ax}, {"y", ay}});
        frame += 60;
        log.push_back({{"frame", frame}, {"event", "down"}, {"x", hx}, {"y", hy}});
        log.push_back({{"frame", frame + 2}, {"event", "up"}, {"x", hx}, {"y", hy}});
        frame += 90;
    }
    writeLog();
    auto r = testsupport::runGame(dir,
                                  common("trips.sqlite") + "--frames " + std::to_string(frame) +
                                      " --replay input.jsonl --events ev.jsonl",
                                  "", 300);
    ASSERT_EQ(r.exitCode, 0) << r.err;  // under the sanitizers, a leak fails the run here
    int homes = 0, battles = 0;
    for (const auto& e : events(dir / "ev.jsonl"))
        if (e["event"] == "scene") (e["name"] == "Home" ? homes : battles) += 1;
    EXPECT_EQ(battles, 1 + 10);  // the launch scene and ten battles
    EXPECT_EQ(homes, 11);
}

// The golden battle: a scripted battle with a fixed seed, its event stream and its final state
// hashed and compared with the hashes committed beside this test. The same on every run and every
// machine; a change that alters the course of a battle updates data/golden_battle.txt on purpose,
// in the same commit (run with BOWDUEL_UPDATE_GOLDEN=1 to write it).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/ScriptedBattle.h"

using namespace battletest;

namespace {

// 64-bit FNV-1a: small, fixed, the same everywhere.
uint64_t fnv1a(const std::string& s) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string hex(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

std::filesystem::path goldenFile() {
    return std::filesystem::path(BOWDUEL_TESTS_DIR) / "game" / "battle" / "data" / "golden_battle.txt";
}

// "<name> <events hash> <state hash>" per line.
std::map<std::string, std::string> readGolden() {
    std::map<std::string, std::string> out;
    std::ifstream in(goldenFile());
    std::string name, rest, line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream l(line);
        l >> name;
        std::getline(l, rest);
        out[name] = rest.substr(rest.find_first_not_of(' '));
    }
    return out;
}

// Forty seconds of play: the hero shoots at the field in a fixed pattern (some shots fall short),
// buys a skill, and enemies shoot back.
const ShotScript kScript{{{-4.f, -1.f}, {-3.5f, -2.f}, {-4.2f, -0.5f}, {-2.f, -1.5f}, {-3.8f, -1.8f}},
                         /*shots*/ 20,
                         /*firstFrame*/ 150,
                         /*framesApart*/ 110,
                         /*seconds*/ 40,
                         /*skillFrame*/ 500};

struct GoldenBattle : ScriptedBattle {
    // Runs the scripted battle; returns "<events hash> <state hash>" and keeps the texts.
    std::string run(game::GameMode m) {
        events = play(m, 2024, kScript);
        state = finalState();
        return hex(fnv1a(events)) + " " + hex(fnv1a(state));
    }
    // What the battle left: the hero, every enemy, the money; positions to a tenth of a millimetre
    // of world units so the text does not hang on the last bit of a float.
    std::string finalState() const {
        std::ostringstream s;
        auto at = [&](const engine::GameObject* o) {
            char buf[64];
            auto p = o->transform()->position();
            std::snprintf(buf, sizeof buf, "(%.4f,%.4f)", double(p.x), double(p.y));
            return std::string(buf);
        };
        s << "frame " << rt->time.frameCount << "\n";
        s << "hero hp " << hero()->HP_current << " dead " << hero()->is_die << " at "
          << at(hero()->gameObject()) << "\n";
        for (const game::Enemy* e : gm->enemies())
            if (e)
                s << "enemy hp " << e->HP_current << " dead " << e->is_die << " at " << at(e->gameObject())
                  << "\n";
        s << "coins " << profile().coin << "\n";
        return s.str();
    }
    std::string events, state;
};

// One mode's battle in a fixture of its own.
struct OneGoldenBattle : GoldenBattle {
    void TestBody() override {}
};

}  // namespace

TEST(GoldenBattle, ScriptedBattlesMatchTheirCommittedHashes) {
    const bool update = std::getenv("BOWDUEL_UPDATE_GOLDEN") != nullptr;
    auto golden = readGolden();
    std::ostringstream fresh;
    fresh << "# Hashes of the golden battles: <mode> <event stream> <final state> (64-bit FNV-1a).\n"
             "# Written by GoldenBattleTest with BOWDUEL_UPDATE_GOLDEN=1; update it only on purpose.\n";
    for (auto [name, m] : {std::pair{"adventure", game::GameMode::adventure},
                           std::pair{"survival", game::GameMode::survial}}) {
        SCOPED_TRACE(name);
        OneGoldenBattle battle;
        battle.SetUp();
        const std::string got = battle.run(m);
        battle.TearDown();
        const std::string& events = battle.events;
        EXPECT_GT(std::count(events.begin(), events.end(), '\n'), 20) << "the script no longer plays";
        EXPECT_NE(events.find("\"event\":\"shot\""), std::string::npos);
        EXPECT_NE(events.find("\"event\":\"hit\""), std::string::npos);
        fresh << name << " " << got << "\n";
        if (!update) {
            EXPECT_EQ(golden[name], got)
                << "The " << name
                << " golden battle took another course. If that is meant, rerun with "
                   "BOWDUEL_UPDATE_GOLDEN=1 and commit "
                << goldenFile().string() << " with the change.\nFinal state:\n"
                << battle.state;
        }
    }
    if (update) {
        std::ofstream(goldenFile()) << fresh.str();
        std::printf("wrote %s\n", goldenFile().string().c_str());
    }
}

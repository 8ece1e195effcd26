// The balance sweep: plans the runs, starts game processes (posix_spawn with an argument list,
// never a shell), keeps `--jobs` of them going, reads what each run left behind and writes the
// report.
#include "app/Balance.h"

#include <sys/wait.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "app/OptionChecks.h"
#include "app/SweepUtil.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/bot/BalanceKit.h"
#include "game/data/GameContent.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Bad input means options or levels refused before any game starts. Failure covers a sweep that
// could not do its work, and also one that wrote its report while some runs failed.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;
// A run that goes on this long is cut: an adventure attempt at 20 minutes, survival at 30.
constexpr int kAdventureFrames = 20 * 60 * 60;
// Both limits count frames at 60 a second; readRun divides by 60 again to report 1200 or 1800
// seconds for a run that used them up.
constexpr int kSurvivalFrames = 30 * 60 * 60;

using game::BalanceKit;

// The options as parsed. Giving --kit replaces both kit lists; without it each keeps its own
// default.
struct Plan {
    std::vector<int> levels;
    // The kits levels and survival are played with.
    std::vector<BalanceKit> levelKits{BalanceKit::start};
    std::vector<BalanceKit> survivalKits{BalanceKit::start, BalanceKit::best};
    std::vector<float> skills;
    int runs = 20;
    bool survival = false;
    // 0 stands for not given. The loop in runBalance starts a game only while fewer than this many
    // are going, so the number must be at least 1 by then.
    int jobs = 0;
    // The slice number counts from one, so slice 1 of 1 is the whole sweep.
    int shard = 1, shards = 1;
    std::string out;
    std::string assets;
    uint64_t seed = 1;
};

// One game process to run: a cell (level or survival, at a skill) and its run number.
struct Run {
    // The position in the full list of cells, not in this shard's slice; outcomes are gathered
    // under it.
    int cell = 0;
    int level = 0;  // 0: survival
    float skill = 0.f;
    BalanceKit kit = BalanceKit::start;
    int index = 0;
    uint64_t seed = 0;
    // Extensions such as .sqlite, .report, .events and .log are appended to it, so two runs must
    // never share a prefix.
    fs::path work;  // its files' common prefix
    pid_t pid = -1;
};

// What one run came to.
struct Outcome {
    // Stays false when the run left nothing usable; summarise then leaves the run out of every
    // figure.
    bool ok = false;
    bool won = false;
    double seconds = 0, hp = 0;
    int coins = 0, shots = 0, hits = 0, heads = 0, continues = 0, kills = 0;
    bool timedOut = false;  // still playing when the run's time was up: counted as lost
};

// Turns a list such as "10,1-3,2" into sorted single levels, here 1, 2, 3, 10. On failure the
// error is set and the output may already hold the levels of earlier parts.
bool parseLevels(const std::string& text, std::vector<int>& out, std::string& error) {
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        int a = 0, b = 0;
        char dash = 0;
        std::istringstream in(part);
        // The comma operator is at work in these returns: the message is assigned first, then
        // false is returned.
        if (!(in >> a)) return error = "--levels: '" + part + "' is not a level or a range like 1-50", false;
        b = a;
        // For "5-8" the first read stops at the dash, this one takes the dash and the next the 8.
        // A plain "5" ends here with b still equal to a.
        if (in >> dash) {
            if (dash != '-' || !(in >> b))
                return error = "--levels: '" + part + "' is not a range like 1-50", false;
        }
        std::string rest;
        // Catches whatever follows a good number or range, as in "1-5x".
        if (in >> rest) return error = "--levels: '" + part + "' is not a level or a range like 1-50", false;
        if (a < 1 || b < a) return error = "--levels: '" + part + "' must run upwards from 1", false;
        for (int l = a; l <= b; ++l) out.push_back(l);
    }
    if (out.empty()) return error = "--levels: no level given", false;
    // std::unique drops only neighbouring duplicates, so the sort must come first. A level named
    // twice would otherwise become two cells with the same seeds.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return true;
}

// Unlike the levels, skills keep the order given and are not cleared of duplicates; that order is
// the order of the report's rows.
bool parseSkills(const std::string& text, std::vector<float>& out, std::string& error) {
    std::stringstream ss(text);
    std::string part;
    while (std::getline(ss, part, ',')) {
        char* end = nullptr;
        float v = std::strtof(part.c_str(), &end);
        // An empty part needs its own test, because strtof then stops at the terminating zero just
        // as after a full number. The range is written as a negated condition so that NaN, which
        // fails every comparison, is refused too.
        if (part.empty() || !end || *end != 0 || !(v >= 0.f && v <= 1.f))
            return error = "--skill: '" + part + "' is not a skill from 0 to 1", false;
        out.push_back(v);
    }
    if (out.empty()) return error = "--skill: no skill given", false;
    return true;
}

// The output list arrives holding the default kits, so it is emptied first. A kit named twice is
// kept once, at its first place.
bool parseKits(const std::string& text, std::vector<BalanceKit>& out, std::string& error) {
    std::stringstream ss(text);
    std::string part;
    out.clear();
    while (std::getline(ss, part, ',')) {
        BalanceKit k;
        if (!game::parseBalanceKit(part, k))
            return error = "--kit: '" + part + "' is not a kit (start or best)", false;
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(k);
    }
    if (out.empty()) return error = "--kit: no kit given", false;
    return true;
}

// A run's random seed depends on what it plays and its number only, so a smaller sweep plays
// exactly the first runs of a larger one.
uint64_t runSeed(uint64_t base, int level, float skill, int index) {
    // Each step feeds the last result into the next mix, so level, skill and number all count. The
    // skill goes in as whole thousandths, 0.3 as 300, which keeps tiny float differences out of
    // the seed. The kit is not part of it.
    uint64_t h = mixSeed(base, uint64_t(level));
    h = mixSeed(h, uint64_t(std::lround(skill * 1000.f)));
    h = mixSeed(h, uint64_t(index));
    // Keeps 31 bits and adds one, which gives seeds from 1 to 2147483648 and never 0.
    return (h & 0x7FFFFFFFull) + 1;
}

// Starts one game for a single attempt, with every file it writes under the run's own prefix. The
// caller takes a negative result as a failed start. The frame limit ends a battle that would not
// end by itself.
pid_t spawnRun(const std::string& exe, const Plan& plan, const Run& r) {
    std::vector<std::string> args = {exe,
                                     "--headless",
                                     "--prefs",
                                     r.work.string() + ".sqlite",
                                     "--seed",
                                     std::to_string(r.seed),
                                     "--autoplay",
                                     std::to_string(r.skill),
                                     "--autoplay-attempts",
                                     "1",
                                     "--autoplay-report",
                                     r.work.string() + ".report",
                                     "--events",
                                     r.work.string() + ".events",
                                     "--frames",
                                     std::to_string(r.level > 0 ? kAdventureFrames : kSurvivalFrames)};
    if (r.level > 0) {
        args.insert(args.end(), {"--level", std::to_string(r.level)});
    } else {
        args.insert(args.end(), {"--battle", "survival"});
    }
    if (!plan.assets.empty()) args.insert(args.end(), {"--assets", plan.assets});
    return spawnGame(std::move(args), r.work.string() + ".log");
}

// The first line of the report decides. If it is there, it gives the result; if it is missing
// after a clean exit, the run counts as timed out; if it is missing after a bad exit, the outcome
// stays not ok. The events then add the counts the report lacks.
Outcome readRun(const Run& r, bool exitedCleanly) {
    Outcome o;
    std::ifstream report(r.work.string() + ".report");
    std::string line;
    if (std::getline(report, line)) {
        // With exceptions turned off, broken text comes back as a discarded value, which is tested
        // next. Keys that are absent take the defaults given below.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object()) return o;
        o.won = j.value("won", false);
        o.seconds = j.value("seconds", 0.0);
        o.hp = j.value("hp", 0.0);
        o.coins = j.value("coins", 0);
        o.continues = j.value("continues", 0);
    } else if (exitedCleanly) {
        // The game ran its frames out with the battle still on: as good as lost.
        o.timedOut = true;
        o.seconds = double(r.level > 0 ? kAdventureFrames : kSurvivalFrames) / 60.0;
    } else {
        return o;
    }
    o.ok = true;
    // If the events file cannot be opened, the loop does not run and the counts stay at zero.
    std::ifstream events(r.work.string() + ".events");
    while (std::getline(events, line)) {
        // Only the events the report counts are parsed.
        const bool shot = line.find("\"event\":\"shot\"") != std::string::npos;
        const bool hit = line.find("\"event\":\"hit\"") != std::string::npos;
        const bool death = line.find("\"event\":\"death\"") != std::string::npos;
        if (!shot && !hit && !death) continue;
        auto e = nlohmann::json::parse(line, nullptr, false);
        // A line cut off in mid-write, as the last one may be, is passed over without spoiling the
        // run.
        if (e.is_discarded()) continue;
        if (shot) {
            auto by = e.find("by");
            // One event can stand for several arrows: a count of 3 adds 3, and no count adds 1.
            // Shots by anyone but the hero are left out, since the hit rate is the hero's.
            if (by != e.end() && by->is_string() && *by == "hero") o.shots += e.value("count", 1);
            continue;
        }
        auto target = e.find("target");
        // A target given as a string is not an enemy; one of another type is counted as an enemy.
        const bool onEnemy = target != e.end() && !target->is_string();
        if (!onEnemy) continue;
        if (hit) {
            ++o.hits;
            // Head hits are counted among the hits as well, so heads never exceed hits.
            if (e.value("part", "") == "Head") ++o.heads;
        } else {
            ++o.kills;
        }
    }
    return o;
}

// A run's scratch store, made here before the run starts: the kit's profile written through the
// game's own record code into a new file of the sweep's work folder. Only such a file is ever
// written; the player's own store is never opened.
bool writeKitStore(const Run& r, const game::GameContent& content, std::string& error) {
    const std::string path = r.work.string() + ".sqlite";
    std::error_code ec;
    // The side files go too: SQLite could otherwise apply a leftover write-ahead log to the new
    // database. The error code absorbs files that do not exist.
    for (const char* ext : {"", "-wal", "-shm"}) fs::remove(path + ext, ec);
    auto store = engine::SqlitePreferenceStore::open(path, &error);
    if (!store) return false;
    game::GameData profile = game::balanceKitProfile(content, r.kit);
    // The profile writes through this pointer, so the store has to stay open until writePre is
    // done. It closes on return, before the game process opens the file.
    profile.bindStore(store.get());
    if (!profile.writePre()) {
        error = "cannot write the " + std::string(game::balanceKitName(r.kit)) + " kit's profile to " + path;
        return false;
    }
    return true;
}

// Files that are missing are ignored. It is called for runs that ended well and for runs cut short
// by a signal; a failed run keeps its files, among them the log its message points to.
void removeRunFiles(const Run& r) {
    std::error_code ec;
    for (const char* ext : {".sqlite", ".sqlite-wal", ".sqlite-shm", ".report", ".events", ".log"})
        fs::remove(r.work.string() + ext, ec);
}

// Folds the outcomes of one cell into a report row. Runs, wins and timeouts stay counts, while the
// other figures become means over the runs that were ok.
BalanceRow summarise(bool survival, int level, float skill, BalanceKit kit, std::vector<Outcome>& outs) {
    BalanceRow row;
    row.survival = survival;
    row.kit = game::balanceKitName(kit);
    row.level = level;
    row.skill = skill;
    std::vector<double> secs;
    long shots = 0, hits = 0;
    for (const Outcome& o : outs) {
        if (!o.ok) continue;
        ++row.runs;
        row.wins += o.won ? 1 : 0;
        secs.push_back(o.seconds);
        row.hpLeft += o.hp;
        row.coins += o.coins;
        row.shots += o.shots;
        row.headShots += o.heads;
        row.continues += o.continues;
        row.kills += o.kills;
        row.timeouts += o.timedOut ? 1 : 0;
        shots += o.shots;
        hits += o.hits;
    }
    // With no usable run there is nothing to divide by; the row still goes out, with 0 runs, so
    // the cell keeps its place in the report.
    if (row.runs == 0) return row;
    const double n = row.runs;
    row.hpLeft /= n;
    row.coins /= n;
    row.shots /= n;
    row.headShots /= n;
    row.continues /= n;
    row.kills /= n;
    // Pooled over all runs, not a mean of their rates: 1 hit of 1 shot and 0 of 9 give 0.1, not
    // 0.5.
    row.hitRate = shots > 0 ? double(hits) / double(shots) : 0.0;
    std::sort(secs.begin(), secs.end());
    double sum = 0;
    for (double s : secs) sum += s;
    row.meanSeconds = sum / n;
    // The 90th percentile by the nearest rank.
    size_t rank = size_t(std::ceil(0.9 * double(secs.size())));
    // With 20 runs the rank is 18 and the value is secs[17]; with 5 runs 4.5 rounds up to 5, the
    // slowest run. The clamp keeps the index inside the list.
    row.p90Seconds = secs[std::clamp<size_t>(rank, 1, secs.size()) - 1];
    return row;
}

}  // namespace

// The column order here is the one readBalanceCsv reads by position, so the two must change
// together. The kit stands last because older reports end before it.
std::string balanceCsv(const std::vector<BalanceRow>& rows, bool header) {
    std::string out;
    if (header)
        out +=
            "mode,level,skill,runs,wins,win_rate,mean_seconds,p90_seconds,hp_left,coins,shots,hit_rate,"
            "head_shots,continues,kills,timeouts,kit\n";
    char buf[512];
    for (const BalanceRow& r : rows) {
        // Survival leaves its level cell empty. The text behind c_str() is a temporary that lives
        // until this whole call ends, so it is valid while being printed.
        std::snprintf(
            buf, sizeof buf, "%s,%s,%.2f,%d,%d,%.3f,%.1f,%.1f,%.1f,%.1f,%.1f,%.3f,%.2f,%.2f,%.2f,%d,%s\n",
            r.survival ? "survival" : "adventure", r.survival ? "" : std::to_string(r.level).c_str(),
            double(r.skill), r.runs, r.wins, r.winRate(), r.meanSeconds, r.p90Seconds, r.hpLeft, r.coins,
            r.shots, r.hitRate, r.headShots, r.continues, r.kills, r.timeouts, r.kit.c_str());
        out += buf;
    }
    return out;
}

// Appends to the rows given. On failure the rows read before the bad line stay in the list, so
// callers must go by the result.
bool readBalanceCsv(const std::string& path, std::vector<BalanceRow>& rows, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream in;
    in << file.rdbuf();
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // The end of file is reached inside getline only when the last line has no newline. For a
        // file that ends properly, the next getline fails and the loop stops before this test.
        if (in.eof()) {
            // Every row the sweep writes ends its line: one that does not was cut off.
            if (error)
                *error =
                    path + ":" + std::to_string(n) + ": the row stops short (the file was not written whole)";
            return false;
        }
        // Headers and empty lines are skipped wherever they stand, not just at the top.
        if (line.empty() || line.rfind("mode,", 0) == 0) continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ',')) f.push_back(cell);
        // 16 is the number of columns without the kit, so a row with or without one passes.
        if (f.size() < 16) {
            if (error) *error = path + ":" + std::to_string(n) + ": expected 16 columns";
            return false;
        }
        BalanceRow r;
        r.survival = f[0] == "survival";
        r.level = r.survival ? 0 : std::atoi(f[1].c_str());
        r.skill = std::strtof(f[2].c_str(), nullptr);
        r.runs = std::atoi(f[3].c_str());
        r.wins = std::atoi(f[4].c_str());
        // Column 5, the win rate, is not read: the row works it out from wins and runs.
        r.meanSeconds = std::atof(f[6].c_str());
        r.p90Seconds = std::atof(f[7].c_str());
        r.hpLeft = std::atof(f[8].c_str());
        r.coins = std::atof(f[9].c_str());
        r.shots = std::atof(f[10].c_str());
        r.hitRate = std::atof(f[11].c_str());
        r.headShots = std::atof(f[12].c_str());
        r.continues = std::atof(f[13].c_str());
        r.kills = std::atof(f[14].c_str());
        r.timeouts = std::atoi(f[15].c_str());
        // Reports made before kits were played have no kit column: a fresh profile.
        r.kit = f.size() > 16 && !f[16].empty() ? f[16] : "start";
        rows.push_back(r);
    }
    return true;
}

// Reads the options, then either redraws a chart from an existing CSV or plays the sweep: list the
// cells, give each its runs, keep games going until all are done, and write one row per cell.
// Nothing is started until all options and levels have been accepted.
int runBalance(int argc, char** argv) {
    CLI::App cli{"bowduel balance - play every level many times with the autoplayer and report"};
    cli.name("bowduel balance");
    Plan plan;
    std::string levels = "1-50", skills = "0.3,0.6,0.9", shard = "1/1", kits;
    cli.add_option("--levels", levels, "Levels to play: 1-50, 3, 1,5,10-12 (default 1-50)")
        ->type_name("LIST");
    cli.add_option("--runs", plan.runs, "Runs per level and skill (default 20)")
        ->type_name("N")
        ->check(CLI::Range(1, 100000));
    cli.add_option("--skill", skills, "Skills from 0 to 1, comma-separated (default 0.3,0.6,0.9)")
        ->type_name("LIST");
    cli.add_flag("--survival", plan.survival, "Also play survival at every skill");
    cli.add_option("--kit", kits,
                   "What the hero carries: start (a fresh profile), best (the strongest hero and bow, "
                   "bought and upgraded to the top), or start,best. Given, it holds for levels and "
                   "survival alike; by default levels are played with start, survival with both")
        ->type_name("LIST");
    cli.add_option("--jobs", plan.jobs, "Games played at once (default: the number of cores)")
        ->type_name("N")
        ->check(CLI::Range(1, 1024));
    cli.add_option("--shard", shard, "Play the I-th of N slices of the sweep (default 1/1)")
        ->type_name("I/N");
    cli.add_option("--seed", plan.seed, "Base seed of the runs (default 1)")
        ->type_name("S")
        ->check(seedNumber());
    cli.add_option("--assets", plan.assets, "Asset folder the games use (default: the game's own)")
        ->type_name("FOLDER");
    cli.add_option("--out", plan.out, "Folder for balance.csv and balance.png")->type_name("DIR")->required();
    bool redraw = false;
    cli.add_flag("--redraw", redraw,
                 "Play nothing: draw DIR/balance.png again from DIR/balance.csv (a report joined from "
                 "--shard slices)");
    // CLI11's help request is itself a kind of ParseError, so it must be caught first or asking
    // for help would count as bad input.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "bowduel balance: %s\n", engine::oneLine(e.what()).c_str());
        return kExitBadInput;
    }
    std::string error;
    // The first check that fails ends the chain, so the message is that check's own. The kits are
    // parsed only if given, since parseKits empties the default list.
    if (!parseLevels(levels, plan.levels, error) || !parseSkills(skills, plan.skills, error) ||
        !parseShard(shard, plan.shard, plan.shards, error) ||
        (cli.count("--kit") && !parseKits(kits, plan.levelKits, error))) {
        std::fprintf(stderr, "bowduel balance: %s\n", error.c_str());
        return kExitBadInput;
    }
    if (cli.count("--kit")) plan.survivalKits = plan.levelKits;
    // The title is built from the options, not from the rows, so a redraw takes the run count and
    // slice from its own command line.
    auto chartTitle = [&plan] {
        char buf[160];
        std::snprintf(buf, sizeof buf, "Balance: %d run%s per level and skill", plan.runs,
                      plan.runs == 1 ? "" : "s");
        std::string title = buf;
        if (plan.shards > 1)
            title += ", slice " + std::to_string(plan.shard) + " of " + std::to_string(plan.shards);
        return title;
    };
    if (redraw) {
        // The picture of a report whose rows were played elsewhere: the joined slices of a sweep.
        const fs::path csv = fs::path(plan.out) / "balance.csv";
        const fs::path png = fs::path(plan.out) / "balance.png";
        std::vector<BalanceRow> rows;
        // Draws into the part file and moves it into place only when that worked, so the old
        // picture stays until the new one is complete.
        if (!readBalanceCsv(csv.string(), rows, &error) ||
            !drawBalanceChart(rows, chartTitle(), partPath(png).string(), &error) || !commitFile(png)) {
            // commitFile hands back no message, so an empty error here means that the move failed.
            if (error.empty()) error = "cannot write " + png.string();
            std::error_code ec;
            fs::remove(partPath(png), ec);
            std::fprintf(stderr, "bowduel balance: %s\n", error.c_str());
            return kExitFailure;
        }
        std::printf("bowduel balance: %s drawn from the %zu rows of %s\n", png.string().c_str(), rows.size(),
                    csv.string().c_str());
        return kExitOk;
    }
    // The tables the games will play: a level past their last is refused before anything runs
    // (every run of it would fail, and a report of failures would replace the last one).
    game::GameContent content;
    {
        if (!loadSweepContent("bowduel balance", plan.assets, content)) return kExitFailure;
        const int last = int(content.missionData.missions.size());
        // max_element needs a non-empty list, which parseLevels guarantees. The default 1-50 is
        // held to the game's last level as well.
        const int highest = *std::max_element(plan.levels.begin(), plan.levels.end());
        if (highest > last) {
            std::fprintf(stderr, "bowduel balance: --levels %d: the game has %d levels\n", highest, last);
            return kExitBadInput;
        }
    }
    std::string exe;
    fs::path work;
    if (!prepareSweep("bowduel balance", plan.out, plan.jobs, exe, work)) return kExitFailure;
    std::error_code ec;

    // The cells in report order (levels by skill, then survival by skill); a shard is a
    // contiguous slice of them, so the shards' reports join by concatenation.
    struct Cell {
        int level;
        float skill;
        BalanceKit kit;
    };
    // The defaults give 50 levels x 3 skills x 1 kit = 150 cells; --survival adds 2 kits x 3
    // skills, making 156. This order is also the order of the rows.
    std::vector<Cell> cells;
    for (int l : plan.levels)
        for (float s : plan.skills)
            for (BalanceKit k : plan.levelKits) cells.push_back({l, s, k});
    if (plan.survival)
        for (BalanceKit k : plan.survivalKits)
            for (float s : plan.skills) cells.push_back({0, s, k});
    // Multiplying before dividing spreads the remainder and makes one slice's end the next one's
    // start: 10 cells in 3 slices give 0-3, 3-6 and 6-10. With more slices than cells some slices
    // are empty.
    const size_t from = cells.size() * size_t(plan.shard - 1) / size_t(plan.shards);
    const size_t to = cells.size() * size_t(plan.shard) / size_t(plan.shards);
    std::vector<Run> runs;
    for (size_t c = from; c < to; ++c)
        for (int i = 0; i < plan.runs; ++i) {
            Run r;
            r.cell = int(c);
            r.level = cells[c].level;
            r.skill = cells[c].skill;
            r.kit = cells[c].kit;
            r.index = i;
            // The kits play the same seeds, so that they compare run by run.
            r.seed = runSeed(plan.seed, r.level, r.skill, i);
            // The process id keeps sweeps sharing a work folder apart, and the running count keeps
            // this sweep's runs apart.
            r.work = work / ("run" + std::to_string(getpid()) + "_" + std::to_string(runs.size()));
            runs.push_back(r);
        }

    // A kit other than the fresh profile is written from the game's own tables (`content`).

    std::map<int, std::vector<Outcome>> byCell;
    const bool tty = isatty(STDERR_FILENO) != 0;
    const auto t0 = std::chrono::steady_clock::now();
    // next is the first run not yet started. done counts every run that is settled, including
    // those that failed or never started, so the main loop can end.
    size_t next = 0, done = 0, failed = 0;
    int lastTenth = -1;
    std::map<pid_t, size_t> running;
    // The time left assumes that the remaining runs take as long as the finished ones on average:
    // 10 of 40 done in 30 seconds leaves 90. A terminal has its one line rewritten; elsewhere a
    // line appears only at each new tenth and at the end.
    auto progress = [&](bool last) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double left = done > 0 ? spent / double(done) * double(runs.size() - done) : 0.0;
        const int tenth = runs.empty() ? 10 : int(done * 10 / runs.size());
        if (tty) {
            std::fprintf(stderr, "\rbalance: %zu/%zu runs, %s spent, %s left   %s", done, runs.size(),
                         clockText(spent).c_str(), clockText(left).c_str(), last ? "\n" : "");
        } else if (tenth != lastTenth || last) {
            std::fprintf(stderr, "balance: %zu/%zu runs, %s spent, %s left\n", done, runs.size(),
                         clockText(spent).c_str(), clockText(left).c_str());
        }
        lastTenth = tenth;
        std::fflush(stderr);
    };
    SweepSignals signals;
    progress(false);
    // Each pass fills the free places, then waits for one game to end. It stops when every run is
    // settled or when something other than a finished run wakes it.
    while (done < runs.size()) {
        while (next < runs.size() && int(running.size()) < plan.jobs) {
            Run& r = runs[next];
            std::string kitError;
            // Only a kit other than start needs a store made beforehand.
            if (r.kit != BalanceKit::start && !writeKitStore(r, content, kitError)) {
                std::fprintf(stderr, "%sbowduel balance: %s\n", tty ? "\n" : "", kitError.c_str());
                // Counted as done although it never ran, or the loop would wait for it forever. It
                // leaves no outcome, so its cell reports fewer runs.
                ++failed;
                ++done;
                ++next;
                continue;
            }
            r.pid = spawnRun(exe, plan, r);
            if (r.pid < 0) {
                std::fprintf(stderr, "\nbowduel balance: cannot start %s\n", exe.c_str());
                ++failed;
                ++done;
            } else {
                // Stores an index into runs, whose size no longer changes, so the ended process
                // can be matched to its run.
                running[r.pid] = next;
            }
            ++next;
        }
        // If every start in this pass failed there is no child to wait for; the loop condition
        // decides what follows.
        if (running.empty()) continue;
        int status = 0;
        pid_t pid = -1;
        if (signals.wait(pid, status) != SweepSignals::Woke::Run) break;
        auto it = running.find(pid);
        if (it == running.end()) continue;
        Run& r = runs[it->second];
        // Frees the place for the next game. The run itself lives in runs, so r stays valid after
        // this.
        running.erase(it);
        // The exit status means something only after a normal exit, so that is tested first; a
        // game killed by a signal is not clean.
        const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        Outcome o = readRun(r, clean);
        if (!clean || !o.ok) {
            ++failed;
            std::fprintf(
                stderr,
                "%sbowduel balance: run %d of level %d at skill %.2f, kit %s (seed %llu) %s; see %s.log\n",
                tty ? "\n" : "", r.index + 1, r.level, double(r.skill), game::balanceKitName(r.kit),
                (unsigned long long)r.seed, clean ? "left an unreadable report" : "failed",
                r.work.string().c_str());
        } else {
            removeRunFiles(r);
        }
        // Stored for failed runs too; summarise passes over those that are not ok.
        byCell[r.cell].push_back(o);
        ++done;
        progress(done == runs.size());
    }
    // An empty slice never enters the loop, so its closing progress line is printed here.
    if (runs.empty()) progress(true);
    if (signals.signal() != 0) {
        // Cut short: the runs going are ended and their files, which stop mid-run, removed. No
        // report is written: cells short of their runs would pass for measured ones.
        std::vector<pid_t> going;
        for (const auto& [pid, index] : running) going.push_back(pid);
        // The games are ended before their files are removed, since one still going could write
        // them again.
        signals.endRuns(going);
        for (const auto& [pid, index] : running) removeRunFiles(runs[index]);
        if (failed == 0) fs::remove_all(work, ec);
        std::fprintf(stderr, "%sbowduel balance: stopped by %s after %zu of %zu runs; no report written\n",
                     tty ? "\n" : "", signalName(signals.signal()).c_str(), done, runs.size());
        // The process has to end here, because the code below would write a report from incomplete
        // cells.
        signals.exitBySignal();
    }

    std::vector<BalanceRow> rows;
    // Every cell of the slice gets a row, even one without outcomes: the map then supplies an
    // empty list. Level 0 marks survival.
    for (size_t c = from; c < to; ++c)
        rows.push_back(
            summarise(cells[c].level == 0, cells[c].level, cells[c].skill, cells[c].kit, byCell[int(c)]));
    // The CSV and the picture are written beside their old files and moved over them at the end,
    // the CSV last: a sweep killed on the way leaves the earlier report, or none, never half a row.
    const fs::path csv = fs::path(plan.out) / "balance.csv";
    const fs::path png = fs::path(plan.out) / "balance.png";
    // Shards after the first leave the header out, so that their files join with cat.
    if (!writePart(csv, balanceCsv(rows, plan.shard == 1))) {
        std::fprintf(stderr, "bowduel balance: cannot write %s\n", csv.string().c_str());
        return kExitFailure;
    }
    // The picture is drawn from the rows as the CSV holds them, so that the CSV joined from a
    // sweep's slices draws the same picture again (--redraw).
    std::vector<BalanceRow> written;
    // Reading the part file back gives the chart the rounded values: a mean of 83.27 seconds is
    // drawn as 83.3, just as a later --redraw would draw it.
    bool ok = readBalanceCsv(partPath(csv).string(), written, &error) &&
              drawBalanceChart(written, chartTitle(), partPath(png).string(), &error);
    // The picture is moved first. If that fails, ok turns false and the CSV is not moved, so the
    // earlier table stays.
    for (const fs::path& f : {png, csv})
        if (ok && !commitFile(f)) {
            ok = false;
            error = "cannot write " + f.string();
        }
    if (!ok) {
        // A part file that was already moved is no longer there, and the error code absorbs that.
        fs::remove(partPath(csv), ec);
        fs::remove(partPath(png), ec);
        std::fprintf(stderr, "bowduel balance: %s\n", error.c_str());
        return kExitFailure;
    }
    // After a failure the work folder stays, as it holds the logs named in the messages.
    if (failed == 0) fs::remove_all(work, ec);
    std::printf(
        "bowduel balance: %zu runs in %s, %s and %s\n", runs.size(),
        clockText(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()).c_str(),
        csv.string().c_str(), png.string().c_str());
    // The report has been written by now, but the exit code still tells a script that some of its
    // cells rest on fewer runs.
    if (failed > 0) {
        std::fprintf(stderr, "bowduel balance: %zu of %zu runs failed\n", failed, runs.size());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace app

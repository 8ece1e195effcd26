// The campaign: simulated players' months. Plans the runs and their sessions, keeps `--jobs`
// game processes going (each run's sessions one after another on the run's own store), reads
// what every session wrote to its event stream, checks the books of every day against the
// stored balances, and writes the report.
#include "app/Campaign.h"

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
#include "engine/core.h"
#include "engine/platform.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/bot/CampaignPolicy.h"
#include "game/data/GameContent.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// 1 stands for a sweep that could not be done or had faults, 2 for a command line that could not
// be used.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitBadInput = 2;
// A session's day starts at 08:00; its sessions spread over the next 14 hours.
constexpr int kFirstSessionMinute = 8 * 60;
constexpr int kSessionSpreadMinutes = 14 * 60;
// A session that still plays this long after its minutes is cut and reported.
constexpr double kOvertimeSeconds = 30 * 60;
// A default start on a Monday, so that a week of the gift calendar is a week of the campaign.
constexpr const char* kDefaultStart = "2027-01-04";

// These values index the day's coinsIn and gemsIn. The CSV header takes its names from
// kCampaignSources in list order, so both must keep the same order.
enum Source { kBattle, kGift, kWheel, kAchievement, kVideo, kExchangeIn };
// The same holds here for coinsOut, gemsOut and kCampaignSinks. A further source or sink also
// changes the column count in readCampaignCsv.
enum Sink { kHeroes, kWeapons, kUpgrades, kSkills, kStakes, kExchangeOut };

// The command line's choices. CLI11 fills them in place, so the values here are the defaults;
// shard, shards and start are worked out from text after parsing.
struct Plan {
    int days = 30, sessions = 3;
    double minutes = 15;
    float skill = 0.6f;
    std::string policy = "thrifty";
    int runs = 20;
    // 0 means that none was given. The play loop starts games only while fewer than this many are
    // going, so it needs a positive number by then.
    int jobs = 0;
    int shard = 1, shards = 1;
    std::string startDate = kDefaultStart;
    engine::LocalDateTime start;
    std::string out, assets;
    uint64_t seed = 1;
};

// Used for the game's --date argument, for the CSV and for messages, so a day reads the same in
// all three.
std::string dateText(const engine::LocalDateTime& d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
    return buf;
}

// What one run is doing: its store, its next session, its days so far.
struct Run {
    int index = 0;  // from 0
    uint64_t seed = 0;
    fs::path work;
    int day = 0, session = 0;  // the next session to play
    // The game now playing this run, or -1 when the run waits for a slot.
    pid_t pid = -1;
    bool stopped = false, finished = false;
    std::string stop;  // why it stopped
    // Finished days only; the day in progress gathers in today and is dropped if the run stops
    // before its end.
    std::vector<CampaignDay> days;
    CampaignDay today;
    // Carried across sessions and days.
    int level = 1;                  // the highest unlocked level
    std::map<int, int> attemptsAt;  // attempts at each level until it was first won
    long long coins = 0, gems = 0;  // the stored balances at the last day's end
    std::map<int, bool> won;
};

// The seed depends on the run's index in the whole sweep and on its day and session, not on the
// shard or the number of jobs, so a slice plays the same seeds as the full sweep would. The result
// lies between 1 and 2147483648 and is never 0.
uint64_t sessionSeed(uint64_t base, int run, int day, int session) {
    uint64_t h = mixSeed(base, uint64_t(run));
    h = mixSeed(h, uint64_t(day));
    h = mixSeed(h, uint64_t(session));
    return (h & 0x7FFFFFFFull) + 1;
}

// Spreads the starts evenly from 08:00. With three sessions the steps are 840 / 3 = 280 minutes,
// which gives 08:00, 12:40 and 17:20. With the 24 sessions allowed at most, the last starts at
// 21:25, so no session begins on the next day.
std::string sessionTime(const Plan& plan, int session) {
    const int m = kFirstSessionMinute + session * kSessionSpreadMinutes / std::max(1, plan.sessions);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", (m / 60) % 24, m % 60);
    return buf;
}

// The name follows the run's current day and session, both counted from 1 as in "_d1_s1.events".
// Whoever needs a session's files must therefore ask before those counters move on.
fs::path sessionFile(const Run& r, const char* ext) {
    return r.work.string() + "_d" + std::to_string(r.day + 1) + "_s" + std::to_string(r.session + 1) + ext;
}

pid_t spawnSession(const std::string& exe, const Plan& plan, const Run& r) {
    const engine::LocalDateTime date = plan.start.addDays(r.day);
    // A cap at 60 frames for each second of game time, so that a game that never ends its session
    // still stops. For 15 minutes this is (900 + 1800) * 60 = 162000 frames. finishSession
    // recognises such a session by its length.
    const long long frames = (long long)((plan.minutes * 60.0 + kOvertimeSeconds) * 60.0);
    // The --date option is followed by two words, the day and the time. Every session of a run
    // names the same store, which is how its progress carries over.
    std::vector<std::string> args = {exe,
                                     "--headless",
                                     "--prefs",
                                     r.work.string() + ".sqlite",
                                     "--seed",
                                     std::to_string(sessionSeed(plan.seed, r.index, r.day, r.session)),
                                     "--date",
                                     dateText(date),
                                     sessionTime(plan, r.session),
                                     "--autoplay",
                                     std::to_string(plan.skill),
                                     "--autoplay-policy",
                                     plan.policy,
                                     "--autoplay-minutes",
                                     std::to_string(plan.minutes),
                                     "--events",
                                     sessionFile(r, ".events").string(),
                                     "--frames",
                                     std::to_string(frames)};
    if (!plan.assets.empty()) args.insert(args.end(), {"--assets", plan.assets});
    return spawnGame(std::move(args), sessionFile(r, ".log").string());
}

// Reads one session's event stream into the run's day. The money is counted from the events
// that change it; the stored balance is read separately, so the two can be compared.
bool readSession(Run& r, const fs::path& events, double& seconds, std::string& error) {
    // Adds one session to r.today and to the progress kept in the run. It must be called once for
    // each session and in order, since the level and the attempts build on earlier sessions. Lines
    // that are not whole JSON objects are skipped, and only a stream that cannot be opened is an
    // error.
    std::ifstream in(events);
    if (!in) return error = "no event stream " + events.string(), false;
    CampaignDay& d = r.today;
    std::string line;
    int mode = 0;
    // Starts false in every session, so a video watched in one session has no effect on a reward
    // in the next.
    bool rewardVideo = false;  // the boss reward's x4 was watched for the reward being paid
    seconds = 0;
    // An event handled further down must also stand in this list, or its lines are skipped before
    // they are parsed. The text must match exactly, without a space after the colon.
    static const char* kCounted[] = {"\"event\":\"coin\"",     "\"event\":\"gift\"",    "\"event\":\"stake\"",
                                     "\"event\":\"purchase\"", "\"event\":\"upgrade\"", "\"event\":\"skill\"",
                                     "\"event\":\"exchange\"", "\"event\":\"win\"",     "\"event\":\"lose\"",
                                     "\"event\":\"continue\"", "\"event\":\"save\"",    "\"event\":\"scene\"",
                                     "\"event\":\"video\""};
    while (std::getline(in, line)) {
        // The time of the last line is the session's length; only the counted events are parsed.
        if (auto at = line.find("\"t\":"); at != std::string::npos)
            seconds = std::atof(line.c_str() + at + 4);
        bool counted = false;
        for (const char* k : kCounted) counted = counted || line.find(k) != std::string::npos;
        if (!counted) continue;
        auto e = nlohmann::json::parse(line, nullptr, false);
        if (e.is_discarded() || !e.is_object()) continue;
        const std::string ev = e.value("event", "");
        // A shop step whose save failed took nothing (the profile was put back): no money moved.
        if ((ev == "purchase" || ev == "upgrade" || ev == "exchange") && !e.value("ok", true)) continue;
        if (ev == "coin") {
            // An event that holds "earned" counts as one coin whatever the field's value, while
            // "doubled" adds its amount to the video source. One event may hold both.
            if (e.contains("earned")) d.coinsIn[kBattle] += 1;
            if (e.contains("doubled")) d.coinsIn[kVideo] += e.value("doubled", 0);
        } else if (ev == "gift") {
            const std::string source = e.value("source", "");
            const long long coins = e.value("coins", 0), gems = e.value("gems", 0);
            // A source not named below stays under gifts.
            int s = kGift;
            if (source == "spin") s = kWheel;
            if (source == "achievement") s = kAchievement;
            if (source == "ladder") s = kVideo;
            if (source == "reward") {
                // The boss reward belongs to the battle; what its video multiplied, to the video.
                const long long base = rewardVideo ? coins / 4 : coins;
                d.coinsIn[kBattle] += base;
                d.coinsIn[kVideo] += coins - base;
                d.gemsIn[kBattle] += gems;
                // The video counts for one reward only, and the jump past the common code keeps
                // the amount from being added twice.
                rewardVideo = false;
                continue;
            }
            d.coinsIn[size_t(s)] += coins;
            d.gemsIn[size_t(s)] += gems;
        } else if (ev == "video") {
            // This event has to come before the reward it multiplies, because the flag is looked
            // at when the reward's gift event is read.
            if (e.value("placement", "") == "reward_x4" && e.value("result", "") == "success")
                rewardVideo = true;
        } else if (ev == "stake") {
            d.coinsOut[kStakes] += e.value("coins", 0);
        } else if (ev == "purchase") {
            // Any shop other than "hero" counts as weapons, and a purchase that names no currency
            // was paid in coins.
            const int sink = e.value("shop", "") == "hero" ? kHeroes : kWeapons;
            (e.value("currency", "coin") == "gem" ? d.gemsOut : d.coinsOut)[size_t(sink)] +=
                e.value("paid", 0);
        } else if (ev == "upgrade") {
            d.coinsOut[kUpgrades] += e.value("paid", 0);
        } else if (ev == "skill") {
            d.coinsOut[kSkills] += e.value("price", 0);
        } else if (ev == "exchange") {
            d.coinsIn[kExchangeIn] += e.value("coins", 0);
            d.gemsOut[kExchangeOut] += e.value("gems", 0);
        } else if (ev == "scene") {
            // The mode stays in force for the wins, losses and continues that follow, until the
            // next GamePlay scene; other scenes leave it alone.
            if (e.value("name", "") == "GamePlay") mode = e.value("mode", 0);
        } else if (ev == "win" || ev == "lose") {
            ++d.attempts;
            // Play in another mode adds to the day's attempts but not to its wins or to any
            // level's count.
            if (mode != 0) continue;
            // The campaign plays from the highest unlocked level: that is the level of a lost
            // attempt (a win names its own, and may come after the save that unlocks the next).
            const int level = ev == "win" ? e.value("level", r.level) : r.level;
            ++r.attemptsAt[level];
            if (ev == "win") {
                ++d.wins;
                // Only the first win of a level is written down, as level and attempts: "12:3"
                // means that level 12 fell on the third try. campaignLevels reads this text back,
                // so its form must stay the same in both places.
                if (!r.won[level]) {
                    r.won[level] = true;
                    if (!d.firstWon.empty()) d.firstWon += ' ';
                    d.firstWon += std::to_string(level) + ":" + std::to_string(r.attemptsAt[level]);
                }
            }
        } else if (ev == "continue") {
            // The attempt goes on: its loss was not its end.
            if (d.attempts > 0) --d.attempts;
            if (mode == 0 && r.attemptsAt[r.level] > 0) --r.attemptsAt[r.level];
        } else if (ev == "save") {
            // Winning mission 4 opens level 5. Taking the larger value keeps a save with a lower
            // number from moving the player back.
            if (e.contains("missionNum")) r.level = std::max(r.level, e.value("missionNum", 0) + 1);
        }
    }
    d.minutes += seconds / 60.0;
    return true;
}

// The balances the run's store holds now (the profile's record, as the game wrote it).
bool readStoredBalances(const Run& r, const std::string& key, long long& coins, long long& gems,
                        std::string& error) {
    auto store = engine::SqlitePreferenceStore::open(r.work.string() + ".sqlite", &error);
    if (!store) return false;
    // Parsing without exceptions turns an empty or broken record into a discarded value, which is
    // reported as an error. A readable record without a balance counts as 0.
    auto j = nlohmann::json::parse(store->getString(key), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return error = "the run's store holds no readable profile", false;
    coins = j.value("coin", 0LL);
    gems = j.value("gem", 0LL);
    return true;
}

// Acts on the run's current day and session. A file that cannot be removed, or is not there, is
// passed over.
void removeSessionFiles(const Run& r) {
    std::error_code ec;
    fs::remove(sessionFile(r, ".events"), ec);
    fs::remove(sessionFile(r, ".log"), ec);
}

// The last line that begins with the prefix, or an empty string when there is none or the log
// cannot be opened.
std::string lastLine(const fs::path& log, const char* prefix) {
    std::ifstream in(log);
    std::string line, found;
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0) found = line;
    return found;
}

// Takes its own copy because it sorts; p runs from 0 to 1 and an empty list gives 0. For 2, 4, 7,
// 9 and p = 0.5 the place is 1.5, halfway between 4 and 7, so the result is 5.5.
double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Linear between the nearest ranks: the median of an even count is the mean of the middle two.
    const double at = p * double(v.size() - 1);
    const size_t lo = size_t(std::floor(at)), hi = size_t(std::ceil(at));
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

}  // namespace

// Fields are joined without quoting, so none may hold a comma; that is why the first wins in a row
// are parted by spaces. Minutes keep one decimal, so a report read back has them rounded.
std::string campaignCsv(const std::vector<CampaignDay>& rows, bool header) {
    std::string out;
    if (header) {
        out += "policy,run,day,date,level,attempts,wins,minutes";
        for (const char* s : kCampaignSources) out += std::string(",coins_in_") + s;
        for (const char* s : kCampaignSinks) out += std::string(",coins_out_") + s;
        for (const char* s : kCampaignSources) out += std::string(",gems_in_") + s;
        for (const char* s : kCampaignSinks) out += std::string(",gems_out_") + s;
        out += ",coins,gems,coin_gap,gem_gap,first_won\n";
    }
    char buf[64];
    for (const CampaignDay& d : rows) {
        std::snprintf(buf, sizeof buf, "%.1f", d.minutes);
        out += d.policy + "," + std::to_string(d.run) + "," + std::to_string(d.day) + "," + d.date + "," +
               std::to_string(d.level) + "," + std::to_string(d.attempts) + "," + std::to_string(d.wins) +
               "," + buf;
        for (const auto* a : {&d.coinsIn, &d.coinsOut, &d.gemsIn, &d.gemsOut})
            for (long long v : *a) out += "," + std::to_string(v);
        out += "," + std::to_string(d.coins) + "," + std::to_string(d.gems) + "," +
               std::to_string(d.coinGap) + "," + std::to_string(d.gemGap) + "," + d.firstWon + "\n";
    }
    return out;
}

// Rows are appended as they are read, so after an error the vector still holds those before the
// bad one. Numbers are not checked: text that is no number reads as 0.
bool readCampaignCsv(const std::string& path, std::vector<CampaignDay>& rows, std::string* error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    std::stringstream in;
    in << file.rdbuf();
    // Eight leading columns, four tables of six, and five closing ones make 37.
    constexpr size_t kColumns = 8 + 24 + 5;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (in.eof()) {
            // Every row the sweep writes ends its line: one that does not was cut off (its last
            // field, the levels first won, would read as fewer levels).
            if (error)
                *error =
                    path + ":" + std::to_string(n) + ": the row stops short (the file was not written whole)";
            return false;
        }
        // Header rows are skipped wherever they stand, not just at the top.
        if (line.empty() || line.rfind("policy,", 0) == 0) continue;
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string c; std::getline(ss, c, ',');) f.push_back(c);
        // Splitting by getline yields nothing after a last comma. A day without a first win ends
        // in one, so its empty field is added here; otherwise the row would count 36 columns.
        if (!line.empty() && line.back() == ',') f.push_back("");
        if (f.size() != kColumns) {
            if (error)
                *error =
                    path + ":" + std::to_string(n) + ": expected " + std::to_string(kColumns) + " columns";
            return false;
        }
        CampaignDay d;
        d.policy = f[0];
        d.run = std::atoi(f[1].c_str());
        d.day = std::atoi(f[2].c_str());
        d.date = f[3];
        d.level = std::atoi(f[4].c_str());
        d.attempts = std::atoi(f[5].c_str());
        d.wins = std::atoi(f[6].c_str());
        d.minutes = std::atof(f[7].c_str());
        // The tables are read in the order campaignCsv writes them, and k walks on through the
        // closing columns.
        size_t k = 8;
        for (auto* a : {&d.coinsIn, &d.coinsOut, &d.gemsIn, &d.gemsOut})
            for (long long& v : *a) v = std::atoll(f[k++].c_str());
        d.coins = std::atoll(f[k++].c_str());
        d.gems = std::atoll(f[k++].c_str());
        d.coinGap = std::atoll(f[k++].c_str());
        d.gemGap = std::atoll(f[k++].c_str());
        d.firstWon = f[k];
        rows.push_back(d);
    }
    return true;
}

// Turns the days' first wins into figures for each level. The day and attempt figures cover only
// the runs that won the level, so they must be read together with won: a hard level may show an
// early median from the few who passed it.
std::vector<CampaignLevel> campaignLevels(const std::vector<CampaignDay>& rows, int levelCount) {
    // Runs are told apart by policy and number together, so run 1 of two policies in a joined file
    // counts as two. A run without a finished day has no row and is not counted.
    std::map<std::pair<std::string, int>, bool> runs;
    for (const CampaignDay& d : rows) runs[{d.policy, d.run}] = true;
    std::vector<std::vector<double>> days(size_t(levelCount) + 1), attempts(size_t(levelCount) + 1);
    for (const CampaignDay& d : rows) {
        std::istringstream in(d.firstWon);
        for (std::string item; in >> item;) {
            // For "12:3" atoi stops at the colon and gives 12, and the attempts are read from
            // behind it. A level outside the game's range or an item without a colon is left out.
            const int level = std::atoi(item.c_str());
            const auto colon = item.find(':');
            if (level < 1 || level > levelCount || colon == std::string::npos) continue;
            days[size_t(level)].push_back(d.day);
            attempts[size_t(level)].push_back(std::atof(item.c_str() + colon + 1));
        }
    }
    std::vector<CampaignLevel> out;
    for (int l = 1; l <= levelCount; ++l) {
        CampaignLevel c;
        c.level = l;
        c.runs = int(runs.size());
        c.won = int(days[size_t(l)].size());
        c.dayMedian = percentile(days[size_t(l)], 0.5);
        c.dayP10 = percentile(days[size_t(l)], 0.1);
        c.dayP90 = percentile(days[size_t(l)], 0.9);
        c.attemptsMedian = percentile(attempts[size_t(l)], 0.5);
        double sum = 0;
        for (double a : attempts[size_t(l)]) sum += a;
        c.attemptsMean = c.won > 0 ? sum / c.won : 0;
        out.push_back(c);
    }
    return out;
}

std::string levelsCsv(const std::vector<CampaignLevel>& levels) {
    std::string out = "level,runs,won,day_median,day_p10,day_p90,attempts_median,attempts_mean\n";
    char buf[160];
    for (const CampaignLevel& c : levels) {
        // A level nobody won leaves its five figures empty, since zeros would read as a win on day
        // 0.
        if (c.won == 0) {
            std::snprintf(buf, sizeof buf, "%d,%d,0,,,,,\n", c.level, c.runs);
        } else {
            std::snprintf(buf, sizeof buf, "%d,%d,%d,%.1f,%.1f,%.1f,%.1f,%.2f\n", c.level, c.runs, c.won,
                          c.dayMedian, c.dayP10, c.dayP90, c.attemptsMedian, c.attemptsMean);
        }
        out += buf;
    }
    return out;
}

namespace {

// levels.csv and the picture from the rows (the ones just played, or a joined campaign.csv).
int writeReport(const std::vector<CampaignDay>& rows, const std::string& out, int levelCount,
                const std::string& title) {
    const fs::path levels = fs::path(out) / "levels.csv";
    if (!writeWhole(levels, levelsCsv(campaignLevels(rows, levelCount)))) {
        std::fprintf(stderr, "bowduel campaign: cannot write %s\n", levels.string().c_str());
        return kExitFailure;
    }
    std::string error;
    const fs::path png = fs::path(out) / "campaign.png";
    // The picture is drawn under a temporary name and put in place only when complete, so a
    // failure leaves an older one standing. An empty error here means that the drawing worked and
    // the last step did not.
    if (!drawCampaignChart(rows, title, partPath(png).string(), &error) || !commitFile(png)) {
        if (error.empty()) error = "cannot write " + png.string();
        std::error_code ec;
        fs::remove(partPath(png), ec);
        std::fprintf(stderr, "bowduel campaign: %s\n", error.c_str());
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace

// Checks the options, loads the game's content, and then either redraws from an existing
// campaign.csv or plays. Playing fills the free slots with sessions, waits for a game to end,
// books it with finishSession and repeats until no run has anything left. The report follows only
// if no signal cut the sweep short.
int runCampaign(int argc, char** argv) {
    CLI::App cli{"bowduel campaign - simulated players' months of play, and their economy"};
    cli.name("bowduel campaign");
    Plan plan;
    std::string shard = "1/1";
    bool redraw = false;
    cli.add_option("--days", plan.days, "Days of play per run (default 30)")
        ->type_name("N")
        ->check(CLI::Range(1, 3650));
    cli.add_option("--sessions", plan.sessions, "Sessions a day (default 3)")
        ->type_name("N")
        ->check(CLI::Range(1, 24));
    cli.add_option("--minutes", plan.minutes, "Minutes of game time a session plays (default 15)")
        ->type_name("M")
        ->check(app::realNumber(0.0, 600.0, "a number of minutes from 0 to 600"));
    cli.add_option("--skill", plan.skill, "The players' skill from 0 to 1 (default 0.6)")
        ->type_name("SKILL")
        ->check(app::realNumber(0.0, 1.0, "a skill from 0 to 1"));
    cli.add_option(
           "--policy", plan.policy,
           std::string("How the players spend: ") + game::CampaignPolicies::names() + " (default thrifty)")
        ->check(CLI::IsMember({"thrifty", "spender", "video"}));
    cli.add_option("--runs", plan.runs, "Players (default 20)")->type_name("N")->check(CLI::Range(1, 100000));
    cli.add_option("--jobs", plan.jobs, "Games played at once (default: the number of cores)")
        ->type_name("N")
        ->check(CLI::Range(1, 1024));
    cli.add_option("--shard", shard, "Play the I-th of N slices of the runs (default 1/1)")->type_name("I/N");
    cli.add_option("--start-date", plan.startDate,
                   std::string("The first day (default ") + kDefaultStart + ", a Monday)")
        ->type_name("YYYY-MM-DD");
    cli.add_option("--seed", plan.seed, "Base seed of the runs (default 1)")
        ->type_name("S")
        ->check(app::seedNumber());
    cli.add_option("--assets", plan.assets, "Asset folder the games use (default: the game's own)")
        ->type_name("FOLDER");
    cli.add_option("--out", plan.out, "Folder for campaign.csv, levels.csv and campaign.png")
        ->type_name("DIR")
        ->required();
    cli.add_flag(
        "--redraw", redraw,
        "Play nothing: write DIR/levels.csv and DIR/campaign.png again from DIR/campaign.csv (a report "
        "joined from --shard slices)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return kExitOk;
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "bowduel campaign: %s\n", engine::oneLine(e.what()).c_str());
        return kExitBadInput;
    }
    std::string error;
    // spawnSession turns the minutes into a whole number of frames, and that conversion is
    // undefined for an infinite value or one that is not a number.
    if (!std::isfinite(plan.minutes)) {
        std::fprintf(stderr, "bowduel campaign: --minutes: not a number of minutes\n");
        return kExitBadInput;
    }
    if (!parseShard(shard, plan.shard, plan.shards, error)) {
        std::fprintf(stderr, "bowduel campaign: %s\n", error.c_str());
        return kExitBadInput;
    }
    auto start = engine::RunningDeviceClock::parseStart(plan.startDate);
    if (!start) {
        std::fprintf(stderr, "bowduel campaign: --start-date: %s is not a date YYYY-MM-DD\n",
                     engine::quotedKey(plan.startDate).c_str());
        return kExitBadInput;
    }
    plan.start = *start;
    // The title is made from the options, not from the rows. A redraw therefore shows the days,
    // sessions, policy and skill given on its own command line.
    auto chartTitle = [&plan](int runs) {
        char buf[200];
        std::snprintf(buf, sizeof buf, "Campaign: %s, %d run%s of %d days x %d x %g min, skill %.2f",
                      plan.policy.c_str(), runs, runs == 1 ? "" : "s", plan.days, plan.sessions, plan.minutes,
                      double(plan.skill));
        std::string title = buf;
        if (plan.shards > 1)
            title += ", slice " + std::to_string(plan.shard) + " of " + std::to_string(plan.shards);
        return title;
    };

    game::GameContent content;
    if (!loadSweepContent("bowduel campaign", plan.assets, content)) return kExitFailure;
    // The content is loaded before a redraw too, because levels.csv has a row for each level of
    // the game, won or not.
    const int levelCount = int(content.missionData.missions.size());
    if (redraw) {
        // The levels and the picture of a report whose days were played elsewhere: the joined
        // slices of a sweep.
        std::vector<CampaignDay> rows;
        const fs::path csv = fs::path(plan.out) / "campaign.csv";
        if (!readCampaignCsv(csv.string(), rows, &error)) {
            std::fprintf(stderr, "bowduel campaign: %s\n", error.c_str());
            return kExitFailure;
        }
        if (int rc = writeReport(rows, plan.out, levelCount, chartTitle(plan.runs)); rc != kExitOk) return rc;
        std::printf("bowduel campaign: levels.csv and campaign.png made again from the %zu rows of %s\n",
                    rows.size(), csv.string().c_str());
        return kExitOk;
    }

    std::string exe;
    fs::path work;
    if (!prepareSweep("bowduel campaign", plan.out, plan.jobs, exe, work)) return kExitFailure;
    std::error_code ec;

    // A shard is a contiguous slice of the runs, so the shards' campaign.csv join by cat.
    const int from = int((long long)plan.runs * (plan.shard - 1) / plan.shards);
    const int to = int((long long)plan.runs * plan.shard / plan.shards);
    std::vector<Run> runs;
    for (int i = from; i < to; ++i) {
        Run r;
        r.index = i;
        r.work = work / ("run" + std::to_string(getpid()) + "_" + std::to_string(i + 1));
        // The first day's books are measured from the balances in the game's content, so that
        // coins held at the start do not show up as a gap.
        r.coins = content.gameData.coin;
        r.gems = content.gameData.gem;
        // A fresh store of its own: nothing of an earlier sweep, and never the player's.
        for (const char* ext : {".sqlite", ".sqlite-wal", ".sqlite-shm"})
            fs::remove(r.work.string() + ext, ec);
        runs.push_back(std::move(r));
    }
    // Counts the sessions planned. Those a stopped run never plays are added to done by stopRun,
    // so done still reaches this total.
    const long long sessionsTotal = (long long)runs.size() * plan.days * plan.sessions;

    const bool tty = isatty(STDERR_FILENO) != 0;
    const auto t0 = std::chrono::steady_clock::now();
    long long done = 0;
    // No tenth is -1, so the first call prints a line even before a session is done.
    int lastTenth = -1;
    size_t failures = 0;
    // Each message counts as a fault, and one fault is enough to keep the stores and to end with a
    // failure code. On a terminal the leading newline keeps the message off the progress line.
    auto say = [&](const std::string& line) {
        std::fprintf(stderr, "%sbowduel campaign: %s\n", tty ? "\n" : "", line.c_str());
        ++failures;
    };
    // The time left assumes that the rest goes at the pace so far: 90 of 1800 sessions in 300 s
    // leave 300 / 90 * 1710 = 5700 s. A terminal gets one line that is rewritten, anything else a
    // new line for each tenth reached.
    auto progress = [&](bool last) {
        const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        const double left = done > 0 ? spent / double(done) * double(sessionsTotal - done) : 0.0;
        const int tenth = sessionsTotal > 0 ? int(done * 10 / sessionsTotal) : 10;
        if (tty) {
            std::fprintf(stderr, "\rcampaign: %lld/%lld sessions, %s spent, %s left   %s", done,
                         sessionsTotal, clockText(spent).c_str(), clockText(left).c_str(), last ? "\n" : "");
        } else if (tenth != lastTenth || last) {
            std::fprintf(stderr, "campaign: %lld/%lld sessions, %s spent, %s left\n", done, sessionsTotal,
                         clockText(spent).c_str(), clockText(left).c_str());
        }
        lastTenth = tenth;
        std::fflush(stderr);
    };
    SweepSignals signals;
    progress(false);

    auto dayName = [&](const Run& r) {
        return "day " + std::to_string(r.day + 1) + " (" + dateText(plan.start.addDays(r.day)) + ")";
    };
    // Ends a run for good while the others go on. Its finished days stay in the report.
    auto stopRun = [&](Run& r, const std::string& why) {
        r.stopped = true;
        r.stop = why;
        // Counts the sessions that will not be played, including the one that failed. In a plan of
        // 30 days with 3 sessions, a stop on day 5 in session 2 adds 26 * 3 - 1 = 77.
        done += (long long)(plan.days - r.day) * plan.sessions - r.session;
        say("run " + std::to_string(r.index + 1) + " stopped on " + dayName(r) + ", session " +
            std::to_string(r.session + 1) + ": " + why);
    };
    // A session ended: its events into the run's day; at the day's end the books.
    auto finishSession = [&](Run& r, bool clean) {
        double seconds = 0;
        std::string why;
        if (!clean) {
            std::string line = lastLine(sessionFile(r, ".log"), "bowduel: ");
            if (line.empty()) line = "the game failed; see " + sessionFile(r, ".log").string();
            // Nine characters are cut from either text: the log's "bowduel: ", or "the game " from
            // the sentence above, which then reads "failed; see ...".
            stopRun(r, line.substr(std::min<size_t>(line.size(), 9)));
            return;
        }
        if (!readSession(r, sessionFile(r, ".events"), seconds, why)) {
            stopRun(r, why);
            return;
        }
        // The length is the time of the last event, which may come a little before the cut, hence
        // the second of leeway. For 15 minutes the limit is 2699 s.
        if (seconds >= plan.minutes * 60.0 + kOvertimeSeconds - 1.0) {
            stopRun(r, "the session was still going " + std::to_string(int(kOvertimeSeconds / 60)) +
                           " minutes after its time; see " + sessionFile(r, ".events").string());
            return;
        }
        // Counted only after the checks, because stopRun counts a failing session itself.
        ++done;
        // Until the day's last session is in, the sums simply stay in r.today.
        if (++r.session < plan.sessions) return;
        // The day's end: the books against the store.
        CampaignDay& d = r.today;
        d.policy = plan.policy;
        d.run = r.index + 1;
        d.day = r.day + 1;
        d.date = dateText(plan.start.addDays(r.day));
        d.level = r.level;
        long long coins = 0, gems = 0;
        // The store is read at the day's end, when no game of this run is going, so it shows what
        // the last session left behind.
        if (!readStoredBalances(r, content.gameData.namePre, coins, gems, why)) {
            stopRun(r, why);
            return;
        }
        d.coins = coins;
        d.gems = gems;
        long long net = 0, gemNet = 0;
        for (size_t i = 0; i < kCampaignSources.size(); ++i) {
            net += d.coinsIn[i] - d.coinsOut[i];
            gemNet += d.gemsIn[i] - d.gemsOut[i];
        }
        // The gap is what the events add up to minus what the store gained. With 500 in and 300
        // out the net is 200; if the store rose by 190, the gap is 10.
        d.coinGap = net - (coins - r.coins);
        d.gemGap = gemNet - (gems - r.gems);
        // A gap is reported but does not stop the run. When the books agree, r.session serves as
        // the counter for the removal because sessionFile reads it, and r.day must still be the
        // day just ended.
        if (d.coinGap != 0 || d.gemGap != 0)
            say("run " + std::to_string(d.run) + ", " + dayName(r) +
                ": the books do not balance: sources - sinks " + "= " + std::to_string(net) + " coins and " +
                std::to_string(gemNet) + " gems, the stored balance " + "changed by " +
                std::to_string(coins - r.coins) + " coins and " + std::to_string(gems - r.gems) +
                " gems; see " + r.work.string() + "_d" + std::to_string(d.day) + "_s*.events");
        else
            // The day's streams are kept while its books do not balance: they show where.
            for (r.session = 0; r.session < plan.sessions; ++r.session) removeSessionFiles(r);
        // The next day is measured from the stored balance, so a gap is charged to the day it
        // arose and not repeated on later ones.
        r.coins = coins;
        r.gems = gems;
        // The day is copied before r.today is cleared, because d refers to r.today.
        r.days.push_back(d);
        r.today = CampaignDay{};
        r.session = 0;
        if (++r.day >= plan.days) r.finished = true;
    };

    // Maps a game's process to its run's place in the vector. The vector no longer grows from here
    // on, so places and pointers into it stay valid.
    std::map<pid_t, size_t> running;
    while (true) {
        // Free slots go to the runs with the most left to play, so the last runs do not trail.
        while (int(running.size()) < plan.jobs) {
            Run* pick = nullptr;
            for (Run& r : runs) {
                // A run whose game is still going is passed over, since two sessions must not use
                // its store at once.
                if (r.pid >= 0 || r.stopped || r.finished) continue;
                const long long left = (long long)(plan.days - r.day) * plan.sessions - r.session;
                const long long pickLeft =
                    pick ? (long long)(plan.days - pick->day) * plan.sessions - pick->session : -1;
                // With no run picked yet the mark is -1, so any run with sessions left beats it.
                // On a tie the earlier run is kept.
                if (left > pickLeft) pick = &r;
            }
            if (!pick) break;
            pick->pid = spawnSession(exe, plan, *pick);
            // stopRun marks the run as stopped, so the next round picks another one; if no game
            // can be started, the runs are used up and the loop ends.
            if (pick->pid < 0) {
                stopRun(*pick, "cannot start " + exe);
                continue;
            }
            running[pick->pid] = size_t(pick - runs.data());
        }
        // Nothing is going even after the slots were filled, so every run is finished or stopped.
        if (running.empty()) break;
        int status = 0;
        pid_t pid = -1;
        if (signals.wait(pid, status) != SweepSignals::Woke::Run) break;
        auto it = running.find(pid);
        // A process that is not one of the sweep's games is ignored.
        if (it == running.end()) continue;
        Run& r = runs[it->second];
        running.erase(it);
        // Cleared before finishSession so that the run can be picked again for its next session.
        r.pid = -1;
        // A game ended by a signal is not clean, and neither is one that returned anything but 0.
        finishSession(r, WIFEXITED(status) && WEXITSTATUS(status) == 0);
        progress(done >= sessionsTotal);
    }
    // An empty slice never enters the part of the loop that reports progress, so its closing line
    // is printed here.
    if (sessionsTotal == 0) progress(true);
    // Used only when there were no faults; otherwise the stores, logs and streams stay for a
    // closer look.
    auto removeStores = [&] {
        for (const Run& r : runs)
            for (const char* ext : {".sqlite", ".sqlite-wal", ".sqlite-shm"})
                fs::remove(r.work.string() + ext, ec);
        fs::remove_all(work, ec);
    };
    if (signals.signal() != 0) {
        // Cut short: the sessions going are ended and their files, which stop mid-session,
        // removed. No report is written: runs short of their days would pass for whole months.
        std::vector<pid_t> going;
        for (const auto& [pid, index] : running) going.push_back(pid);
        // The games are ended before their files are removed, as a game still going could go on
        // writing to them.
        signals.endRuns(going);
        for (const auto& [pid, index] : running) removeSessionFiles(runs[index]);
        if (failures == 0) removeStores();
        std::fprintf(stderr,
                     "%sbowduel campaign: stopped by %s after %lld of %lld sessions; no report written\n",
                     tty ? "\n" : "", signalName(signals.signal()).c_str(), done, sessionsTotal);
        signals.exitBySignal();
    }

    // Rows follow the runs' order and then the days', whatever order the games finished in, so the
    // report does not depend on the number of jobs.
    std::vector<CampaignDay> rows;
    for (const Run& r : runs) rows.insert(rows.end(), r.days.begin(), r.days.end());
    // campaign.csv goes beside the old one and over it last, once levels.csv and the picture made
    // from its rows are in place: a sweep killed on the way never leaves half a row.
    const fs::path csv = fs::path(plan.out) / "campaign.csv";
    // Slices after the first leave the header out, so that their files join with cat.
    if (!writePart(csv, campaignCsv(rows, plan.shard == 1))) {
        std::fprintf(stderr, "bowduel campaign: cannot write %s\n", csv.string().c_str());
        return kExitFailure;
    }
    if (int rc = writeReport(rows, plan.out, levelCount, chartTitle(to - from)); rc != kExitOk) {
        // The unfinished campaign.csv is taken away, and an older one keeps its place.
        fs::remove(partPath(csv), ec);
        return rc;
    }
    if (!commitFile(csv)) {
        std::fprintf(stderr, "bowduel campaign: cannot write %s\n", csv.string().c_str());
        return kExitFailure;
    }
    if (failures == 0) removeStores();
    std::printf(
        "bowduel campaign: %lld sessions in %s, %s, levels.csv and campaign.png\n", sessionsTotal,
        clockText(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count()).c_str(),
        csv.string().c_str());
    // The report is written in spite of faults, but the exit code tells a script that some runs
    // stopped early or some books did not balance.
    if (failures > 0) {
        std::fprintf(stderr, "bowduel campaign: %zu fault%s (above)\n", failures, failures == 1 ? "" : "s");
        return kExitFailure;
    }
    return kExitOk;
}

}  // namespace app

#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

// `bowduel balance ...`: the designers' sweep. Every level is played `runs` times at every
// skill by the autoplayer, each run a fresh game process with its own profile and seed, several
// at once; the results land in DIR/balance.csv and DIR/balance.png.
int runBalance(int argc, char** argv);

// One row of the report: a level at a skill (or survival at a skill, level 0), with a kit.
struct BalanceRow {
    bool survival = false;
    int level = 0;
    float skill = 0.f;
    int runs = 0;
    int wins = 0;
    double meanSeconds = 0, p90Seconds = 0;
    double hpLeft = 0;  // hero hit points at the end, mean over runs
    double coins = 0, shots = 0;
    double hitRate = 0;  // hits on enemies per projectile launched
    double headShots = 0, continues = 0, kills = 0;
    int timeouts = 0;           // runs still undecided when their time was up (counted as losses)
    std::string kit = "start";  // what the hero carried: "start" or "best"
    double winRate() const { return runs > 0 ? double(wins) / double(runs) : 0.0; }
};

// The report's header and rows as CSV text (the header only when `header`).
std::string balanceCsv(const std::vector<BalanceRow>& rows, bool header);

// Reads rows back from a report written by balanceCsv (for comparisons); false on a bad file.
bool readBalanceCsv(const std::string& path, std::vector<BalanceRow>& rows, std::string* error);

// Draws the report as a picture (1280x720): win rate by level, one line per skill, boss levels
// marked, mean duration bars beneath, and survival figures when present. False (with `error`)
// when the picture cannot be made or written.
bool drawBalanceChart(const std::vector<BalanceRow>& rows, const std::string& title,
                      const std::string& pngPath, std::string* error);

}  // namespace app

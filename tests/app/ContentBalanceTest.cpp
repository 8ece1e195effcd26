// The shipped levels still play as the committed balance report says. A small seeded sweep at
// skill 0.6 replays the report's own first 20 runs for a spread of levels (a run's seed depends
// only on its level, skill and number); a content change that passes --check-content but moves
// one of these levels' win rates by more than 20 points fails here, until the report is made
// again (bowduel balance ... --out docs/balance). The levels are ones the report puts between
// the extremes, where a change shows (a level won every time says little), a boss among them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "support/GameExe.h"

namespace fs = std::filesystem;

namespace {

// Win rate by level at `skill` from a balance.csv, played with a fresh profile (the `start` kit;
// a report without the kit column is one).
std::map<int, double> winRates(const std::string& csv, const std::string& skill) {
    std::map<int, double> out;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) f.push_back(cell);
        if (f.size() < 6 || f[0] != "adventure" || f[2] != skill) continue;
        if (f.size() > 16 && f[16] != "start") continue;
        out[std::stoi(f[1])] = std::stod(f[5]);
    }
    return out;
}

TEST(ContentBalance, ShippedLevelsPlayAsTheCommittedReportSays) {
    const fs::path dir = testsupport::scratchDir("bowduel_content_balance_");
    const std::string report =
        testsupport::slurp(fs::path(BOWDUEL_ASSET_DIR) / "../docs/balance/balance.csv");
    ASSERT_FALSE(report.empty()) << "docs/balance/balance.csv is missing";
    const auto expected = winRates(report, "0.60");

    ASSERT_EQ(testsupport::runGame(dir, "--check-content").exitCode, 0);
    const int levels[] = {10, 15, 21, 33, 42, 47};
    std::string list;
    for (int l : levels) list += (list.empty() ? "" : ",") + std::to_string(l);
    auto r = testsupport::runGame(
        dir, "balance --levels " + list + " --runs 20 --skill 0.6 --jobs 4 --out rep", "", 600);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto measured = winRates(testsupport::slurp(dir / "rep/balance.csv"), "0.60");
    for (int l : levels) {
        ASSERT_TRUE(expected.count(l) && measured.count(l)) << "level " << l;
        EXPECT_LE(std::fabs(measured.at(l) - expected.at(l)), 0.20)
            << "level " << l << " now wins " << measured.at(l) * 100 << " % at skill 0.6, the report says "
            << expected.at(l) * 100 << " %";
    }
    fs::remove_all(dir);
}

}  // namespace

#pragma once
#include <array>
#include <string>
#include <vector>

namespace app {

// `bowduel campaign ...`: a month of play of simulated players. Each run is one player with a
// store of its own; each day of it holds a few sessions, each a game process on that day's date
// in which the autoplayer runs Home's errands by its policy and plays; the event streams are
// read into DIR/campaign.csv (per run and day), DIR/levels.csv (per level) and DIR/campaign.png.
int runCampaign(int argc, char** argv);

// Where money comes from and where it goes, as the report's columns name them.
constexpr std::array<const char*, 6> kCampaignSources = {"battle",      "gift",  "wheel",
                                                         "achievement", "video", "exchange"};
constexpr std::array<const char*, 6> kCampaignSinks = {"heroes", "weapons", "upgrades",
                                                       "skills", "stakes",  "exchange"};

// One row of campaign.csv: a run's day.
struct CampaignDay {
    std::string policy;
    int run = 0;  // from 1
    int day = 0;  // from 1
    std::string date;
    int level = 1;  // the highest unlocked level at the day's end
    int attempts = 0, wins = 0;
    double minutes = 0;
    std::array<long long, 6> coinsIn{}, coinsOut{}, gemsIn{}, gemsOut{};
    long long coins = 0, gems = 0;      // the stored balances at the day's end
    long long coinGap = 0, gemGap = 0;  // sources - sinks - change of the stored balance
    // The levels first won that day, with the attempts each took: "level:attempts" by spaces.
    std::string firstWon;
};

// campaign.csv's text (the header only when `header`).
std::string campaignCsv(const std::vector<CampaignDay>& rows, bool header);
bool readCampaignCsv(const std::string& path, std::vector<CampaignDay>& rows, std::string* error);

// One row of levels.csv: when a level is first won, over the runs that won it.
struct CampaignLevel {
    int level = 0;
    int runs = 0, won = 0;
    double dayMedian = 0, dayP10 = 0, dayP90 = 0;
    double attemptsMedian = 0, attemptsMean = 0;
};
std::vector<CampaignLevel> campaignLevels(const std::vector<CampaignDay>& rows, int levelCount);
std::string levelsCsv(const std::vector<CampaignLevel>& levels);

// The picture (1280x720): level by day (median and the 10th-90th percentile band), coin sources
// and sinks stacked per day (means over runs).
bool drawCampaignChart(const std::vector<CampaignDay>& rows, const std::string& title,
                       const std::string& pngPath, std::string* error);

}  // namespace app

#pragma once
#include <string_view>

namespace game {

// How a simulated player of the campaign spends and which videos it takes: a row of a small
// table, one per kind of player. A new kind is a new row; every rule is a plain field, read by
// the bot on Home and in the battle.
struct CampaignPolicy {
    const char* name = "thrifty";
    // Home: every policy claims the daily gift, the wheel's free spin (a video) and every
    // achievement it can.
    bool upgradeHeroDamage = true;  // the equipped hero's damage, whenever the coins are there
    bool buyNextHero = false;       // the next hero of the shop, as soon as it is affordable
    bool buyNextBow = false;        // the next bow of the weapon shop, likewise
    // Upgrades keep back the price of the next purchase the policy wants (it saves for it).
    bool upgradesSaveForPurchases = false;
    // When the coins fall short of the next coin purchase the policy wants (the cheaper of the
    // next hero and the next bow) and the gems make up the rest, exchange just the gems that do,
    // keeping back the gems of a gem-priced next hero.
    bool exchangeGemsForPurchases = false;
    int paidSpinsPerVisit = 0;         // spins with a coin stake on each Home visit
    int paidSpinShareOfCoins = 2;      // the stake is at most 1/N of the coins held
    bool videoMissedGiftDays = false;  // a missed day of the calendar, for a video
    bool videoLadder = false;          // the battle's daily ladder of video gifts
    bool videoDoubleCoins = false;     // the result panel's double coins
    bool videoBossReward = false;      // the boss reward's x4
    bool takeContinue = true;          // the continue offer after a loss (a video)
    int survivalPercent = 0;           // the share of a session's minutes played in survival
};

namespace CampaignPolicies {

// The policies by name: thrifty, spender, video. Null for an unknown name.
const CampaignPolicy* find(std::string_view name);
// Their names, comma-separated, for messages.
const char* names();

}  // namespace CampaignPolicies

}  // namespace game

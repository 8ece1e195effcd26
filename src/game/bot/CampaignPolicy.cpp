/*
 * Builds three preset players from the struct's defaults, each function changing just the fields
 * that differ, and keeps them in one constant table made on the first lookup. find() hands out a
 * pointer into that table, so it stays valid for the rest of the run.
 */
#include "game/bot/CampaignPolicy.h"

#include <array>

namespace game {

namespace {

CampaignPolicy thrifty() {
    CampaignPolicy p;
    p.name = "thrifty";
    return p;
}

CampaignPolicy spender() {
    CampaignPolicy p;
    p.name = "spender";
    p.buyNextHero = true;
    p.buyNextBow = true;
    p.upgradesSaveForPurchases = true;
    p.exchangeGemsForPurchases = true;
    p.paidSpinsPerVisit = 1;
    p.survivalPercent = 20;
    return p;
}

CampaignPolicy video() {
    CampaignPolicy p = thrifty();
    p.name = "video";
    p.videoMissedGiftDays = true;
    p.videoLadder = true;
    p.videoDoubleCoins = true;
    p.videoBossReward = true;
    p.survivalPercent = 10;
    return p;
}

const std::array<CampaignPolicy, 3>& table() {
    static const std::array<CampaignPolicy, 3> t{thrifty(), spender(), video()};
    return t;
}

}  // namespace

const CampaignPolicy* CampaignPolicies::find(std::string_view name) {
    for (const CampaignPolicy& p : table())
        if (name == p.name) return &p;
    return nullptr;
}

// Written by hand: a row added to table() has to be added here too.
const char* CampaignPolicies::names() { return "thrifty, spender, video"; }

}  // namespace game

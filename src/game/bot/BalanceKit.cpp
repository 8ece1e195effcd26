/*
 * Turns a kit choice into a complete player profile derived from the loaded content. The start kit
 * is a copy of the content's own game data with the limits set. The best kit replaces the unlock
 * lists in that copy with every hero, bow, axe and spear at kKitTopLevel, then equips the hero and
 * bow that rank highest at that level.
 */
#include "game/bot/BalanceKit.h"

#include "game/data/GameConfig.h"
#include "game/data/WeaponCurve.h"

namespace game {

const char* balanceKitName(BalanceKit kit) { return kit == BalanceKit::best ? "best" : "start"; }

bool parseBalanceKit(std::string_view text, BalanceKit& kit) {
    if (text == "start") return kit = BalanceKit::start, true;
    if (text == "best") return kit = BalanceKit::best, true;
    // Unknown text leaves `kit` untouched, so a value the caller set beforehand survives.
    return false;
}

int strongestHero(const HeroData& heroes) {
    int best = -1;
    double bestPower = -1;
    for (size_t i = 0; i < heroes.heroInfos.size(); ++i) {
        const HeroInfo& h = heroes.heroInfos[i];
        const double dame = double(h.dameBefore) + GameConfig::getPoint(kKitTopLevel, h.addPointDame);
        const double hp = double(h.hpBefore) + GameConfig::getPoint(kKitTopLevel, h.addPointHp);
        // Ranking by the product favours balance: 20 x 20 = 400 loses to 15 x 30 = 450. On a tie
        // the later hero wins, and an empty list leaves -1.
        if (dame * hp >= bestPower) {
            bestPower = dame * hp;
            best = int(i);
        }
    }
    return best;
}

namespace {
int arrowsPerRelease(ArcherySkill skill) {
    switch (skill) {
        case ArcherySkill::one:
            return 1;
        case ArcherySkill::two:
        case ArcherySkill::duplicate:
            return 2;
        case ArcherySkill::three:
            return 3;
    }
    return 1;
}
}  // namespace

int bestBow(const WeaponesData& weapons) {
    int best = -1, bestArrows = -1, bestDamage = -1;
    for (size_t i = 0; i < weapons.archeryInfos.size(); ++i) {
        const ArcheryInfo& b = weapons.archeryInfos[i];
        const int arrows = arrowsPerRelease(b.archerySkill);
        const int damage = WeaponCurve::damageAt(b.damage, b.pointUpgrade, kKitTopLevel);
        // Arrow count comes before damage: two arrows at 10 beat one at 50. Damage only separates
        // equal counts, with ties going to the later bow.
        if (arrows > bestArrows || (arrows == bestArrows && damage >= bestDamage)) {
            best = int(i);
            bestArrows = arrows;
            bestDamage = damage;
        }
    }
    return best;
}

GameData balanceKitProfile(const GameContent& content, BalanceKit kit) {
    GameData g = content.gameData;
    g.setLimits(content.limits());
    if (kit == BalanceKit::start) return g;
    const int hero = strongestHero(content.heroData);
    const int bow = bestBow(content.weaponesData);
    // Checked before the unlocks are cleared, so content without heroes or bows yields the start
    // profile rather than an equipped index of -1.
    if (hero < 0 || bow < 0) return g;
    g.heroUnlocks.clear();
    for (size_t i = 0; i < content.heroData.heroInfos.size(); ++i) {
        // Ids are list positions, matching the indices that strongestHero and bestBow return.
        HeroUnlock u{int(i)};
        u.levelDame = u.levelHp = kKitTopLevel;
        g.heroUnlocks.push_back(u);
    }
    g.weaponesUnlocks.clear();
    auto own = [&g](Weapons kind, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            WeaponesUnlock w{kind, int(i)};
            w.level = kKitTopLevel;
            g.weaponesUnlocks.push_back(w);
        }
    };
    own(Weapons::Archery, content.weaponesData.archeryInfos.size());
    own(Weapons::axe, content.weaponesData.axeInfos.size());
    own(Weapons::Spear, content.weaponesData.spearInfos.size());
    g.idHeroEquiped = hero;
    g.weaponsEquiped = Weapons::Archery;
    g.idWeaponeEquiped = bow;
    // Selects the last mission by index: 20 missions give 19.
    if (!content.missionData.missions.empty()) g.missionNum = int(content.missionData.missions.size()) - 1;
    return g;
}

}  // namespace game

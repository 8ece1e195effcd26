// The balance sweep's kits: which hero and bow the best kit carries, and that the profile it makes
// is one the game loads as it is (the store's own repair changes nothing in it).
#include <gtest/gtest.h>

#include "game/bot/BalanceKit.h"

namespace {

using namespace game;

HeroInfo hero(int dame, int hp, int dameStep, int hpStep) {
    HeroInfo h;
    h.dameBefore = dame;
    h.hpBefore = hp;
    h.addPointDame.assign(10, dameStep);
    h.addPointHp.assign(10, hpStep);
    h.addCoin.assign(10, 1);
    return h;
}

ArcheryInfo bow(ArcherySkill skill, int damage, int step) {
    ArcheryInfo b;
    b.archerySkill = skill;
    b.damage = damage;
    b.pointUpgrade.assign(10, step);
    return b;
}

TEST(BalanceKit, TheBestKitTakesWhatIsStrongestAtTheTopLevel) {
    struct Case {
        const char* what;
        std::vector<HeroInfo> heroes;
        int hero;
    } heroCases[] = {
        // A hero strong at level 0 but slow to grow loses to one that grows faster.
        {"growth beats the start", {hero(200, 2000, 1, 1), hero(50, 500, 10, 60)}, 1},
        {"the later of equals", {hero(50, 500, 5, 25), hero(50, 500, 5, 25)}, 1},
        {"the first when it is stronger", {hero(60, 600, 6, 30), hero(50, 500, 5, 25)}, 0},
    };
    for (const Case& c : heroCases) {
        HeroData h;
        h.heroInfos = c.heroes;
        EXPECT_EQ(strongestHero(h), c.hero) << c.what;
    }
    struct BowCase {
        const char* what;
        std::vector<ArcheryInfo> bows;
        int bow;
    } bowCases[] = {
        {"three arrows beat more damage",
         {bow(ArcherySkill::three, 10, 1), bow(ArcherySkill::two, 90, 9)},
         0},
        {"a doubling bow counts as two",
         {bow(ArcherySkill::duplicate, 10, 1), bow(ArcherySkill::one, 90, 9)},
         0},
        {"equal arrows: the shop's damage at the top",
         {bow(ArcherySkill::two, 90, 1), bow(ArcherySkill::duplicate, 10, 2)},
         1},
    };
    for (const BowCase& c : bowCases) {
        WeaponesData w;
        w.archeryInfos = c.bows;
        EXPECT_EQ(bestBow(w), c.bow) << c.what;
    }
}

TEST(BalanceKit, TheBestProfileOwnsEverythingAtTheTopAndPassesTheLoadRepair) {
    GameContent content;
    std::vector<std::string> errors;
    ASSERT_TRUE(loadContent(defaultContentDir(), content, errors)) << (errors.empty() ? "" : errors.front());

    GameData start = balanceKitProfile(content, BalanceKit::start);
    EXPECT_EQ(start.toText(), content.gameData.toText());

    GameData best = balanceKitProfile(content, BalanceKit::best);
    EXPECT_EQ(best.idHeroEquiped, strongestHero(content.heroData));
    EXPECT_EQ(best.weaponsEquiped, Weapons::Archery);
    EXPECT_EQ(best.idWeaponeEquiped, bestBow(content.weaponesData));
    EXPECT_EQ(best.heroUnlocks.size(), content.heroData.heroInfos.size());
    EXPECT_EQ(best.weaponesUnlocks.size(), content.weaponesData.archeryInfos.size() +
                                               content.weaponesData.axeInfos.size() +
                                               content.weaponesData.spearInfos.size());
    const HeroUnlock* equipped = best.heroUnlock(best.idHeroEquiped);
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(equipped->levelDame, kKitTopLevel);
    EXPECT_EQ(equipped->levelHp, kKitTopLevel);
    const WeaponesUnlock* b = best.weaponUnlock(Weapons::Archery, best.idWeaponeEquiped);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->level, kKitTopLevel);
    // The coins and counters are the fresh profile's: the kits differ in equipment only.
    EXPECT_EQ(best.coin, start.coin);
    EXPECT_EQ(best.gem, start.gem);
    // What the game's load repair would change, it must not need to.
    const std::string before = best.toText();
    EXPECT_TRUE(best.validate().empty());
    EXPECT_EQ(best.toText(), before);
}

}  // namespace

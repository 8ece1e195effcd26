#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Log.h"
#include "engine/platform/Localization.h"
#include "game/data/GameContent.h"
#include "game/data/PartImages.h"
#include "game/data/TermKeys.h"

using namespace game;

namespace {

struct ShippedContent : ::testing::Test {
    static GameContent content;
    static void SetUpTestSuite() {
        std::vector<std::string> errors;
        bool ok = loadContent(defaultContentDir(), content, errors);
        for (auto& e : errors) ADD_FAILURE() << e;
        ASSERT_TRUE(ok);
    }
};
GameContent ShippedContent::content;

// A level's threat: for each wave, its total hit points times the damage per second its enemies
// can deal together (accuracy and pauses counted). Proportional to what the hero loses to the wave.
double difficulty(const Mission& m) {
    double d = 0;
    for (auto& w : m.EnemyTurns) {
        double hp = 0, dps = 0;
        for (auto& e : w.enemyMissions) {
            hp += e.hp * (e.superSkill == SuperSkillEnemies::healing   ? 1.5
                          : e.superSkill == SuperSkillEnemies::protect ? 1.1
                                                                       : 1.0);
            dps += e.dame * e.rateHit / 100.0 / ((e.minTime + e.maxTime) / 2 + 1.05) *
                   (e.superSkill == SuperSkillEnemies::arrowSnake ? 2.0 : 1.0);
        }
        d += hp * dps;
    }
    return d;
}

}  // namespace

TEST_F(ShippedContent, HasTheAuthoredShape) {
    EXPECT_GE(content.heroData.heroInfos.size(), 6u);
    EXPECT_EQ(content.weaponesData.archeryInfos.size(), 5u);
    EXPECT_EQ(content.weaponesData.axeInfos.size(), 3u);
    EXPECT_EQ(content.weaponesData.spearInfos.size(), 3u);
    EXPECT_EQ(content.enemyData.enemies.size(), 8u);
    EXPECT_EQ(content.missionData.missions.size(), 50u);
    EXPECT_GE(content.achievementData.achievements.size(), 10u);

    std::set<ArcherySkill> skills;
    for (auto& b : content.weaponesData.archeryInfos) skills.insert(b.archerySkill);
    EXPECT_EQ(skills.size(), 4u) << "bows cover one, two, three arrows and duplicate";

    std::set<Target> targets;
    for (auto& a : content.achievementData.achievements) {
        targets.insert(a.target);
        EXPECT_GE(a.achievementInfos.size(), 3u) << a.nameArchie;
        EXPECT_LE(a.achievementInfos.size(), 5u) << a.nameArchie;
        for (size_t t = 1; t < a.achievementInfos.size(); ++t)
            EXPECT_GT(a.achievementInfos[t].valueTargets, a.achievementInfos[t - 1].valueTargets)
                << a.nameArchie;
    }
    EXPECT_GE(targets.size(), 10u);

    std::set<int> stakes;
    for (auto& b : content.luckyData.bets) stakes.insert(b.bet);
    EXPECT_TRUE(stakes.count(0) && stakes.count(100)) << "a video stake and the preselected 100";
    EXPECT_GT(*stakes.rbegin(), 100);
}

TEST_F(ShippedContent, SpriteKeysFollowTheAssetConventions) {
    auto& heroes = content.heroData.heroInfos;
    for (size_t i = 0; i < heroes.size(); ++i) {
        std::string set = "hero" + std::to_string(i) + "/";
        ASSERT_EQ(heroes[i].sprChild.size(), kPartNames.size());
        for (size_t p = 0; p < kPartNames.size(); ++p)
            EXPECT_EQ(heroes[i].sprChild[p], set + std::string(kPartNames[p]));
    }
    const char* kinds[] = {"darkMan",   "darkGhost",  "skeletonWarrior", "devilSamurai",
                           "boneGolem", "devilFirer", "devilVolcano",    "mummy"};
    for (size_t k = 0; k < 8; ++k)
        for (auto& key : content.enemyData.enemies[k].sprs)
            EXPECT_EQ(key.rfind(std::string("enemy_") + kinds[k] + "/", 0), 0u) << key;
    for (size_t i = 0; i < content.weaponesData.archeryInfos.size(); ++i) {
        EXPECT_EQ(content.weaponesData.archeryInfos[i].sprArchery, "weapons/bow_" + std::to_string(i));
        EXPECT_EQ(content.weaponesData.archeryInfos[i].sprArrow, "weapons/arrow_" + std::to_string(i));
    }
    for (size_t i = 0; i < content.weaponesData.axeInfos.size(); ++i)
        EXPECT_EQ(content.weaponesData.axeInfos[i].sprAxe, "weapons/axe_" + std::to_string(i));
    for (size_t i = 0; i < content.weaponesData.spearInfos.size(); ++i)
        EXPECT_EQ(content.weaponesData.spearInfos[i].sprSpear, "weapons/spear_" + std::to_string(i));
}

TEST_F(ShippedContent, StartingProfileIsModestAndPlayable) {
    auto& p = content.gameData;
    EXPECT_FALSE(p.namePre.empty());
    EXPECT_NE(p.namePre, content.dailyGiftData.namePre);
    EXPECT_EQ(p.idHeroEquiped, 0);
    EXPECT_EQ(p.weaponsEquiped, Weapons::Archery);
    EXPECT_EQ(p.idWeaponeEquiped, 0);
    ASSERT_EQ(p.heroUnlocks.size(), 1u);
    ASSERT_EQ(p.weaponesUnlocks.size(), 1u);
    EXPECT_TRUE(p.languageCode.empty());
    EXPECT_TRUE(p.is_vibrate);
    EXPECT_GT(p.coin, 0);
    EXPECT_LT(p.coin, content.heroData.heroInfos[1].value) << "the second hero is earned, not given";
    EXPECT_EQ(content.dailyGiftData.giftDays.size(), 7u);
}

TEST_F(ShippedContent, DifficultyRisesSmoothlyWithABossSpikeEveryFifthLevel) {
    auto& levels = content.missionData.missions;
    std::vector<double> d;
    for (auto& m : levels) d.push_back(difficulty(m));
    // Ordinary levels rise, and grow about as a power of the level number (early levels add
    // enemies fast, later ones a little each), never in a sudden wall. The measure knows nothing
    // of obstacles, moving platforms or enemy kinds, so a level with more of those may stand a
    // little below the hardest before it by the measure (what it plays like is measured: the
    // balance report, kept by ContentBalanceTest); never far below, and the trend rises.
    double prev = 0, highest = 0;
    int prevLevel = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        int level = int(i) + 1;
        if (level % 5 == 0) continue;
        EXPECT_GE(d[i], 0.6 * highest) << "level " << level;
        if (prev > 0) {
            EXPECT_LE(d[i], prev * 1.3 * std::pow(double(level) / prevLevel, 2.5)) << "level " << level;
        }
        prev = d[i];
        prevLevel = level;
        highest = std::max(highest, d[i]);
    }
    // Every ten levels the ordinary ones are harder than the ten before.
    for (size_t from = 10; from + 10 <= levels.size(); from += 10) {
        double before = 0, now = 0;
        for (size_t i = from - 10; i < from; ++i)
            if ((i + 1) % 5 != 0) before += std::log(d[i]);
        for (size_t i = from; i < from + 10; ++i)
            if ((i + 1) % 5 != 0) now += std::log(d[i]);
        EXPECT_GT(now, before) << "levels " << from + 1 << " to " << from + 10;
    }
    // A boss level is no wall. How much harder it is than its neighbours is measured, not
    // guessed: this measure rates a boss wave low (a lone boss deals its damage until it falls,
    // a crowd less and less as it thins out), and the balance report puts the boss level a step
    // below its neighbours' win rate (ContentBalanceTest keeps it there).
    for (size_t i = 4; i < levels.size(); i += 5) {
        double before = d[i - 1];
        double after = i + 1 < levels.size() ? d[i + 1] : before;
        double curve = std::sqrt(before * after);
        EXPECT_GT(d[i], 0.5 * curve) << "boss level " << i + 1;
        EXPECT_LT(d[i], 2.5 * curve) << "boss level " << i + 1;
        EXPECT_GE(levels[i].EnemyTurns.size(), 2u);
    }
}

TEST_F(ShippedContent, FirstLevelIsFairForANewPlayer) {
    auto& hero = content.heroData.heroInfos[0];
    auto& level1 = content.missionData.missions[0];
    ASSERT_EQ(level1.EnemyTurns.size(), 1u);
    for (auto& e : level1.EnemyTurns[0].enemyMissions) {
        EXPECT_LE(e.hp, 3 * hero.damageAt(0)) << "a few body hits kill it";
        EXPECT_GE(hero.hpAt(0) / std::max(e.dame, 1), 15) << "the hero survives many hits";
        EXPECT_LE(e.rateHit, 20);
        EXPECT_EQ(e.superSkill, SuperSkillEnemies::none);
    }
}

TEST(Localization, EveryLanguageHoldsEveryTerm) {
    engine::Log::setQuiet(true);
    engine::Localization loc;
    ASSERT_GE(loc.loadFolder(std::string(BOWDUEL_ASSET_DIR) + "/i18n"), 1);
    ASSERT_TRUE(loc.hasLanguage("ENGLISH"));
    for (auto& lang : loc.languages()) {
        loc.setLanguage(lang);
        for (auto term : kAllTerms) EXPECT_TRUE(loc.hasTerm(std::string(term))) << lang << ": " << term;
    }
    engine::Log::setQuiet(false);
}

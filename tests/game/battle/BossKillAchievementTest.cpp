// The boss-kill achievement of the shipped table can be earned: beating the first boss level
// reaches its first tier, and the ordinary waves before the boss count for nothing.
#include <algorithm>

#include "game/data/AchievementData.h"
#include "support/BattleFixture.h"

using namespace battletest;

namespace {

const game::Achievement* bossAchievement(const game::DataHolder& d, size_t* index) {
    auto& list = d.achievementData.achievements;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].target == game::Target::BossKill) {
            *index = i;
            return &list[i];
        }
    return nullptr;
}

struct BossKill : BattleFixture {};

}  // namespace

TEST_F(BossKill, BeatingTheFirstBossLevelReachesTheFirstTier) {
    missionNum = 4;  // level 5, the first boss level of the shipped table
    start();
    size_t index = 0;
    const game::Achievement* a = bossAchievement(*data, &index);
    ASSERT_NE(a, nullptr) << "the shipped achievements count boss kills";
    // Appended after the first ten: the progress players already keep, stored by position,
    // stays with the achievement it belongs to.
    EXPECT_GE(index, 10u);
    ASSERT_FALSE(a->achievementInfos.empty());

    ASSERT_TRUE(gm->isBossLevel());
    untilFirstWave();
    const int waves = int(gm->mission()->EnemyTurns.size());
    for (int w = 0; w < waves; ++w) {
        ASSERT_FALSE(gm->enemies().empty()) << "wave " << w;
        if (w < waves - 1) {
            killAll();
            EXPECT_EQ(profile().counterOf(game::Target::BossKill), 0) << "wave " << w;
            seconds(2.6);
        }
    }
    const int bosses = int(std::count_if(gm->enemies().begin(), gm->enemies().end(),
                                         [](game::Enemy* e) { return e && !e->is_die; }));
    killAll();
    EXPECT_EQ(profile().counterOf(game::Target::BossKill), bosses);
    EXPECT_GE(profile().counterOf(game::Target::BossKill), a->achievementInfos.front().valueTargets);
}

// Every enemy of a boss level's last wave that dies counts one boss kill; the waves before it
// and the ordinary level after it count none.
TEST_F(BossKill, OnlyTheLastWaveOfABossLevelCounts) {
    missions.assign(6, level(3, 1));
    missions[4] = level(3, 2);  // level 5: two in each wave
    missionNum = 4;
    start();
    ASSERT_TRUE(gm->isBossLevel());
    untilFirstWave();
    for (int w = 0; w < 2; ++w) {
        ASSERT_EQ(gm->enemies().size(), 2u) << "wave " << w;
        killAll();
        EXPECT_EQ(profile().numKillBoss, 0) << "wave " << w;
        seconds(2.6);
    }
    ASSERT_EQ(gm->round(), 2);
    ASSERT_EQ(gm->enemies().size(), 2u);
    killAll();
    EXPECT_EQ(profile().numKillBoss, 2);

    missionNum = 5;  // level 6 is no boss level
    start();
    ASSERT_FALSE(gm->isBossLevel());
    untilFirstWave();
    for (int w = 0; w < 3; ++w) {
        ASSERT_FALSE(gm->enemies().empty()) << "wave " << w;
        killAll();
        seconds(2.6);
    }
    EXPECT_EQ(profile().numKillBoss, 0);
    EXPECT_GE(profile().numEnemyKill, 3);
}

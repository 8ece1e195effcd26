// The boss-kill achievement of the shipped table can be earned: beating the first boss level
// reaches its first tier, and the ordinary waves before the boss count for nothing.
#include <algorithm>

#include "support/BattleFixture.h"
#include "game/data/AchievementData.h"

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
    const int waves = int(gm->currentMission->EnemyTurns.size());
    for (int w = 0; w < waves; ++w) {
        ASSERT_FALSE(gm->enemiesIns.empty()) << "wave " << w;
        if (w < waves - 1) {
            killAll();
            EXPECT_EQ(profile().counterOf(game::Target::BossKill), 0) << "wave " << w;
            seconds(2.6);
        }
    }
    const int bosses = int(std::count_if(gm->enemiesIns.begin(), gm->enemiesIns.end(),
                                         [](game::Enemy* e) { return e && !e->is_die; }));
    killAll();
    EXPECT_EQ(profile().counterOf(game::Target::BossKill), bosses);
    EXPECT_GE(profile().counterOf(game::Target::BossKill), a->achievementInfos.front().valueTargets);
}

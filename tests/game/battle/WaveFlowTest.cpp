// Waves, slots, boss levels and the survival stream.
#include <set>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Vibrator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/ObstaclesBase.h"
#include "support/BattleFixture.h"

using namespace battletest;
using game::EventStream;
using game::GameManager;
using game::GameMode;

namespace {

// Battles played through the real controller on simulated time. A test fills in missions, mode,
// missionNum or seed first and then calls start(), which builds the battle from them; what
// happened is read from the controller, the profile and the event stream.
struct WaveFlow : BattleFixture {
    // Clears each wave as soon as it stands, until the level is won; returns the progress values.
    void clearLevel(int waves) {
        untilFirstWave();
        for (int w = 0; w < waves; ++w) {
            // A failed ASSERT leaves this helper only, not the test that called it, so the
            // caller's own checks still run after it.
            ASSERT_EQ(int(gm->enemies().size()) > 0, true) << "wave " << w;
            killAll();
            // The wait follows the last wave too, so on return the win is about 0.1 s old; the
            // callers' further waits count from there.
            seconds(2.1);  // the last death schedules the next wave 2 s later
        }
    }
};

}  // namespace

TEST_F(WaveFlow, OpeningTimesAndLevelText) {
    missions = {level(2, 1)};
    start();
    EXPECT_FALSE(gm->battleRunning());
    // The clock stands at 1.75, 1.85 and 2.35 s at the three checks: the attempt goes live between
    // the first two, and the first enemy appears between the last two. Shots are thus possible
    // before there is anything to hit.
    seconds(1.75);
    EXPECT_FALSE(gm->battleRunning());
    seconds(0.1);
    EXPECT_TRUE(gm->battleRunning());
    EXPECT_EQ(gm->views().txtLevel->text(), "Level : 1");
    EXPECT_EQ(EventStream::ins->count("spawn"), 0);
    seconds(0.5);
    EXPECT_EQ(EventStream::ins->count("spawn"), 1);
    EXPECT_NEAR(hero()->transform()->position().y, -1.f, 1e-4);
}

TEST_F(WaveFlow, FourWavesReadZeroToThreeQuartersThenFull) {
    // The second level is there so that the win has a next level to lead to.
    missions = {level(4, 2), level(1, 1)};
    start();
    clearLevel(4);
    auto p = waveProgress();
    ASSERT_EQ(p.size(), 4u);
    EXPECT_FLOAT_EQ(p[0], 0.f);
    EXPECT_FLOAT_EQ(p[1], 0.25f);
    EXPECT_FLOAT_EQ(p[2], 0.5f);
    EXPECT_FLOAT_EQ(p[3], 0.75f);
    // On an ordinary level the reading is wave / waves, so the fourth wave starts at 3/4 and the
    // bar becomes full with the win, not with the last wave. The 0.6 s let the bar's fill finish.
    seconds(0.6);
    EXPECT_FLOAT_EQ(gm->views().imgFillProcess->fillAmount(), 1.f);
    EXPECT_FALSE(gm->battleRunning());
    // The waits since the last death add up to 2.1 + 0.6 + 2.0 = 4.7 s, past the 2 s to the win
    // and the 2.5 s from there to its panel.
    seconds(2.0);  // the win is on the record with its panel
    EXPECT_EQ(EventStream::ins->count("win"), 1);
}

TEST_F(WaveFlow, BossLevelReadsThirdsAndShowsTheBossBar) {
    missions.assign(5, level(4, 1));  // level 5 (index 4) is a boss level
    missionNum = 4;
    start();
    untilFirstWave();
    EXPECT_TRUE(gm->isBossLevel());
    for (int w = 0; w < 4; ++w) {
        // The warning belongs to the third of the four waves, the one before the boss, and is
        // replaced by the boss's name in the next.
        if (w == 2) {
            ASSERT_TRUE(gm->views().txtNameHero->gameObject()->activeSelf());
            EXPECT_EQ(gm->views().txtNameHero->text(), "Boss is coming...");
        }
        if (w == 3) {
            auto* bossBar = gm->views().ui_Controller->fillHpBoss->transform()->parent()->gameObject();
            EXPECT_FALSE(bossBar->activeSelf());
            // The boss's bar is still hidden when the wave has just appeared and takes the place
            // of the wave progress bar within this wait, so both are checked after it.
            seconds(0.55);
            EXPECT_TRUE(bossBar->activeSelf());
            EXPECT_FALSE(gm->views().imgFillProcess->transform()->parent()->gameObject()->activeSelf());
            EXPECT_FLOAT_EQ(gm->views().ui_Controller->fillHpBoss->fillAmount(), 1.f);
            EXPECT_EQ(gm->views().txtNameHero->text(), gm->enemies().back()->_name);
            EXPECT_TRUE(gm->isBossWave());
        }
        // The spawn record's isBoss follows the level: enemies of the earlier waves carry it too.
        // Whether the boss itself is on the field is told by isBossWave, which the kill count goes
        // by.
        for (auto* r : EventStream::ins->all("spawn")) EXPECT_TRUE(r->getBool("isBoss"));
        killAll();
        seconds(2.1);
    }
    auto p = waveProgress();
    ASSERT_EQ(p.size(), 4u);
    // A boss level divides by one wave less, w / (waves - 1): with four waves that gives 0, 1/3,
    // 2/3 and 1, so the bar is full as the boss arrives.
    EXPECT_FLOAT_EQ(p[1], 1.f / 3.f);
    EXPECT_FLOAT_EQ(p[2], 2.f / 3.f);
    EXPECT_FLOAT_EQ(p[3], 1.f);
}

TEST_F(WaveFlow, SingleWaveBossLevelShowsAFullBar) {
    missions.assign(5, level(1, 1));
    missionNum = 4;
    start();
    untilFirstWave();
    // With one wave the boss level's w / (waves - 1) would be 0 / 0. The reading must be a plain
    // 1, and the bar must take it as well.
    auto p = waveProgress();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_FLOAT_EQ(p[0], 1.f);
    seconds(0.6);
    EXPECT_FLOAT_EQ(gm->views().imgFillProcess->fillAmount(), 1.f);
}

TEST_F(WaveFlow, LevelSixIsNoBossLevel) {
    missions.assign(6, level(2, 1));
    // missionNum counts from 0, so 5 is the sixth level; taking it for the level's shown number
    // would make this a boss level.
    missionNum = 5;
    start();
    untilFirstWave();
    EXPECT_FALSE(gm->isBossLevel());
    EXPECT_FALSE(EventStream::ins->first("spawn")->getBool("isBoss"));
}

TEST_F(WaveFlow, IthEnemyOfEveryWaveStandsOnTheIthPlatformOnAFreeSlot) {
    missions = {level(3, 3)};
    start();
    untilFirstWave();
    for (int w = 0; w < 3; ++w) {
        std::set<int> slots;
        for (size_t i = 0; i < gm->enemies().size(); ++i) {
            game::Enemy* e = gm->enemies()[i];
            // The platform comes from the pool by the enemy's place in the wave, while the slot it
            // stands on is drawn separately and kept in indexPos. Three different values in the
            // set show that no slot was given out twice, in later waves as well, after killAll has
            // freed them.
            EXPECT_EQ(e->platformDynamic, game::ObjectPooling::ins->platformDynamics[i]);
            slots.insert(e->platformDynamic->indexPos);
            EXPECT_FALSE(gm->slots()[size_t(e->platformDynamic->indexPos)].isEmpty);
        }
        EXPECT_EQ(slots.size(), 3u);
        killAll();
        seconds(2.1);
    }
}

TEST_F(WaveFlow, AWaveLargerThanTheSlotsSpawnsWhatFitsAndSaysSo) {
    missions = {level(1, 9)};
    start();
    // Capturing covers just the first wave's arrival, where the message is due. Nine enemies are
    // asked for and seven slots exist, so two are left out under one message, not one message
    // each.
    engine::Log::startCapture();
    untilFirstWave();
    engine::Log::stopCapture();
    EXPECT_EQ(gm->enemies().size(), 7u);
    EXPECT_EQ(gm->freeSlotCount(), 0);
    int lines = 0;
    for (auto& l : engine::Log::captured()) lines += l.find("only 7 can stand") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(WaveFlow, WinningTheHighestLevelRaisesItOnceAndStoresIt) {
    missions.assign(4, level(1, 1));
    // Level index 1 is also the highest unlocked, so the first win moves the profile to 2. The
    // replay plays index 1 again, now below 2, and its win must leave the profile alone while
    // still being recorded.
    missionNum = 1;
    start();
    clearLevel(1);
    EXPECT_EQ(profile().missionNum, 2);
    // The stored text is searched, not just the profile in memory: the new level must have been
    // written by the time of the win, before the result panel appears.
    EXPECT_NE(store().getString(profile().namePre).find("\"missionNum\":2"), std::string::npos);
    // The result panel comes 2.5 s after the win.
    seconds(2.6);
    EXPECT_TRUE(gm->views().ui_Controller->gameResult->activeSelf());
    gm->replay();  // level 2 again: now an older level
    seconds(1.6);
    clearLevel(1);
    EXPECT_EQ(profile().missionNum, 2);
    seconds(2.6);
    EXPECT_EQ(EventStream::ins->count("win"), 2);
}

TEST_F(WaveFlow, NextLevelAfterAnOlderLevelPlaysTheHighestUnlocked) {
    missions.assign(6, level(1, 1));
    missionNum = 4;
    levelOverride = 1;  // the player picked an older level
    start();
    ASSERT_EQ(gm->missionNumber(), 1);
    // -1 stands for no choice. With it in place NextLevel goes by the profile's highest level,
    // index 4, shown as Level : 5, and not to the level after the one just played.
    data->battleChoice.levelOverride = -1;
    clearLevel(1);
    seconds(2.6);
    gm->NextLevel();
    EXPECT_EQ(gm->missionNumber(), 4);
    seconds(2.6);
    EXPECT_EQ(gm->views().txtLevel->text(), "Level : 5");
}

// --- survival

TEST_F(WaveFlow, SurvivalGeneratorStats) {
    mode = GameMode::survial;
    start();
    untilFirstWave();
    struct Stat {
        int dame, hp, rateHit;
    };
    // Fresh runs of the generator alone, without the field.
    for (int run = 0; run < 40; ++run) {
        // Puts the count and the bases back to their start, so each of the forty runs begins at
        // enemy 1. The many runs are there because the values are random.
        gm->resetSurvivalTallies();
        std::vector<Stat> s;
        for (int k = 1; k <= 30; ++k) {
            // The bases are read before the call because a fifth enemy raises them during it.
            int dameBase = gm->survivalTallies().dameSaveSurvial,
                hpBase = gm->survivalTallies().hpSaveSurvial;
            gm->generateSurvivalEnemy();
            ASSERT_EQ(gm->survivalTallies().countEnemySurvial, k);
            // The generator leaves its enemy in a mission of one turn with one enemy, overwritten
            // at each call, so the values are copied out for the checks after the loop.
            const auto& m = gm->missionSurvial().EnemyTurns.at(0).enemyMissions.at(0);
            s.push_back({m.dame, m.hp, m.rateHit});
            // Each fifth enemy raises the damage base for good by its number plus 10 to 19: the
            // fifth itself by 15 to 24. Its own damage then lies above the new base, and it shoots
            // sooner than the others.
            if (k % 5 == 0) {
                // The bases climb to this enemy's values before its boost.
                EXPECT_GE(gm->survivalTallies().dameSaveSurvial, dameBase + k + 10);
                EXPECT_LT(gm->survivalTallies().dameSaveSurvial, dameBase + k + 20);
                EXPECT_GT(m.dame, gm->survivalTallies().dameSaveSurvial);
                EXPECT_GE(m.rateHit, 30);
                EXPECT_LT(m.rateHit, 50);
                EXPECT_GE(m.minTime, 2.f);
                EXPECT_LE(m.minTime, 3.f);
            } else {
                // The four enemies between leave the bases alone, so difficulty climbs in steps
                // and not with each enemy.
                EXPECT_EQ(gm->survivalTallies().dameSaveSurvial, dameBase);
                EXPECT_EQ(gm->survivalTallies().hpSaveSurvial, hpBase);
                EXPECT_GE(m.minTime, 2.3f);
                EXPECT_LE(m.minTime, 4.f);
                EXPECT_GE(m.maxTime - m.minTime, 0.5f - 1e-5f);
                EXPECT_LE(m.maxTime - m.minTime, 2.f + 1e-5f);
                if (k >= 25) {
                    EXPECT_EQ(m.rateHit, 40);
                }
            }
        }
        // The first enemy shows the sum: damage base 75, plus its number 1, plus a draw of 10 to
        // 19 gives 86 to 95. Health starts from 100 and adds the number and 20 to 50, giving 121
        // to 151.
        EXPECT_GE(s[0].dame, 86);
        EXPECT_LE(s[0].dame, 95);
        EXPECT_GE(s[0].hp, 121);
        EXPECT_LE(s[0].hp, 151);
        EXPECT_GE(s[0].rateHit, 16);
        EXPECT_LE(s[0].rateHit, 39);
    }
}

TEST_F(WaveFlow, SurvivalPacingQuickensEveryTwentyEnemies) {
    mode = GameMode::survial;
    start();
    untilFirstWave();
    // Each new enemy dies at once, so slots never run out; the waits are read from the spawns.
    std::vector<double> times;
    size_t seen = 0;
    while (times.size() < 46) {
        steps(1);
        // The event list grows for the whole battle, so seen marks how far it has been read and
        // each spawn's time is taken once.
        auto spawns = EventStream::ins->all("spawn");
        for (; seen < spawns.size(); ++seen) times.push_back(spawns[seen]->t);
        killAll();
        // Keeps a stalled stream from looping forever. At the slowest pace the 46 spawns need
        // about 19 * 4.5 + 20 * 3.5 + 6 * 2.5 = 170.5 s plus the opening, well under 400.
        ASSERT_LT(rt->time.time, 400.0);
    }
    // times counts from 0, so gap(20) is times[20] - times[19], the wait between the 20th spawn
    // and the 21st. That wait is the first of the quicker ones; the 46 times give gaps up to 45.
    auto gap = [&](int after) { return times[size_t(after)] - times[size_t(after - 1)]; };  // after the n-th
    for (int n = 1; n <= 19; ++n) {
        // Waits of 3 to 4.5 s drop by a full second after 20 enemies and again after 40. The 0.02
        // allows for spawns falling on whole frames.
        EXPECT_GE(gap(n), 3.0 - 0.02) << n;
        EXPECT_LE(gap(n), 4.5 + 0.02) << n;
    }
    for (int n = 20; n <= 39; ++n) {
        EXPECT_GE(gap(n), 2.0 - 0.02) << n;
        EXPECT_LE(gap(n), 3.5 + 0.02) << n;
    }
    for (int n = 40; n <= 45; ++n) {
        EXPECT_GE(gap(n), 1.0 - 0.02) << n;
        EXPECT_LE(gap(n), 2.5 + 0.02) << n;
    }
}

TEST_F(WaveFlow, SurvivalWithEverySlotTakenAddsNoneAndKeepsItsSchedule) {
    mode = GameMode::survial;
    start();
    // The run fills the seven slots (the hero stands through it).
    for (int i = 0; i < 60 && gm->freeSlotCount() > 0; ++i) {
        hero()->HP_current = float(hero()->HP_before);
        seconds(1.0);
    }
    ASSERT_EQ(gm->freeSlotCount(), 0);
    hero()->HP_before = 1000000000;  // and through the 20 s that follow
    hero()->HP_current = 1e9f;
    int before = EventStream::ins->count("spawn");
    int counted = gm->survivalTallies().countEnemySurvial;
    // The timer comes round several times in these 20 s with no slot free. It must neither spawn
    // nor count an enemy, since the count drives the difficulty, and it must set itself again, or
    // the stream would stop for good once a slot opened.
    seconds(20.0);
    EXPECT_EQ(EventStream::ins->count("spawn"), before);
    EXPECT_EQ(gm->survivalTallies().countEnemySurvial, counted);
    EXPECT_TRUE(gm->isInvoking("nextRound"));
}

TEST_F(WaveFlow, SurvivalFillsSevenSlotsAndNoMore) {
    mode = GameMode::survial;
    start();
    // Seven enemies need six waits of at most 4.5 s, 27 s after the first, so the field is full
    // well before the minute ends and the rest of it shows that no eighth arrives.
    for (int i = 0; i < 60; ++i) {
        hero()->HP_current = float(hero()->HP_before);  // the hero stands through it
        seconds(1.0);
    }
    EXPECT_EQ(gm->freeSlotCount(), 0);
    EXPECT_EQ(gm->enemies().size(), 7u);
    std::set<int> slots;
    for (auto* r : EventStream::ins->all("spawn")) slots.insert(int(r->getInt("slot")));
    EXPECT_EQ(slots.size(), 7u);
    EXPECT_EQ(EventStream::ins->count("spawn"), 7);
}

TEST_F(WaveFlow, SurvivalReplayEmptiesTheListAndRestartsTheRun) {
    mode = GameMode::survial;
    start();
    seconds(12.0);
    ASSERT_GE(gm->enemies().size(), 2u);
    hero()->HP_current = 0.f;
    hero()->die();
    // The hero's death must cancel the waiting spawn; left running, it would put an enemy on the
    // field behind the result panel.
    EXPECT_FALSE(gm->isInvoking("nextRound"));
    seconds(2.1);
    gm->onShowDialogGameLose();
    gm->replay();
    // The list is empty as soon as replay returns, before the new opening has run.
    EXPECT_TRUE(gm->enemies().empty());
    seconds(1.8);
    EXPECT_TRUE(gm->battleRunning());
    // 1.8 s after the replay the attempt is live but its first enemy is still to come, so the
    // tallies can be seen at their starting values; 0.3 s later that enemy stands.
    EXPECT_EQ(gm->survivalTallies().countEnemySurvial, 0);
    EXPECT_EQ(gm->survivalTallies().dameSaveSurvial, 75);
    EXPECT_EQ(gm->survivalTallies().hpSaveSurvial, 100);
    seconds(0.3);
    EXPECT_EQ(gm->enemies().size(), 1u);
    // The enemies of the last attempt are back in the pool, none of them standing.
    for (auto* e : game::ObjectPooling::ins->listPeron) EXPECT_FALSE(e->gameObject()->activeSelf());
}

TEST_F(WaveFlow, ScoreAndCoinLabels) {
    missions = {level(1, 1)};
    coins = 40;
    start();
    untilFirstWave();
    gm->AddScore(1234);
    EXPECT_EQ(gm->views().ui_Controller->txtScore->text(), "Score : 1234");
    // Adding nothing is harmless. Three coins go to the controller's balance, 40 + 3 = 43, and at
    // once to the profile's tally of earned coins, which leaves out the 40 the battle began with.
    gm->addCoin(0);
    EXPECT_EQ(profile().coin, 40);
    gm->addCoin(3);
    EXPECT_EQ(gm->getCoin(), 43);
    EXPECT_EQ(profile().coin, 40);  // brought up to date at the next save
    EXPECT_EQ(profile().numEarnGolds, 3);
}

TEST_F(WaveFlow, ObstaclesGoUpWithTheirWaveAndDownAtTheNext) {
    missions = {level(3, 1), level(1, 1)};
    missions[0].EnemyTurns[0].obstacles = game::Obstacles::rope;
    missions[0].EnemyTurns[1].obstacles = game::Obstacles::rope;  // the same obstacle twice running
    missions[0].EnemyTurns[2].obstacles = game::Obstacles::shaw;
    start();
    untilFirstWave();
    engine::GameObject* ropeParent = gm->views().rope->transform()->parent()->gameObject();
    ASSERT_TRUE(ropeParent->activeSelf());
    EXPECT_EQ(gm->obstacle(), gm->views().rope);
    // The rope's parent is placed 5 to 6 units above the hero, at a drawn height, so the
    // difference is checked and not a fixed position.
    float dy = ropeParent->transform()->position().y - hero()->transform()->position().y;
    EXPECT_GE(dy, 5.f - 1e-4f);
    EXPECT_LE(dy, 6.f + 1e-4f);
    EXPECT_FLOAT_EQ(ropeParent->transform()->position().x, -1.5f);

    killAll();
    seconds(2.1);
    // The same rope serves two waves running. Its take-down ends with the parent switched off, so
    // one still pending from the first wave would remove the rope just put up; the collider must
    // be back on too.
    seconds(1.5);  // past the take-down's second
    EXPECT_TRUE(ropeParent->activeSelf()) << "put up again for the second wave";
    auto* ropeCollider = gm->views().rope->gameObject()->getComponent<engine::Collider2D>();
    EXPECT_TRUE(ropeCollider->enabled());

    killAll();
    seconds(2.1);
    EXPECT_EQ(gm->obstacle(), gm->views().shaw);
    seconds(1.1);
    EXPECT_FALSE(ropeParent->activeSelf());
    EXPECT_TRUE(gm->views().shaw->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(WaveFlow, HeadHitShakesTheCameraAndVibratesOnlyWhenAllowed) {
    missions = {level(1, 1)};
    for (bool allowed : {true, false}) {
        // The setting is changed in the content before start() loads it, so each pass of the loop
        // plays a battle of its own. The camera shakes in both; the 150 vibration comes in the
        // allowed one alone.
        editContent = [allowed](game::GameContent& c) { c.gameData.is_vibrate = allowed; };
        start();
        engine::FakeVibrator vib;
        rt->services.vibrator = &vib;
        untilFirstWave();
        gm->camVibrate();
        steps(2);
        EXPECT_EQ(gm->views().camAnim->currentClipName(), "cameraVir");
        EXPECT_EQ(vib.calls, allowed ? std::vector<int>{150} : std::vector<int>{});
        seconds(0.5);
        EXPECT_NEAR(gm->views()._camera->transform()->position().x, 0.f, 1e-4);
        // vib lives for one pass of the loop, so the service must let go of its address before it
        // goes out of scope.
        rt->services.vibrator = nullptr;
    }
}

TEST_F(WaveFlow, OnlyTheBossWavesDeathsCountAsBossKills) {
    missions.assign(6, level(3, 2));  // level 5 (index 4) is a boss level
    missionNum = 4;
    start();
    untilFirstWave();
    for (int w = 0; w < 3; ++w) {
        // On this boss level the third wave is the boss wave, and both its enemies count as boss
        // kills. The total counts the other waves too: 3 * 2 = 6.
        EXPECT_EQ(gm->isBossWave(), w == 2);
        killAll();
        EXPECT_EQ(profile().numKillBoss, w == 2 ? 2 : 0) << "wave " << w;
        seconds(2.1);
    }
    EXPECT_EQ(profile().numEnemyKill, 6);
}

TEST_F(WaveFlow, EveryObstacleKindGoesWithTheNextWaveReplayAndNextLevel) {
    using game::Obstacles;
    // The three ways an obstacle's wave can end. With six kinds this makes eighteen battles, and
    // the trace below names the pair that failed.
    enum class Then { NextWave, Replay, NextLevel };
    const Obstacles kinds[] = {Obstacles::shaw,  Obstacles::wood,      Obstacles::rope,
                               Obstacles::drill, Obstacles::shawBlade, Obstacles::swing};
    for (Obstacles kind : kinds) {
        for (Then then : {Then::NextWave, Then::Replay, Then::NextLevel}) {
            SCOPED_TRACE(::testing::Message() << "kind " << int(kind) << ", then " << int(then));
            // Two waves (the obstacle in the first) and a second level with none.
            missions = {level(2, 1), level(1, 1)};
            missions[0].EnemyTurns[0].obstacles = kind;
            start();
            untilFirstWave();
            // Kept from here on, because gm->obstacle() no longer has to name this one after the
            // wave, replay or level has changed.
            game::ObstaclesBase* ob = gm->obstacle();
            ASSERT_NE(ob, nullptr);
            ASSERT_TRUE(ob->gameObject()->activeInHierarchy());
            switch (then) {
                case Then::NextWave:
                    enemyFalls(gm->enemies()[0]);
                    seconds(2.1);
                    ASSERT_EQ(gm->round(), 1);
                    break;
                case Then::Replay:
                    heroFalls();
                    seconds(2.1);
                    gm->onShowDialogGameLose();
                    gm->replay();
                    break;
                case Then::NextLevel:
                    enemyFalls(gm->enemies()[0]);
                    seconds(2.1);
                    enemyFalls(gm->enemies()[0]);
                    // 2 s from the last death to the win and 2.5 s to its panel make 4.5;
                    // NextLevel is called from that panel.
                    seconds(4.7);  // the second wave cleared, the win's panel
                    ASSERT_TRUE(gm->views().ui_Controller->gameResult->activeSelf());
                    gm->NextLevel();
                    break;
            }
            seconds(1.2);  // past the take-down's effect
            EXPECT_FALSE(ob->gameObject()->activeInHierarchy()) << "the obstacle is still up";
            // Nothing of it stays on screen: no look, no take-down effect.
            std::vector<engine::SpriteRenderer*> looks;
            ob->gameObject()->getComponentsInChildren(looks);
            for (auto* r : looks)
                EXPECT_FALSE(r->gameObject()->activeInHierarchy() && r->enabled()) << r->gameObject()->name();
        }
    }
}

namespace {
struct Rect {
    float x0, y0, x1, y1;
    bool overlaps(const Rect& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// What of each standing enemy is on screen: its platform's picture (the look it shows, as deep as
// it is drawn) and its figure, feet to the top of its head.
void standingRects(const GameManager& gm, std::vector<Rect>& platforms, std::vector<Rect>& figures) {
    platforms.clear();
    figures.clear();
    for (game::Enemy* e : gm.enemies()) {
        // The fallen are left out of both lists together, so entry i of platforms and entry i of
        // figures belong to the same enemy. The callers rely on this when they skip i == j.
        if (!e || e->is_die || !e->platformDynamic) continue;
        game::PlatformDynamic* p = e->platformDynamic;
        engine::Vec2 lo, hi;
        p->spr_platform->worldBounds(lo, hi);
        platforms.push_back({lo.x, lo.y, hi.x, hi.y});
        // A scale of 0.3 counts as full size: k = 1 gives a figure 1.1 wide and 2.2 high, and 0.15
        // halves both. The absolute value keeps a mirrored scale from turning the rectangle over.
        const float k = std::abs(e->transform()->localScale().y) / 0.3f;
        engine::Vec2 feet = e->transform()->position().xy();
        float head = feet.y + 2.2f * k;
        if (engine::GameObject* h = e->gameObject()->find("head"))
            if (auto* r = h->getComponent<engine::SpriteRenderer>()) {
                r->worldBounds(lo, hi);
                // The head's picture can only raise the top, so a figure without one keeps the 2.2
                // k estimate.
                head = std::max(head, hi.y);
            }
        figures.push_back({feet.x - 0.55f * k, feet.y + 0.05f, feet.x + 0.55f * k, head});
    }
}
}  // namespace

// Every wave of every shipped level, its platforms moving for two seconds: no two platforms'
// pictures meet, and no enemy stands inside another enemy or another enemy's platform.
TEST_F(WaveFlow, NoPlatformsOrEnemiesMeetOnAnyLevel) {
    const int levels = 50;
    for (int L = 0; L < levels; ++L) {
        missionNum = L;
        start();
        untilFirstWave();
        // Makes sure the level asked for is the one being played; otherwise the loop could check
        // one level many times over.
        ASSERT_EQ(gm->levelIndex(), L);
        const int waves = int(gm->mission()->EnemyTurns.size());
        for (int w = 0; w < waves; ++w) {
            for (int f = 0; f < 120; ++f) {
                steps(1);
                std::vector<Rect> platforms, figures;
                standingRects(*gm, platforms, figures);
                for (size_t i = 0; i < platforms.size(); ++i)
                    for (size_t j = i + 1; j < platforms.size(); ++j)
                        ASSERT_FALSE(platforms[i].overlaps(platforms[j]))
                            << "level " << L + 1 << " wave " << w + 1 << " frame " << f << ": platforms meet";
                for (size_t i = 0; i < figures.size(); ++i)
                    for (size_t j = 0; j < figures.size(); ++j) {
                        // An enemy stands on its own platform, so that pair is skipped. Figure
                        // against figure is the same both ways and needs j > i alone, but a figure
                        // against another's platform has to be tried in both orders.
                        if (i == j) continue;
                        ASSERT_FALSE(j > i && figures[i].overlaps(figures[j]))
                            << "level " << L + 1 << " wave " << w + 1 << ": enemies inside each other";
                        ASSERT_FALSE(j < platforms.size() && figures[i].overlaps(platforms[j]))
                            << "level " << L + 1 << " wave " << w + 1 << " frame " << f << ": an enemy ("
                            << figures[i].x0 << ".." << figures[i].x1 << ", " << figures[i].y0 << ".."
                            << figures[i].y1 << ") inside a platform (" << platforms[j].x0 << ".."
                            << platforms[j].x1 << ", " << platforms[j].y0 << ".." << platforms[j].y1 << ")";
                    }
            }
            killAll();
            seconds(2.1);
        }
    }
}

// Survival fills every slot with generated enemies, each platform moving as it drew; enemies fall
// now and then and others take their slots. Nothing meets at any frame.
TEST_F(WaveFlow, NoPlatformsOrEnemiesMeetInSurvival) {
    mode = GameMode::survial;
    for (uint64_t s : {3u, 11u}) {
        seed = s;
        start();
        for (int f = 0; f < 60 * 120; ++f) {
            hero()->HP_current = float(hero()->HP_before);  // the run goes on
            steps(1);
            // At frames 299, 599 and so on, every 300th, the enemy at the front falls if it still
            // stands, which frees a slot for a newcomer while the other platforms are in motion.
            if (f % 300 == 299 && !gm->enemies().empty() && !gm->enemies().front()->is_die)
                enemyFalls(gm->enemies().front());
            std::vector<Rect> platforms, figures;
            standingRects(*gm, platforms, figures);
            for (size_t i = 0; i < figures.size(); ++i)
                for (size_t j = 0; j < figures.size(); ++j) {
                    if (i == j) continue;
                    ASSERT_FALSE(j > i && platforms[i].overlaps(platforms[j]))
                        << "seed " << s << " frame " << f;
                    ASSERT_FALSE(j > i && figures[i].overlaps(figures[j])) << "seed " << s << " frame " << f;
                    ASSERT_FALSE(figures[i].overlaps(platforms[j])) << "seed " << s << " frame " << f;
                }
        }
        // More spawns than the seven slots prove that freed slots were filled again, the case this
        // run is meant to reach.
        EXPECT_GE(EventStream::ins->count("spawn"), 12) << "seed " << s;
    }
}

// Seven enemies on the seven slots, all on straight movers, then all on sine movers: every
// platform moves, over the whole of what its lane gives it, and the slot standing alone gets the
// whole motion its draw asks for (its top under the corner buttons apart).
TEST_F(WaveFlow, EveryMovingPlatformTravelsItsWholeLane) {
    for (auto type : {game::PlatformMoveType::linear, game::PlatformMoveType::sin}) {
        SCOPED_TRACE(int(type));
        missions = {level(1, 7), level(1, 1)};
        for (auto& m : missions[0].EnemyTurns[0].enemyMissions) m.platformMoveType = type;
        start();
        untilFirstWave();
        ASSERT_EQ(gm->enemies().size(), 7u);
        std::vector<float> lo(7, 1e9f), hi(7, -1e9f);
        for (int f = 0; f < 60 * 20; ++f) {
            steps(1);
            for (game::Enemy* e : gm->enemies()) {
                // Ranges are kept by slot, not by place in the list, since the lane a platform
                // gets depends on its slot. They start inside out, so the first position sets both
                // ends.
                const int k = e->platformDynamic->indexPos;
                const float y = e->platformDynamic->transform()->position().y;
                lo[size_t(k)] = std::min(lo[size_t(k)], y);
                hi[size_t(k)] = std::max(hi[size_t(k)], y);
            }
        }
        for (game::Enemy* e : gm->enemies()) {
            game::PlatformDynamic* p = e->platformDynamic;
            const size_t k = size_t(p->indexPos);
            SCOPED_TRACE(k);
            ASSERT_TRUE(p->isMove);
            EXPECT_GE(p->laneMin, -3.2f - 1e-4f);
            if (type == game::PlatformMoveType::linear) {
                // From turn to turn, no further than a step past either.
                EXPECT_LE(lo[k], p->posY_min + 1e-4f);
                // Reaching both turns shows that the platform really covers its travel; the lane
                // checks after it keep the overshoot at a turn from carrying it into a neighbour's
                // lane.
                EXPECT_GE(hi[k], p->posY_max - 1e-4f);
                EXPECT_GE(lo[k], p->laneMin - 1e-3f);
                EXPECT_LE(hi[k], p->laneMax + 1e-3f);
                // Straight movers turn at 2.7 at the highest.
                EXPECT_GE(std::min(p->laneMax, 2.7f) - p->laneMin, 0.5f) << "a lane of at least half a unit";
            } else {
                // A sine mover swings evenly about its resting height, so the top and the bottom
                // must each lie one amplitude away. A crowded lane may shrink the amplitude, but
                // not below 0.3.
                EXPECT_NEAR(hi[k] - p->posYBefore, p->distanceUpDown, 0.01f);
                EXPECT_NEAR(p->posYBefore - lo[k], p->distanceUpDown, 0.01f);
                EXPECT_GE(p->distanceUpDown, 0.3f);
            }
            if (k == 2) {
                if (type == game::PlatformMoveType::sin) {
                    EXPECT_GE(p->distanceUpDown, 0.8f) << "the rules' whole swing";
                } else {
                    EXPECT_LE(p->posY_min, -0.8f);
                    EXPECT_GE(p->posY_max, -0.4f);
                }
            }
        }
    }
}

// A wave's platforms share a column only with the wave's own: two enemies on straight movers, over
// seeds that put them in one column and in two. In one column the lower one's lane ends a figure
// and a platform's picture under the upper one's; alone in its column each has the field's whole
// height (the rules' turning heights, 2.7 to -3.2; under the corner buttons, its ceiling), and
// travels from turn to turn.
TEST_F(WaveFlow, APlatformAloneInItsColumnHasTheWholeHeight) {
    int shared = 0, alone = 0;
    for (uint64_t s = 1; s <= 12; ++s) {
        SCOPED_TRACE(s);
        seed = s;
        missions = {level(1, 2), level(1, 1)};
        for (auto& m : missions[0].EnemyTurns[0].enemyMissions)
            m.platformMoveType = game::PlatformMoveType::linear;
        start();
        untilFirstWave();
        ASSERT_EQ(gm->enemies().size(), 2u);
        game::PlatformDynamic* a = gm->enemies()[0]->platformDynamic;
        game::PlatformDynamic* b = gm->enemies()[1]->platformDynamic;
        // From here on a is the lower platform, which the lane comparison and the lo and hi
        // indexes below rely on.
        if (a->posYBefore > b->posYBefore) std::swap(a, b);
        const float ax = a->transform()->position().x, bx = b->transform()->position().x;
        if (std::abs(ax - bx) < 1.f) {
            ++shared;
            // The distance needed is 2.85 + 1.18 = 4.03: if the lower lane ends at -2, the upper
            // one may not start below 2.03.
            EXPECT_GE(b->laneMin - a->laneMax, 2.85f + 1.18f - 1e-3f)
                << "a figure and a picture between them";
        } else {
            ++alone;
            for (game::PlatformDynamic* p : {a, b}) {
                EXPECT_LE(p->laneMin, -3.2f + 1e-4f);
                EXPECT_GE(p->laneMax, p->indexPos == 2 ? 1.9f : 2.7f);
                EXPECT_LE(p->posY_min, p->posYBefore - 0.2f + 1e-4f);
                // The upper turn lies 0.2 or more above rest unless a ceiling is nearer. At rest
                // 2.6 with a lane up to 2.72 the three limits are 2.8, 2.7 and 2.67, and the last
                // decides.
                EXPECT_GE(p->posY_max, std::min({p->posYBefore + 0.2f, 2.7f, p->laneMax - 0.05f}) - 1e-4f);
            }
        }
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (int f = 0; f < 60 * 20; ++f) {
            steps(1);
            for (int k = 0; k < 2; ++k) {
                const float y = (k ? b : a)->transform()->position().y;
                lo[k] = std::min(lo[k], y);
                hi[k] = std::max(hi[k], y);
            }
        }
        for (int k = 0; k < 2; ++k) {
            game::PlatformDynamic* p = k ? b : a;
            EXPECT_LE(lo[k], p->posY_min + 1e-4f);
            EXPECT_GE(hi[k], p->posY_max - 1e-4f);
            EXPECT_GE(lo[k], p->laneMin - 1e-3f);
            EXPECT_LE(hi[k], p->laneMax + 1e-3f);
        }
    }
    // Without these two checks a change in the draws could leave one branch above unvisited and
    // the test would still pass.
    EXPECT_GT(shared, 0);
    EXPECT_GT(alone, 0);
}

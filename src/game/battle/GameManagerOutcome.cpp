// The end of an attempt and the next one: win, loss, the one continue, double coins, replay and
// next level, and saving the profile.
#include <algorithm>
#include <limits>

#include "engine/anim.h"
#include "engine/core.h"
#include "engine/platform.h"
#include "engine/render.h"
#include "engine/scene.h"
#include "game/actors/BattleContext.h"
#include "game/actors/Enemy.h"
#include "game/actors/Hero.h"
#include "game/battle/BattleServices.h"
#include "game/battle/GameManager.h"
#include "game/battle/ObstaclesBase.h"
#include "game/battle/PlatformDynamic.h"
#include "game/battle/TrajectoryParrent.h"
#include "game/battle/UIIngame.h"
#include "game/core/BattleChoice.h"
#include "game/core/BattleLayout.h"
#include "game/core/Enums.h"
#include "game/data/DataHolder.h"
#include "game/data/E_AudioClip.h"
#include "game/data/GameTexts.h"
#include "game/data/MissionData.h"
#include "game/data/TermKeys.h"
#include "game/events/EventStream.h"

namespace game {

namespace {
// After a continue, the wave the fall came before arrives a moment after the hero stands again.
constexpr float kOwedWaveDelay = 1.f;
}  // namespace

void GameManager::saveData() {
    GameData* gd = profile();
    if (!gd) return;
    gd->coin = coin;
    // A failed save is said once by the record and kept in memory for the next one. Within an
    // action's transaction (a reward claimed in the battle) the outcome is its commit's.
    const bool ok = gd->writePre();
    coinSaved_ = coin;
    auto said = [this, key = gd->namePre, c = coin](bool stored) {
        battle->events.emit("save", {{"key", key}, {"coin", c}, {"ok", stored}});
    };
    if (engine::PreferenceStore* s = gd->store())
        s->whenStored(ok, said);
    else
        said(ok);
}

void GameManager::onDestroy() {
    // The battle goes (Home, or the game ends) with coins the last save did not store: the last
    // pickups of an attempt land after the result panel's save, and a skill bought since is
    // unpaid in the store. They are stored now. The battle's context may already be gone: the
    // run's stream is written directly; the data holder only while it is still there.
    GameData* gd = dataHolder && DataHolder::ins == dataHolder ? profile() : nullptr;
    if (!gd || coin == coinSaved_) return;
    gd->coin = coin;
    const bool ok = gd->writePre();
    coinSaved_ = coin;
    EventStream::ins->emit("save", {{"key", gd->namePre}, {"coin", coin}, {"ok", ok}});
}

void GameManager::levelWon() {
    engine::Log::info("_____________ WIN ________________");
    GameData* gd = profile();
    const int last = dataHolder ? int(dataHolder->missionData.missions.size()) - 1 : 0;
    if (gd && gd->missionNum < last) {
        if (MISSION_NUM == gd->missionNum) {
            gd->missionNum += 1;
            // With the battle's coins: the level and what it earned are stored as one, so a kill
            // before the win's own save keeps both.
            gd->coin = coin;
            const bool ok = gd->writePre();
            battle->events.emit("save", {{"key", gd->namePre}, {"missionNum", gd->missionNum}, {"ok", ok}});
        }
        gameWin();
    } else {
        BattleServices::dialog(
            BattleServices::text(scene()->services(), Term::PLAY_MAX_LEVEL), [this] { gameWin(); },
            [this] { gameWin(); });
    }
}

void GameManager::endAttemptCommon() {
    setGameStart(false);
    if (helpGroup) helpGroup->play("HelpClose");
    if (dotStart && dotStart->activeSelf()) disableActiveDot();
    for (TrajectoryParrent* t : trajectories)
        if (t) t->gameObject()->setActive(false);
}

void GameManager::freeAllSlots() {
    for (auto& p : posPlatforms) p.isEmpty = true;
}

void GameManager::gameWin() {
    // The max-level dialog calls this from both of its buttons: one win per attempt.
    if (!is_gameStart) return;
    endAttemptCommon();
    winUnreported_ = true;
    const bool wonBossLevel = choice().mode == GameMode::adventure && isBossLevel();
    delayFunction(2.5f, [this, wonBossLevel] {
        reportWin();
        if (ui_Controller) ui_Controller->OnShowGameResult(true, coinEarnLevel, score);
        resultShown();
        playAudio(e_AudioClip->gameWin);
        GameData* gd = profile();
        // A boss level won offers its reward first; closing it asks for the rating.
        if (rewardPopup && wonBossLevel)
            rewardPopup->setActive(true);
        else if (gd && gd->missionNum == 5 && ratePopup)
            ratePopup->setActive(true);
    });
    saveData();
    // A hero who fell with the last kill stays down under the panel; the next attempt stands him up.
    if (hero && !hero->is_die) {
        hero->archeryDown();
        hero->idle();
    }
    freeAllSlots();
    BattleServices::stopMusic();
}

void GameManager::reportWin() {
    if (!winUnreported_) return;
    winUnreported_ = false;
    battle->events.emit("win", {{"level", levelIndex_ + 1}, {"coins", coinEarnLevel}, {"score", score}});
}

void GameManager::gameLose() {
    if (!is_gameStart) return;
    // The hero fell after the last enemy of the wave: its change, which the death has not let
    // happen yet, decides. After the level's last wave the level is won; otherwise the next
    // wave is owed to a continue.
    const bool cleared =
        choice().mode == GameMode::adventure && currentMission && currentRound >= 0 && enemiesIns.empty();
    if (cleared && currentRound >= int(currentMission->EnemyTurns.size()) - 1) {
        nextRound();
        return;
    }
    waveOwed_ = cleared;
    stoodSeconds_ += time() - standingSince_;
    endAttemptCommon();
    battle->events.emit("lose",
                        {{"continues", numWatchVideoContinue}, {"coins", coinEarnLevel}, {"score", score}});
    if (choice().mode == GameMode::survial) {
        // The run so far is kept as the best one before the save that ends the attempt, so
        // closing the game on the continue offer keeps it too. A continue only lengthens it.
        const SurvivalRun run = attemptRun();
        GameData* gd = profile();
        const bool best = gd && run.beats(gd->bestSurvival);
        if (best) gd->bestSurvival = run;
        const SurvivalRun kept = gd ? gd->bestSurvival : run;
        battle->events.emit("survival", {{"seconds", run.seconds},
                                         {"kills", run.kills},
                                         {"best", best},
                                         {"bestSeconds", kept.seconds},
                                         {"bestKills", kept.kills}});
    }
    saveData();
    delayFunction(2.f, [this] {
        if (numWatchVideoContinue == 0) {
            if (ui_Controller) ui_Controller->OnShowContinue(0);
        } else {
            onShowDialogGameLose();
        }
    });
    if (choice().mode == GameMode::survial) cancelInvoke("nextRound");
    freeAllSlots();
    for (Enemy* e : enemiesIns)
        if (e) e->IdleGameLose();
    BattleServices::stopMusic();
}

SurvivalRun GameManager::attemptRun() const {
    const double stood = stoodSeconds_ + (is_gameStart ? time() - standingSince_ : 0.0);
    return {int(std::min(stood, double(std::numeric_limits<int>::max()))), attemptKills_};
}

void GameManager::onShowDialogGameLose() {
    if (ui_Controller && ui_Controller->continueGroup) ui_Controller->continueGroup->setActive(false);
    if (ui_Controller) ui_Controller->OnShowGameResult(false, coinEarnLevel, score);
    if (ui_Controller && choice().mode == GameMode::survial) {
        const GameData* gd = profile();
        const SurvivalRun run = attemptRun();
        ui_Controller->ShowSurvivalRun(run, gd ? gd->bestSurvival : run);
    }
    resultShown();
    playAudio(e_AudioClip->gameLose);
}

void GameManager::resultShown() {
    // A fresh result panel: its double-coins offer can be taken once.
    doubleCoinTaken_ = false;
    // Nothing earned, nothing to double: no video is offered for it.
    if (ui_Controller && ui_Controller->btnDoubleCoin)
        ui_Controller->btnDoubleCoin->setActive(coinEarnLevel > 0);
    // The coins of the last kill land after the attempt's save: keep them before the player can
    // close the game on this panel.
    if (GameData* gd = profile(); gd && gd->coin != coin) saveData();
}

void GameManager::onWatchVideoToContinue() {
    if (numWatchVideoContinue > 0) {
        BattleServices::dialog(GameTexts::get(scene()->services(), GameTexts::BattleOneContinue));
        return;
    }
    BattleServices::showVideoReward([this] { btn_Continue(); }, [this] { onWatchVideoFail(); });
}

void GameManager::onWatchVideoFail() {
    BattleServices::dialog(BattleServices::text(scene()->services(), Term::VIDEO_NOT_READY),
                           [this] { onShowDialogGameLose(); });
}

void GameManager::btn_Continue() {
    // The reward of one video buys one continue, and only while the attempt is lost.
    if (is_gameStart || numWatchVideoContinue > 0) return;
    onResetPlatformMove();
    numWatchVideoContinue += 1;
    setGameStart(true);
    standingSince_ = time();
    showHelp();
    if (ui_Controller) {
        if (ui_Controller->gameResult) ui_Controller->gameResult->setActive(false);
        if (ui_Controller->continueGroup) ui_Controller->continueGroup->setActive(false);
    }
    if (hero) {
        hero->init();
        if (hero->body_animator) hero->body_animator->play("startGame");
        hero->onShowEffContinue();
        if (hero->platformDynamic) hero->platformDynamic->gameObject()->setActive(true);
    }
    for (Enemy* e : enemiesIns) {
        if (!e) continue;
        e->reAttack();
        if (e->platformDynamic) e->platformDynamic->gameObject()->setActive(true);
    }
    // The enemies stand where they stood, so their slots are taken again.
    for (Enemy* e : enemiesIns)
        if (e && e->platformDynamic) {
            int idx = e->platformDynamic->indexPos;
            if (idx >= 0 && idx < int(posPlatforms.size())) posPlatforms[size_t(idx)].isEmpty = false;
        }
    // What the loss stopped starts again: the survival stream, or the wave change the fall
    // came before.
    if (choice().mode == GameMode::survial) {
        cancelInvoke("nextRound");
        scheduleSurvivalRound();
    } else if (waveOwed_) {
        waveOwed_ = false;
        invoke("nextRound", kOwedWaveDelay);
    }
    if (GameData* gd = profile()) gd->numWatchVideo = engine::satAdd(gd->numWatchVideo, 1);
    battle->events.emit("continue", {{"enemies", int(enemiesIns.size())}});
    saveData();
    GameData* gd = profile();
    BattleServices::playMusic(gd ? gd->musicVolume : 1.f);
}

void GameManager::onWatchVideoGetCoin() {
    if (doubleCoinTaken_) return;
    const int earned = coinEarnLevel;
    BattleServices::showVideoReward([this, earned] { watchVideoSuccess(earned); }, {});
}

void GameManager::watchVideoSuccess(int coinAmount) {
    // Two videos started from one panel must not both pay.
    if (doubleCoinTaken_) return;
    doubleCoinTaken_ = true;
    if (ui_Controller) {
        ui_Controller->ShowCoinScoreEndGame(engine::satMul(2, coinEarnLevel), score);
        if (ui_Controller->btnDoubleCoin) ui_Controller->btnDoubleCoin->setActive(false);
    }
    if (GameData* gd = profile()) gd->numWatchVideo = engine::satAdd(gd->numWatchVideo, 1);
    addCoin(coinAmount);
    // Pickups report their own coins; this is the one other way the balance grows.
    battle->events.emit("coin", {{"balance", coin}, {"doubled", coinAmount}});
    saveData();
}

void GameManager::watchVideoFail() {
    BattleServices::toast(BattleServices::text(scene()->services(), Term::VIDEO_NOT_READY));
}

void GameManager::returnListedEnemiesToPool() {
    for (Enemy* e : enemiesIns)
        if (e && e->gameObject()->activeSelf()) e->disableObj();
    // Nothing listed may outlive the attempt: a later continue restarts every listed enemy.
    enemiesIns.clear();
}

void GameManager::resetForNextAttempt() {
    if (_camera) _camera->transform()->setPosition({0.f, 0.f, -10.f});
    if (hero) hero->transform()->setPosition(BattleLayout::kHeroWaiting);
}

void GameManager::replay() {
    BattleServices::showInterstitial();
    onResetPlatformMove();
    returnListedEnemiesToPool();
    resetForNextAttempt();
    if (hero) hero->init();
    delayFunction(1.f, [this] { wellcomeGame(); });
    coinEarnLevel = 0;
    score = 0;
    AddScore(0);
    delayFunction(1.5f, [this] { onStartGame(); });
    takeDownObstacle();
    if (ui_Controller && ui_Controller->gameResult) ui_Controller->gameResult->setActive(false);
}

void GameManager::NextLevel() {
    BattleServices::showInterstitial();
    if (GameData* gd = profile()) MISSION_NUM = gd->missionNum;
    onResetPlatformMove();
    returnListedEnemiesToPool();
    resetForNextAttempt();
    // A hero who fell with the level's last enemy still won it: he stands again for the next
    // level, or the enemies would shoot at a fallen hero for ever.
    if (hero && hero->is_die) hero->init();
    delayFunction(1.f, [this] { wellcomeGame(); });
    takeDownObstacle();
    coinEarnLevel = 0;
    score = 0;
    AddScore(0);
    delayFunction(2.5f, [this] { onStartGame(); });
    if (ui_Controller && ui_Controller->gameResult) ui_Controller->gameResult->setActive(false);
}

}  // namespace game
